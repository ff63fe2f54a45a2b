#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "datatype/scalar.h"
#include "datatype/tolerance.h"

namespace datatype {

// A point whose coordinates compare within the point tolerance. Assigning a point that is
// already equal in that sense leaves the target exactly as it was.
template <typename T> struct GPoint {
    T x{};
    T y{};

    GPoint() = default;
    GPoint(T x, T y) : x(x), y(y) {}
    GPoint(const GPoint&) = default;

    GPoint& operator=(const GPoint& other)
    {
        if (*this != other) {
            x = other.x;
            y = other.y;
        }
        return *this;
    }

    friend bool operator==(const GPoint& a, const GPoint& b)
    {
        const double tolerance = PointTolerance::Get();
        return std::fabs(static_cast<double>(a.x) - static_cast<double>(b.x)) < tolerance &&
               std::fabs(static_cast<double>(a.y) - static_cast<double>(b.y)) < tolerance;
    }
    friend bool operator!=(const GPoint& a, const GPoint& b) { return !(a == b); }
};

// A width and a height that compare as tolerant scalars (the process-wide scalar tolerance, or
// the one given to Equals); assignment of a size equal in the first sense is skipped.
template <typename T> struct GSize {
    T width{};
    T height{};

    GSize() = default;
    GSize(T width, T height) : width(width), height(height) {}
    GSize(const GSize&) = default;

    GSize& operator=(const GSize& other)
    {
        if (*this != other) {
            width = other.width;
            height = other.height;
        }
        return *this;
    }

    bool Equals(const GSize& other, double tolerance) const
    {
        return GScalar<T>(width).Equals(other.width, tolerance) &&
               GScalar<T>(height).Equals(other.height, tolerance);
    }

    friend bool operator==(const GSize& a, const GSize& b)
    {
        return a.Equals(b, ScalarTolerance::Get());
    }
    friend bool operator!=(const GSize& a, const GSize& b) { return !(a == b); }
};

// Where the point given to a GRect stands on the rectangle. y grows upward in world
// coordinates, so the origin is the bottom-left corner.
enum class Anchor : int {
    Origin = 0, // the corner with the smallest x and y
    TopLeft = 1,
    BottomRight = 2,
    OppositeOrigin = 3,
    Centre = 4,
};

// An axis-aligned rectangle: its origin (smallest x and y) and its size.
template <typename T> class GRect {
public:
    GRect() = default;
    GRect(GPoint<T> origin, GSize<T> size) : origin(origin), size(size) {}

    // The rectangle of the given size placed so that `point` stands at `anchor` (a code 0 to 4;
    // any other code places the origin at the point).
    GRect(GPoint<T> point, GSize<T> size, int anchor) : size(size)
    {
        double a = 0.0;
        double b = 0.0;
        switch (static_cast<Anchor>(anchor)) {
        case Anchor::TopLeft: b = -1.0; break;
        case Anchor::BottomRight: a = -1.0; break;
        case Anchor::OppositeOrigin:
            a = -1.0;
            b = -1.0;
            break;
        case Anchor::Centre:
            a = -0.5;
            b = -0.5;
            break;
        case Anchor::Origin: break;
        }
        origin = GPoint<T>(static_cast<T>(point.x + a * size.width),
                           static_cast<T>(point.y + b * size.height));
    }
    GRect(GPoint<T> point, GSize<T> size, Anchor anchor)
        : GRect(point, size, static_cast<int>(anchor))
    {
    }

    GRect(const GRect&) = default;
    GRect& operator=(const GRect&) = default;
    virtual ~GRect() = default;

    const GPoint<T>& GetOrigin() const { return origin; }
    const GSize<T>& GetSize() const { return size; }
    T GetWidth() const { return size.width; }
    T GetHeight() const { return size.height; }

private:
    GPoint<T> origin;
    GSize<T> size;
};

// Pixel margins (GMargin<int>) or the same in world units.
template <typename T> struct GMargin {
    T top{};
    T bottom{};
    T left{};
    T right{};
};

// An owning list of points.
template <typename T> class TArrayPoints {
public:
    TArrayPoints() = default;
    TArrayPoints(const TArrayPoints&) = delete;
    TArrayPoints& operator=(const TArrayPoints&) = delete;
    TArrayPoints(TArrayPoints&&) noexcept = default;
    TArrayPoints& operator=(TArrayPoints&&) noexcept = default;
    virtual ~TArrayPoints() = default;

    void Add(const GPoint<T>& point) { points.push_back(std::make_unique<GPoint<T>>(point)); }
    void Clear() { points.clear(); }
    std::size_t Size() const { return points.size(); }
    bool Empty() const { return points.empty(); }
    const GPoint<T>& operator[](std::size_t i) const { return *points[i]; }
    GPoint<T>& operator[](std::size_t i) { return *points[i]; }

private:
    std::vector<std::unique_ptr<GPoint<T>>> points;
};

} // namespace datatype
