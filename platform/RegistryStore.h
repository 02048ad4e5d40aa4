#pragma once
// A key of the system registry under HKEY_LOCAL_MACHINE, opened for reading values. Here
// the registry is a registry export file that the maker's driver package installs
// (RegFileStore) or, on Linux where there is none, the kernel's list of PCI functions
// (SysfsPciStore); a store for another system derives from this class and is returned by
// CreateSystemRegistryStore.
//
// A store holds at most one open key at a time. Reads on a store without an open key
// behave as if the value did not exist.

#include <QString>
#include <cstdint>
#include <memory>

class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    // Opens the key (relative to HKEY_LOCAL_MACHINE, e.g. "Software\\Maker\\Parameters")
    // with the right to query values only, closing any key opened before. With canCreate
    // a missing key is created (an empty key where the store cannot write). Returns
    // whether a key is open afterwards.
    virtual bool OpenKey(const QString& key, bool canCreate) = 0;

    virtual void CloseKey() = 0;

    // Reads a 32-bit integer (REG_DWORD) value. Throws ERegistryException when no key is
    // open, the value is missing or unreadable, or it is of another type
    // ("Invalid data type for '<name>'").
    virtual int32_t ReadInteger(const QString& name) = 0;

    // Copies a raw-bytes value (REG_BINARY, or any type the registry does not classify as
    // string, integer or binary) into buffer and returns the number of bytes copied.
    // Returns 0 and copies nothing when the value is missing. Throws ERegistryException
    // "Invalid data type for '<name>'" when the value is a string or an integer, or when
    // it is larger than room; never writes more than room bytes.
    virtual int ReadBinaryData(const QString& name, void* buffer, int room) = 0;
};

// The registry of this system: the registry export file at exportFilePath where the
// maker's driver package has installed one (a file that is there but cannot be read is
// still that file, and holds no key); where there is none, on Linux, the kernel's list
// of PCI functions in the place of the key pciListKey (SysfsPciStore, its folder as
// SysfsPciStore::DefaultRoot gives it), and elsewhere the missing file, with no key.
std::unique_ptr<RegistryStore> CreateSystemRegistryStore(const QString& exportFilePath,
                                                         const QString& pciListKey);
