/*
 * Makes a RegFileStore on exportFilePath and hands the caller ownership.
 */
#include "RegistryStore.h"

#include "RegFileStore.h"

std::unique_ptr<RegistryStore> CreateSystemRegistryStore(const QString& exportFilePath)
{
    return std::make_unique<RegFileStore>(exportFilePath);
}
