#pragma once

#include <functional>
#include <memory>

#include "canvas/canvasimp.h"
#include "canvas/realscroll.h"

namespace canvas {

// What drawing code talks to: pens, brushes, fonts, lines, shapes and text in world
// coordinates (y upward), and conversions between world and device. Every call is forwarded to
// the implementation GetImp returns.
class GCanvas {
public:
    using Point = GCanvasImp::Point;
    using Size = GCanvasImp::Size;

    virtual ~GCanvas() = default;
    virtual GCanvasImp& GetImp() = 0;

    THandle CreatePen(int style, int width, TColor color)
    {
        return GetImp().CreatePen(style, width, color);
    }
    THandle CreateHatchBrush(int hatchStyle, TColor color)
    {
        return GetImp().CreateHatchBrush(hatchStyle, color);
    }
    THandle CreateSolidBrush(TColor color) { return GetImp().CreateSolidBrush(color); }
    THandle GetStockObject(int index) { return GetImp().GetStockObject(index); }
    THandle CreateFont(const std::string& face, double height, double width, int style,
                       const units::Direction& direction, std::uint8_t sizeType)
    {
        return GetImp().CreateFont(face, height, width, style, direction, sizeType);
    }
    THandle GetStockFont(int index) { return GetImp().GetStockFont(index); }
    THandle SelectObject(THandle object) { return GetImp().SelectObject(object); }
    bool DeleteObject(THandle object) { return GetImp().DeleteObject(object); }
    int SetROP2(int mixMode) { return GetImp().SetROP2(mixMode); }
    TColor GetBkColor() { return GetImp().GetBkColor(); }
    TColor SetBkColor(TColor color) { return GetImp().SetBkColor(color); }
    int SetBkMode(int mode) { return GetImp().SetBkMode(mode); }
    unsigned SetTextAlign(unsigned flags) { return GetImp().SetTextAlign(flags); }
    bool GetTextMetrics(TTextMetrics& metrics) { return GetImp().GetTextMetrics(metrics); }
    bool GetTextExtent(const std::string& text, Size& extent)
    {
        return GetImp().GetTextExtent(text, extent);
    }

    bool Line(const Point& a, const Point& b, std::uint8_t pointType = kWorld)
    {
        return GetImp().Line(a, b, pointType);
    }
    bool LineRel(const datatype::GPoint<int>& a, const datatype::GPoint<int>& b,
                 const Point& anchor, bool enable, std::uint8_t pointType = kWorld)
    {
        return GetImp().LineRel(a, b, anchor, enable, pointType);
    }
    bool Rectangle(const Size& size, const Point& corner, std::uint8_t sizeType = kWorld,
                   std::uint8_t pointType = kWorld)
    {
        return GetImp().Rectangle(size, corner, sizeType, pointType);
    }
    bool Polyline(const std::vector<Point>& points, std::uint8_t pointType = kWorld)
    {
        return GetImp().Polyline(points, pointType);
    }
    bool PolylineRel(const std::vector<Size>& offsets, const Point& anchor,
                     std::uint8_t sizeType = kDevice, std::uint8_t pointType = kWorld)
    {
        return GetImp().PolylineRel(offsets, anchor, sizeType, pointType);
    }
    bool Polygon(const std::vector<Point>& points) { return GetImp().Polygon(points); }
    bool PolygonRel(const std::vector<Size>& offsets, const Point& anchor,
                    std::uint8_t sizeType = kDevice, std::uint8_t pointType = kWorld)
    {
        return GetImp().PolygonRel(offsets, anchor, sizeType, pointType);
    }
    bool Circle(double radius, const Point& centre, std::uint8_t sizeType = kWorld,
                std::uint8_t pointType = kWorld)
    {
        return GetImp().Circle(radius, centre, sizeType, pointType);
    }
    bool Arc(double radius, const Point& centre, double startAngle, double endAngle,
             std::uint8_t sizeType = kWorld, std::uint8_t pointType = kWorld)
    {
        return GetImp().Arc(radius, centre, startAngle, endAngle, sizeType, pointType);
    }
    bool TextOut(const std::string& text, const Point& point, std::uint8_t pointType = kWorld)
    {
        return GetImp().TextOut(text, point, pointType);
    }
    bool Invalidate(const Size& size, const Point& point, bool erase,
                    std::uint8_t sizeType = kWorld, std::uint8_t pointType = kWorld)
    {
        return GetImp().Invalidate(size, point, erase, sizeType, pointType);
    }
    bool InvalidateAll(bool erase) { return GetImp().InvalidateAll(erase); }
    void Clear() { GetImp().Clear(); }
    void SetWorld(const datatype::GRect<double>& world, const datatype::GMargin<double>& margins)
    {
        GetImp().SetWorld(world, margins);
    }

    datatype::GSize<int> ToDeviceSize(const Size& size) { return GetImp().ToDeviceSize(size); }
    datatype::GPoint<int> ToDevicePoint(const Point& point)
    {
        return GetImp().ToDevicePoint(point);
    }
    Size ToWorldSize(const datatype::GSize<int>& size) { return GetImp().ToWorldSize(size); }
    Point ToWorldPoint(const datatype::GPoint<int>& point) { return GetImp().ToWorldPoint(point); }
};

// The canvas of one drawing surface. The window layer hands it a factory for its back end; the
// back end is made on first use and owned by the canvas.
class GBuilderWindow final : public GCanvas {
public:
    using ImpFactory = std::function<std::unique_ptr<GCanvasImp>()>;

    explicit GBuilderWindow(ImpFactory makeImp) : makeImp(std::move(makeImp)) {}
    GCanvasImp& GetImp() override
    {
        if (!imp) {
            imp = makeImp();
        }
        return *imp;
    }

private:
    ImpFactory makeImp;
    std::unique_ptr<GCanvasImp> imp;
};

} // namespace canvas
