#pragma once
// A registry store read from a Windows registry export file (".reg"), for systems
// without a Windows registry. A maker's driver package installs such a file where its
// programs look for it; tests hand in files of their own.
//
// The file is read and parsed when a key is opened; later changes to it are seen only
// by the next OpenKey. Nothing is ever written.
//
// Accepted format:
// - First line "Windows Registry Editor Version 5.00" or "REGEDIT4".
// - UTF-8 (with or without byte order mark) or UTF-16LE with byte order mark; LF or
//   CRLF line ends.
// - Key lines "[HKEY_LOCAL_MACHINE\Path\To\Key]"; "[-...]" deletes a key. Key and value
//   names are compared without regard to case, as the registry does. A key given in
//   several sections has the values of all of them.
// - Value lines "Name"=... or @=... (the default value, read by the empty name):
//   dword:1 to 8 hex digits; hex:bytes (REG_BINARY); hex(type):bytes (any type, in hex);
//   "string" (REG_SZ, with \\ and \" escapes); - (deletes the value). Bytes are two hex
//   digits each, separated by commas; a trailing backslash continues the list on the
//   next line. A later line for the same name replaces the earlier one.
// - Blank lines and lines starting with ';' are skipped.
//
// Failures:
// - A missing or unreadable file, a file over MaxFileSize, a first line that is not a
//   header, or text that cannot be decoded (UTF-16 of odd length, UTF-16BE) count as a
//   registry without the key: OpenKey succeeds only with canCreate, and every value then
//   reads as missing.
// - A value line that cannot be parsed (odd hex digit counts, characters that are not
//   hex digits, a dword of more than 8 digits, an unknown data format, an unterminated
//   string, a line over MaxLineLength, a value whose text exceeds MaxValueLength, a
//   continuation cut off by the end of the file) makes that value malformed: both reads
//   throw ERegistryException naming the value, the file and the line. The values around
//   it are unaffected.
// - An integer given as hex(4) bytes of other than four bytes fails ReadInteger with
//   "Invalid data size for '<name>'".
// - A key line without its closing bracket (or over MaxLineLength) belongs to no key, so
//   the values that follow it are not read. Other lines that are neither key lines nor
//   value lines are skipped.

#include "RegistryStore.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

class RegFileStore : public RegistryStore {
public:
    // The driver records 64 bytes a device, three characters of hex text a byte; these
    // limits leave room for about 170,000 records while a hostile file still
    // cannot make a read take more than a few hundred MiB.
    static constexpr qsizetype MaxFileSize = 64 * 1024 * 1024;
    static constexpr qsizetype MaxLineLength = 64 * 1024;
    // Characters of one value's text, its continuation lines joined.
    static constexpr qsizetype MaxValueLength = 32 * 1024 * 1024;

    explicit RegFileStore(const QString& path);

    // A store over export text held in memory; sourceName stands for the file in error
    // messages.
    static std::unique_ptr<RegFileStore> FromContent(const QByteArray& content,
                                                     const QString& sourceName);

    bool OpenKey(const QString& key, bool canCreate) override;
    void CloseKey() override;
    int32_t ReadInteger(const QString& name) override;
    int ReadBinaryData(const QString& name, void* buffer, int room) override;

private:
    struct Value {
        uint32_t Type = 0;
        QByteArray Data;
        // Set when the value's lines could not be parsed: where and why.
        QString Problem;
    };

    // Collects the values of keyPath (with its root) from export text into values;
    // returns whether the key exists.
    static bool ParseKey(QStringView text, const QString& keyPath, const QString& source,
                         QHash<QString, Value>& values);
    const Value* Find(const QString& name) const;

    QString m_source;
    std::optional<QByteArray> m_content;
    bool m_isOpen = false;
    // Values of the open key, by case-folded name.
    QHash<QString, Value> m_values;
};
