#pragma once

#include <QSettings>
#include <QStringList>

// The designs opened or saved last, newest first, kept in the user's settings so that
// File > Open Recent lists them in the next session too.
class TRecentFiles {
public:
    static constexpr int kMost = 8;

    explicit TRecentFiles(QSettings& settings) : settings(settings) {}

    QStringList List() const;
    // Puts `path` (made absolute) first; it appears once, and the list keeps at most kMost.
    void Add(const QString& path);
    void Remove(const QString& path);
    void Clear();

private:
    QSettings& settings;
    void Store(const QStringList& paths);
};
