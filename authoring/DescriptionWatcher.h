#pragma once
// Follows the files a board description is made from (the description and the pictures
// it reads) and tells, once a burst of changes has settled, that one of them changed.
//
// Editors save in two ways: writing the file in place, or writing a new file and
// renaming it over the old one. The second takes the file away from the system's watch,
// which follows a file only while it is there, so the folders of the files are watched
// too: a file that is replaced, that comes back after it was gone or that appears for the
// first time is watched again and counts as changed. A folder that is not there yet is
// followed through the nearest folder above it that is. Other files of those folders
// coming and going (an editor's swap file) change nothing.

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

class DescriptionWatcher : public QObject {
    Q_OBJECT
public:
    // How long the files must stay unchanged before Changed is emitted. A save is a burst
    // of changes: a new file renamed over the old one, or the file cut to nothing and
    // written in chunks, then its mode and attributes set. The chunks come well within a
    // millisecond of each other; the longest pause inside one save is the editor's flush
    // to disk (fsync) before it sets the mode, a few milliseconds on a busy disk.
    static constexpr int SettleMs = 20;
    // How long a file cut to nothing is waited for: a program that opens its output
    // before it works out what to write (an image converter) leaves it empty meanwhile,
    // and an empty description or picture is never what a save means to leave.
    static constexpr int EmptyWaitMs = 1000;

    explicit DescriptionWatcher(QObject* parent = nullptr);

    // The files to follow, in place of those followed until now. Paths into the
    // program's resources (":/...") are left out; a file that does not exist yet is
    // followed from the time it appears. A file followed before and still named keeps its
    // watch, so that a save made while the board was being loaded from it is still told.
    void SetFiles(const QStringList& files);
    // Follows these files too.
    void AddFiles(const QStringList& files);

signals:
    // One of the files was written, replaced, removed or made, and then stayed unchanged
    // for SettleMs (and, while one of them is empty, for up to EmptyWaitMs).
    void Changed();

private:
    // What tells one version of a file from the next without reading it.
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);

    // The absolute path of a file to follow; empty for a resource or no name.
    static QString PathOf(const QString& file);
    // The folder that tells when the file comes or goes: its own, or while that is not
    // there, the nearest one above it that is.
    static QString FolderFor(const QString& path);

    // Starts the settling time anew: a burst of changes is still going on.
    void Unsettle();
    void FileChanged(const QString& path);
    void FolderChanged();
    void Settle();
    void Watch(const QString& path);
    // Watches the folder for each file followed, and no other.
    void WatchFolders();

    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_settle = nullptr;
    QStringList m_files;
    QHash<QString, Stamp> m_stamps;
    // The settling time now running is the wait for an empty file.
    bool m_waitingForEmpty = false;
};
