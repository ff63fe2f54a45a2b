#include "window/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

QString WithFilterExtension(const QString& path, const QString& filter)
{
    if (!QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    const QRegularExpressionMatch pattern =
        QRegularExpression(R"(\*\.([A-Za-z0-9]+))").match(filter);
    return pattern.hasMatch() ? path + "." + pattern.captured(1) : path;
}

void TDesktopDialogs::ShowMessage(const QString& title, const QString& text, bool error)
{
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Warning, title, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

TDialogs::Answer TDesktopDialogs::AskSaveChanges(const QString& name)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("Orvane", "Orvane"),
                    QCoreApplication::translate("Orvane", "Save changes to %1?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::Cancel;
    }
}

bool TDesktopDialogs::AskOverwrite(const QString& name)
{
    return QMessageBox::question(
               parent, QCoreApplication::translate("Orvane", "Orvane"),
               QCoreApplication::translate("Orvane", "%1 already exists. Replace it?").arg(name),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString TDesktopDialogs::AskOpenFileName(const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString TDesktopDialogs::AskSaveFileName(const QString& title, const QString& suggested,
                                         const QString& filter, QString* chosenFilter)
{
    return QFileDialog::getSaveFileName(parent, title, suggested, filter, chosenFilter);
}

bool TDesktopDialogs::AskPrint(QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

int TDesktopDialogs::AskImageWidth(int suggested)
{
    bool ok = false;
    const int width =
        QInputDialog::getInt(parent, QCoreApplication::translate("Orvane", "Export Plan"),
                             QCoreApplication::translate("Orvane", "Image width in pixels:"),
                             suggested, 200, 8000, 100, &ok);
    return ok ? width : 0;
}
