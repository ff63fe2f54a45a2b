#include "views/drawingview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "canvas/canvas.h"
#include "document/loadcases.h"
#include "units/numbertext.h"
#include "units/unitclasses.h"

namespace {

using Point = canvas::GCanvas::Point;
using Pixel = datatype::GPoint<int>;

constexpr canvas::TColor kCapGrey = canvas::Rgb(192, 192, 192);
constexpr canvas::TColor kColumnGrey = canvas::Rgb(128, 128, 128);
constexpr canvas::TColor kInk = canvas::Rgb(0, 0, 0);
constexpr canvas::TColor kAxisGrey = canvas::Rgb(64, 64, 64);
// One colour and one line style for each kind of critical section.
constexpr canvas::TColor kFlexureGreen = canvas::Rgb(0, 140, 0);
constexpr canvas::TColor kShearOrange = canvas::Rgb(230, 120, 0);
constexpr canvas::TColor kPunchingMagenta = canvas::Rgb(200, 0, 200);
// Piles: blue without reactions; on the scale of reaction over capacity otherwise; red when
// over capacity or when the report warns about the pile's position.
constexpr canvas::TColor kPileBlue = canvas::Rgb(0, 0, 255);
constexpr canvas::TColor kPileRed = canvas::Rgb(255, 0, 0);
constexpr canvas::TColor kUpliftBlue = canvas::Rgb(0, 90, 200);
// The arrow from a pile's design centre to its centre as built.
constexpr canvas::TColor kArrowBlack = canvas::Rgb(0, 0, 0);

// Sizes on the screen, in pixels, whatever the zoom.
constexpr double kArrowHeadPixels = 8.0;
constexpr double kArrowHalfWidthPixels = 3.0;
constexpr int kAxisPixels = 36;
constexpr int kRingPixels = 5;       // the ring of the pile that governs punching
constexpr int kDimensionPixels = 26; // from the cap's edge to its dimension line
constexpr int kTickPixels = 4;
constexpr int kLegendRowPixels = 16;
constexpr int kLegendSamplePixels = 26;
constexpr int kFontPixels = 11;
// Room around the cap: the legend on the right, dimensions on the left and below, the scale
// bar and the axis arrows below.
constexpr datatype::GMargin<double> kMargins{24.0, 84.0, 72.0, 190.0};

const char* const kGroupNames[] = {"Factored", "Reduced EQ", "Plastic"};

Pixel Shifted(Pixel p, int dx, int dy)
{
    return {p.x + dx, p.y + dy};
}

Point AtPixel(Pixel p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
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

// The fill of a pile at `ratio` of its capacity: pale green at none, yellow at half, orange at
// the capacity itself; beyond it the pile is red.
canvas::TColor RatioColour(double ratio)
{
    if (!(ratio <= 1.0)) {
        return kPileRed;
    }
    struct Stop {
        double at;
        double r, g, b;
    };
    constexpr Stop kStops[] = {{0.0, 200, 240, 200}, {0.5, 255, 235, 110}, {1.0, 255, 150, 50}};
    // In steps of 1/50: finer than the eye tells apart, and a plan of many piles needs few
    // brushes.
    const double t = std::round(std::max(ratio, 0.0) * 50.0) / 50.0;
    const Stop& low = t <= 0.5 ? kStops[0] : kStops[1];
    const Stop& high = t <= 0.5 ? kStops[1] : kStops[2];
    const double f = (t - low.at) / (high.at - low.at);
    const auto mix = [f](double a, double b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
    };
    return canvas::Rgb(mix(low.r, high.r), mix(low.g, high.g), mix(low.b, high.b));
}

// A pen, brush or font made for one part of the plan and deleted with it.
class TObject {
public:
    TObject(canvas::GCanvas& window, canvas::THandle handle) : window(window), handle(handle)
    {
        window.SelectObject(handle);
    }
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    ~TObject() { window.DeleteObject(handle); }

private:
    canvas::GCanvas& window;
    canvas::THandle handle;
};

class TPlanPainter {
public:
    TPlanPainter(canvas::GCanvas& window, const TCapDesign& design, const units::Length& unit,
                 const TOutputUnits& out)
        : window(window), design(design), unit(unit), out(out),
          metresPerUnit(units::ValueIn(unit, units::m())), worldPerPixel(window.ToWorldSize({1, 1}))
    {
    }

    // A world point from metres.
    Point W(double xM, double yM) const { return {xM / metresPerUnit, yM / metresPerUnit}; }
    Pixel P(double xM, double yM) { return window.ToDevicePoint(W(xM, yM)); }
    std::string Length(double metres) const { return PlanLengthText(metres, unit); }

    void Cap()
    {
        const TObject pen(window, window.CreatePen(canvas::kPenSolid, 1, kInk));
        const TObject brush(window, window.CreateSolidBrush(kCapGrey));
        const double l = design.capLengthM;
        const double w = design.capWidthM;
        window.Rectangle({l / metresPerUnit, w / metresPerUnit}, W(-l / 2.0, -w / 2.0));
    }

    // Flexure at the faces of the equivalent column, one-way shear at d (to the bottom steel)
    // beyond them, each line across the whole cap; punching on the rectangle at d / 2.
    void CriticalSections()
    {
        const TCriticalSections& s = design.sections;
        const double halfL = design.capLengthM / 2.0;
        const double halfW = design.capWidthM / 2.0;
        const auto across = [&](double xM) {
            if (std::abs(xM) < halfL) {
                window.Line(W(xM, -halfW), W(xM, halfW));
            }
        };
        const auto along = [&](double yM) {
            if (std::abs(yM) < halfW) {
                window.Line(W(-halfL, yM), W(halfL, yM));
            }
        };
        {
            const TObject pen(window, window.CreatePen(canvas::kPenDashDot, 1, kFlexureGreen));
            for (const double side : {-1.0, 1.0}) {
                across(side * s.faceXM);
                along(side * s.faceYM);
            }
        }
        {
            const TObject pen(window, window.CreatePen(canvas::kPenDash, 1, kShearOrange));
            for (const double side : {-1.0, 1.0}) {
                across(side * s.shearLineXBottomM);
                along(side * s.shearLineYBottomM);
            }
        }
        const TObject pen(window, window.CreatePen(canvas::kPenDot, 2, kPunchingMagenta));
        window.SelectObject(window.GetStockObject(canvas::kNullBrush));
        window.Rectangle(
            {2.0 * s.punchingHalfXM / metresPerUnit, 2.0 * s.punchingHalfYM / metresPerUnit},
            W(-s.punchingHalfXM, -s.punchingHalfYM));
    }

    // The column's outline, a rectangle or a circle; the equivalent column (the column's area at
    // its proportions, a square for a round column) dashed when it is not the column.
    void Column(bool round)
    {
        const double lc = design.columnLengthM;
        const double wc = design.columnWidthM;
        {
            const TObject pen(window, window.CreatePen(canvas::kPenSolid, 2, kInk));
            const TObject brush(window, window.CreateSolidBrush(kColumnGrey));
            if (round) {
                // A round column's width is its diameter.
                window.Circle(wc / metresPerUnit / 2.0, W(0.0, 0.0));
            } else {
                window.Rectangle({lc / metresPerUnit, wc / metresPerUnit}, W(-lc / 2.0, -wc / 2.0));
            }
        }
        const double le = design.sections.equivalentLengthM;
        const double we = design.sections.equivalentWidthM;
        // Differs: by more than a tenth of a millimetre on either side.
        if (std::abs(le - lc) > 1e-4 || std::abs(we - wc) > 1e-4) {
            const TObject pen(window, window.CreatePen(canvas::kPenDash, 1, kInk));
            window.SelectObject(window.GetStockObject(canvas::kNullBrush));
            window.Rectangle({le / metresPerUnit, we / metresPerUnit}, W(-le / 2.0, -we / 2.0));
        }
    }

    // Every pile at its diameter, filled by the case's reaction over capacity (or blue without
    // one), red when over capacity or warned about.
    void Piles(const TLoadCaseResult* shown, const std::vector<bool>& warned)
    {
        const std::vector<TPile>& piles = *design.piles;
        const double radius = design.pileDiameterM / metresPerUnit / 2.0;
        const bool withReactions = shown != nullptr && shown->reactionsComputed &&
                                   shown->reactionsKn.size() == piles.size();
        const TObject pen(window, window.CreatePen(canvas::kPenSolid, 1, kInk));
        // One brush for each colour, the piles of that colour together: a large group has
        // far fewer colours than piles.
        std::map<canvas::TColor, std::vector<std::size_t>> byColour;
        for (std::size_t i = 0; i < piles.size(); ++i) {
            canvas::TColor fill = kPileBlue;
            if (withReactions) {
                fill = RatioColour(Ratio(shown->reactionsKn[i]));
            }
            if (Warned(warned, piles[i])) {
                fill = kPileRed;
            }
            byColour[fill].push_back(i);
        }
        for (const auto& [fill, indices] : byColour) {
            const TObject brush(window, window.CreateSolidBrush(fill));
            for (const std::size_t i : indices) {
                window.Circle(radius, W(piles[i].xM, piles[i].yM));
            }
        }
        if (!withReactions) {
            return;
        }
        // Uplift: a small triangle pointing up at the pile's upper right.
        const TObject upliftPen(window, window.CreatePen(canvas::kPenSolid, 1, kUpliftBlue));
        const TObject upliftBrush(window, window.CreateSolidBrush(kUpliftBlue));
        for (std::size_t i = 0; i < piles.size(); ++i) {
            if (shown->reactionsKn[i] < 0.0) {
                const double offset = design.pileDiameterM * 0.5;
                window.PolygonRel({{0.0, 0.0}, {10.0, 0.0}, {5.0, 9.0}},
                                  W(piles[i].xM + offset, piles[i].yM + offset), canvas::kDevice);
            }
        }
        // The pile that governs pile punching in this case: a ring around it.
        const int governing = shown->Check(TCheck::PilePunching).pile;
        if (governing > 0 && static_cast<std::size_t>(governing) <= piles.size()) {
            const TPile& pile = piles[static_cast<std::size_t>(governing - 1)];
            const TObject ringPen(window, window.CreatePen(canvas::kPenSolid, 2, kPunchingMagenta));
            window.SelectObject(window.GetStockObject(canvas::kNullBrush));
            window.Circle(radius + kRingPixels * worldPerPixel.width, W(pile.xM, pile.yM));
        }
    }

    // The reaction over the service capacity it is checked against.
    double Ratio(double reactionKn) const
    {
        return reactionKn >= 0.0 ? DemandRatio(reactionKn, design.serviceCompressionKn)
                                 : DemandRatio(-reactionKn, design.serviceTensionKn);
    }

    // Each pile's number beside it at the upper left, outside the pile so that its fill stays
    // readable at any zoom; the reaction under it.
    void PileTexts(const TLoadCaseResult* shown)
    {
        const std::vector<TPile>& piles = *design.piles;
        const bool withReactions = shown != nullptr && shown->reactionsComputed &&
                                   shown->reactionsKn.size() == piles.size();
        // Labels that would run into their neighbours are left out until the user zooms in:
        // a number needs about two digits of room, a reaction about seven characters.
        const double pitchPixels = ClosestPitchM() / metresPerUnit / worldPerPixel.width;
        const bool numbers = pitchPixels >= 2.5 * kFontPixels;
        const bool reactions = withReactions && pitchPixels >= 5.0 * kFontPixels;
        if (!numbers && !reactions) {
            return;
        }
        const TObject font(window, Font(kFontPixels, canvas::kBold));
        window.SetBkMode(canvas::kTransparent);
        const int radiusPixels = RadiusPixels();
        const int diagonal = static_cast<int>(std::lround(radiusPixels * 0.71));
        for (std::size_t i = 0; i < piles.size(); ++i) {
            const Pixel centre = P(piles[i].xM, piles[i].yM);
            if (numbers) {
                window.SetTextAlign(canvas::kAlignRight | canvas::kAlignBottom);
                window.TextOut(std::to_string(piles[i].number),
                               AtPixel(Shifted(centre, -diagonal, -diagonal)), canvas::kDevice);
            }
            if (reactions) {
                window.SetTextAlign(canvas::kAlignCenter | canvas::kAlignTop);
                window.TextOut(FormatForce(shown->reactionsKn[i], out, out.forceDecimals),
                               AtPixel(Shifted(centre, 0, radiusPixels + 2)), canvas::kDevice);
            }
        }
    }

    // The shortest distance between two pile centres, in metres (infinite for fewer than two
    // piles): a sweep along x that looks only at piles nearer in x than the best so far.
    double ClosestPitchM() const
    {
        std::vector<TPile> byX = *design.piles;
        std::sort(byX.begin(), byX.end(),
                  [](const TPile& a, const TPile& b) { return a.xM < b.xM; });
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < byX.size(); ++i) {
            for (std::size_t j = i + 1; j < byX.size() && byX[j].xM - byX[i].xM < best; ++j) {
                const double d = std::hypot(byX[j].xM - byX[i].xM, byX[j].yM - byX[i].yM);
                // Piles at one place are warned about and drawn red; they do not hide labels.
                if (d > 1e-6) {
                    best = std::min(best, d);
                }
            }
        }
        return best;
    }

    int RadiusPixels()
    {
        return window.ToDeviceSize({design.pileDiameterM / metresPerUnit, 0.0}).width / 2;
    }

    // Overall length below the cap and width left of it; the spacing of the piles along the
    // row that holds most of them, above that row.
    void Dimensions()
    {
        const double halfL = design.capLengthM / 2.0;
        const double halfW = design.capWidthM / 2.0;
        const TObject pen(window, window.CreatePen(canvas::kPenSolid, 1, kInk));
        const TObject font(window, Font(kFontPixels, 0));
        window.SetBkMode(canvas::kTransparent);

        const Pixel bottomLeft = P(-halfL, -halfW);
        const Pixel bottomRight = P(halfL, -halfW);
        const Pixel topLeft = P(-halfL, halfW);
        HorizontalDimension(bottomLeft.x, bottomRight.x, bottomLeft.y + kDimensionPixels,
                            bottomLeft.y, Length(design.capLengthM), false);
        const int x = bottomLeft.x - kDimensionPixels;
        window.Line(AtPixel({x, topLeft.y}), AtPixel({x, bottomLeft.y}), canvas::kDevice);
        for (const int y : {topLeft.y, bottomLeft.y}) {
            window.Line(AtPixel({bottomLeft.x - 2, y}), AtPixel({x - kTickPixels, y}),
                        canvas::kDevice);
            window.Line(AtPixel({x - kTickPixels, y + kTickPixels}),
                        AtPixel({x + kTickPixels, y - kTickPixels}), canvas::kDevice);
        }
        window.SetTextAlign(canvas::kAlignRight | canvas::kAlignBottom);
        window.TextOut(Length(design.capWidthM), AtPixel({x - 2, (topLeft.y + bottomLeft.y) / 2}),
                       canvas::kDevice);

        PileSpacing();
    }

    // Piles on one row share y within a millimetre; the row with most piles, the top one on a
    // tie, gets a chain of dimensions between neighbours.
    void PileSpacing()
    {
        std::map<long long, std::vector<double>, std::greater<>> rows;
        for (const TPile& pile : *design.piles) {
            rows[std::llround(pile.yM * 1000.0)].push_back(pile.xM);
        }
        const std::vector<double>* row = nullptr;
        long long rowKey = 0;
        for (const auto& [key, xs] : rows) {
            if (row == nullptr || xs.size() > row->size()) {
                row = &xs;
                rowKey = key;
            }
        }
        if (row == nullptr || row->size() < 2) {
            return;
        }
        std::vector<double> xs = *row;
        std::sort(xs.begin(), xs.end());
        const double yM = static_cast<double>(rowKey) / 1000.0;
        const int radiusPixels = RadiusPixels();
        // Above the row, clear of the numbers; the extension lines start at the piles' tops.
        // Spacings are written in the unit the layout is typed in (mm, or ft in US units).
        const int lineY = P(0.0, yM).y - radiusPixels - kFontPixels - 6;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const double spacing = xs[i + 1] - xs[i];
            if (spacing < 1e-6) {
                continue;
            }
            HorizontalDimension(P(xs[i], yM).x, P(xs[i + 1], yM).x, lineY,
                                P(0.0, yM).y - radiusPixels, PlanLengthText(spacing, out.layout),
                                true);
        }
    }

    // A dimension line at device row `y` from `x0` to `x1`, with extension lines from `fromY`
    // and the text above the line (or below it unless `textAbove`).
    void HorizontalDimension(int x0, int x1, int y, int fromY, const std::string& text,
                             bool textAbove)
    {
        window.Line(AtPixel({x0, y}), AtPixel({x1, y}), canvas::kDevice);
        for (const int x : {x0, x1}) {
            const int towards = fromY < y ? -1 : 1;
            window.Line(AtPixel({x, y + towards * (std::abs(y - fromY) - 2)}),
                        AtPixel({x, y - towards * kTickPixels}), canvas::kDevice);
            window.Line(AtPixel({x - kTickPixels, y + kTickPixels}),
                        AtPixel({x + kTickPixels, y - kTickPixels}), canvas::kDevice);
        }
        window.SetTextAlign(canvas::kAlignCenter |
                            (textAbove ? canvas::kAlignBottom : canvas::kAlignTop));
        window.TextOut(text, AtPixel({(x0 + x1) / 2, textAbove ? y - 1 : y + 2}), canvas::kDevice);
    }

    // A bar of a round length near 100 pixels below the cap's right corner, and the X and Y
    // arrows below its left corner.
    void ScaleAndAxes()
    {
        const double halfL = design.capLengthM / 2.0;
        const double halfW = design.capWidthM / 2.0;
        const TObject pen(window, window.CreatePen(canvas::kPenSolid, 2, kAxisGrey));
        const TObject font(window, Font(kFontPixels, 0));
        window.SetBkMode(canvas::kTransparent);

        // A round length (1, 2 or 5 times a power of ten) in the unit the plan is drawn in: 2000
        // mm, or 50 in, not 78.7 in.
        const double unitsPerPixel = worldPerPixel.width;
        if (unitsPerPixel > 0.0 && std::isfinite(unitsPerPixel)) {
            const double target = 100.0 * unitsPerPixel;
            const double decade = std::pow(10.0, std::floor(std::log10(target)));
            double bar = decade;
            for (const double step : {2.0, 5.0}) {
                if (step * decade <= target) {
                    bar = step * decade;
                }
            }
            const Pixel right = Shifted(P(halfL, -halfW), 0, kDimensionPixels + 34);
            const int length = static_cast<int>(std::lround(bar / unitsPerPixel));
            const Pixel left = Shifted(right, -length, 0);
            window.Line(AtPixel(left), AtPixel(right), canvas::kDevice);
            for (const Pixel& end : {left, right}) {
                window.Line(AtPixel(Shifted(end, 0, -4)), AtPixel(Shifted(end, 0, 4)),
                            canvas::kDevice);
            }
            window.SetTextAlign(canvas::kAlignCenter | canvas::kAlignTop);
            window.TextOut("0", AtPixel(Shifted(left, 0, 5)), canvas::kDevice);
            window.TextOut(Length(bar * metresPerUnit), AtPixel(Shifted(right, 0, 5)),
                           canvas::kDevice);
        }

        const Pixel origin =
            Shifted(P(-halfL, -halfW), -kDimensionPixels - 26, kDimensionPixels + 26);
        const Pixel xEnd = Shifted(origin, kAxisPixels, 0);
        const Pixel yEnd = Shifted(origin, 0, -kAxisPixels);
        window.Line(AtPixel(origin), AtPixel(xEnd), canvas::kDevice);
        window.Line(AtPixel(origin), AtPixel(yEnd), canvas::kDevice);
        window.SelectObject(window.GetStockObject(canvas::kBlackBrush));
        window.PolygonRel({{0.0, 0.0},
                           {-kArrowHeadPixels, kArrowHalfWidthPixels},
                           {-kArrowHeadPixels, -kArrowHalfWidthPixels}},
                          AtPixel(xEnd), canvas::kDevice, canvas::kDevice);
        window.PolygonRel({{0.0, 0.0},
                           {kArrowHalfWidthPixels, -kArrowHeadPixels},
                           {-kArrowHalfWidthPixels, -kArrowHeadPixels}},
                          AtPixel(yEnd), canvas::kDevice, canvas::kDevice);
        window.SetTextAlign(canvas::kAlignLeft | canvas::kAlignBottom);
        window.TextOut("X", AtPixel(Shifted(xEnd, 3, 6)), canvas::kDevice);
        window.TextOut("Y", AtPixel(Shifted(yEnd, 4, 4)), canvas::kDevice);
    }

    // The key to the line styles and colours, right of the cap, and the case shown.
    void Legend(const std::string& caseTitle, bool withReactions)
    {
        const double halfL = design.capLengthM / 2.0;
        const double halfW = design.capWidthM / 2.0;
        Pixel row = Shifted(P(halfL, halfW), 16, 8);
        const TObject font(window, Font(kFontPixels, 0));
        window.SetBkMode(canvas::kTransparent);
        window.SetTextAlign(canvas::kAlignLeft | canvas::kAlignTop);
        const auto label = [&](const std::string& text) {
            window.TextOut(text,
                           AtPixel(Shifted(row, kLegendSamplePixels + 6, -kFontPixels / 2 - 1)),
                           canvas::kDevice);
            row = Shifted(row, 0, kLegendRowPixels);
        };
        const auto sample = [&](int style, int width, canvas::TColor colour,
                                const std::string& text) {
            const TObject pen(window, window.CreatePen(style, width, colour));
            window.Line(AtPixel(row), AtPixel(Shifted(row, kLegendSamplePixels, 0)),
                        canvas::kDevice);
            label(text);
        };
        const auto swatch = [&](canvas::TColor colour, const std::string& text) {
            const TObject pen(window, window.CreatePen(canvas::kPenSolid, 1, kInk));
            const TObject brush(window, window.CreateSolidBrush(colour));
            window.Rectangle({kLegendSamplePixels, 10.0}, AtPixel(Shifted(row, 0, 5)),
                             canvas::kDevice, canvas::kDevice);
            label(text);
        };

        sample(canvas::kPenSolid, 2, kInk, "column");
        sample(canvas::kPenDash, 1, kInk, "equivalent column");
        sample(canvas::kPenDashDot, 1, kFlexureGreen, "flexure face");
        sample(canvas::kPenDash, 1, kShearOrange, "one-way shear at d");
        sample(canvas::kPenDot, 2, kPunchingMagenta, "punching at d/2");
        row = Shifted(row, 0, kLegendRowPixels / 2);
        if (!withReactions) {
            swatch(kPileBlue, "pile");
            swatch(kPileRed, "pile position warned");
            return;
        }
        window.TextOut(caseTitle, AtPixel(Shifted(row, 0, -kFontPixels / 2 - 1)), canvas::kDevice);
        row = Shifted(row, 0, kLegendRowPixels);
        for (const double ratio : {0.0, 0.5, 1.0}) {
            swatch(RatioColour(ratio), "R / capacity " + units::FormatFixed(ratio, 1));
        }
        swatch(kPileRed, "over capacity or warned");
        {
            const TObject pen(window, window.CreatePen(canvas::kPenSolid, 1, kUpliftBlue));
            const TObject brush(window, window.CreateSolidBrush(kUpliftBlue));
            window.PolygonRel({{0.0, 0.0}, {10.0, 0.0}, {5.0, 9.0}}, AtPixel(Shifted(row, 8, 4)),
                              canvas::kDevice, canvas::kDevice);
            label("uplift");
        }
        {
            const TObject pen(window, window.CreatePen(canvas::kPenSolid, 2, kPunchingMagenta));
            window.SelectObject(window.GetStockObject(canvas::kNullBrush));
            window.Circle(6.0, AtPixel(Shifted(row, kLegendSamplePixels / 2, 0)), canvas::kDevice,
                          canvas::kDevice);
            label("governs pile punching");
        }
    }

private:
    canvas::GCanvas& window;
    const TCapDesign& design;
    const units::Length& unit;
    const TOutputUnits& out; // reactions in kN or kip
    double metresPerUnit;
    canvas::GCanvas::Size worldPerPixel;

    canvas::THandle Font(int pixels, int style)
    {
        return window.CreateFont("DejaVu Sans", pixels, 0, style,
                                 units::Direction(0.0, units::Direction::kRadians,
                                                  units::Direction::kCounterClockwise,
                                                  units::Direction::kEast),
                                 0);
    }
};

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

const TLoadCaseResult* CaseResult(const TDesignResults& results, TPlanCase chosen)
{
    if (chosen.group < 0 || chosen.group >= static_cast<int>(results.groups.size())) {
        return nullptr;
    }
    const std::vector<TCaseResult>& group = results.groups[static_cast<std::size_t>(chosen.group)];
    if (chosen.index < 0 || chosen.index >= static_cast<int>(group.size())) {
        return nullptr;
    }
    const std::optional<TLoadCaseResult>& result =
        group[static_cast<std::size_t>(chosen.index)].result;
    return result ? &*result : nullptr;
}

} // namespace

TPlanCase GoverningPileCase(const TDesignResults& results)
{
    TPlanCase governing;
    double largest = -1.0;
    for (std::size_t g = 0; g < results.groups.size(); ++g) {
        const std::vector<TCaseResult>& group = results.groups[g];
        for (std::size_t c = 0; c < group.size(); ++c) {
            const std::optional<TLoadCaseResult>& r = group[c].result;
            if (!r || !r->reactionsComputed) {
                continue;
            }
            const double ratio = std::max(r->compression.ratio, r->uplift.ratio);
            if (ratio > largest) {
                largest = ratio;
                governing = {static_cast<int>(g), static_cast<int>(c)};
            }
        }
    }
    return governing;
}

std::string PlanLengthText(double metres, const units::Length& unit)
{
    const double perUnit = units::ValueIn(unit, units::m());
    // Whole millimetres: none for mm, one for inches, two for feet, three for metres.
    const int decimals =
        perUnit > 0.0 ? std::clamp(static_cast<int>(std::lround(std::log10(perUnit / 0.001))), 0, 3)
                      : 0;
    const double value = perUnit > 0.0 ? metres / perUnit : metres;
    std::string text = units::FormatFixed(value, decimals);
    // A value that rounds to zero is written without a sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text + " " + unit.GetName();
}

void TDrawingView::Update()
{
    if (model->MayUpdateViews()) {
        const TDesignResults& results = model->GetResults();
        if (!chosenByUser || CaseResult(results, shownCase) == nullptr) {
            shownCase = GoverningPileCase(results);
            chosenByUser = false;
        }
    } else if (model->HoldsLastResults() && drawnDesign != nullptr &&
               drawnDesign == model->GetResults().design) {
        // Held over an edit, the plan of these very results is on the surface already: each
        // keystroke would otherwise draw the same plan again.
        return;
    }
    Draw();
}

void TDrawingView::ChooseCase(TPlanCase chosen)
{
    shownCase = chosen;
    chosenByUser = true;
    Draw();
}

void TDrawingView::Draw()
{
    // Held over an edit, the plan of the committed design stays drawn (a pending or invalid
    // text is never in it), so that a resize or scroll does not lose it.
    if (!model->MayUpdateViews() && !model->HoldsLastResults()) {
        window->Clear();
        drawnDesign.reset();
        return;
    }
    form->SetProgress(0);
    window->Clear();

    const units::Length& unit = model->GetInputUnits().length;
    const double metresPerUnit = units::ValueIn(unit, units::m());
    // Held here: the as-built results are asked for below, after the design's.
    const TDesignResults& results = model->GetResults();
    const std::shared_ptr<const TCapDesign> designHeld = results.design;
    // Kept, not only compared: while it is held no other design can take its address.
    drawnDesign = designHeld;
    const TCapDesign& design = *designHeld;
    const double l = design.capLengthM / metresPerUnit;
    const double w = design.capWidthM / metresPerUnit;
    window->SetWorld(datatype::GRect<double>({-l * 0.5, -w * 0.5}, {l, w}), kMargins);

    TPlanPainter plan(*window, design, unit, model->GetOutputUnits());
    plan.Cap();
    plan.CriticalSections();
    plan.Column(model->GetColumnShape() == TColumnShape::Round);
    form->SetProgress(33);

    const std::vector<bool> warned = WarnedPiles(design);
    const TLoadCaseResult* shown = nullptr;
    if (model->HasAsBuilt()) {
        const TDesignResults* asBuilt = model->GetAsBuiltResults();
        DrawAsBuiltPiles(*window, design, warned,
                         asBuilt != nullptr ? WarnedPiles(*asBuilt->design) : warned,
                         model->GetAsBuiltOffsets(), metresPerUnit);
    } else {
        shown = CaseResult(results, shownCase);
        plan.Piles(shown, warned);
    }
    plan.PileTexts(shown);
    form->SetProgress(67);

    plan.Dimensions();
    plan.ScaleAndAxes();
    std::string title;
    if (shown != nullptr) {
        title = std::string(kGroupNames[shownCase.group]) + ": " + shown->loadCase.name;
    }
    plan.Legend(title, shown != nullptr && shown->reactionsComputed);
    form->SetProgress(100);
}

void TDrawingView::ShowCursorPosition(double x, double y)
{
    const units::Length& unit = model->GetInputUnits().length;
    const double metresPerUnit = units::ValueIn(unit, units::m());
    form->SetStatusText(0, "x = " + PlanLengthText(x * metresPerUnit, unit));
    form->SetStatusText(1, "y = " + PlanLengthText(y * metresPerUnit, unit));
}
