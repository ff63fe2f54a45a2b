// The View > Units menu of the main window: the whole design in SI or US customary units.

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "document/model.h"
#include "window/mainform.h"

namespace {

struct TUnitsChoice {
    TUnitSystem system;
    const char* name; // the action's object name, for tests
    const char* text;
    const char* hint;
};

constexpr TUnitsChoice kChoices[] = {
    {TUnitSystem::SI, "UnitsSI", "&SI (mm, kN, MPa)",
     "SI|Type and report the design in millimetres, kilonewtons and megapascals"},
    {TUnitSystem::US, "UnitsUS", "&US Customary (in, ft, kip, ksi)",
     "US Customary|Type and report the design in inches, feet, kips and ksi"},
};

} // namespace

void TMainForm::CreateUnitsMenu(QMenu* view)
{
    view->setToolTip("View commands");
    QMenu* unitsMenu = view->addMenu("&Units");
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (const TUnitsChoice& choice : kChoices) {
        auto* action = new QAction(choice.text, this);
        action->setObjectName(choice.name);
        action->setToolTip(choice.hint);
        action->setCheckable(true);
        action->setChecked(choice.system == TUnitSystem::SI);
        group->addAction(action);
        unitsMenu->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, system = choice.system] { OnUnitSystemChosen(system); });
    }
}

void TMainForm::ShowUnitSystem()
{
    for (const TUnitsChoice& choice : kChoices) {
        if (QAction* action = Action(choice.name)) {
            action->setChecked(choice.system == model->GetUnitSystem());
        }
    }
}

void TMainForm::OnUnitSystemChosen(TUnitSystem system)
{
    // A cell being edited is part of the design that is converted.
    CommitOpenCellEditor();
    settingCells = true;
    Guarded([this, system] { model->SetUnitSystem(system); });
    settingCells = false;
    ShowUnitSystem();
    // Every number changed its text: compare each place with the saved design again, so that
    // switching back to the saved system leaves nothing marked as changed.
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        CheckField(static_cast<TField>(f));
    }
    for (std::size_t g = 0; g < kGridCount; ++g) {
        CheckGrid(static_cast<TGrid>(g));
    }
    UpdateTitle();
}
