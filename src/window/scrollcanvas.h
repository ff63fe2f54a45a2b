#pragma once

#include <optional>

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>

#include "canvas/realscroll.h"
#include "window/paintsurface.h"

namespace realscroll {

// A scrollable drawing surface whose content is a world rectangle in doubles (y upward). The
// viewport shows a backing image the size of the viewport: drawing goes into the image (through
// GBuilderWindowImp, with one painter for all the drawing calls of one turn of the event loop)
// and a paint event only copies the image to the screen. When the image no longer fits the
// content (the surface was resized or scrolled, or the content's extent changed) and nothing
// was drawn since, the surface asks its owner once, from the event loop, to draw it again
// (the Reframed signal). Mouse events are passed on in world coordinates. The wheel zooms about
// the pointer and a drag with the left button pans, both through the mapping; then the owner is
// asked to draw (the Navigated signal). Fit returns to the whole world the owner last set.
class TScrollCanvas final : public QAbstractScrollArea,
                            public TScrollHost,
                            public canvas::TPaintSurface {
    Q_OBJECT

public:
    explicit TScrollCanvas(QWidget* parent = nullptr);

    TScrollMapping& Mapping() override { return mapping; }
    const TScrollMapping& Mapping() const { return mapping; }
    TRealScrollBar& HorzSB() { return mapping.Horizontal(); }
    TRealScrollBar& VertSB() { return mapping.Vertical(); }

    // The image drawing goes into, in content pixels shifted by the scroll position, with all
    // drawing so far finished in it.
    QImage& BackingImage();
    // The device fonts are measured on: the backing image's resolution.
    const QPaintDevice& MetricsDevice() const override { return image; }
    // The painter on the backing image, opened on first use and translated to content pixels;
    // it is ended when control returns to the event loop, at the next paint, resize or scroll.
    // `opened` (when given) tells whether this call opened it: its state is then the default.
    QPainter& Painter(bool* opened = nullptr) override;
    // Finishes the drawing in the backing image.
    void EndPainting();
    // How often the painter was opened: once for each drawing of the content.
    int PaintersOpened() const { return paintersOpened; }
    // The scroll offset in pixels: content coordinates = viewport coordinates + offset.
    QPoint ScrollOffset() const;
    // Requests a repaint of the device rectangle (in content pixels), or of everything.
    void InvalidateDevice(const QRect& rect) override;
    void InvalidateAllDevice() override;

    // ---- TScrollHost ----
    int ClientWidth() const override;
    int ClientHeight() const override;
    int PixelRange(bool vertical) const override;
    void SetPixelRange(bool vertical, int range) override;
    int PixelPosition(bool vertical) const override;
    void SetPixelPosition(bool vertical, int position) override;
    void SetLineStep(bool vertical, int step) override;

    // Back to the whole world, as the owner's drawing sets it; asks for a drawing.
    void Fit();
    // Zooms by `factor` (above 1 enlarges) about a viewport pixel; asks for a drawing.
    void ZoomAt(const QPoint& viewportPoint, double factor);

signals:
    // Draw the content again: the user zoomed, panned or fitted it.
    void Navigated();
    // Draw the content again: it moved in the image and nothing has been drawn since.
    void Reframed();
    void DMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void DMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void DMouseMove(Qt::KeyboardModifiers modifiers, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TScrollMapping mapping{this};
    QImage image;
    // Declared after the image, so that it is ended before the image goes.
    QPainter painter;
    bool endPosted = false;
    int paintersOpened = 0;
    // The viewport rectangle already asked to repaint since the last paint.
    QRect requested;
    int pixelRange[2] = {0, 0};
    bool drawnSinceMove = true;
    bool reframePosted = false;
    // Where the left button was last seen while it drags the content.
    std::optional<QPoint> dragFrom;

    datatype::GPoint<double> WorldAt(const QPoint& viewportPoint) const;
    void ResizeImage();
    // The content moved in the image: the painter's translation is stale and the content must
    // be drawn again unless drawing follows in this turn.
    void ContentMoved();
};

} // namespace realscroll
