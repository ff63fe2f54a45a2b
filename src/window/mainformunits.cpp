// The View > Units menu of the main window: the whole design in SI or US customary units.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QStringList>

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
    {TUnitSystem::SI, "UnitsSI", QT_TRANSLATE_NOOP("TMainForm", "&SI"),
     QT_TRANSLATE_NOOP("TMainForm", "SI|Type and report the design in SI units")},
    {TUnitSystem::US, "UnitsUS", QT_TRANSLATE_NOOP("TMainForm", "&US Customary"),
     QT_TRANSLATE_NOOP("TMainForm",
                       "US Customary|Type and report the design in US customary units")},
};

// "&US Customary (in, ft, kip, kip ft, ksi)": the system's units, named by its unit objects.
QString ChoiceText(const TUnitsChoice& choice)
{
    const TInputUnits units(choice.system);
    QStringList names;
    const units::Physical* const shown[] = {&units.length, &units.layout,           &units.force,
                                            &units.moment, &units.concreteStrength, &units.density};
    for (const units::Physical* unit : shown) {
        const QString name = QString::fromStdString(UnitLabel(*unit));
        if (!names.contains(name)) {
            names.append(name);
        }
    }
    return TMainForm::tr("%1 (%2)").arg(TMainForm::tr(choice.text), names.join(", "));
}

} // namespace

void TMainForm::CreateUnitsMenu(QMenu* view)
{
    view->setToolTip(tr("View commands"));
    QMenu* unitsMenu = view->addMenu(tr("&Units"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (const TUnitsChoice& choice : kChoices) {
        auto* action = new QAction(ChoiceText(choice), this);
        action->setObjectName(choice.name);
        action->setToolTip(tr(choice.hint));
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
