#pragma once

#include "datatype/geometry.h"

namespace realscroll {

// The largest pixel range a scroll bar may be given.
constexpr int kMaxPixelRange = 65536;

// What the window system's scroll box gives the real-valued layer: its client size and, per
// axis, a scroll bar of whole pixels. Positions are clamped by the host.
class TScrollHost {
public:
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual int PixelRange(bool vertical) const = 0;
    virtual void SetPixelRange(bool vertical, int range) = 0;
    virtual int PixelPosition(bool vertical) const = 0;
    virtual void SetPixelPosition(bool vertical, int position) = 0;
    virtual void SetLineStep(bool vertical, int step) = 0;

protected:
    ~TScrollHost() = default;
};

class TScrollMapping;

// One axis of a scrolling surface in world units: the extent of the content (range), the
// scroll position, the world coordinate at the content's left or bottom edge (origin), the
// extent the client area shows (visible extent) and the world units per pixel (scale).
class TRealScrollBar {
public:
    TRealScrollBar(TScrollMapping* owner, bool vertical) : owner(owner), vertical(vertical) {}

    // Ignored while the range is being changed, for a scale not above zero, or when the range
    // would need more than kMaxPixelRange pixels.
    void SetRange(double worldRange);
    void SetPosition(double worldPosition);
    // Zooms: the scale becomes extent / client size. Refused when the range would then need
    // more than kMaxPixelRange pixels.
    void SetVisibleExtent(double extent);
    void SetIncrement(int worldIncrement);
    void SetOrigin(double worldOrigin) { origin = worldOrigin; }
    // Re-derives the visible extent from the client size after a resize.
    void Resized();

    double GetRange() const { return range; }
    double GetPosition() const { return position; }
    double GetOrigin() const { return origin; }
    double GetVisibleExtent() const { return visibleExtent; }
    double GetScale() const { return scale; }
    int GetIncrement() const { return increment; }
    bool IsVertical() const { return vertical; }

private:
    friend class TScrollMapping;

    TScrollMapping* owner;
    bool vertical;
    double range = 0.0;
    double position = 0.0;
    double origin = 0.0;
    double visibleExtent = 0.0;
    double scale = 1.0;
    int increment = 10;
    bool busy = false;

    int ClientSize() const;
};

// The world <-> device mapping of a scrolling drawing surface: world coordinates are doubles
// with y upward, device coordinates are pixels with y downward. Plain arithmetic on the two
// real-valued bars and the host's pixel bars, so it is tested without a display.
class TScrollMapping {
public:
    explicit TScrollMapping(TScrollHost* host) : host(host) {}
    TScrollMapping(const TScrollMapping&) = delete;
    TScrollMapping& operator=(const TScrollMapping&) = delete;

    TRealScrollBar& Horizontal() { return horizontal; }
    TRealScrollBar& Vertical() { return vertical; }
    const TRealScrollBar& Horizontal() const { return horizontal; }
    const TRealScrollBar& Vertical() const { return vertical; }
    TScrollHost& GetHost() const { return *host; }

    // Both axes keep the same scale (on by default).
    bool GetXYAxisSameScale() const { return xyAxisSameScale; }
    void SetXYAxisSameScale(bool same) { xyAxisSameScale = same; }

    // Truncates toward zero; (0, 0) while either scale is zero.
    datatype::GPoint<int> ToDevicePoint(const datatype::GPoint<double>& world) const;
    datatype::GPoint<double> ToWorldPoint(const datatype::GPoint<int>& device) const;
    // Rounds to whole pixels; (0, 0) while either scale is zero.
    datatype::GSize<int> ToDeviceSize(const datatype::GSize<double>& world) const;
    datatype::GSize<double> ToWorldSize(const datatype::GSize<int>& device) const;

    // Fits the world rectangle into the client area less the margins (pixels), at one scale,
    // centred along the axis that does not govern. Nothing happens for an empty client area,
    // an empty rectangle or margins that leave no room. While the user has zoomed or panned
    // the rectangle is only kept, as the content the scroll bars cover, until Fit.
    void SetWorld(const datatype::GRect<double>& world, const datatype::GMargin<int>& margins);

    // ---- Zoom and pan: `at` is a pixel of the client area (y downward) ----
    // Shows the world point at the pixel at `scale` world units per pixel on both axes; the
    // scroll bars then cover the fitted world with its margins and what is in view. Refused
    // (false, nothing changes) for a scale not above zero, an empty client area, or when the
    // content would need more than kMaxPixelRange pixels.
    bool Place(const datatype::GPoint<double>& world, const datatype::GPoint<int>& at,
               double scale);
    // Zooms about the pixel by `factor` (above 1 enlarges): the world point under it stays.
    bool ZoomAbout(const datatype::GPoint<int>& at, double factor);
    // Moves the content by a drag of (dx, dy) pixels: the point under the pointer follows it.
    bool PanBy(int dx, int dy);
    // Back to the last world given to SetWorld, fitted, with the scroll bars at rest.
    void Fit();
    bool IsZoomed() const { return zoomed; }
    // The world point under a pixel of the client area.
    datatype::GPoint<double> ClientToWorld(const datatype::GPoint<int>& at) const;

    // Call after the host's client area changed size.
    void Resized();

private:
    friend class TRealScrollBar;

    TScrollHost* host;
    TRealScrollBar horizontal{this, false};
    TRealScrollBar vertical{this, true};
    bool xyAxisSameScale = true;
    bool syncingScale = false;
    bool zoomed = false;
    datatype::GRect<double> fittedWorld;
    datatype::GMargin<int> fittedMargins;

    // The height of the content in pixels: the larger of the vertical range and the client.
    int ContentHeight() const;
};

} // namespace realscroll
