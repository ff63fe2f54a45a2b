#include "window/editbanner.h"

#include <QEvent>
#include <QPainter>

TEditBanner::TEditBanner(QTabWidget* pages) : QLabel(pages), pages(pages)
{
    pages->installEventFilter(this);
    setObjectName("editBanner");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 236, 179));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setContentsMargins(6, 2, 6, 2);
    setTextFormat(Qt::PlainText);
    hide();
}

void TEditBanner::ShowMessage(const QString& text)
{
    setText(text);
    Place();
    show();
    raise();
}

bool TEditBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pages && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        Place();
    }
    return QLabel::eventFilter(watched, event);
}

// Across the top of the page area, below the tabs.
void TEditBanner::Place()
{
    const QWidget* page = pages->currentWidget();
    if (page == nullptr || page->parentWidget() == nullptr) {
        return;
    }
    const QRect area = page->parentWidget()->geometry();
    setGeometry(area.left(), area.top(), area.width(), sizeHint().height());
}

void TEditBanner::Clear()
{
    clear();
    hide();
}

TDimOverlay::TDimOverlay(QWidget* parent) : QWidget(parent)
{
    setObjectName("dimOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
}

bool TDimOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void TDimOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, 150));
}
