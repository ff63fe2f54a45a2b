#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datatype/geometry.h"
#include "units/direction.h"

namespace canvas {

// An opaque pen, brush or font of the drawing back end; 0 is no object.
using THandle = std::uintptr_t;
// A colour: red in the low byte, then green, then blue (0x00BBGGRR).
using TColor = std::uint32_t;

constexpr TColor Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

// How a point or size is given: in world coordinates of the drawing surface, or in device
// pixels (rounded). A point of any other type is (0, 0); a size of any other type is pixels.
enum : std::uint8_t { kWorld = 1, kDevice = 2 };

// Font style bits.
enum : int { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };
// Font size types: world units, points; anything else is pixels.
enum : std::uint8_t { kSizeWorld = 1, kSizePoints = 3 };
// Background modes.
enum : int { kTransparent = 1, kOpaque = 2 };
// Pen styles.
enum : int {
    kPenSolid = 0,
    kPenDash = 1,
    kPenDot = 2,
    kPenDashDot = 3,
    kPenDashDotDot = 4,
    kPenNull = 5
};
// Hatch styles.
enum : int {
    kHatchHorizontal = 0,
    kHatchVertical = 1,
    kHatchForwardDiagonal = 2,
    kHatchBackwardDiagonal = 3,
    kHatchCross = 4,
    kHatchDiagonalCross = 5
};
// Stock objects.
enum : int {
    kWhiteBrush = 0,
    kLightGreyBrush = 1,
    kGreyBrush = 2,
    kDarkGreyBrush = 3,
    kBlackBrush = 4,
    kNullBrush = 5,
    kWhitePen = 6,
    kBlackPen = 7,
    kNullPen = 8,
    kSystemFont = 13
};
// Text alignment flags: horizontal reference, then vertical.
enum : unsigned {
    kAlignLeft = 0,
    kAlignRight = 2,
    kAlignCenter = 6,
    kAlignTop = 0,
    kAlignBottom = 8,
    kAlignBaseline = 24
};

// The most points one polyline or polygon may have; PolygonRel takes fewer than 100.
constexpr std::size_t kMaxPoints = 1000;
constexpr std::size_t kMaxRelativePolygonPoints = 100;

struct TTextMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

// The drawing back end behind a GCanvas. Drawing calls return whether they succeeded; they
// never throw. Points and sizes come with their coordinate type (kWorld or kDevice).
class GCanvasImp {
public:
    using Point = datatype::GPoint<double>;
    using Size = datatype::GSize<double>;

    virtual ~GCanvasImp() = default;

    virtual THandle CreatePen(int style, int width, TColor color) = 0;
    virtual THandle CreateHatchBrush(int hatchStyle, TColor color) = 0;
    virtual THandle CreateSolidBrush(TColor color) = 0;
    virtual THandle GetStockObject(int index) = 0;
    // Height and width in world units (kSizeWorld), points (kSizePoints) or pixels; the
    // direction's angle turns the text.
    virtual THandle CreateFont(const std::string& face, double height, double width, int style,
                               const units::Direction& direction, std::uint8_t sizeType) = 0;
    virtual THandle GetStockFont(int index) = 0;
    // Makes the object current for its kind; returns the one it replaces.
    virtual THandle SelectObject(THandle object) = 0;
    virtual bool DeleteObject(THandle object) = 0;
    virtual int SetROP2(int mixMode) = 0;
    // The extent of the text in the current font, as a world size.
    virtual bool GetTextExtent(const std::string& text, Size& extent) = 0;
    virtual bool GetTextMetrics(TTextMetrics& metrics) = 0;
    virtual TColor GetBkColor() = 0;
    virtual TColor SetBkColor(TColor color) = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual unsigned SetTextAlign(unsigned flags) = 0;

    virtual bool Line(const Point& a, const Point& b, std::uint8_t pointType) = 0;
    // A and B are pixel offsets from the anchor (y upward); disabled, both ends are (0, 0).
    virtual bool LineRel(const datatype::GPoint<int>& a, const datatype::GPoint<int>& b,
                         const Point& anchor, bool enable, std::uint8_t pointType) = 0;
    // `corner` is the bottom-left corner in world terms.
    virtual bool Rectangle(const Size& size, const Point& corner, std::uint8_t sizeType,
                           std::uint8_t pointType) = 0;
    virtual bool Polyline(const std::vector<Point>& points, std::uint8_t pointType) = 0;
    virtual bool PolylineRel(const std::vector<Size>& offsets, const Point& anchor,
                             std::uint8_t sizeType, std::uint8_t pointType) = 0;
    virtual bool Polygon(const std::vector<Point>& points) = 0;
    virtual bool PolygonRel(const std::vector<Size>& offsets, const Point& anchor,
                            std::uint8_t sizeType, std::uint8_t pointType) = 0;
    virtual bool Circle(double radius, const Point& centre, std::uint8_t sizeType,
                        std::uint8_t pointType) = 0;
    // Counter-clockwise from the start angle to the end angle, in radians.
    virtual bool Arc(double radius, const Point& centre, double startAngle, double endAngle,
                     std::uint8_t sizeType, std::uint8_t pointType) = 0;
    virtual bool TextOut(const std::string& text, const Point& point, std::uint8_t pointType) = 0;
    virtual bool Invalidate(const Size& size, const Point& point, bool erase, std::uint8_t sizeType,
                            std::uint8_t pointType) = 0;
    virtual bool InvalidateAll(bool erase) = 0;
    // Paints the whole surface white.
    virtual void Clear() = 0;
    // Fits the world rectangle into the surface with margins in pixels.
    virtual void SetWorld(const datatype::GRect<double>& world,
                          const datatype::GMargin<double>& margins) = 0;

    virtual datatype::GSize<int> ToDeviceSize(const Size&) { return {}; }
    virtual datatype::GPoint<int> ToDevicePoint(const Point&) { return {}; }
    virtual Point ToWorldPoint(const datatype::GPoint<int>&) { return {}; }
    virtual Size ToWorldSize(const datatype::GSize<int>&) { return {}; }
};

} // namespace canvas
