#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "datatype/geometry.h"
#include "document/design.h"
#include "document/form.h"
#include "document/inputunits.h"
#include "document/loadcases.h"
#include "document/summary.h"
#include "engineering/pilefoundation.h"

class TModel;

// Something that shows the model: the plan drawing, the report. Update either empties the view
// (an edit is pending, a field is invalid, or updating is off) or rebuilds it from scratch.
class TView {
public:
    virtual void Update() = 0;

protected:
    // Views are owned and deleted by the window through their own types.
    ~TView() = default;
};

// The document: owns the unit sets and the committed design (the pile cap with its piles and the
// three groups of load cases, each read once when committed), judges and commits the input
// fields and tables, computes the results of the committed design once per change, and decides
// when the views may show them. It never throws for bad input: a field that is not acceptable
// gets the invalid mark and a hint, and the views show no results of it: they blank, or in the
// window keep the last results (SetHoldLastResults) until it is mended.
class TModel {
public:
    // `form` must outlive the model.
    explicit TModel(TForm* form);
    TModel(const TModel&) = delete;
    TModel& operator=(const TModel&) = delete;

    // Registers a view; views are updated in registration order.
    void AddView(TView* view);
    void NotifyViews();

    // True while any of the 19 fields carries the invalid mark.
    bool HasInvalidInput() const;
    // True when a view may compute: nothing invalid, no pending edit, updating on.
    bool MayUpdateViews() const;

    bool GetPendingEdit() const { return pendingEdit; }
    // The window keeps the last results in view, dimmed, while an edit is pending or a field is
    // invalid; without this (headless) the views blank instead.
    void SetHoldLastResults(bool hold) { holdLastResults = hold; }
    // True when the views keep what they show instead of blanking: holding is on, updating is
    // on, and an edit is pending or a field invalid.
    bool HoldsLastResults() const
    {
        return holdLastResults && updateEnabled && (pendingEdit || HasInvalidInput());
    }
    bool GetUpdateEnabled() const { return updateEnabled; }
    const TPileFoundation& GetPileFoundation() const { return pileFoundation; }
    TPileFoundation& GetPileFoundation() { return pileFoundation; }
    const TInputUnits& GetInputUnits() const { return inputUnits; }
    const TOutputUnits& GetOutputUnits() const { return outputUnits; }
    TUnitSystem GetUnitSystem() const { return inputUnits.system; }
    // View > Units: converts every typed number of the form (fields, layout rows, pile
    // coordinates, loads) to `system`, relabels the fields and headings, and commits the
    // design again, so that the pile cap and its results stay the same. Ends with one
    // notification; choosing the current system changes nothing.
    void SetUnitSystem(TUnitSystem system);
    TForm& GetForm() const { return *form; }

    // The Update button: computes the views once even with automatic update off.
    void ForceUpdate();
    // The AutoUpdate box was clicked: updating follows it; switching it on recomputes at once.
    void AutoUpdateClicked();

    // Types the default texts into every field and table and commits them.
    void LoadDefaults();
    // Types a design's texts into the form, replacing every field, table and the symmetry box,
    // takes the design's unit system (its numbers are not converted), and commits them in the
    // order LoadDefaults does; ends with one notification.
    void LoadDesign(const TDesign& design);
    // The form's current texts: what a design file saves. Trailing empty table rows are left out.
    TDesign CaptureDesign() const;

    // The design's project data: set by LoadDesign, saved by CaptureDesign. Setting it notifies
    // the views, as an edit does; the results do not depend on it.
    const TProject& GetProject() const { return project; }
    void SetProject(const TProject& typed);

    // How the column's fields relate (set by LoadDesign, saved by CaptureDesign). Choosing a
    // shape writes the fields it derives at once, from the typed width and length, and commits
    // them; so does every commit of the width or the length while the shape holds.
    TColumnShape GetColumnShape() const { return columnShape; }
    void SetColumnShape(TColumnShape shape);

    // The user's decimal separator, given by the window at start-up ('.' headless).
    void SetDecimalSeparator(char separator) { decimalSeparator = separator; }
    char GetDecimalSeparator() const { return decimalSeparator; }
    // Reads the whole text as one finite number; on failure stores 0.0 and returns false.
    bool ParseNumber(const std::string& text, double& value) const;

    // Judges the field's text by its rule, marks the field and sets its hint; with `commit`
    // an accepted value goes into the pile cap. Always ends with a notification.
    void ValidateField(TField field, bool commit);
    // The four capacity fields share one validation; the field says which capacity it sets.
    void ValidatePileCapacity(TField field, bool commit);
    // Rebuilds the pile layout from the layout table and the symmetry box, unless the
    // coordinates table places the piles. Ends with a notification.
    void ReadPileLayout(bool commit);
    // Reads the coordinates table: with the coordinates as the pile source it rebuilds the cap's
    // piles from x and y; in either case it re-reads the as-built offsets dx, dy. Writes the
    // "No." cell of every row that holds a pile and ends with a notification. A row whose x or
    // y does not read holds no pile; its number is kept in GetSkippedPileRows.
    void ReadPileCoordinates(bool commit);
    // Ticks or clears the PileCoordinates box and rebuilds the piles from the source it names.
    // Switching to the coordinates with their table empty first types the piles of the layout
    // rows into it (x, y in the input length unit, dx and dy empty).
    void SetPileSource(bool coordinates);
    // The grid rows (1 for the first below the heading) of the coordinates table that hold
    // something but no pile, because x or y does not read. Empty when the rows place the piles.
    const std::vector<int>& GetSkippedPileRows() const { return skippedPileRows; }
    // The as-built offsets dx, dy of every pile in metres, in pile order; empty when no dx or
    // dy is typed, or when the layout rows place the piles.
    const std::vector<datatype::GPoint<double>>& GetAsBuiltOffsets() const
    {
        return asBuiltOffsets;
    }
    bool HasAsBuilt() const { return !asBuiltOffsets.empty(); }
    // Commits the load cases of a load grid as typed now; ends with a notification.
    void ReadLoadGroup(TGrid grid);
    // The committed load cases of a load grid.
    const TLoadGroup& GetLoadGroup(TGrid grid) const;

    // The hint of a grid cell whose text cannot be used, or nothing (see CellHint).
    std::optional<std::string> GetCellHint(TGrid grid, int column, const std::string& text) const;

    // The results of the committed design, computed at the first request after a change and
    // kept until the next one.
    const TDesignResults& GetResults();
    // The summary and verdict of those results, made with them.
    const TSummary& GetSummary();
    // With offsets in the coordinates table: the results of the piles as built, and their
    // summary beside the design's; nullptr without offsets.
    const TDesignResults* GetAsBuiltResults();
    const TAsBuiltComparison* GetAsBuiltComparison();
    const TSummary* GetAsBuiltSummary();

private:
    TInputUnits inputUnits;
    TOutputUnits outputUnits;
    TForm* form;
    std::vector<TView*> views;
    bool pendingEdit = false;
    bool updateEnabled = false;
    bool holdLastResults = false;
    TPileFoundation pileFoundation;
    std::array<TLoadGroup, 3> loadGroups;
    TDesignResults results;
    TSummary summary;
    TDesignResults asBuiltResults;
    TSummary asBuiltSummary;
    TAsBuiltComparison asBuiltComparison;
    bool asBuiltComputed = false;
    bool resultsCurrent = false;
    char decimalSeparator = '.';
    TProject project;
    TColumnShape columnShape = TColumnShape::UserDefined;
    // Writes and commits the column fields the shape derives.
    void DeriveColumnFields();
    std::vector<int> skippedPileRows;
    std::vector<datatype::GPoint<double>> asBuiltOffsets;
    bool unitsNamed = false;
    // The design as it was typed before the last switch of the unit system.
    TDesign typedBeforeSwitch;

    // Types `rows` into the grid from `firstColumn` on, adding grid rows where needed and
    // emptying the rows below them.
    void TypeRows(TGrid grid, const TDesign::Rows& rows, int firstColumn = 0);
    // Rebuilds the cap's piles from the layout rows and the symmetry box.
    void PlacePilesFromRows();
    // The work of ReadPileCoordinates without the notification.
    void ReadCoordinateTable();
    bool CoordinateTableIsEmpty() const;
    // A coordinate as the user types it, with the user's decimal separator.
    std::string NumberText(double value) const;
    void ReadLoadGroups();
    // Takes the units of `system` and writes their labels into the form.
    void UseUnits(TUnitSystem system);
};
