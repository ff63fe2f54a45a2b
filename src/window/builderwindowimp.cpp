#include "window/builderwindowimp.h"

#include <cmath>
#include <numbers>

#include <QFontMetrics>
#include <QPolygon>

#include "window/scrollcanvas.h"

namespace canvas {

namespace {

// Stock objects have fixed handles above any the table hands out in practice.
constexpr THandle kStockBase = THandle(1) << 40;

QColor ToQColor(TColor color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

int Rounded(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value + 0.5), -1e9, 1e9));
}

Qt::PenStyle ToPenStyle(int style)
{
    switch (style) {
    case kPenDash: return Qt::DashLine;
    case kPenDot: return Qt::DotLine;
    case kPenDashDot: return Qt::DashDotLine;
    case kPenDashDotDot: return Qt::DashDotDotLine;
    case kPenNull: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle ToHatchStyle(int hatch)
{
    switch (hatch) {
    case kHatchHorizontal: return Qt::HorPattern;
    case kHatchVertical: return Qt::VerPattern;
    case kHatchForwardDiagonal: return Qt::FDiagPattern;
    case kHatchBackwardDiagonal: return Qt::BDiagPattern;
    case kHatchCross: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

} // namespace

GBuilderWindowImp::GBuilderWindowImp(TPaintSurface* surface)
    : surface(surface), pen(Qt::black, 1), brush(Qt::white)
{
}

THandle GBuilderWindowImp::CreatePen(int style, int width, TColor color)
{
    QPen created(ToQColor(color), std::max(1, width), ToPenStyle(style));
    objects[nextHandle] = created;
    return nextHandle++;
}

THandle GBuilderWindowImp::CreateHatchBrush(int hatchStyle, TColor color)
{
    objects[nextHandle] = QBrush(ToQColor(color), ToHatchStyle(hatchStyle));
    return nextHandle++;
}

THandle GBuilderWindowImp::CreateSolidBrush(TColor color)
{
    objects[nextHandle] = QBrush(ToQColor(color));
    return nextHandle++;
}

THandle GBuilderWindowImp::GetStockObject(int index)
{
    const THandle handle = kStockBase + THandle(index);
    if (objects.count(handle) == 0) {
        switch (index) {
        case kWhiteBrush: objects[handle] = QBrush(Qt::white); break;
        case kLightGreyBrush: objects[handle] = QBrush(QColor(192, 192, 192)); break;
        case kGreyBrush: objects[handle] = QBrush(QColor(128, 128, 128)); break;
        case kDarkGreyBrush: objects[handle] = QBrush(QColor(64, 64, 64)); break;
        case kBlackBrush: objects[handle] = QBrush(Qt::black); break;
        case kNullBrush: objects[handle] = QBrush(Qt::NoBrush); break;
        case kWhitePen: objects[handle] = QPen(Qt::white); break;
        case kBlackPen: objects[handle] = QPen(Qt::black); break;
        case kNullPen: objects[handle] = QPen(Qt::NoPen); break;
        default: objects[handle] = FontObject{QFont(), 0.0}; break;
        }
    }
    return handle;
}

THandle GBuilderWindowImp::CreateFont(const std::string& face, double height, double width,
                                      int style, const units::Direction& direction,
                                      std::uint8_t sizeType)
{
    const QPaintDevice& image = surface->MetricsDevice();
    int heightPixels = 0;
    int widthPixels = 0;
    if (sizeType == kSizePoints) {
        heightPixels = int(height * image.logicalDpiX() / 72.0);
        widthPixels = int(width * image.logicalDpiY() / 72.0);
    } else if (sizeType == kSizeWorld) {
        heightPixels = ToDeviceSize({height, 0.0}).width;
        widthPixels = ToDeviceSize({width, 0.0}).width;
    } else {
        heightPixels = Rounded(height);
        widthPixels = Rounded(width);
    }
    QFont created(QString::fromStdString(face));
    created.setPixelSize(std::max(1, std::abs(heightPixels)));
    if (widthPixels > 0) {
        created.setStretch(std::clamp(100 * widthPixels * 2 / std::max(1, heightPixels), 1, 4000));
    }
    created.setBold((style & kBold) != 0);
    created.setItalic((style & kItalic) != 0);
    created.setUnderline((style & kUnderline) != 0);
    created.setStrikeOut((style & kStrikeOut) != 0);
    // The escapement is whole degrees of the direction's angle, counter-clockwise.
    const double degrees = std::trunc(direction.angle * 180.0 / std::numbers::pi);
    objects[nextHandle] = FontObject{created, degrees};
    return nextHandle++;
}

THandle GBuilderWindowImp::SelectObject(THandle object)
{
    const auto found = objects.find(object);
    if (found == objects.end()) {
        return 0;
    }
    THandle previous = 0;
    if (const QPen* p = std::get_if<QPen>(&found->second)) {
        previous = currentPen;
        currentPen = object;
        pen = *p;
        stateChanged = true;
    } else if (const QBrush* b = std::get_if<QBrush>(&found->second)) {
        previous = currentBrush;
        currentBrush = object;
        brush = *b;
        stateChanged = true;
    } else {
        previous = currentFont;
        currentFont = object;
        font = std::get<FontObject>(found->second);
        fontMetrics.reset();
        stateChanged = true;
    }
    return previous;
}

bool GBuilderWindowImp::DeleteObject(THandle object)
{
    // Stock objects are never deleted; a selected object stays in use until replaced.
    if (object >= kStockBase) {
        return false;
    }
    return objects.erase(object) > 0;
}

int GBuilderWindowImp::SetROP2(int mode)
{
    const int previous = mixMode;
    mixMode = mode;
    stateChanged = true;
    return previous;
}

bool GBuilderWindowImp::GetTextExtent(const std::string& text, Size& extent)
{
    const QFontMetrics metrics(font.font, &surface->MetricsDevice());
    const QString qtext = QString::fromStdString(text);
    extent = ToWorldSize({metrics.horizontalAdvance(qtext), metrics.height()});
    return true;
}

bool GBuilderWindowImp::GetTextMetrics(TTextMetrics& metrics)
{
    const QFontMetrics qt(font.font, &surface->MetricsDevice());
    metrics.height = qt.height();
    metrics.ascent = qt.ascent();
    metrics.descent = qt.descent();
    metrics.internalLeading = qt.height() - qt.ascent() - qt.descent();
    metrics.externalLeading = qt.leading();
    metrics.averageCharWidth = qt.averageCharWidth();
    metrics.maxCharWidth = qt.maxWidth();
    return true;
}

TColor GBuilderWindowImp::SetBkColor(TColor color)
{
    const TColor previous = bkColor;
    bkColor = color;
    stateChanged = true;
    return previous;
}

int GBuilderWindowImp::SetBkMode(int mode)
{
    const int previous = bkMode;
    bkMode = mode;
    stateChanged = true;
    return previous;
}

unsigned GBuilderWindowImp::SetTextAlign(unsigned flags)
{
    const unsigned previous = textAlign;
    textAlign = flags;
    return previous;
}

QPoint GBuilderWindowImp::DevicePoint(const Point& point, std::uint8_t pointType)
{
    if (pointType == kWorld) {
        const datatype::GPoint<int> p = ToDevicePoint(point);
        return {p.x, p.y};
    }
    if (pointType == kDevice) {
        return {Rounded(point.x), Rounded(point.y)};
    }
    return {0, 0};
}

QSize GBuilderWindowImp::DeviceSize(const Size& size, std::uint8_t sizeType)
{
    if (sizeType == kWorld) {
        const datatype::GSize<int> s = ToDeviceSize(size);
        return {s.width, s.height};
    }
    return {Rounded(size.width), Rounded(size.height)};
}

const QFontMetrics& GBuilderWindowImp::FontMetrics()
{
    if (!fontMetrics) {
        fontMetrics.emplace(font.font, &surface->MetricsDevice());
    }
    return *fontMetrics;
}

QPainter& GBuilderWindowImp::Painter()
{
    bool opened = false;
    QPainter& painter = surface->Painter(&opened);
    if (opened || stateChanged) {
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.setFont(font.font);
        painter.setBackground(QBrush(ToQColor(bkColor)));
        painter.setBackgroundMode(bkMode == kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter.setCompositionMode(mixMode == 7 // exclusive-or pen
                                       ? QPainter::RasterOp_SourceXorDestination
                                       : QPainter::CompositionMode_SourceOver);
        stateChanged = false;
    }
    return painter;
}

template <typename Draw> void GBuilderWindowImp::Paint(const Draw& draw, const QRect& touched)
{
    draw(Painter());
    const int margin = pen.width() + 2;
    surface->InvalidateDevice(touched.normalized().adjusted(-margin, -margin, margin, margin));
}

bool GBuilderWindowImp::Line(const Point& a, const Point& b, std::uint8_t pointType)
{
    const QPoint from = DevicePoint(a, pointType);
    const QPoint to = DevicePoint(b, pointType);
    Paint([&](QPainter& p) { p.drawLine(from, to); }, QRect(from, to));
    return true;
}

bool GBuilderWindowImp::LineRel(const datatype::GPoint<int>& a, const datatype::GPoint<int>& b,
                                const Point& anchor, bool enable, std::uint8_t pointType)
{
    QPoint from(0, 0);
    QPoint to(0, 0);
    if (enable) {
        const QPoint base = DevicePoint(anchor, pointType);
        from = QPoint(base.x() + a.x, base.y() - a.y);
        to = QPoint(base.x() + b.x, base.y() - b.y);
    }
    Paint([&](QPainter& p) { p.drawLine(from, to); }, QRect(from, to));
    return true;
}

bool GBuilderWindowImp::Rectangle(const Size& size, const Point& corner, std::uint8_t sizeType,
                                  std::uint8_t pointType)
{
    const QPoint origin = DevicePoint(corner, pointType);
    const QSize extent = DeviceSize(size, sizeType);
    // The corner is the bottom-left in world terms; device y grows downward.
    const QRect rect(origin.x(), origin.y() - extent.height(), extent.width(), extent.height());
    Paint([&](QPainter& p) { p.drawRect(rect); }, rect);
    return true;
}

bool GBuilderWindowImp::PaintPoints(const std::vector<QPoint>& points, bool filled)
{
    if (points.size() > kMaxPoints) {
        return false;
    }
    const QPolygon polygon(QList<QPoint>(points.begin(), points.end()));
    Paint(
        [&](QPainter& p) {
            if (filled) {
                p.drawPolygon(polygon);
            } else {
                p.drawPolyline(polygon);
            }
        },
        polygon.boundingRect());
    return true;
}

std::vector<QPoint> GBuilderWindowImp::DevicePoints(const std::vector<Point>& points,
                                                    std::uint8_t pointType)
{
    std::vector<QPoint> device;
    for (const Point& point : points) {
        device.push_back(DevicePoint(point, pointType));
    }
    return device;
}

// Each vertex is the anchor plus an offset, the offset's y upward.
std::vector<QPoint> GBuilderWindowImp::RelativePoints(const std::vector<Size>& offsets,
                                                      const Point& anchor, std::uint8_t sizeType,
                                                      std::uint8_t pointType)
{
    const QPoint base = DevicePoint(anchor, pointType);
    std::vector<QPoint> device;
    for (const Size& offset : offsets) {
        const QSize s = DeviceSize(offset, sizeType);
        device.emplace_back(base.x() + s.width(), base.y() - s.height());
    }
    return device;
}

bool GBuilderWindowImp::Polyline(const std::vector<Point>& points, std::uint8_t pointType)
{
    return points.size() <= kMaxPoints && PaintPoints(DevicePoints(points, pointType), false);
}

bool GBuilderWindowImp::PolylineRel(const std::vector<Size>& offsets, const Point& anchor,
                                    std::uint8_t sizeType, std::uint8_t pointType)
{
    return offsets.size() <= kMaxPoints &&
           PaintPoints(RelativePoints(offsets, anchor, sizeType, pointType), false);
}

bool GBuilderWindowImp::Polygon(const std::vector<Point>& points)
{
    return points.size() <= kMaxPoints && PaintPoints(DevicePoints(points, kWorld), true);
}

bool GBuilderWindowImp::PolygonRel(const std::vector<Size>& offsets, const Point& anchor,
                                   std::uint8_t sizeType, std::uint8_t pointType)
{
    return offsets.size() < kMaxRelativePolygonPoints &&
           PaintPoints(RelativePoints(offsets, anchor, sizeType, pointType), true);
}

bool GBuilderWindowImp::Circle(double radius, const Point& centre, std::uint8_t sizeType,
                               std::uint8_t pointType)
{
    const QPoint c = DevicePoint(centre, pointType);
    const QSize r = DeviceSize({radius, radius}, sizeType);
    const QRect box(c.x() - r.width(), c.y() - r.height(), 2 * r.width(), 2 * r.height());
    Paint([&](QPainter& p) { p.drawEllipse(box); }, box);
    return true;
}

bool GBuilderWindowImp::Arc(double radius, const Point& centre, double startAngle, double endAngle,
                            std::uint8_t sizeType, std::uint8_t pointType)
{
    const QPoint c = DevicePoint(centre, pointType);
    const QSize r = DeviceSize({radius, radius}, sizeType);
    const QRect box(c.x() - r.width(), c.y() - r.height(), 2 * r.width(), 2 * r.height());
    // Counter-clockwise from the start ray to the end ray, as on the screen.
    const double startDegrees = startAngle * 180.0 / std::numbers::pi;
    double spanDegrees = std::fmod((endAngle - startAngle) * 180.0 / std::numbers::pi, 360.0);
    if (spanDegrees <= 0.0) {
        spanDegrees += 360.0;
    }
    Paint(
        [&](QPainter& p) { p.drawArc(box, Rounded(startDegrees * 16), Rounded(spanDegrees * 16)); },
        box);
    return true;
}

bool GBuilderWindowImp::TextOut(const std::string& text, const Point& point, std::uint8_t pointType)
{
    const QPoint at = DevicePoint(point, pointType);
    const QString qtext = QString::fromStdString(text);
    const QFontMetrics& metrics = FontMetrics();
    const int width = metrics.horizontalAdvance(qtext);
    // The reference point is the text's left, right or centre, and its top, bottom or
    // baseline; the painter draws from the left of the baseline.
    int dx = 0;
    if ((textAlign & kAlignCenter) == kAlignCenter) {
        dx = -width / 2;
    } else if ((textAlign & kAlignRight) == kAlignRight) {
        dx = -width;
    }
    int dy = metrics.ascent();
    if ((textAlign & kAlignBaseline) == kAlignBaseline) {
        dy = 0;
    } else if ((textAlign & kAlignBottom) == kAlignBottom) {
        dy = -metrics.descent();
    }
    const QRect touched(at.x() - width, at.y() - metrics.height() * 2, width * 3,
                        metrics.height() * 4);
    Paint(
        [&](QPainter& p) {
            p.save();
            p.translate(at);
            p.rotate(-font.angleDegrees);
            p.setPen(QPen(Qt::black));
            if (bkMode == kOpaque) {
                p.fillRect(QRect(dx, dy - metrics.ascent(), width, metrics.height()),
                           ToQColor(bkColor));
            }
            p.drawText(QPoint(dx, dy), qtext);
            p.restore();
        },
        touched);
    return true;
}

bool GBuilderWindowImp::Invalidate(const Size& size, const Point& point, bool /*erase*/,
                                   std::uint8_t sizeType, std::uint8_t pointType)
{
    const QPoint at = DevicePoint(point, pointType);
    const QSize extent = DeviceSize(size, sizeType);
    surface->InvalidateDevice(QRect(QPoint(at.x(), at.y() - extent.height()),
                                    QPoint(at.x() + extent.width(), at.y() + extent.height())));
    return true;
}

bool GBuilderWindowImp::InvalidateAll(bool /*erase*/)
{
    surface->InvalidateAllDevice();
    return true;
}

void GBuilderWindowImp::Clear()
{
    QPainter& painter = Painter();
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), Qt::white);
    painter.restore();
    surface->InvalidateAllDevice();
}

void GBuilderWindowImp::SetWorld(const datatype::GRect<double>& world,
                                 const datatype::GMargin<double>& margins)
{
    const auto whole = [](double pixels) { return static_cast<int>(std::trunc(pixels)); };
    surface->Mapping().SetWorld(world, {whole(margins.top), whole(margins.bottom),
                                        whole(margins.left), whole(margins.right)});
}

datatype::GSize<int> GBuilderWindowImp::ToDeviceSize(const Size& size)
{
    return surface->Mapping().ToDeviceSize(size);
}

datatype::GPoint<int> GBuilderWindowImp::ToDevicePoint(const Point& point)
{
    return surface->Mapping().ToDevicePoint(point);
}

GCanvasImp::Point GBuilderWindowImp::ToWorldPoint(const datatype::GPoint<int>& point)
{
    return surface->Mapping().ToWorldPoint(point);
}

GCanvasImp::Size GBuilderWindowImp::ToWorldSize(const datatype::GSize<int>& size)
{
    return surface->Mapping().ToWorldSize(size);
}

} // namespace canvas
