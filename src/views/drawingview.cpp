#include "views/drawingview.h"

#include <algorithm>
#include <locale>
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

} // namespace

void TDrawingView::Draw()
{
    if (!model->MayUpdateViews()) {
        window->Clear();
        return;
    }
    form->SetProgress(0);
    window->Clear();

    // The plan is drawn in the input length unit: metres of the design over metres per unit.
    const double metresPerUnit = units::ValueIn(model->GetInputUnits().length, units::m());
    const TCapDesign& design = *model->GetResults().design;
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
