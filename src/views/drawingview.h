#pragma once

#include "document/form.h"
#include "document/model.h"

namespace canvas {
class GCanvas;
}

// The plan of the pile cap: a grey cap, the X and Y axes at a fixed size on the screen, and a
// blue circle of the pile diameter at every pile, in world coordinates of the input length unit
// (mm). The window fits the cap enlarged by 25 % into the drawing surface.
class TDrawingView final : public TView {
public:
    // All three must outlive the view.
    TDrawingView(TForm* form, canvas::GCanvas* window, TModel* model)
        : form(form), window(window), model(model)
    {
    }

    void Update() override { Draw(); }
    // Clears the surface while the model forbids computing; otherwise paints the whole plan.
    void Draw();
    // The pointer's world position in status panels 0 ("X:...") and 1 ("Y:...").
    void ShowCursorPosition(double x, double y);

private:
    TForm* form;
    canvas::GCanvas* window;
    TModel* model;
};
