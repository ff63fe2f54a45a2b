#pragma once

#include <QWidget>

#include "document/model.h"

class QComboBox;
class TDrawingView;

// The load case chooser above the plan: a load group and one of its cases. It follows the
// plan's case (the governing pile check case until the user picks one) each time the results
// change, and hands the user's pick to the plan. Blank and disabled while the plan is.
class TPlanCaseChooser final : public QWidget, public TView {
    Q_OBJECT

public:
    explicit TPlanCaseChooser(QWidget* parent = nullptr);

    // Both must outlive the chooser; the chooser is then registered with the model after the
    // plan, so that it shows the case the plan chose.
    void Attach(TModel* model, TDrawingView* plan);
    void Update() override;

    QComboBox* GroupList() const { return groupList; }
    QComboBox* CaseList() const { return caseList; }

private:
    TModel* model = nullptr;
    TDrawingView* plan = nullptr;
    QComboBox* groupList = nullptr;
    QComboBox* caseList = nullptr;
    bool filling = false;

    // The cases of the group in the case list, `selected` current.
    void FillCases(int group, int selected);
    void OnGroupChosen(int group);
    void OnCaseChosen(int index);
};
