#include "views/drawingview.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <vector>

#include "canvas/canvas.h"
#include "document/loadcases.h"
#include "units/unitclasses.h"

namespace {

constexpr canvas::TColor kCapGrey = canvas::Rgb(192, 192, 192); // 12632256
constexpr canvas::TColor kAxisGrey = canvas::Rgb(64, 64, 64);   // 4210752
constexpr canvas::TColor kPileBlue = canvas::Rgb(0, 0, 255);    // 16711680
// A pile whose position the report warns about: outside the cap, too near an edge, or too close
// to another pile.
constexpr canvas::TColor kPileRed = canvas::Rgb(255, 0, 0);
// The arrow from a pile's design centre to its centre as built.
constexpr canvas::TColor kArrowBlack = canvas::Rgb(0, 0, 0);
// The arrow's head, in pixels: its length along the arrow and its half width. A shorter arrow
// is drawn as a line alone, since its head would reach back past the design centre.
constexpr double kArrowHeadPixels = 8.0;
constexpr double kArrowHalfWidthPixels = 3.0;
constexpr int kAxisPixels = 150;
constexpr double kMarginPixels = 10.0;
// The world window is the cap enlarged by 25 % about its centre.
constexpr double kWindowEnlargement = 1.25;

std::string Coordinate(const char* label, double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << label << value;
    return text.str();
}

// Whether the report warns about each pile, by pile number (index 0 unused): outside the cap,
// nearer an edge than the edge distance, or closer to another pile than its diameter.
std::vector<bool> WarnedPiles(const TCapDesign& design)
{
    std::vector<bool> flagged(design.piles->size() + 1, false);
    for (const int number : design.pilesOutsideCap) {
        flagged[static_cast<std::size_t>(number)] = true;
    }
    for (const int number : design.pilesNearEdge) {
        flagged[static_cast<std::size_t>(number)] = true;
    }
    for (const auto& [first, second] : design.pilesTooClose) {
        flagged[static_cast<std::size_t>(first)] = true;
        flagged[static_cast<std::size_t>(second)] = true;
    }
    return flagged;
}

bool Warned(const std::vector<bool>& flagged, const TPile& pile)
{
    const auto number = static_cast<std::size_t>(pile.number);
    return number < flagged.size() && flagged[number];
}

// Each pile twice: where the design puts it, as a ring, and where it was built, filled, with an
// arrow from the first centre to the second. A ring is red when the design's report warns about
// the pile, a filled circle when the as-built report does. `offsetsM` are in pile order.
void DrawAsBuiltPiles(canvas::GCanvas& window, const TCapDesign& design,
                      const std::vector<bool>& designWarned, const std::vector<bool>& builtWarned,
                      const std::vector<datatype::GPoint<double>>& offsetsM, double metresPerUnit)
{
    const std::vector<TPile>& piles = *design.piles;
    const double radius = design.pileDiameterM / metresPerUnit / 2.0;
    const auto offsetOf = [&offsetsM](std::size_t i) {
        return i < offsetsM.size() ? offsetsM[i] : datatype::GPoint<double>{0.0, 0.0};
    };
    const auto designCentre = [&](std::size_t i) {
        return canvas::GCanvas::Point{piles[i].xM / metresPerUnit, piles[i].yM / metresPerUnit};
    };
    const auto builtCentre = [&](std::size_t i) {
        const datatype::GPoint<double> offset = offsetOf(i);
        return canvas::GCanvas::Point{(piles[i].xM + offset.x) / metresPerUnit,
                                      (piles[i].yM + offset.y) / metresPerUnit};
    };

    const canvas::THandle hollow = window.GetStockObject(canvas::kNullBrush);
    for (const bool red : {false, true}) {
        bool any = false;
        for (const TPile& pile : piles) {
            any = any || Warned(designWarned, pile) == red || Warned(builtWarned, pile) == red;
        }
        if (!any) {
            continue;
        }
        const canvas::TColor colour = red ? kPileRed : kPileBlue;
        const canvas::THandle ringPen = window.CreatePen(canvas::kPenSolid, 2, colour);
        const canvas::THandle fill = window.CreateSolidBrush(colour);
        window.SelectObject(ringPen);
        window.SelectObject(hollow);
        for (std::size_t i = 0; i < piles.size(); ++i) {
            if (Warned(designWarned, piles[i]) == red) {
                window.Circle(radius, designCentre(i));
            }
        }
        window.SelectObject(fill);
        for (std::size_t i = 0; i < piles.size(); ++i) {
            if (Warned(builtWarned, piles[i]) == red) {
                window.Circle(radius, builtCentre(i));
            }
        }
        window.DeleteObject(ringPen);
        window.DeleteObject(fill);
    }

    // The arrows go over the circles. The head is drawn in pixels, so that it keeps its size
    // however far the plan is zoomed; the world's pixel size may differ across and down.
    const canvas::THandle arrowPen = window.CreatePen(canvas::kPenSolid, 1, kArrowBlack);
    window.SelectObject(arrowPen);
    window.SelectObject(window.GetStockObject(canvas::kBlackBrush));
    const canvas::GCanvas::Size worldPerPixel = window.ToWorldSize({1, 1});
    for (std::size_t i = 0; i < piles.size(); ++i) {
        const datatype::GPoint<double> offset = offsetOf(i);
        if (offset.x == 0.0 && offset.y == 0.0) {
            continue; // built where designed
        }
        window.Line(designCentre(i), builtCentre(i));
        const double across = offset.x / metresPerUnit / worldPerPixel.width;
        const double up = offset.y / metresPerUnit / worldPerPixel.height;
        const double lengthPixels = std::hypot(across, up);
        if (!std::isfinite(lengthPixels) || lengthPixels <= 2.0 * kArrowHeadPixels) {
            continue;
        }
        const double ux = across / lengthPixels;
        const double uy = up / lengthPixels;
        const double backX = -kArrowHeadPixels * ux;
        const double backY = -kArrowHeadPixels * uy;
        const double sideX = -kArrowHalfWidthPixels * uy;
        const double sideY = kArrowHalfWidthPixels * ux;
        window.PolygonRel(
            {{0.0, 0.0}, {backX + sideX, backY + sideY}, {backX - sideX, backY - sideY}},
            builtCentre(i), canvas::kDevice);
    }
    window.DeleteObject(arrowPen);
}

} // namespace

void TDrawingView::Draw()
{
    // Held over an edit, the plan of the committed design stays drawn (a pending or invalid
    // text is never in it), so that a resize or scroll does not lose it.
    if (!model->MayUpdateViews() && !model->HoldsLastResults()) {
        window->Clear();
        return;
    }
    form->SetProgress(0);
    window->Clear();

    // The plan is drawn in the input length unit: metres of the design over metres per unit.
    const double metresPerUnit = units::ValueIn(model->GetInputUnits().length, units::m());
    // Held here: the as-built results are asked for below, after the design's.
    const std::shared_ptr<const TCapDesign> designHeld = model->GetResults().design;
    const TCapDesign& design = *designHeld;
    const double diameter = design.pileDiameterM / metresPerUnit;
    const double w = design.capWidthM / metresPerUnit;
    const double l = design.capLengthM / metresPerUnit;

    const double windowLength = kWindowEnlargement * l;
    const double windowWidth = kWindowEnlargement * w;
    window->SetWorld(datatype::GRect<double>({-windowLength * 0.5, -windowWidth * 0.5},
                                             {windowLength, windowWidth}),
                     {kMarginPixels, kMarginPixels, kMarginPixels, kMarginPixels});

    const canvas::THandle capBrush = window->CreateSolidBrush(kCapGrey);
    window->SelectObject(capBrush);
    window->Rectangle({l, w}, {-l / 2.0, -w / 2.0});
    window->DeleteObject(capBrush);
    form->SetProgress(33);
    form->SetProgress(67);

    const canvas::THandle axisPen = window->CreatePen(canvas::kPenSolid, 2, kAxisGrey);
    window->SelectObject(axisPen);
    const datatype::GSize<double> axis = window->ToWorldSize({kAxisPixels, kAxisPixels});
    window->Line({0.0, 0.0}, {0.0, axis.height});
    window->Line({0.0, 0.0}, {axis.width, 0.0});
    const canvas::THandle font = window->CreateFont(
        "arial", 12, 0, 0,
        units::Direction(0.0, units::Direction::kRadians, units::Direction::kCounterClockwise,
                         units::Direction::kEast),
        canvas::kSizePoints);
    window->SelectObject(axisPen);
    window->SelectObject(font);
    window->SetBkMode(canvas::kTransparent);
    window->TextOut("Y", {0.0, axis.height});
    window->TextOut("X", {axis.width, 0.0});
    window->DeleteObject(axisPen);
    window->DeleteObject(font);

    form->SetProgress(67);
    const std::vector<bool> flagged = WarnedPiles(design);
    if (model->HasAsBuilt()) {
        const TDesignResults* asBuilt = model->GetAsBuiltResults();
        DrawAsBuiltPiles(*window, design, flagged,
                         asBuilt != nullptr ? WarnedPiles(*asBuilt->design) : flagged,
                         model->GetAsBuiltOffsets(), metresPerUnit);
        form->SetProgress(100);
        return;
    }
    // Blue piles first, then the red ones, each colour with one brush.
    const std::size_t redCount =
        static_cast<std::size_t>(std::count(flagged.begin(), flagged.end(), true));
    for (const bool red : {false, true}) {
        if (red && redCount == 0) {
            continue;
        }
        const canvas::THandle pileBrush = window->CreateSolidBrush(red ? kPileRed : kPileBlue);
        window->SelectObject(pileBrush);
        for (const TPile& pile : *design.piles) {
            if (flagged[static_cast<std::size_t>(pile.number)] == red) {
                window->Circle(diameter / 2.0, {pile.xM / metresPerUnit, pile.yM / metresPerUnit});
            }
        }
        window->DeleteObject(pileBrush);
    }
    form->SetProgress(100);
}

void TDrawingView::ShowCursorPosition(double x, double y)
{
    form->SetStatusText(0, Coordinate("X:", x));
    form->SetStatusText(1, Coordinate("Y:", y));
}
