#pragma once

namespace datatype {

// The process-wide scalar tolerance: behind every tolerant comparison of scalars and sizes and
// the zero tests of quantities. It starts at 1e-5. The quantity text routines set it and leave it
// set, so a comparison made after a quantity was written as text uses the value set there; code
// that needs a tolerance only for a moment uses ScopedScalarTolerance.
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

// Sets the scalar tolerance for the lifetime of the object and restores the previous value.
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
