/*
 * Makes writes fail for real by changing the system around a scratch folder: a filled tmpfs, a
 * lowered process limit, or a read-only mount or mode. The constructor settles whether the way can
 * be had and mounts what it needs, FailWrites brings the failure on and AllowWrites takes it back.
 * m_failing ties the two together: AllowWrites undoes something only while it is set.
 */
#include "FailingFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* FillName = ".fill";

} // namespace

const char* FailingFolder::Name(Way way)
{
    switch (way) {
    case FullFileSystem:
        return "FullFileSystem";
    case FileSizeLimit:
        return "FileSizeLimit";
    case ReadOnly:
        return "ReadOnly";
    }
    return "";
}

FailingFolder::FailingFolder(Way way)
    : m_way(way)
{
    if (!m_dir.isValid()) {
        m_unavailable = QStringLiteral("no scratch folder: ") + m_dir.errorString();
        return;
    }
    const bool root = geteuid() == 0;
    // Permission bits do not stop root, so a read-only folder needs a mount there too; Mount
    // records its own failure in m_unavailable.
    if (way == FullFileSystem && !root)
        m_unavailable = QStringLiteral("only root can mount the small tmpfs that is filled");
    else if (way == FullFileSystem || (way == ReadOnly && root))
        Mount("size=256k,mode=0700");
}

FailingFolder::~FailingFolder()
{
    // The size limit and the signal handling belong to the process and would outlast the object.
    // Once the mount is detached, m_dir, destroyed after this body, removes the plain folder.
    AllowWrites();
    if (m_mounted) umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
}

bool FailingFolder::Mount(const char* options)
{
    if (mount("tmpfs", QFile::encodeName(Path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options) != 0) {
        m_unavailable =
            QStringLiteral("mount -t tmpfs -o %1 %2: %3")
                .arg(QLatin1String(options), Path(), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_mounted = true;
    return true;
}

QStringList FailingFolder::Folders() const
{
    QStringList folders{Path()};
    for (QDirIterator it(Path(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        folders << it.next();
    return folders;
}

QStringList FailingFolder::Entries() const
{
    QStringList entries =
        QDir(Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    entries.removeAll(QLatin1String(FillName));
    return entries;
}

bool FailingFolder::TellsWhy(const QString& error) const
{
    int reason = ENOSPC;
    if (m_way == FileSizeLimit) reason = EFBIG;
    if (m_way == ReadOnly) {
        if (error.contains(QLatin1String(" is not writable"))) return true;
        reason = m_mounted ? EROFS : EACCES;
    }
    return error.contains(QString::fromLocal8Bit(std::strerror(reason)));
}

bool FailingFolder::FailWrites(qint64 room)
{
    if (!m_unavailable.isEmpty() || m_failing) return m_failing;
    const QByteArray path = QFile::encodeName(Path());
    switch (m_way) {
    case FullFileSystem: {
        const QByteArray fill = path + '/' + FillName;
        const int fd = open(fill.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        static const char zeros[4096] = {};
        qint64 size = 0;
        for (ssize_t n; (n = write(fd, zeros, sizeof zeros)) > 0;)
            size += n;
        // The loop ends on the write that fails, so errno tells a full file system from another
        // error. Cutting the file gives back whole pages: from 200704 bytes, a room of 8192 leaves
        // 192512 and frees two pages, while a room of 100 frees none.
        const bool full = errno == ENOSPC && ftruncate(fd, qMax<qint64>(0, size - room)) == 0;
        close(fd);
        m_failing = full;
        break;
    }
    case FileSizeLimit: {
        // A write past the limit raises SIGXFSZ, which ends the process unless ignored;
        // ignored, the write fails with EFBIG, as the program sees a full disk.
        m_sizeSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_limit) != 0) return false;
        rlimit limit = m_limit;
        // Only the soft limit comes down; the hard one stays, so AllowWrites can raise it again
        // without privilege.
        limit.rlim_cur = rlim_t(room);
        m_failing = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        if (!m_failing) std::signal(SIGXFSZ, m_sizeSignal);
        break;
    }
    case ReadOnly:
        if (m_mounted) {
            // A remount sets the flags anew, so those of the first mount are repeated.
            m_failing = mount(nullptr, path.constData(), nullptr,
                              MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
            break;
        }
        m_failing = true;
        // chmod stands before the && so that every folder is tried even after one has failed. Mode
        // 0500 still lets the folders be listed, which AllowWrites needs to find them again.
        for (const QString& folder : Folders())
            m_failing = chmod(QFile::encodeName(folder).constData(), 0500) == 0 && m_failing;
        break;
    }
    return m_failing;
}

void FailingFolder::AllowWrites()
{
    if (!m_failing) return;
    m_failing = false;
    const QByteArray path = QFile::encodeName(Path());
    switch (m_way) {
    case FullFileSystem:
        unlink((path + '/' + FillName).constData());
        break;
    case FileSizeLimit:
        // The limit goes up before the signal gets its old handling back, so that no write meets
        // the low limit while SIGXFSZ can end the process.
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_sizeSignal);
        break;
    case ReadOnly:
        if (m_mounted)
            mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV, nullptr);
        else
            for (const QString& folder : Folders())
                chmod(QFile::encodeName(folder).constData(), 0700);
        break;
    }
}
