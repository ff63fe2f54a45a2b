#pragma once

#include <QDialog>

// The About box: the program's name and version, a small plan of a pile cap drawn by Orvane
// itself, a link that opens the user guide inside Orvane, and the notice. Made once, hidden, and
// shown modally by Help > About.
class TAboutForm final : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // Orvane's version, from the build: the same as `orvane --version` prints.
    static QString Version();
};
