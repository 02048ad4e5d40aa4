#include "DescriptionWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

DescriptionWatcher::DescriptionWatcher(QObject* parent)
    : QObject(parent)
    , m_watcher(new QFileSystemWatcher(this))
    , m_settle(new QTimer(this))
{
    m_settle->setSingleShot(true);
    connect(m_settle, &QTimer::timeout, this, &DescriptionWatcher::Settle);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &DescriptionWatcher::FileChanged);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &DescriptionWatcher::FolderChanged);
}

DescriptionWatcher::Stamp DescriptionWatcher::StampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return {true, info.size(), info.lastModified()};
}

QString DescriptionWatcher::PathOf(const QString& file)
{
    if (file.isEmpty() || file.startsWith(QLatin1Char(':'))) return {};
    return QFileInfo(file).absoluteFilePath();
}

QString DescriptionWatcher::FolderFor(const QString& path)
{
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString above = QFileInfo(folder).absolutePath();
        if (above == folder) break;
        folder = above;
    }
    return folder;
}

void DescriptionWatcher::SetFiles(const QStringList& files)
{
    QStringList paths;
    for (const QString& file : files) {
        const QString path = PathOf(file);
        if (!path.isEmpty() && !paths.contains(path)) paths.append(path);
    }
    // Removing a watch drops the changes it has seen and not yet told, so the files that
    // stay keep theirs, and their stamps.
    const QStringList watched = m_watcher->files();
    for (const QString& path : std::as_const(m_files)) {
        if (paths.contains(path)) continue;
        if (watched.contains(path)) m_watcher->removePath(path);
        m_stamps.remove(path);
    }
    m_files.removeIf([&paths](const QString& path) { return !paths.contains(path); });
    AddFiles(paths);
}

void DescriptionWatcher::AddFiles(const QStringList& files)
{
    for (const QString& file : files) {
        const QString path = PathOf(file);
        if (path.isEmpty() || m_files.contains(path)) continue;
        m_files.append(path);
        m_stamps.insert(path, StampOf(path));
        Watch(path);
    }
    WatchFolders();
}

void DescriptionWatcher::Watch(const QString& path)
{
    // A replaced file keeps the watch on the old one, which is gone: watch the path anew.
    if (m_watcher->files().contains(path)) m_watcher->removePath(path);
    if (QFileInfo::exists(path)) m_watcher->addPath(path);
}

void DescriptionWatcher::WatchFolders()
{
    QSet<QString> wanted;
    for (const QString& path : std::as_const(m_files))
        wanted.insert(FolderFor(path));
    for (const QString& folder : m_watcher->directories())
        if (!wanted.contains(folder)) m_watcher->removePath(folder);
    const QStringList watched = m_watcher->directories();
    for (const QString& folder : std::as_const(wanted))
        if (!watched.contains(folder)) m_watcher->addPath(folder);
}

void DescriptionWatcher::Unsettle()
{
    m_waitingForEmpty = false;
    m_settle->start(SettleMs);
}

void DescriptionWatcher::FileChanged(const QString&)
{
    Unsettle();
}

void DescriptionWatcher::FolderChanged()
{
    // A folder made or removed moves the watch to it or from it, and a file may have come
    // with it; the files are few, so each is looked at.
    WatchFolders();
    for (const QString& path : std::as_const(m_files)) {
        const Stamp stamp = StampOf(path);
        const bool lost = stamp.exists && !m_watcher->files().contains(path);
        if (stamp == m_stamps.value(path) && !lost) continue;
        m_stamps.insert(path, stamp);
        Watch(path);
        Unsettle();
    }
}

void DescriptionWatcher::Settle()
{
    // A file written in place may have been replaced since, or be back after a removal.
    bool empty = false;
    for (const QString& path : std::as_const(m_files)) {
        const Stamp stamp = StampOf(path);
        if (stamp.exists && (!m_watcher->files().contains(path) || stamp != m_stamps.value(path)))
            Watch(path);
        m_stamps.insert(path, stamp);
        empty = empty || (stamp.exists && stamp.size == 0);
    }
    // Its content is still to come; the write that brings it starts the settling anew.
    if (empty && !m_waitingForEmpty) {
        m_waitingForEmpty = true;
        m_settle->start(EmptyWaitMs);
        return;
    }
    m_waitingForEmpty = false;
    emit Changed();
}
