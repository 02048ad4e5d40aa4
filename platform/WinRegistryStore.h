#pragma once
// The Windows registry as a registry store: keys under HKEY_LOCAL_MACHINE, opened with
// the right to query values only.

#ifdef _WIN32

#include "RegistryStore.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

class WinRegistryStore : public RegistryStore {
public:
    WinRegistryStore() = default;
    WinRegistryStore(const WinRegistryStore&) = delete;
    WinRegistryStore& operator=(const WinRegistryStore&) = delete;
    ~WinRegistryStore() override;

    bool OpenKey(const QString& key, bool canCreate) override;
    void CloseKey() override;
    int32_t ReadInteger(const QString& name) override;
    int ReadBinaryData(const QString& name, void* buffer, int room) override;

private:
    HKEY m_currentKey = nullptr;
};

#endif
