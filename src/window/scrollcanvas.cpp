#include "window/scrollcanvas.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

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

void TScrollCanvas::InvalidateDevice(const QRect& rect)
{
    if (!painting) {
        viewport()->update(rect.translated(-ScrollOffset()));
    }
}

void TScrollCanvas::InvalidateAllDevice()
{
    if (!painting) {
        viewport()->update();
    }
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

void TScrollCanvas::paintEvent(QPaintEvent* /*event*/)
{
    painting = true;
    emit Paint();
    painting = false;
    QPainter painter(viewport());
    painter.drawImage(0, 0, image);
}

void TScrollCanvas::ResizeImage()
{
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    if (image.size() != size) {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
}

void TScrollCanvas::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ResizeImage();
    SetPixelRange(false, pixelRange[0]);
    SetPixelRange(true, pixelRange[1]);
    mapping.Resized();
}

void TScrollCanvas::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    viewport()->update();
}

datatype::GPoint<double> TScrollCanvas::WorldAt(const QPoint& viewportPoint) const
{
    const QPoint content = viewportPoint + ScrollOffset();
    return mapping.ToWorldPoint({content.x(), content.y()});
}

void TScrollCanvas::mousePressEvent(QMouseEvent* event)
{
    const datatype::GPoint<double> p = WorldAt(event->position().toPoint());
    emit DMouseDown(event->button(), event->modifiers(), p.x, p.y);
}

void TScrollCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const datatype::GPoint<double> p = WorldAt(event->position().toPoint());
    emit DMouseUp(event->button(), event->modifiers(), p.x, p.y);
}

void TScrollCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const datatype::GPoint<double> p = WorldAt(event->position().toPoint());
    emit DMouseMove(event->modifiers(), p.x, p.y);
}

} // namespace realscroll
