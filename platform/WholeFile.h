#pragma once
// Writes a file whole or not at all. The bytes go to a new file beside the old one,
// which is renamed over it only once every byte has been written: a full disk, a folder
// that cannot be written or a rename that fails leave the old file byte for byte, and
// no new file beside it.

#include <QByteArray>
#include <QString>

// Writes the bytes as the whole file at path; the file keeps its permissions. Returns
// false, with why in error (the system's or Qt's words), when any step fails: opening,
// a write, the flush or the rename.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error);
