#pragma once
// Public header of the board makers' kit.
//
// One PCI device's configuration header (type 0), the first 64 bytes of its
// configuration space, as the maker's driver software records it for every device.
// Fields are little-endian; read the vendor with PciVendorId so the byte order is
// right on any host.

#include <cstddef>
#include <cstdint>

struct PCI_COMMON_CONFIG {
    uint16_t VendorID = 0;
    uint16_t DeviceID = 0;
    uint16_t Command = 0;
    uint16_t Status = 0;
    uint8_t RevisionID = 0;
    uint8_t ProgIf = 0;
    uint8_t SubClass = 0;
    uint8_t BaseClass = 0;
    uint8_t CacheLineSize = 0;
    uint8_t LatencyTimer = 0;
    uint8_t HeaderType = 0;
    uint8_t BIST = 0;
    uint32_t BaseAddresses[6] = {};
    uint32_t CIS = 0;
    uint16_t SubVendorID = 0;
    uint16_t SubSystemID = 0;
    uint32_t ROMBaseAddress = 0;
    uint8_t CapabilitiesPtr = 0;
    uint8_t Reserved1[3] = {};
    uint32_t Reserved2 = 0;
    uint8_t InterruptLine = 0;
    uint8_t InterruptPin = 0;
    uint8_t MinimumGrant = 0;
    uint8_t MaximumLatency = 0;
};
using PPCI_COMMON_CONFIG = PCI_COMMON_CONFIG*;

static_assert(sizeof(PCI_COMMON_CONFIG) == 64, "a configuration header is 64 bytes");
static_assert(offsetof(PCI_COMMON_CONFIG, BaseAddresses) == 0x10);
static_assert(offsetof(PCI_COMMON_CONFIG, SubVendorID) == 0x2C);
static_assert(offsetof(PCI_COMMON_CONFIG, CapabilitiesPtr) == 0x34);
static_assert(offsetof(PCI_COMMON_CONFIG, InterruptLine) == 0x3C);

// The vendor identifier at offset 0, read as the little-endian value it is stored as.
inline uint16_t PciVendorId(const PCI_COMMON_CONFIG& config)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&config);
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}
