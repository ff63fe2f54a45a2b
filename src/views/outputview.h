#pragma once

#include <string>
#include <vector>

#include "document/form.h"
#include "document/model.h"

// The design report: footing data, then for each load group (Factored, Reduced EQ, Plastic) the
// pile reactions with the service capacity check, the flexural steel, the one-way shear and the
// punching shear, one line per load case in fixed-width columns. Load cases are read from the
// form's load grids each time; nothing is kept between updates.
class TOutputView final : public TView {
public:
    // Both must outlive the view.
    TOutputView(TForm* form, TModel* model) : form(form), model(model) {}

    // Empties the report while the model forbids computing; otherwise rebuilds it whole.
    void Update() override;
    void WriteReport();
    void WriteLoadGroup(const std::string& title, TGrid grid);

private:
    TForm* form;
    TModel* model;

    std::vector<TReportLine> lines;

    void Line(const std::string& text) { lines.push_back({text, false}); }
    void BoldLine(const std::string& text);
    void WritePileTable(TGrid grid);
    void WriteFlexureTable(TGrid grid);
    void WriteShearTable(TGrid grid);
    void WritePunchingTable(TGrid grid);
};
