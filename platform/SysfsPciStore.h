#pragma once
// A registry store over the kernel's list of PCI functions (Linux): the folder
// /sys/bus/pci/devices, one entry a function, named "DDDD:BB:DD.F" (domain, bus, device
// and function in hex) and holding the function's configuration space in its file
// "config", of which any user may read the first 64 bytes. The store stands for the one
// registry key the maker's driver would write, and offers there the two values the
// driver would record:
// - "NumDevices" (integer): the number of functions listed;
// - "PCICommonConfig" (raw bytes): the first 64 bytes of each listed function's
//   configuration space, one record after another, in the order of the functions'
//   addresses (domain, bus, device, function, each compared as a number).
// The folder is listed and the records read when the key is opened, so the two values
// always agree; later changes are seen by the next OpenKey. Nothing is ever written.
//
// What is listed and what is passed over:
// - Only the names the kernel gives a function: the domain in lowercase hex of 4 digits,
//   or of up to 8 without leading zeros; bus and device of 2 digits, the device at most
//   1f; the function one digit 0 to 7. Any other name is passed over, as is a function
//   whose "config" cannot be opened (missing, a dangling symlink, a symlink loop), is no
//   regular file (a folder, a pipe, a device) or holds fewer than 64 bytes.
// - Only the entries of the one folder are looked at, and each function's "config"
//   directly below it: nothing is searched further down, so no loop of links leads
//   anywhere.
// - At most MaxEntries names of the folder are looked at, whatever they are; a folder
//   with more is listed as far as that bound, in the order the system gives the names.
//   The names and records kept are bounded with it.
//
// A key other than the store's own, or a folder that cannot be listed (a system without
// /sys), is a missing key: OpenKey succeeds only with canCreate, and every value then
// reads as missing.

#include "RegistryStore.h"

#include <QByteArray>
#include <QString>

class SysfsPciStore : public RegistryStore {
public:
    // The bytes of a function recorded: the type-0 header.
    static constexpr int RecordSize = 64;
    // Far beyond the functions of the largest servers with their virtual functions, and
    // only 4 MiB of records.
    static constexpr int MaxEntries = 65536;

    // The kernel's folder, or the one the environment variable SETUP_PCI_ROOT names
    // where it is set and not empty (for tests and demonstrations).
    static QString DefaultRoot();

    // key: the registry key the store stands for (compared without regard to case);
    // root: the folder of the functions.
    explicit SysfsPciStore(const QString& key, const QString& root = DefaultRoot());

    bool OpenKey(const QString& key, bool canCreate) override;
    void CloseKey() override;
    int32_t ReadInteger(const QString& name) override;
    int ReadBinaryData(const QString& name, void* buffer, int room) override;

private:
    QString m_key, m_root;
    bool m_isOpen = false;
    // Set while the open key is the store's own, its folder listed.
    bool m_hasValues = false;
    QByteArray m_records;
};
