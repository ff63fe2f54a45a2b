#pragma once

#include <QDialog>

// The About box: the program's name and version, a small plan of a pile cap drawn by Orvane
// itself, a link to the user guide and the notice. Made once, hidden, and shown modally by
// Help > About.
class TAboutForm final : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // The user guide the link opens.
    static QString UserGuidePath();
};
