#include "window/verdictbanner.h"

#include <QPainter>

namespace {

// Dark enough for white bold text to read on either, and told apart by more than hue alone:
// the text says it too.
const QColor kPassColour(0x2e, 0x7d, 0x32);
const QColor kFailColour(0xc6, 0x28, 0x28);

} // namespace

TVerdictBanner::TVerdictBanner(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName("VerdictBanner");
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ShowBlank();
}

void TVerdictBanner::ShowVerdict(int failing)
{
    state = failing == 0 ? TState::Pass : TState::Fail;
    setText(failing == 0   ? tr("All checks pass")
            : failing == 1 ? tr("1 check fails")
                           : tr("%1 checks fail").arg(failing));
    setToolTip(failing == 0 ? tr("Show the verdict in the report")
                            : tr("Show the first failing line of the report"));
    setEnabled(true);
    setCursor(Qt::PointingHandCursor);
    update();
}

void TVerdictBanner::ShowBlank()
{
    state = TState::Blank;
    setText(QString());
    setToolTip(QString());
    setEnabled(false);
    unsetCursor();
    update();
}

QColor TVerdictBanner::Colour() const
{
    switch (state) {
    case TState::Pass: return kPassColour;
    case TState::Fail: return kFailColour;
    case TState::Blank: break;
    }
    return palette().color(QPalette::Window);
}

QSize TVerdictBanner::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(tr("%1 checks fail").arg(QStringLiteral("0000"))) +
                metrics.height() * 2,
            metrics.height() * 2};
}

QSize TVerdictBanner::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void TVerdictBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Colour());
    if (state == TState::Blank) {
        return;
    }
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}
