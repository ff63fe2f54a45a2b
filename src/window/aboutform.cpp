#include "window/aboutform.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/userguide.h"

namespace {

// A plan of a pile cap on four piles, the program's own picture.
QPixmap PileCapPicture(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width, height) - 4;
    const QRect cap((width - side * 2) / 2 < 0 ? 2 : (width - std::min(width - 4, side * 2)) / 2,
                    (height - side) / 2, std::min(width - 4, side * 2), side);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(cap);
    painter.setBrush(QColor(0, 0, 255));
    const int r = std::max(2, side / 10);
    for (const QPoint& p : {cap.topLeft() + QPoint(cap.width() / 5, cap.height() / 5),
                            cap.topRight() + QPoint(-cap.width() / 5, cap.height() / 5),
                            cap.bottomLeft() + QPoint(cap.width() / 5, -cap.height() / 5),
                            cap.bottomRight() + QPoint(-cap.width() / 5, -cap.height() / 5)}) {
        painter.drawEllipse(p, r, r);
    }
    painter.setPen(QPen(QColor(64, 64, 64), 2));
    painter.drawLine(cap.center(), cap.center() + QPoint(side / 3, 0));
    painter.drawLine(cap.center(), cap.center() - QPoint(0, side / 3));
    return pixmap;
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About Orvane"));
    resize(424, 301);
    setModal(true);

    auto* icon = new QLabel;
    icon->setPixmap(PileCapPicture(33, 33));
    auto* title = new QLabel(tr("Orvane"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    title->setFont(titleFont);
    title->setStyleSheet("color: navy");
    auto* version = new QLabel(tr("Version %1").arg(Version()));
    version->setStyleSheet("color: navy");

    auto* picture = new QLabel;
    picture->setFrameShape(QFrame::Box);
    picture->setPixmap(PileCapPicture(305, 73));

    auto* link = new QLabel(
        QString("<a href=\"%1\">%2</a>").arg(TUserGuide::Source(), tr("Orvane user guide")));
    link->setObjectName("LinkLabel");
    link->setTextFormat(Qt::RichText);
    link->setCursor(Qt::PointingHandCursor);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(link, &QLabel::linkActivated, this, [this] {
        auto* guide = new TUserGuide(parentWidget());
        guide->setAttribute(Qt::WA_DeleteOnClose);
        guide->show();
        accept();
    });

    auto* notice = new QLabel(tr("This software is provided as is, without warranty of any kind."));
    notice->setObjectName("NoticeLabel");
    auto* close = new QPushButton(tr("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0);
    auto* names = new QVBoxLayout;
    names->addWidget(title);
    names->addWidget(version);
    layout->addLayout(names, 0, 1);
    layout->addWidget(picture, 1, 0, 1, 2, Qt::AlignCenter);
    layout->addWidget(link, 2, 0, 1, 2);
    layout->addWidget(notice, 3, 0, 1, 2);
    layout->addWidget(close, 4, 1, Qt::AlignRight);
}

QString TAboutForm::Version()
{
    return ORVANE_VERSION;
}
