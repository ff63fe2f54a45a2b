#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The questions and messages the window puts to the user. The window asks through this seam so
// that tests can answer without a modal dialog.
class TDialogs {
public:
    enum class Answer { Save, Discard, Cancel };

    virtual ~TDialogs() = default;
    virtual void ShowMessage(const QString& title, const QString& text, bool error) = 0;
    // "Save changes to NAME?" with Save, Discard and Cancel.
    virtual Answer AskSaveChanges(const QString& name) = 0;
    // "NAME already exists. Replace it?"; true to replace.
    virtual bool AskOverwrite(const QString& name) = 0;
    // The chosen path, or an empty string when the user cancels.
    virtual QString AskOpenFileName(const QString& title, const QString& filter) = 0;
    // `suggested`: a folder, a name or both; `chosenFilter`, when given, receives the filter the
    // user chose, so that a name typed without an extension can be given the filter's.
    virtual QString AskSaveFileName(const QString& title, const QString& suggested,
                                    const QString& filter, QString* chosenFilter = nullptr) = 0;
    // The print dialog on `printer`; true when the user chose to print.
    virtual bool AskPrint(QPrinter& printer) = 0;
    // The width in pixels of an image to export; 0 when the user cancels. Unless a window's
    // dialogs ask, the suggestion is taken.
    virtual int AskImageWidth(int suggested) { return suggested; }
};

// `path` with the extension of `filter` ("PDF files (*.pdf)") added when its name has none:
// a name typed without an extension takes the type chosen in the dialog.
QString WithFilterExtension(const QString& path, const QString& filter);

// The dialogs of the desktop: message boxes and file dialogs, modal on `parent`.
class TDesktopDialogs final : public TDialogs {
public:
    explicit TDesktopDialogs(QWidget* parent) : parent(parent) {}

    void ShowMessage(const QString& title, const QString& text, bool error) override;
    Answer AskSaveChanges(const QString& name) override;
    bool AskOverwrite(const QString& name) override;
    QString AskOpenFileName(const QString& title, const QString& filter) override;
    QString AskSaveFileName(const QString& title, const QString& suggested, const QString& filter,
                            QString* chosenFilter = nullptr) override;
    bool AskPrint(QPrinter& printer) override;
    int AskImageWidth(int suggested) override;

private:
    QWidget* parent;
};
