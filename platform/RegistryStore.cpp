/*
 * Chooses between the two registry stores once per call and hands the caller ownership of the
 * result.
 */
#include "RegistryStore.h"

#include "RegFileStore.h"
#include "SysfsPciStore.h"

#include <QFileInfo>

std::unique_ptr<RegistryStore> CreateSystemRegistryStore(const QString& exportFilePath,
                                                         const QString& pciListKey)
{
#ifdef Q_OS_LINUX
    // Tested only here, so a file installed later needs a new store; a dangling symlink counts as
    // no file.
    if (!QFileInfo::exists(exportFilePath)) return std::make_unique<SysfsPciStore>(pciListKey);
#else
    Q_UNUSED(pciListKey);
#endif
    return std::make_unique<RegFileStore>(exportFilePath);
}
