#pragma once
// A scratch folder in which writes can be made to fail the ways the system fails them:
//
// - FullFileSystem: a small tmpfs mounted on the folder and filled to its last page;
//   writes fail with ENOSPC. Only root can mount it.
// - FileSizeLimit: the process's file size limit (RLIMIT_FSIZE) brought down; a write
//   that makes a file grow fails with EFBIG just as one on a full disk does, and no
//   privilege is needed. The limit holds for every file the process writes, the
//   folder's or not, until writes are allowed again.
// - ReadOnly: the folder and the folders in it cannot be written; for root, which
//   writes in any folder, it is a tmpfs mounted read-only.
//
// The folder and what is in it go with the object.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/resource.h>

class FailingFolder {
public:
    enum Way { FullFileSystem, FileSizeLimit, ReadOnly };
    static const char* Name(Way way);

    explicit FailingFolder(Way way);
    ~FailingFolder();
    FailingFolder(const FailingFolder&) = delete;
    FailingFolder& operator=(const FailingFolder&) = delete;

    // Why the way cannot be had on this machine, or an empty string.
    const QString& Unavailable() const { return m_unavailable; }
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }
    // The names of what the folder holds, hidden ones too, sorted; without the file that
    // fills the file system.
    QStringList Entries() const;
    // Whether an error string gives the reason writes fail in the folder: the system's
    // words (ENOSPC, EFBIG, EROFS or EACCES), or Qt's for a file it may not overwrite.
    bool TellsWhy(const QString& error) const;

    // From now on a write fails, in the folder (with FileSizeLimit: in any file) once a
    // file has grown by room bytes more; room counts in pages of 4096 bytes on the full
    // file system, and a read-only folder takes nothing. Returns whether writes fail.
    bool FailWrites(qint64 room = 0);
    void AllowWrites();

private:
    bool Mount(const char* options);
    // The folder and every folder in it.
    QStringList Folders() const;

    Way m_way;
    QTemporaryDir m_dir;
    QString m_unavailable;
    bool m_mounted = false;
    bool m_failing = false;
    rlimit m_limit{};
    void (*m_sizeSignal)(int) = nullptr;
};
