#pragma once

namespace datatype {

// The process-wide scalar tolerance: behind the tolerant comparisons of scalars, sizes and
// quantities that name no tolerance of their own (GScalar and GSize ==, Physical ==). It starts
// at 1e-5 and only an explicit Set changes it: writing a quantity as text never does, so a
// comparison gives the same answer whatever was printed before it. Code that needs another
// tolerance passes it to the comparison (GScalar::Equals, Physical::Equals).
class ScalarTolerance {
public:
    static constexpr double kInitial = 1e-5;

    static double Get() noexcept;
    static void Set(double tolerance) noexcept;
};

// Sizes compare through the scalar tolerance; rectangles have no equality of their own.
using SizeTolerance = ScalarTolerance;
using RectTolerance = ScalarTolerance;

// The process-wide point tolerance: behind GPoint equality. Starts at 1e-5; nothing changes it.
class PointTolerance {
public:
    static constexpr double kInitial = 1e-5;

    static double Get() noexcept;
    static void Set(double tolerance) noexcept;
};

// Sets the scalar tolerance for the lifetime of the object and restores the previous value, for
// code that calls routines reading the process-wide tolerance and cannot pass its own.
class ScopedScalarTolerance {
public:
    explicit ScopedScalarTolerance(double tolerance) noexcept : previous(ScalarTolerance::Get())
    {
        ScalarTolerance::Set(tolerance);
    }
    ~ScopedScalarTolerance() { ScalarTolerance::Set(previous); }

    ScopedScalarTolerance(const ScopedScalarTolerance&) = delete;
    ScopedScalarTolerance& operator=(const ScopedScalarTolerance&) = delete;

private:
    double previous;
};

} // namespace datatype
