#include "RegistryStore.h"

#ifdef _WIN32
#include "WinRegistryStore.h"
#else
#include "RegFileStore.h"
#endif

std::unique_ptr<RegistryStore> CreateSystemRegistryStore()
{
#ifdef _WIN32
    return std::make_unique<WinRegistryStore>();
#else
    return std::make_unique<RegFileStore>(QString::fromUtf8(RegFileStore::SystemRegFilePath));
#endif
}
