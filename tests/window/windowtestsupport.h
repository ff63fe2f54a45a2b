#pragma once

#include <ostream>
#include <vector>

#include <QApplication>
#include <QString>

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
    QString AskSaveFileName(const QString&, const QString&, const QString&) override
    {
        ++saveAsked;
        return savePath;
    }
};
