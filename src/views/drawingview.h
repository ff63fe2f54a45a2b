#pragma once

#include <memory>
#include <string>

#include "document/form.h"
#include "document/model.h"

namespace canvas {
class GCanvas;
}
namespace units {
class Length;
}

// The load case whose reactions the plan shows: the group (0 factored, 1 reduced EQ, 2 plastic)
// and the case's place in it. A group of -1 shows no reactions.
struct TPlanCase {
    int group = -1;
    int index = 0;

    bool operator==(const TPlanCase&) const = default;
};

// The case that governs the pile check of the results: the largest ratio of a reaction to its
// service capacity, compression or uplift, over every computed case of the three groups (the
// first on a tie). Group -1 when no case has reactions.
TPlanCase GoverningPileCase(const TDesignResults& results);

// A length of the plan as the plan writes it, at a fixed number of decimals for the unit:
// "1250 mm", "1.250 m". Every length text of the plan and the status bar goes through here.
std::string PlanLengthText(double metres, const units::Length& unit);

// The plan of the pile cap, annotated as an engineer reads it, in world coordinates of the input
// length unit (mm), y upward:
// - the cap; the column's outline and, dashed where it differs, the equivalent column;
// - the critical sections: flexure faces, one-way shear at d, punching perimeter at d / 2, each
//   in its own line style, named in a legend;
// - each pile at its diameter, numbered, filled on a scale of its reaction over its service
//   capacity in the chosen case and labelled with the reaction; uplift marked by an upward
//   triangle; red when over capacity or when the report warns about its position; the pile
//   that governs pile punching ringed;
// - the cap's overall dimensions, the pile spacing along the row with most piles, a scale bar
//   and the X and Y axis arrows.
// The plan draws what the model's results already hold: it analyses nothing. The surface fits
// the cap into the drawing with room for the legend and the dimensions.
class TDrawingView final : public TView {
public:
    // All three must outlive the view.
    TDrawingView(TForm* form, canvas::GCanvas* window, TModel* model)
        : form(form), window(window), model(model)
    {
    }

    // The results changed: a case the user chose stays while it exists; otherwise the case
    // that governs the pile check is chosen. Then the plan is drawn.
    void Update() override;
    // Clears the surface while the model forbids computing; otherwise paints the whole plan.
    void Draw();
    // The pointer's world position in status panels 0 ("x = 1250 mm") and 1 ("y = -300 mm").
    void ShowCursorPosition(double x, double y);

    // The case whose reactions are shown (see Update), and the user's choice of it; choosing
    // draws the plan again.
    TPlanCase GetCase() const { return shownCase; }
    void ChooseCase(TPlanCase chosen);

private:
    TForm* form;
    canvas::GCanvas* window;
    TModel* model;
    TPlanCase shownCase;
    bool chosenByUser = false;
    // The results the surface shows, so that an edit held over them need not draw them again.
    std::shared_ptr<const TCapDesign> drawnDesign;
};
