#include "document/model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "datatype/parse.h"
#include "document/designunits.h"
#include "document/fieldhints.h"
#include "document/fields.h"
#include "document/grids.h"
#include "engineering/pilelayout.h"
#include "units/unitclasses.h"

namespace {

std::size_t LoadGroupIndex(TGrid grid)
{
    return static_cast<std::size_t>(grid) - 1;
}

} // namespace

TModel::TModel(TForm* form) : form(form)
{
    // The core computes in SI in either system; only typed numbers and text are converted, so
    // a design gives the same results in both.
    pileFoundation.SetUsUnits(false);
    UseUnits(TUnitSystem::SI);
}

void TModel::UseUnits(TUnitSystem system)
{
    inputUnits = TInputUnits(system);
    outputUnits = TOutputUnits(system);
    for (const TFieldRule& rule : FieldRules()) {
        form->SetUnitLabel(rule.field, FieldUnitLabel(rule.field, inputUnits));
    }
    for (const TGridRule& rule : GridRules()) {
        for (int column = 0; column < rule.columnCount; ++column) {
            form->SetCell(rule.grid, column, 0, GridHeading(rule.grid, column, inputUnits));
        }
    }
}

void TModel::SetUnitSystem(TUnitSystem system)
{
    if (system == inputUnits.system) {
        return;
    }
    TDesign typed = CaptureDesign();
    // Back in the system of the last switch, numbers the user has not changed since read as
    // they were typed.
    LoadDesign(WithTypedTexts(ConvertDesign(typed, system, decimalSeparator), typedBeforeSwitch,
                              decimalSeparator));
    typedBeforeSwitch = std::move(typed);
}

void TModel::AddView(TView* view)
{
    views.push_back(view);
}

void TModel::NotifyViews()
{
    for (TView* view : views) {
        view->Update();
    }
}

bool TModel::HasInvalidInput() const
{
    for (const TFieldRule& rule : FieldRules()) {
        if (form->IsInvalid(rule.field)) {
            return true;
        }
    }
    return false;
}

bool TModel::MayUpdateViews() const
{
    return !HasInvalidInput() && !pendingEdit && updateEnabled;
}

void TModel::ForceUpdate()
{
    // The Update button takes the load tables as they are typed now.
    ReadLoadGroups();
    const bool wasEnabled = updateEnabled;
    updateEnabled = true;
    NotifyViews();
    updateEnabled = wasEnabled;
}

void TModel::AutoUpdateClicked()
{
    updateEnabled = form->IsChecked(TCheckBox::AutoUpdate);
    if (updateEnabled) {
        NotifyViews();
    }
}

bool TModel::ParseNumber(const std::string& text, double& value) const
{
    const std::optional<double> number = datatype::ParseDouble(text, decimalSeparator);
    value = number.value_or(0.0);
    return number.has_value();
}

void TModel::ValidateField(TField field, bool commit)
{
    const TFieldRule& rule = RuleOf(field);
    pendingEdit = !commit;
    form->SetModified(field, true);
    double value = 0.0;
    const bool parsed = ParseNumber(form->GetText(field), value);
    const bool accepted = parsed && Accepts(rule.acceptance, value);
    // A number of the right sign refused only for its size says so.
    const bool tooLargeOrSmall =
        parsed && !accepted &&
        (rule.acceptance == TAcceptance::Positive ? value > 0.0 : value >= 0.0);
    // The hint names what the field accepts; a valid but unusual value gets the amber mark and
    // says why, and is still used.
    const std::optional<std::string> unusual =
        accepted ? PlausibilityHint(field, value, inputUnits) : std::nullopt;
    form->SetUnusual(field, unusual.has_value());
    form->SetHint(field, unusual            ? *unusual
                         : tooLargeOrSmall ? MagnitudeHint(field, inputUnits)
                                           : AcceptanceHint(field, inputUnits));
    if (!accepted) {
        // The committed value stays in the pile cap; the field keeps its modified mark so that
        // leaving it again judges it again.
        form->SetInvalid(field, true);
    } else {
        form->SetInvalid(field, false);
        if (commit) {
            rule.store(pileFoundation, inputUnits, value);
            resultsCurrent = false;
            form->SetModified(field, false);
            if (field == TField::ColumnWidth || field == TField::ColumnLength) {
                DeriveColumnFields();
            }
        }
    }
    NotifyViews();
}

void TModel::SetColumnShape(TColumnShape shape)
{
    columnShape = shape;
    DeriveColumnFields();
    NotifyViews();
}

void TModel::DeriveColumnFields()
{
    const TDerivedColumn derived =
        DeriveColumn(columnShape, form->GetText(TField::ColumnWidth),
                     form->GetText(TField::ColumnLength), decimalSeparator);
    for (const auto& [field, text] : {std::pair{TField::ColumnLength, &derived.length},
                                      std::pair{TField::ColumnArea, &derived.area}}) {
        if (*text && form->GetText(field) != **text) {
            form->SetText(field, **text);
            ValidateField(field, true);
        }
    }
}

void TModel::ValidatePileCapacity(TField field, bool commit)
{
    ValidateField(field, commit);
}

void TModel::PlacePilesFromRows()
{
    std::vector<TPileLayoutRow> rows;
    const int rowCount = form->GetRowCount(TGrid::PileLayout);
    for (int row = 1; row < rowCount; ++row) {
        rows.push_back({form->GetCell(TGrid::PileLayout, 0, row),
                        form->GetCell(TGrid::PileLayout, 1, row),
                        form->GetCell(TGrid::PileLayout, 2, row)});
    }
    BuildPileLayout(pileFoundation, rows, form->IsChecked(TCheckBox::SymmetricPileLayout),
                    inputUnits.layout, decimalSeparator);
}

void TModel::ReadPileLayout(bool commit)
{
    pendingEdit = !commit;
    // While the coordinates place the piles, the rows wait in their table untouched.
    if (!form->IsChecked(TCheckBox::PileCoordinates)) {
        PlacePilesFromRows();
        resultsCurrent = false;
    }
    NotifyViews();
}

void TModel::ReadCoordinateTable()
{
    const bool coordinates = form->IsChecked(TCheckBox::PileCoordinates);
    skippedPileRows.clear();
    asBuiltOffsets.clear();
    if (coordinates) {
        pileFoundation.ClearPiles();
    }
    const double metresPerUnit = units::ValueIn(1.0 * inputUnits.layout, units::m());
    std::vector<datatype::GPoint<double>> offsets;
    bool anyOffset = false;
    int piles = 0;
    const int rowCount = form->GetRowCount(TGrid::PileCoordinates);
    for (int row = 1; row < rowCount; ++row) {
        std::array<std::string, 4> cells; // x, y, dx, dy
        for (std::size_t c = 0; c < cells.size(); ++c) {
            cells[c] = form->GetCell(TGrid::PileCoordinates, static_cast<int>(c) + 1, row);
        }
        const bool blank = std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
            return cell.find_first_not_of(" \t") == std::string::npos;
        });
        std::string number;
        if (coordinates && !blank) {
            double x = 0.0;
            double y = 0.0;
            const auto xRead = ReadPlanDistance(cells[0], decimalSeparator);
            const auto yRead = ReadPlanDistance(cells[1], decimalSeparator);
            if (xRead && yRead && piles < kMaxPiles) {
                x = *xRead;
                y = *yRead;
                pileFoundation.AddPile(x * inputUnits.layout, y * inputUnits.layout);
                number = std::to_string(++piles);
                // An offset that is empty or does not read (its cell is red) moves nothing.
                double dx = 0.0;
                double dy = 0.0;
                const auto dxText = ReadPlanDistance(cells[2], decimalSeparator);
                const auto dyText = ReadPlanDistance(cells[3], decimalSeparator);
                const bool dxRead = dxText.has_value();
                const bool dyRead = dyText.has_value();
                dx = dxText.value_or(0.0);
                dy = dyText.value_or(0.0);
                anyOffset = anyOffset || dxRead || dyRead;
                offsets.push_back({dx * metresPerUnit, dy * metresPerUnit});
            } else {
                skippedPileRows.push_back(row);
            }
        }
        // Written only when it changes, so that a window does not see an edit of its own.
        if (form->GetCell(TGrid::PileCoordinates, 0, row) != number) {
            form->SetCell(TGrid::PileCoordinates, 0, row, number);
        }
    }
    if (anyOffset) {
        asBuiltOffsets = std::move(offsets);
    }
    resultsCurrent = false;
}

void TModel::ReadPileCoordinates(bool commit)
{
    pendingEdit = !commit;
    ReadCoordinateTable();
    NotifyViews();
}

void TModel::SetPileSource(bool coordinates)
{
    pendingEdit = false;
    if (coordinates && CoordinateTableIsEmpty()) {
        // The layout rows as they stand become the first coordinates, so that switching keeps
        // the piles where they are and the user edits from there.
        PlacePilesFromRows();
        TDesign::Rows rows;
        for (const datatype::GPoint<double>& pile : pileFoundation.GetPilesIn(inputUnits.layout)) {
            rows.push_back({NumberText(pile.x), NumberText(pile.y), "", ""});
        }
        TypeRows(TGrid::PileCoordinates, rows, 1);
    }
    form->SetChecked(TCheckBox::PileCoordinates, coordinates);
    if (!coordinates) {
        PlacePilesFromRows();
    }
    ReadCoordinateTable();
    NotifyViews();
}

bool TModel::CoordinateTableIsEmpty() const
{
    const int rows = form->GetRowCount(TGrid::PileCoordinates);
    const int columns = form->GetColumnCount(TGrid::PileCoordinates);
    for (int row = 1; row < rows; ++row) {
        for (int column = 1; column < columns; ++column) {
            if (form->GetCell(TGrid::PileCoordinates, column, row).find_first_not_of(" \t") !=
                std::string::npos) {
                return false;
            }
        }
    }
    return true;
}

std::string TModel::NumberText(double value) const
{
    // The piles of the rows lie at sums of halves of typed numbers; the conversion through
    // metres leaves noise far below a micrometre, which is dropped.
    double rounded = std::round(value * 1e6) / 1e6;
    if (rounded == 0.0) {
        rounded = 0.0; // no "-0"
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

void TModel::ReadLoadGroups()
{
    for (TGrid grid : kLoadGrids) {
        loadGroups[LoadGroupIndex(grid)] =
            ::ReadLoadGroup(*form, grid, decimalSeparator, inputUnits);
    }
    resultsCurrent = false;
}

void TModel::ReadLoadGroup(TGrid grid)
{
    if (grid == TGrid::PileLayout) {
        ReadPileLayout(true);
        return;
    }
    if (grid == TGrid::PileCoordinates) {
        ReadPileCoordinates(true);
        return;
    }
    loadGroups[LoadGroupIndex(grid)] = ::ReadLoadGroup(*form, grid, decimalSeparator, inputUnits);
    resultsCurrent = false;
    NotifyViews();
}

const TLoadGroup& TModel::GetLoadGroup(TGrid grid) const
{
    const bool loads = grid != TGrid::PileLayout && grid != TGrid::PileCoordinates;
    return loadGroups[loads ? LoadGroupIndex(grid) : 0];
}

std::optional<std::string> TModel::GetCellHint(TGrid grid, int column,
                                               const std::string& text) const
{
    return CellHint(grid, column, text, decimalSeparator);
}

const TDesignResults& TModel::GetResults()
{
    if (!resultsCurrent) {
        results = AnalyseDesign(pileFoundation, loadGroups);
        summary = Summarise(results, outputUnits);
        asBuiltComputed = HasAsBuilt();
        if (asBuiltComputed) {
            asBuiltResults = AnalyseAsBuilt(pileFoundation, loadGroups, GetAsBuiltOffsets());
            asBuiltSummary = Summarise(asBuiltResults, outputUnits);
            asBuiltComparison = CompareAsBuilt(summary, asBuiltSummary);
        }
        resultsCurrent = true;
    }
    return results;
}

const TSummary& TModel::GetSummary()
{
    GetResults();
    return summary;
}

const TDesignResults* TModel::GetAsBuiltResults()
{
    GetResults();
    return asBuiltComputed ? &asBuiltResults : nullptr;
}

const TSummary* TModel::GetAsBuiltSummary()
{
    GetResults();
    return asBuiltComputed ? &asBuiltSummary : nullptr;
}

const TAsBuiltComparison* TModel::GetAsBuiltComparison()
{
    GetResults();
    return asBuiltComputed ? &asBuiltComparison : nullptr;
}

void TModel::TypeRows(TGrid grid, const TDesign::Rows& rows, int firstColumn)
{
    const int needed = static_cast<int>(rows.size()) + 1;
    if (form->GetRowCount(grid) < needed) {
        form->SetRowCount(grid, needed);
    }
    const int columns = form->GetColumnCount(grid);
    for (int row = 1; row < form->GetRowCount(grid); ++row) {
        const std::size_t index = static_cast<std::size_t>(row - 1);
        for (int column = firstColumn; column < columns; ++column) {
            const std::size_t c = static_cast<std::size_t>(column - firstColumn);
            const bool given = index < rows.size() && c < rows[index].size();
            form->SetCell(grid, column, row, given ? rows[index][c] : std::string());
        }
    }
}

void TModel::LoadDesign(const TDesign& design)
{
    project = design.project;
    columnShape = design.columnShape;
    unitsNamed = design.unitsNamed;
    // Another design: the texts typed before a switch belong to the one it replaces.
    typedBeforeSwitch = TDesign{};
    UseUnits(design.units);
    pendingEdit = false;
    updateEnabled = false;
    for (TGrid grid : kLoadGrids) {
        TypeRows(grid, design.loads[LoadGroupIndex(grid)]);
    }
    ReadLoadGroups();
    for (TField field : kCommitOrder) {
        form->SetText(field, design.Input(field));
        ValidateField(field, true);
    }
    // A shape's rule wins over a hand-edited file's derived texts.
    DeriveColumnFields();
    TypeRows(TGrid::PileLayout, design.pileLayout);
    form->SetChecked(TCheckBox::SymmetricPileLayout, design.symmetricAboutXX);
    form->SetChecked(TCheckBox::PileCoordinates, design.pileCoordinates);
    ReadPileLayout(true);
    // Column 0 is the pile's number, which the model writes.
    TypeRows(TGrid::PileCoordinates, design.piles, 1);
    ReadPileCoordinates(true);
    for (TField field : kCapacityFields) {
        form->SetText(field, design.Input(field));
        ValidatePileCapacity(field, true);
    }
    // At start-up the AutoUpdate box is ticked; a design opened with it cleared keeps it so.
    updateEnabled = form->IsChecked(TCheckBox::AutoUpdate);
    NotifyViews();
}

void TModel::LoadDefaults()
{
    // A new design keeps the unit system the user works in.
    LoadDesign(WithDecimalSeparator(DefaultDesign(inputUnits.system), '.', decimalSeparator));
}

TDesign TModel::CaptureDesign() const
{
    TDesign design;
    for (const TFieldRule& rule : FieldRules()) {
        design.Input(rule.field) = form->GetText(rule.field);
    }
    design.symmetricAboutXX = form->IsChecked(TCheckBox::SymmetricPileLayout);
    design.columnShape = columnShape;
    design.pileCoordinates = form->IsChecked(TCheckBox::PileCoordinates);
    const auto capture = [this](TGrid grid, int firstColumn) {
        TDesign::Rows rows;
        const int columns = form->GetColumnCount(grid);
        for (int row = 1; row < form->GetRowCount(grid); ++row) {
            std::vector<std::string> cells;
            for (int column = firstColumn; column < columns; ++column) {
                cells.push_back(form->GetCell(grid, column, row));
            }
            rows.push_back(std::move(cells));
        }
        const auto blank = [](const std::vector<std::string>& cells) {
            return std::all_of(cells.begin(), cells.end(),
                               [](const std::string& cell) { return cell.empty(); });
        };
        while (!rows.empty() && blank(rows.back())) {
            rows.pop_back();
        }
        return rows;
    };
    design.pileLayout = capture(TGrid::PileLayout, 0);
    design.piles = capture(TGrid::PileCoordinates, 1);
    for (TGrid grid : kLoadGrids) {
        design.loads[LoadGroupIndex(grid)] = capture(grid, 0);
    }
    design.project = project;
    design.units = inputUnits.system;
    design.unitsNamed = unitsNamed;
    return design;
}

void TModel::SetProject(const TProject& typed)
{
    project = typed;
    NotifyViews();
}
