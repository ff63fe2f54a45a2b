#pragma once

#include <functional>

#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include "document/model.h"

// One line over the top of the plan and the report while they show the last results: it names
// the field being typed or the field that is not valid. Hidden while the views are current. It
// floats over the pages, so that the views neither move nor resize as it comes and goes.
class TEditBanner final : public QLabel {
    Q_OBJECT

public:
    explicit TEditBanner(QTabWidget* pages);
    void ShowMessage(const QString& text);
    void Clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget* pages;
    void Place();
};

// A pale veil over a view: what is under it is shown but no longer current. It covers its
// parent, lets the mouse through and is hidden until dimming is asked for.
class TDimOverlay final : public QWidget {
    Q_OBJECT

public:
    explicit TDimOverlay(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A view of the model that only passes each notification on: the window uses it to show the
// state of the edit after the plan and the report have been updated.
class TEditStateView final : public TView {
public:
    explicit TEditStateView(std::function<void()> onUpdate) : onUpdate(std::move(onUpdate)) {}
    void Update() override { onUpdate(); }

private:
    std::function<void()> onUpdate;
};
