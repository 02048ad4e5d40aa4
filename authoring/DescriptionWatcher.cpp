#include "DescriptionWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

DescriptionWatcher::DescriptionWatcher(QObject* parent)
    : QObject(parent)
    , m_watcher(new QFileSystemWatcher(this))
    , m_settle(new QTimer(this))
{
    m_settle->setSingleShot(true);
    m_settle->setInterval(SettleMs);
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

void DescriptionWatcher::SetFiles(const QStringList& files)
{
    if (!m_watcher->files().isEmpty()) m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty()) m_watcher->removePaths(m_watcher->directories());
    m_files.clear();
    m_stamps.clear();
    AddFiles(files);
}

void DescriptionWatcher::AddFiles(const QStringList& files)
{
    for (const QString& file : files) {
        if (file.isEmpty() || file.startsWith(QLatin1Char(':'))) continue;
        const QString path = QFileInfo(file).absoluteFilePath();
        if (m_files.contains(path)) continue;
        m_files.append(path);
        m_stamps.insert(path, StampOf(path));
        Watch(path);
        const QString folder = QFileInfo(path).absolutePath();
        if (!m_watcher->directories().contains(folder)) m_watcher->addPath(folder);
    }
}

void DescriptionWatcher::Watch(const QString& path)
{
    // A replaced file keeps the watch on the old one, which is gone: watch the path anew.
    if (m_watcher->files().contains(path)) m_watcher->removePath(path);
    if (QFileInfo::exists(path)) m_watcher->addPath(path);
}

void DescriptionWatcher::FileChanged(const QString&)
{
    m_settle->start();
}

void DescriptionWatcher::FolderChanged(const QString& folder)
{
    for (const QString& path : std::as_const(m_files)) {
        if (QFileInfo(path).absolutePath() != folder) continue;
        const Stamp stamp = StampOf(path);
        const bool lost = stamp.exists && !m_watcher->files().contains(path);
        if (stamp == m_stamps.value(path) && !lost) continue;
        m_stamps.insert(path, stamp);
        Watch(path);
        m_settle->start();
    }
}

void DescriptionWatcher::Settle()
{
    // A file written in place may have been replaced since, or be back after a removal.
    for (const QString& path : std::as_const(m_files)) {
        const Stamp stamp = StampOf(path);
        if (stamp.exists && (!m_watcher->files().contains(path) || stamp != m_stamps.value(path)))
            Watch(path);
        m_stamps.insert(path, stamp);
    }
    emit Changed();
}
