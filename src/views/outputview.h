#pragma once

#include <string>
#include <vector>

#include "document/form.h"
#include "document/model.h"

struct TCapDesign;
struct TCaseResult;
struct TDesignResults;
struct TSummary;
struct TAsBuiltComparison;

// What the title block says besides the design: the design file's name ("Untitled" when it has
// none) and the date and time; an empty date means the time of each report, or
// SOURCE_DATE_EPOCH when it is set, so that reports can be reproduced.
struct TReportContext {
    std::string fileName = "Untitled";
    std::string dateTime;
};

// "2026-12-12 21:40 UTC" for the seconds since 1970, or for now.
std::string ReportDateTime();

// The design report, answer first: a title block, the design basis, the inputs, a summary of
// every check with its governing case and the verdict, the warnings, then the detail (footing
// data and, for each load group, the pile reactions, flexure, one-way shear, punching and pile
// punching, one line per case in fixed-width columns) and the reactions of the governing case.
// It only formats the model's results: it computes nothing and reads no form text.
class TOutputView final : public TView {
public:
    // Both must outlive the view.
    TOutputView(TForm* form, TModel* model) : form(form), model(model) {}

    // Empties the report while the model forbids computing; otherwise rebuilds it whole and
    // hands it to the form in one batch.
    void Update() override;
    void SetContext(TReportContext value) { context = std::move(value); }
    const TReportContext& Context() const { return context; }

private:
    TForm* form;
    TModel* model;
    std::vector<TReportLine> lines;
    TReportContext context;

    void Line(std::string text) { lines.push_back({std::move(text), false}); }
    void BoldLine(std::string text) { lines.push_back({std::move(text), true}); }
    void WriteReport(const TDesignResults& results);
    void WriteLoadGroup(const std::string& title, const std::vector<TCaseResult>& cases);
    void WritePileTable(const std::vector<TCaseResult>& cases);
    void WriteFlexureTable(const std::vector<TCaseResult>& cases);
    void WriteShearTable(const std::vector<TCaseResult>& cases);
    void WritePunchingTable(const std::vector<TCaseResult>& cases);
    void WritePilePunchingTable(const std::vector<TCaseResult>& cases);
    void WriteTitle();
    void WriteBasis(const TCapDesign& design);
    void WriteInputs(const TCapDesign& design);
    void WriteSummary(const TSummary& summary);
    void WriteAsBuilt(const TSummary& summary, const TAsBuiltComparison& comparison);
    void WriteFootingData(const TCapDesign& design);
    void WriteReactions(const TDesignResults& results, const TSummary& summary);
};
