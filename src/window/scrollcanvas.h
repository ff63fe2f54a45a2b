#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include "canvas/realscroll.h"

namespace realscroll {

// A scrollable drawing surface whose content is a world rectangle in doubles (y upward). The
// viewport shows a backing image the size of the viewport: drawing goes into the image (through
// GBuilderWindowImp) and a paint event first lets its owner redraw (the Paint signal), then
// copies the image to the screen. Mouse events are passed on in world coordinates.
class TScrollCanvas final : public QAbstractScrollArea, public TScrollHost {
    Q_OBJECT

public:
    explicit TScrollCanvas(QWidget* parent = nullptr);

    TScrollMapping& Mapping() { return mapping; }
    const TScrollMapping& Mapping() const { return mapping; }
    TRealScrollBar& HorzSB() { return mapping.Horizontal(); }
    TRealScrollBar& VertSB() { return mapping.Vertical(); }

    // The image drawing goes into, in content pixels shifted by the scroll position.
    QImage& BackingImage() { return image; }
    // The scroll offset in pixels: content coordinates = viewport coordinates + offset.
    QPoint ScrollOffset() const;
    // True inside a paint event: invalidation must not schedule another repaint then.
    bool IsPainting() const { return painting; }
    // Requests a repaint of the device rectangle, or of everything; ignored while painting.
    void InvalidateDevice(const QRect& rect);
    void InvalidateAllDevice();

    // ---- TScrollHost ----
    int ClientWidth() const override;
    int ClientHeight() const override;
    int PixelRange(bool vertical) const override;
    void SetPixelRange(bool vertical, int range) override;
    int PixelPosition(bool vertical) const override;
    void SetPixelPosition(bool vertical, int position) override;
    void SetLineStep(bool vertical, int step) override;

signals:
    // Raised inside the paint event, before the image is shown: redraw into the image now.
    void Paint();
    void DMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void DMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void DMouseMove(Qt::KeyboardModifiers modifiers, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TScrollMapping mapping{this};
    QImage image;
    int pixelRange[2] = {0, 0};
    bool painting = false;

    datatype::GPoint<double> WorldAt(const QPoint& viewportPoint) const;
    void ResizeImage();
};

} // namespace realscroll
