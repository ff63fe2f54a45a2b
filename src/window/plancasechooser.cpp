#include "window/plancasechooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "document/loadcases.h"
#include "views/drawingview.h"

namespace {

const char* const kGroupTitles[] = {QT_TRANSLATE_NOOP("TPlanCaseChooser", "Factored"),
                                    QT_TRANSLATE_NOOP("TPlanCaseChooser", "Reduced EQ"),
                                    QT_TRANSLATE_NOOP("TPlanCaseChooser", "Plastic")};

} // namespace

TPlanCaseChooser::TPlanCaseChooser(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(new QLabel(tr("Reactions of")));
    groupList = new QComboBox;
    groupList->setObjectName("PlanGroupList");
    for (const char* title : kGroupTitles) {
        groupList->addItem(tr(title));
    }
    layout->addWidget(groupList);
    caseList = new QComboBox;
    caseList->setObjectName("PlanCaseList");
    caseList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caseList->setMinimumContentsLength(12);
    layout->addWidget(caseList);
    layout->addStretch(1);
    setEnabled(false);

    connect(groupList, &QComboBox::currentIndexChanged, this, &TPlanCaseChooser::OnGroupChosen);
    connect(caseList, &QComboBox::currentIndexChanged, this, &TPlanCaseChooser::OnCaseChosen);
}

void TPlanCaseChooser::Attach(TModel* attachedModel, TDrawingView* attachedPlan)
{
    model = attachedModel;
    plan = attachedPlan;
}

void TPlanCaseChooser::Update()
{
    if (model == nullptr || plan == nullptr || !model->MayUpdateViews()) {
        setEnabled(false);
        return;
    }
    const TPlanCase shown = plan->GetCase();
    setEnabled(shown.group >= 0);
    filling = true;
    groupList->setCurrentIndex(shown.group);
    filling = false;
    FillCases(shown.group, shown.index);
}

void TPlanCaseChooser::FillCases(int group, int selected)
{
    filling = true;
    caseList->clear();
    if (group >= 0) {
        const TDesignResults& results = model->GetResults();
        for (const TCaseResult& c : results.groups[static_cast<std::size_t>(group)]) {
            const bool computed = c.result && c.result->reactionsComputed;
            const QString name = QString::fromStdString(c.input.loadCase.name);
            caseList->addItem(computed ? name : tr("%1 (not computed)").arg(name));
        }
    }
    caseList->setCurrentIndex(selected);
    filling = false;
}

void TPlanCaseChooser::OnGroupChosen(int group)
{
    if (filling || model == nullptr || group < 0) {
        return;
    }
    FillCases(group, 0);
    plan->ChooseCase({group, 0});
}

void TPlanCaseChooser::OnCaseChosen(int index)
{
    if (filling || model == nullptr || index < 0) {
        return;
    }
    plan->ChooseCase({groupList->currentIndex(), index});
}
