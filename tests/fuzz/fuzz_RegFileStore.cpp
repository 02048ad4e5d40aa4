// Feeds arbitrary bytes to the registry export reader as the content of the export file
// and reads the two values of the cards list, as the setup supporter does.

#include "Errors.h"
#include "RegFileStore.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto store = RegFileStore::FromContent(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
        QStringLiteral("fuzz input"));
    for (const bool canCreate : {false, true}) {
        if (!store->OpenKey(QStringLiteral("Software\\HALDEX\\Velkor\\Parameters"), canCreate))
            continue;
        try {
            store->ReadInteger(QStringLiteral("NumDevices"));
        } catch (const ERegistryException&) {
        }
        // Buffers of exactly the room offered, so that a write past it is caught.
        for (const int room : {4096, 64, 0}) {
            std::vector<uint8_t> buffer(static_cast<size_t>(room));
            try {
                const int copied =
                    store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(), room);
                if (copied < 0 || copied > room) std::abort();
            } catch (const ERegistryException&) {
            }
        }
        store->CloseKey();
    }
    return 0;
}
