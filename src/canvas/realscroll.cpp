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
    fittedWorld = world;
    fittedMargins = margins;
    if (zoomed) {
        return;
    }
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

datatype::GPoint<double> TScrollMapping::ClientToWorld(const datatype::GPoint<int>& at) const
{
    return ToWorldPoint({at.x + host->PixelPosition(false), at.y + host->PixelPosition(true)});
}

bool TScrollMapping::Place(const datatype::GPoint<double>& world, const datatype::GPoint<int>& at,
                           double scale)
{
    const int clientWidth = host->ClientWidth();
    const int clientHeight = host->ClientHeight();
    if (!(scale > 0.0) || !std::isfinite(scale) || clientWidth <= 0 || clientHeight <= 0) {
        return false;
    }
    // What the client area will show, in world coordinates.
    const double visibleLeft = world.x - at.x * scale;
    const double visibleTop = world.y + at.y * scale;
    const double visibleRight = visibleLeft + clientWidth * scale;
    const double visibleBottom = visibleTop - clientHeight * scale;
    // The content the scroll bars cover: the fitted world with its margins, and the view.
    const double left =
        std::min(fittedWorld.GetOrigin().x - fittedMargins.left * scale, visibleLeft);
    const double right =
        std::max(fittedWorld.GetOrigin().x + fittedWorld.GetWidth() + fittedMargins.right * scale,
                 visibleRight);
    const double bottom =
        std::min(fittedWorld.GetOrigin().y - fittedMargins.bottom * scale, visibleBottom);
    const double top =
        std::max(fittedWorld.GetOrigin().y + fittedWorld.GetHeight() + fittedMargins.top * scale,
                 visibleTop);
    // Whole pixels from the content's edges to the view; the content's origin takes up the
    // fraction, so the world point lands on the pixel exactly.
    constexpr double kSlack = 1e-9;
    const double across = std::ceil((visibleLeft - left) / scale - kSlack);
    const double down = std::ceil((top - visibleTop) / scale - kSlack);
    const double originX = visibleLeft - across * scale;
    const double contentTop = visibleTop + down * scale;
    const double widthPixels =
        std::max(std::ceil((right - originX) / scale - kSlack), across + clientWidth);
    const double heightPixels =
        std::max(std::ceil((contentTop - bottom) / scale - kSlack), down + clientHeight);
    if (!(widthPixels <= kMaxPixelRange) || !(heightPixels <= kMaxPixelRange)) {
        return false;
    }
    const int hPosition = static_cast<int>(across);
    const int vPosition = static_cast<int>(down);
    const int hRange = static_cast<int>(widthPixels);
    const int vRange = static_cast<int>(heightPixels);

    zoomed = true;
    for (TRealScrollBar* bar : {&horizontal, &vertical}) {
        bar->scale = scale;
        bar->visibleExtent = bar->ClientSize() * scale;
    }
    horizontal.origin = originX;
    vertical.origin = contentTop - vRange * scale;
    horizontal.range = hRange * scale;
    vertical.range = vRange * scale;
    horizontal.position = hPosition * scale;
    // The vertical position counts from the content's bottom, as SetPosition takes it.
    vertical.position = (vRange - clientHeight - vPosition) * scale;
    host->SetPixelRange(false, hRange);
    host->SetPixelRange(true, vRange);
    host->SetPixelPosition(false, hPosition);
    host->SetPixelPosition(true, vPosition);
    for (TRealScrollBar* bar : {&horizontal, &vertical}) {
        host->SetLineStep(bar->vertical, ToPixels(bar->increment / scale));
    }
    return true;
}

bool TScrollMapping::ZoomAbout(const datatype::GPoint<int>& at, double factor)
{
    if (!(factor > 0.0) || !std::isfinite(factor) || !(horizontal.scale > 0.0)) {
        return false;
    }
    return Place(ClientToWorld(at), at, horizontal.scale / factor);
}

bool TScrollMapping::PanBy(int dx, int dy)
{
    return Place(ClientToWorld({0, 0}), {dx, dy}, horizontal.scale);
}

void TScrollMapping::Fit()
{
    zoomed = false;
    for (TRealScrollBar* bar : {&horizontal, &vertical}) {
        bar->range = 0.0;
        bar->position = 0.0;
        host->SetPixelRange(bar->vertical, 0);
        host->SetPixelPosition(bar->vertical, 0);
    }
    SetWorld(fittedWorld, fittedMargins);
}

void TScrollMapping::Resized()
{
    horizontal.Resized();
    vertical.Resized();
}

} // namespace realscroll
