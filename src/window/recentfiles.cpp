#include "window/recentfiles.h"

#include <QFileInfo>

namespace {

constexpr const char* kKey = "recentFiles";

QString Absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

QStringList TRecentFiles::List() const
{
    QStringList paths = settings.value(kKey).toStringList();
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, kMost);
}

void TRecentFiles::Add(const QString& path)
{
    const QString absolute = Absolute(path);
    QStringList paths = List();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    Store(paths.mid(0, kMost));
}

void TRecentFiles::Remove(const QString& path)
{
    QStringList paths = List();
    paths.removeAll(Absolute(path));
    Store(paths);
}

void TRecentFiles::Clear()
{
    Store({});
}

void TRecentFiles::Store(const QStringList& paths)
{
    settings.setValue(kKey, paths);
    settings.sync();
}
