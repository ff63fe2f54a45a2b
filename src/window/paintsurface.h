#pragma once

class QPainter;
class QPaintDevice;
class QRect;

namespace realscroll {
class TScrollMapping;
}

namespace canvas {

// What the Qt drawing back end draws on: a painter in content pixels, the device its fonts are
// measured on, the world <-> device mapping, and requests to show what was drawn. The window's
// scrolling surface is one; a picture written to a file (PNG, SVG, a PDF page) is another.
class TPaintSurface {
public:
    // The painter, opened on first use; `opened` (when given) tells whether this call opened it,
    // so that its state is the default.
    virtual QPainter& Painter(bool* opened = nullptr) = 0;
    virtual const QPaintDevice& MetricsDevice() const = 0;
    virtual realscroll::TScrollMapping& Mapping() = 0;
    // A rectangle (content pixels) or everything was drawn; a picture needs no repaint.
    virtual void InvalidateDevice(const QRect& rect) = 0;
    virtual void InvalidateAllDevice() = 0;

protected:
    ~TPaintSurface() = default;
};

} // namespace canvas
