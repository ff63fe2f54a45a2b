#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The input fields of the main window. The order is the order in which the model asks whether
// any field is invalid.
enum class TField {
    ConcreteStrength,
    RebarYieldStrength,
    ConcreteDensity,
    ColumnWidth,
    ColumnLength,
    ColumnArea,
    SoilDensity,
    SoilDepth,
    PileDiameter,
    PileEdgeDistance,
    PileCapWidth,
    PileCapLength,
    PileCapDepth,
    PileCapSerTen,
    PileCapSerComp,
    PileCapUltTen,
    PileCapUltComp,
    TopReinfClr,
    BottomReinfClr,
};
constexpr std::size_t kFieldCount = 19;

// PileCoordinates: checked, the piles stand where the coordinates table puts them; unchecked
// (the default), the layout rows place them.
enum class TCheckBox { AutoUpdate, SymmetricPileLayout, PileCoordinates };

// The five tables: the pile layout, the three groups of load cases and the pile coordinates.
// Row 0 is the heading.
enum class TGrid { PileLayout, FactoredLoads, ReducedEQLoads, PlasticLoads, PileCoordinates };
constexpr std::size_t kGridCount = 5;
constexpr TGrid kLoadGrids[] = {TGrid::FactoredLoads, TGrid::ReducedEQLoads, TGrid::PlasticLoads};

// One line of the report and whether it is a bold title.
struct TReportLine {
    std::string text;
    bool bold = false;
};

// Everything the model and the views need of the main window, and nothing of how it is drawn.
// The window implements it on its controls; TMemoryForm on plain containers, for tests and the
// headless report. Cells outside a grid read as empty and are not written.
class TForm {
public:
    virtual ~TForm() = default;

    // ---- Input fields ----
    virtual std::string GetText(TField field) const = 0;
    // In the window this also raises the field's change event.
    virtual void SetText(TField field, const std::string& text) = 0;
    // The invalid mark: red text when set.
    virtual void SetInvalid(TField field, bool invalid) = 0;
    virtual bool IsInvalid(TField field) const = 0;
    // The field's tool-tip text; setting it switches the tool tip on.
    virtual void SetHint(TField field, const std::string& hint) = 0;
    // The amber mark of a valid value outside the range usually built; the hint says why.
    virtual void SetUnusual(TField field, bool unusual) = 0;
    virtual bool IsModified(TField field) const = 0;
    virtual void SetModified(TField field, bool modified) = 0;
    // The unit right of the field ("mm", "ksi"), written by the model from its unit system.
    virtual void SetUnitLabel(TField field, const std::string& text) = 0;

    // ---- Check boxes ----
    virtual bool IsChecked(TCheckBox box) const = 0;
    virtual void SetChecked(TCheckBox box, bool checked) = 0;

    // ---- Grids ----
    virtual std::string GetCell(TGrid grid, int column, int row) const = 0;
    virtual void SetCell(TGrid grid, int column, int row, const std::string& text) = 0;
    // Rows including the heading row.
    virtual int GetRowCount(TGrid grid) const = 0;
    virtual void SetRowCount(TGrid grid, int rows) = 0;
    virtual int GetColumnCount(TGrid grid) const = 0;

    // ---- Report output ----
    // Replaces the whole report in one batch: the window lays it out once, not line by line.
    virtual void SetReport(std::vector<TReportLine> lines) = 0;
    void ClearReport() { SetReport({}); }

    // ---- Progress and status bar ----
    virtual void SetProgress(int percent) = 0;
    virtual void SetStatusText(int panel, const std::string& text) = 0;
};
