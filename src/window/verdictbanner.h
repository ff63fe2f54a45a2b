#pragma once

#include <QAbstractButton>
#include <QColor>

// The answer of the design above the plan and the report: green "All checks pass" or red
// "n checks fail", in one strip a click on which shows where. Blank (neither colour, no text,
// not clickable) while there is no report; it keeps its height, so that the plan and the
// report do not move as the verdict comes and goes.
class TVerdictBanner final : public QAbstractButton {
    Q_OBJECT

public:
    explicit TVerdictBanner(QWidget* parent = nullptr);

    // `failing` checks fail: 0 passes.
    void ShowVerdict(int failing);
    void ShowBlank();
    // The strip's colour as drawn: green, red, or the window's own while blank.
    QColor Colour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class TState { Blank, Pass, Fail };
    TState state = TState::Blank;
};
