#pragma once

#include <QDialog>

class QTextBrowser;

// The user guide, read inside Orvane: the Markdown text and its pictures are compiled into the
// program, so the guide matches the version that shows it and needs no source tree.
class TUserGuide final : public QDialog {
    Q_OBJECT
public:
    explicit TUserGuide(QWidget* parent = nullptr);

    // Where the guide is kept among the program's resources.
    static QString Source();

    QTextBrowser* Browser() const { return browser; }

private:
    QTextBrowser* browser;
};
