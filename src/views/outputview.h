#pragma once

#include <string>
#include <vector>

#include "document/form.h"
#include "document/model.h"

struct TCapDesign;
struct TCaseResult;
struct TDesignResults;

// The design report: footing data, then for each load group (Factored, Reduced EQ, Plastic) the
// pile reactions with the service capacity check, the flexural steel, the one-way shear and the
// punching shear, one line per load case in fixed-width columns. It only formats the model's
// results: it computes nothing and reads no form text.
class TOutputView final : public TView {
public:
    // Both must outlive the view.
    TOutputView(TForm* form, TModel* model) : form(form), model(model) {}

    // Empties the report while the model forbids computing; otherwise rebuilds it whole and
    // hands it to the form in one batch.
    void Update() override;

private:
    TForm* form;
    TModel* model;
    std::vector<TReportLine> lines;

    void Line(std::string text) { lines.push_back({std::move(text), false}); }
    void BoldLine(std::string text) { lines.push_back({std::move(text), true}); }
    void WriteReport(const TDesignResults& results);
    void WriteLoadGroup(const std::string& title, const std::vector<TCaseResult>& cases);
    void WritePileTable(const std::vector<TCaseResult>& cases);
    void WriteFlexureTable(const std::vector<TCaseResult>& cases);
    void WriteShearTable(const std::vector<TCaseResult>& cases);
    void WritePunchingTable(const std::vector<TCaseResult>& cases);
    void WritePilePunchingTable(const std::vector<TCaseResult>& cases);
    void WriteWarnings(const TCapDesign& design);
};
