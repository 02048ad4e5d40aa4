#include "WholeFile.h"

#include <QSaveFile>

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // Unbuffered, each write reaches the file and tells what it could not write.
    // Buffered, a write that fails only when commit() flushes the buffer (a full disk)
    // goes unseen, and commit() renames the cut file over the old one all the same.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    const auto fail = [&] {
        *error = file.errorString();
        // The new file goes when the QSaveFile does; the old one was never touched.
        file.cancelWriting();
        return false;
    };
    // A write may take only some of the bytes (the disk filling up): the rest is written
    // again, and the next write tells why it cannot.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) return fail();
        written += n;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) return fail();
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
