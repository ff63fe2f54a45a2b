#pragma once

#include <QSettings>

// What the window remembers between sessions (its geometry, pages, splitters and the recent
// designs), in one INI file of the user's: ~/.config/Orvane/Orvane.ini on Linux.
inline QSettings OrvaneSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvane", "Orvane");
}
