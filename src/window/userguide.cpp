#include "window/userguide.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TUserGuide::TUserGuide(QWidget* parent) : QDialog(parent), browser(new QTextBrowser)
{
    setWindowTitle(tr("Orvane User Guide"));
    setObjectName("UserGuide");
    resize(820, 900);
    // Links to other sites go to the desktop's browser; links within the guide stay here.
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl(Source()), QTextDocument::MarkdownResource);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser);
    layout->addWidget(buttons);
}

QString TUserGuide::Source()
{
    return "qrc:/docs/user-guide.md";
}
