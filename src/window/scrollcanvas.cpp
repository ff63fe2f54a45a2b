#include "window/scrollcanvas.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace realscroll {

TScrollCanvas::TScrollCanvas(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ResizeImage();
}

QPoint TScrollCanvas::ScrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QImage& TScrollCanvas::BackingImage()
{
    EndPainting();
    return image;
}

QPainter& TScrollCanvas::Painter(bool* opened)
{
    const bool opening = !painter.isActive();
    if (opening) {
        painter.begin(&image);
        ++paintersOpened;
        painter.translate(-ScrollOffset());
        if (!endPosted) {
            endPosted = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    endPosted = false;
                    EndPainting();
                },
                Qt::QueuedConnection);
        }
    }
    drawnSinceMove = true;
    if (opened != nullptr) {
        *opened = opening;
    }
    return painter;
}

void TScrollCanvas::EndPainting()
{
    if (painter.isActive()) {
        painter.end();
    }
}

// A drawing of many shapes asks for the same area many times. The surface asks for the one
// rectangle bounding all the requests since the last paint, so that a request inside it needs
// nothing more, and the repaint manager is spared a region of hundreds of rectangles.
void TScrollCanvas::InvalidateDevice(const QRect& rect)
{
    const QRect area = rect.translated(-ScrollOffset()).intersected(viewport()->rect());
    if (area.isEmpty() || requested.contains(area)) {
        return;
    }
    requested = requested.united(area);
    viewport()->update(requested);
}

void TScrollCanvas::InvalidateAllDevice()
{
    requested = viewport()->rect();
    viewport()->update();
}

void TScrollCanvas::ContentMoved()
{
    EndPainting();
    drawnSinceMove = false;
    if (reframePosted) {
        return;
    }
    reframePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            reframePosted = false;
            if (!drawnSinceMove) {
                emit Reframed();
            }
        },
        Qt::QueuedConnection);
}

int TScrollCanvas::ClientWidth() const
{
    return viewport()->width();
}
int TScrollCanvas::ClientHeight() const
{
    return viewport()->height();
}

int TScrollCanvas::PixelRange(bool vertical) const
{
    return pixelRange[vertical ? 1 : 0];
}

void TScrollCanvas::SetPixelRange(bool vertical, int range)
{
    if (pixelRange[vertical ? 1 : 0] != range) {
        ContentMoved();
    }
    pixelRange[vertical ? 1 : 0] = range;
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int client = vertical ? ClientHeight() : ClientWidth();
    bar->setRange(0, std::max(0, range - client));
    bar->setPageStep(std::max(1, client));
}

int TScrollCanvas::PixelPosition(bool vertical) const
{
    return (vertical ? verticalScrollBar() : horizontalScrollBar())->value();
}

void TScrollCanvas::SetPixelPosition(bool vertical, int position)
{
    (vertical ? verticalScrollBar() : horizontalScrollBar())->setValue(position);
}

void TScrollCanvas::SetLineStep(bool vertical, int step)
{
    (vertical ? verticalScrollBar() : horizontalScrollBar())->setSingleStep(std::max(1, step));
}

void TScrollCanvas::paintEvent(QPaintEvent* event)
{
    EndPainting();
    requested = QRect();
    QPainter screen(viewport());
    screen.drawImage(event->rect(), image, event->rect());
}

void TScrollCanvas::ResizeImage()
{
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    if (image.size() != size) {
        EndPainting();
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
}

void TScrollCanvas::resizeEvent(QResizeEvent* event)
{
    // While zoomed the view keeps its top left corner in the world: a scroll bar that a zoom
    // brings in or takes away then leaves the point under the pointer where it was.
    const bool zoomed = mapping.IsZoomed();
    const datatype::GPoint<double> topLeft = mapping.ClientToWorld({0, 0});
    const double scale = mapping.Horizontal().GetScale();
    QAbstractScrollArea::resizeEvent(event);
    ResizeImage();
    SetPixelRange(false, pixelRange[0]);
    SetPixelRange(true, pixelRange[1]);
    mapping.Resized();
    if (zoomed) {
        mapping.Place(topLeft, {0, 0}, scale);
    }
    ContentMoved();
}

void TScrollCanvas::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    ContentMoved();
    InvalidateAllDevice();
}

datatype::GPoint<double> TScrollCanvas::WorldAt(const QPoint& viewportPoint) const
{
    const QPoint content = viewportPoint + ScrollOffset();
    return mapping.ToWorldPoint({content.x(), content.y()});
}

void TScrollCanvas::Fit()
{
    mapping.Fit();
    emit Navigated();
}

void TScrollCanvas::ZoomAt(const QPoint& viewportPoint, double factor)
{
    if (mapping.ZoomAbout({viewportPoint.x(), viewportPoint.y()}, factor)) {
        emit Navigated();
    }
}

void TScrollCanvas::wheelEvent(QWheelEvent* event)
{
    // One notch (120 eighths of a degree) zooms by a quarter; a touchpad's finer steps by less.
    const int eighths = event->angleDelta().y();
    if (eighths == 0) {
        event->ignore();
        return;
    }
    ZoomAt(event->position().toPoint(), std::pow(1.25, eighths / 120.0));
    event->accept();
}

void TScrollCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragFrom = event->position().toPoint();
    }
    const datatype::GPoint<double> p = WorldAt(event->position().toPoint());
    emit DMouseDown(event->button(), event->modifiers(), p.x, p.y);
}

void TScrollCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragFrom.reset();
    }
    const datatype::GPoint<double> p = WorldAt(event->position().toPoint());
    emit DMouseUp(event->button(), event->modifiers(), p.x, p.y);
}

void TScrollCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (dragFrom && (event->buttons() & Qt::LeftButton)) {
        const QPoint to = event->position().toPoint();
        const QPoint by = to - *dragFrom;
        if (!by.isNull() && mapping.PanBy(by.x(), by.y())) {
            dragFrom = to;
            emit Navigated();
        }
    }
    const datatype::GPoint<double> p = WorldAt(event->position().toPoint());
    emit DMouseMove(event->modifiers(), p.x, p.y);
}

} // namespace realscroll
