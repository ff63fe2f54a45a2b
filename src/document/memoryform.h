#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "document/form.h"

// The form on plain containers: field texts and marks, check boxes, grid cells, report lines
// with their bold flag, progress and status texts. Tests drive the model through it and the
// headless report prints what it collected, so both see exactly what the window would show.
// It starts like the window: AutoUpdate and the symmetry box ticked, each grid with the rows
// and headings of its rule (grids.h).
class TMemoryForm final : public TForm {
public:
    using ReportLine = TReportLine;

    TMemoryForm();

    std::string GetText(TField field) const override;
    void SetText(TField field, const std::string& text) override;
    void SetInvalid(TField field, bool invalid) override;
    bool IsInvalid(TField field) const override;
    void SetHint(TField field, const std::string& hint) override;
    void SetUnusual(TField field, bool unusual) override { Field(field).unusual = unusual; }
    bool IsUnusual(TField field) const { return Field(field).unusual; }
    bool IsModified(TField field) const override;
    void SetModified(TField field, bool modified) override;
    void SetUnitLabel(TField field, const std::string& text) override { Field(field).unit = text; }

    bool IsChecked(TCheckBox box) const override;
    void SetChecked(TCheckBox box, bool checked) override;

    std::string GetCell(TGrid grid, int column, int row) const override;
    void SetCell(TGrid grid, int column, int row, const std::string& text) override;
    int GetRowCount(TGrid grid) const override;
    void SetRowCount(TGrid grid, int rows) override;
    int GetColumnCount(TGrid grid) const override;

    void SetReport(std::vector<TReportLine> lines) override { report = std::move(lines); }

    void SetProgress(int percent) override { progress = percent; }
    void SetStatusText(int panel, const std::string& text) override { statusTexts[panel] = text; }

    // What the form holds, for tests and the headless report.
    const std::string& GetHint(TField field) const { return Field(field).hint; }
    const std::string& GetUnitLabel(TField field) const { return Field(field).unit; }
    const std::vector<ReportLine>& GetReport() const { return report; }
    // The report as plain text, one line each.
    std::string GetReportText() const;
    int GetProgress() const { return progress; }
    std::string GetStatusText(int panel) const;

private:
    struct FieldState {
        std::string text;
        bool invalid = false;
        bool modified = false;
        bool unusual = false;
        std::string hint;
        std::string unit;
    };
    struct GridState {
        int columns = 0;
        std::vector<std::vector<std::string>> cells; // [row][column], heading row included
    };

    FieldState& Field(TField field) { return fields[static_cast<std::size_t>(field)]; }
    const FieldState& Field(TField field) const { return fields[static_cast<std::size_t>(field)]; }
    bool& Box(TCheckBox box);
    GridState& Grid(TGrid grid) { return grids[static_cast<std::size_t>(grid)]; }
    const GridState& Grid(TGrid grid) const { return grids[static_cast<std::size_t>(grid)]; }

    std::array<FieldState, kFieldCount> fields;
    std::array<GridState, kGridCount> grids;
    bool autoUpdate = true;
    bool symmetricPileLayout = true;
    bool pileCoordinates = false;
    std::vector<ReportLine> report;
    int progress = 0;
    std::map<int, std::string> statusTexts;
};
