#include "canvas/realscroll.h"

#include <algorithm>
#include <cmath>

#include "datatype/scalar.h"

namespace realscroll {

namespace {

// A scale closer to zero than this, in world units per pixel, maps every point to the origin.
constexpr double kZeroScale = 1e-16;

bool EitherScaleIsZero(double horizontalScale, double verticalScale)
{
    return datatype::GScalar<double>(horizontalScale).Equals(0.0, kZeroScale) ||
           datatype::GScalar<double>(verticalScale).Equals(0.0, kZeroScale);
}

// A pixel count truncated toward zero. Far-off points saturate a billion pixels out, which no
// screen shows and which leaves room for the sums of a drawing call without overflow.
int ToPixels(double value)
{
    constexpr double kLimit = 1e9;
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value), -kLimit, kLimit));
}

} // namespace

int TRealScrollBar::ClientSize() const
{
    return vertical ? owner->host->ClientHeight() : owner->host->ClientWidth();
}

void TRealScrollBar::SetRange(double worldRange)
{
    if (busy || !(scale > 0.0)) {
        return;
    }
    // Whole pixels, rounded; exactly kMaxPixelRange is still taken.
    const double pixels = std::trunc(worldRange / scale + 0.5);
    if (!(pixels <= kMaxPixelRange)) {
        return;
    }
    busy = true;
    TScrollHost& host = *owner->host;
    const bool neededScrolling = ClientSize() < host.PixelRange(vertical);
    const int pixelRange = ToPixels(pixels);
    host.SetPixelRange(vertical, pixelRange);
    // World y grows upward and the content's origin is at its bottom: a vertical bar that
    // starts to scroll shows the bottom first.
    if (vertical && !neededScrolling && ClientSize() < pixelRange) {
        host.SetPixelPosition(true, 100000);
    }
    range = worldRange;
    busy = false;
}

void TRealScrollBar::SetPosition(double worldPosition)
{
    if (!(scale > 0.0)) {
        return;
    }
    const int pixels = ToPixels(worldPosition / scale);
    TScrollHost& host = *owner->host;
    if (vertical) {
        host.SetPixelPosition(true, host.PixelRange(true) - host.ClientHeight() - pixels);
    } else {
        host.SetPixelPosition(false, pixels);
    }
    position = worldPosition;
}

void TRealScrollBar::SetVisibleExtent(double extent)
{
    TScrollHost& host = *owner->host;
    if (host.ClientWidth() == 0 || host.ClientHeight() == 0 || extent == 0.0) {
        return;
    }
    const double newScale = extent / ClientSize();
    if (!(std::trunc(range / newScale + 0.5) <= kMaxPixelRange)) {
        return;
    }
    scale = newScale;
    if (owner->xyAxisSameScale && !owner->syncingScale) {
        owner->syncingScale = true;
        TRealScrollBar& other = vertical ? owner->horizontal : owner->vertical;
        other.SetVisibleExtent(other.ClientSize() * scale);
        owner->syncingScale = false;
    }
    SetRange(range);
    SetPosition(position);
    SetIncrement(increment);
    visibleExtent = extent;
}

void TRealScrollBar::SetIncrement(int worldIncrement)
{
    if (!(scale > 0.0)) {
        return;
    }
    owner->host->SetLineStep(vertical, ToPixels(worldIncrement / scale));
    increment = worldIncrement;
}

void TRealScrollBar::Resized()
{
    if (!(scale > 0.0)) {
        scale = 1.0;
    }
    const double extent = ClientSize() * scale;
    if (datatype::GScalar<double>(extent) != visibleExtent) {
        SetVisibleExtent(extent);
    }
    SetRange(range);
    SetPosition(position);
}

int TScrollMapping::ContentHeight() const
{
    return std::max(host->PixelRange(true), host->ClientHeight());
}

datatype::GPoint<int> TScrollMapping::ToDevicePoint(const datatype::GPoint<double>& world) const
{
    if (EitherScaleIsZero(horizontal.scale, vertical.scale)) {
        return {0, 0};
    }
    return {ToPixels((world.x - horizontal.origin) / horizontal.scale),
            ToPixels(ContentHeight() - (world.y - vertical.origin) / vertical.scale)};
}

datatype::GPoint<double> TScrollMapping::ToWorldPoint(const datatype::GPoint<int>& device) const
{
    if (EitherScaleIsZero(horizontal.scale, vertical.scale)) {
        return {0.0, 0.0};
    }
    return {horizontal.origin + device.x * horizontal.scale,
            vertical.origin + (ContentHeight() - device.y) * vertical.scale};
}

datatype::GSize<int> TScrollMapping::ToDeviceSize(const datatype::GSize<double>& world) const
{
    if (!(horizontal.scale != 0.0) || !(vertical.scale != 0.0)) {
        return {0, 0};
    }
    return {ToPixels(world.width / horizontal.scale + 0.5),
            ToPixels(world.height / vertical.scale + 0.5)};
}

datatype::GSize<double> TScrollMapping::ToWorldSize(const datatype::GSize<int>& device) const
{
    return {device.width * horizontal.scale, device.height * vertical.scale};
}

void TScrollMapping::SetWorld(const datatype::GRect<double>& world,
                              const datatype::GMargin<int>& margins)
{
    const int clientWidth = host->ClientWidth();
    const int clientHeight = host->ClientHeight();
    const double w = world.GetWidth();
    const double h = world.GetHeight();
    const datatype::GScalar<double> zero(0.0);
    if (clientWidth == 0 || clientHeight == 0 || datatype::GScalar<double>(w) <= zero ||
        datatype::GScalar<double>(h) <= zero) {
        return;
    }
    const int availableWidth = clientWidth - margins.left - margins.right;
    const int availableHeight = clientHeight - margins.top - margins.bottom;
    if (availableWidth <= 0 || availableHeight <= 0) {
        return;
    }
    const double x = world.GetOrigin().x;
    const double y = world.GetOrigin().y;
    const double sx = w / availableWidth;
    const double sy = h / availableHeight;
    if (sx > sy) {
        // The width governs; the rectangle is centred vertically.
        const double s = sx;
        horizontal.SetVisibleExtent(w + (margins.left + margins.right) * s);
        horizontal.origin = x - margins.left * s;
        vertical.origin = y - (availableHeight * s - h) / 2.0 - margins.bottom * s;
    } else {
        // The height governs; the rectangle is centred horizontally.
        const double s = sy;
        vertical.SetVisibleExtent(h + (margins.top + margins.bottom) * s);
        vertical.origin = y - margins.bottom * s;
        horizontal.origin = x - (availableWidth * s - w) / 2.0 - margins.left * s;
    }
}

void TScrollMapping::Resized()
{
    horizontal.Resized();
    vertical.Resized();
}

} // namespace realscroll
