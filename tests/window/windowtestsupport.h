#pragma once

#include <ostream>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QSettings>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "window/dialogs.h"

// Failures show Qt strings as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The program has one QApplication, made by whichever test needs it first, on the offscreen
// platform unless told otherwise, so the tests need no display.
inline void EnsureApplication()
{
    if (QApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication keeps references to both for its whole life.
    static int argc = 1;
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* const application = new QApplication(argc, argv);
    (void)application;
    // The window keeps its place in the user's settings: the tests keep theirs in a folder of
    // their own, so that neither sees the other's.
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
}

// Answers the window's questions from a script, without a modal dialog, and records what was
// asked and shown. An empty path is a file dialog the user cancels.
class TScriptedDialogs final : public TDialogs {
public:
    struct Message {
        QString title;
        QString text;
        bool error = false;
    };
    std::vector<Message> messages;
    std::vector<QString> questions;
    int openAsked = 0;
    int saveAsked = 0;
    std::vector<QString> overwriteQuestions;
    Answer answer = Answer::Cancel;
    bool overwrite = false;
    QString openPath;
    QString savePath;
    QString saveFilter; // the filter the user "chose" in a save dialog
    std::vector<QString> suggestions;
    int printAsked = 0;
    QString printPath;

    void ShowMessage(const QString& title, const QString& text, bool error) override
    {
        messages.push_back({title, text, error});
    }
    Answer AskSaveChanges(const QString& name) override
    {
        questions.push_back(name);
        return answer;
    }
    bool AskOverwrite(const QString& name) override
    {
        overwriteQuestions.push_back(name);
        return overwrite;
    }
    QString AskOpenFileName(const QString&, const QString&) override
    {
        ++openAsked;
        return openPath;
    }
    QString AskSaveFileName(const QString&, const QString& suggested, const QString&,
                            QString* chosenFilter) override
    {
        ++saveAsked;
        suggestions.push_back(suggested);
        if (chosenFilter != nullptr) {
            *chosenFilter = saveFilter;
        }
        return savePath;
    }
    // Prints to a PDF file at `printPath`, or cancels when it is empty.
    bool AskPrint(QPrinter& printer) override
    {
        ++printAsked;
        if (printPath.isEmpty()) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printPath);
        return true;
    }
};

// A window's title as the desktop shows it: "[*]" becomes "*" while the window is modified.
inline QString ShownTitle(const QWidget* window)
{
    QString title = window->windowTitle();
    return title.replace("[*]", window->isWindowModified() ? "*" : "");
}

// Brings the page holding `widget` to the front, as a click on its tab would.
inline void ShowPageOf(QWidget* widget)
{
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* pages = qobject_cast<QTabWidget*>(up)) {
            for (int i = 0; i < pages->count(); ++i) {
                if (pages->widget(i)->isAncestorOf(widget)) {
                    pages->setCurrentIndex(i);
                }
            }
        }
    }
    QCoreApplication::processEvents();
}

// Opens the cell's editor, types the text and presses Enter, as a user edits a cell.
inline void TypeIntoCell(QTableWidget* table, int tableRow, int column, const QString& text)
{
    ShowPageOf(table);
    table->setCurrentCell(tableRow, column);
    table->edit(table->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no cell editor opened";
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Chooses the list's item with the arrow keys, as a user would from the keyboard.
inline void ChooseItem(QComboBox* list, int index)
{
    ShowPageOf(list);
    list->setFocus();
    QCoreApplication::processEvents();
    while (list->currentIndex() != index) {
        const int before = list->currentIndex();
        QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(list->currentIndex(), before) << "the list did not move";
    }
    QCoreApplication::processEvents();
}
