#include "RegistryStore.h"

#ifdef _WIN32
#include "WinRegistryStore.h"
#else
#include "RegFileStore.h"
#endif

std::unique_ptr<RegistryStore> CreateSystemRegistryStore(const QString& exportFilePath)
{
#ifdef _WIN32
    Q_UNUSED(exportFilePath);
    return std::make_unique<WinRegistryStore>();
#else
    return std::make_unique<RegFileStore>(exportFilePath);
#endif
}
