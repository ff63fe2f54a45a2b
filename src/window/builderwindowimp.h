#pragma once

#include <map>
#include <optional>
#include <variant>

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "canvas/canvasimp.h"
#include "window/paintsurface.h"

namespace canvas {

// The drawing back end on Qt: pens, brushes and fonts live in a table whose keys are the
// handles; drawing goes through the surface's painter (on the screen, into the backing image
// of a TScrollCanvas, open for all the drawing of one turn of the event loop), and each drawing
// call asks the surface to repaint what it touched.
class GBuilderWindowImp final : public GCanvasImp {
public:
    // `surface` must outlive the back end.
    explicit GBuilderWindowImp(TPaintSurface* surface);

    THandle CreatePen(int style, int width, TColor color) override;
    THandle CreateHatchBrush(int hatchStyle, TColor color) override;
    THandle CreateSolidBrush(TColor color) override;
    THandle GetStockObject(int index) override;
    THandle CreateFont(const std::string& face, double height, double width, int style,
                       const units::Direction& direction, std::uint8_t sizeType) override;
    THandle GetStockFont(int index) override { return GetStockObject(index); }
    THandle SelectObject(THandle object) override;
    bool DeleteObject(THandle object) override;
    int SetROP2(int mixMode) override;
    bool GetTextExtent(const std::string& text, Size& extent) override;
    bool GetTextMetrics(TTextMetrics& metrics) override;
    TColor GetBkColor() override { return bkColor; }
    TColor SetBkColor(TColor color) override;
    int SetBkMode(int mode) override;
    unsigned SetTextAlign(unsigned flags) override;

    bool Line(const Point& a, const Point& b, std::uint8_t pointType) override;
    bool LineRel(const datatype::GPoint<int>& a, const datatype::GPoint<int>& b,
                 const Point& anchor, bool enable, std::uint8_t pointType) override;
    bool Rectangle(const Size& size, const Point& corner, std::uint8_t sizeType,
                   std::uint8_t pointType) override;
    bool Polyline(const std::vector<Point>& points, std::uint8_t pointType) override;
    bool PolylineRel(const std::vector<Size>& offsets, const Point& anchor, std::uint8_t sizeType,
                     std::uint8_t pointType) override;
    bool Polygon(const std::vector<Point>& points) override;
    bool PolygonRel(const std::vector<Size>& offsets, const Point& anchor, std::uint8_t sizeType,
                    std::uint8_t pointType) override;
    bool Circle(double radius, const Point& centre, std::uint8_t sizeType,
                std::uint8_t pointType) override;
    bool Arc(double radius, const Point& centre, double startAngle, double endAngle,
             std::uint8_t sizeType, std::uint8_t pointType) override;
    bool TextOut(const std::string& text, const Point& point, std::uint8_t pointType) override;
    bool Invalidate(const Size& size, const Point& point, bool erase, std::uint8_t sizeType,
                    std::uint8_t pointType) override;
    bool InvalidateAll(bool erase) override;
    void Clear() override;
    void SetWorld(const datatype::GRect<double>& world,
                  const datatype::GMargin<double>& margins) override;

    datatype::GSize<int> ToDeviceSize(const Size& size) override;
    datatype::GPoint<int> ToDevicePoint(const Point& point) override;
    Point ToWorldPoint(const datatype::GPoint<int>& point) override;
    Size ToWorldSize(const datatype::GSize<int>& size) override;

private:
    struct FontObject {
        QFont font;
        double angleDegrees = 0.0;
    };
    using Object = std::variant<QPen, QBrush, FontObject>;

    TPaintSurface* surface;
    std::map<THandle, Object> objects;
    THandle nextHandle = 1;
    THandle currentPen = 0;
    THandle currentBrush = 0;
    THandle currentFont = 0;
    QPen pen;
    QBrush brush;
    FontObject font;
    // The current font measured on the surface's device, made at the first text after a font
    // is selected: a plan writes hundreds of labels in one font.
    std::optional<QFontMetrics> fontMetrics;
    TColor bkColor = Rgb(255, 255, 255);
    int bkMode = kOpaque;
    unsigned textAlign = kAlignLeft | kAlignTop;
    int mixMode = 13; // copy pen
    // The objects or modes changed since they were last given to the painter.
    bool stateChanged = true;

    QPoint DevicePoint(const Point& point, std::uint8_t pointType);
    QSize DeviceSize(const Size& size, std::uint8_t sizeType);
    // The surface's painter, in content pixels, with the current objects.
    QPainter& Painter();
    const QFontMetrics& FontMetrics();
    // Draws with the painter and asks the surface to repaint the touched rectangle.
    template <typename Draw> void Paint(const Draw& draw, const QRect& touched);
    bool PaintPoints(const std::vector<QPoint>& points, bool filled);
    std::vector<QPoint> DevicePoints(const std::vector<Point>& points, std::uint8_t pointType);
    std::vector<QPoint> RelativePoints(const std::vector<Size>& offsets, const Point& anchor,
                                       std::uint8_t sizeType, std::uint8_t pointType);
};

} // namespace canvas
