// Builds a folder of PCI functions from arbitrary bytes, four a entry, and reads it
// through the kernel-list store as the setup supporter does. The bytes choose each
// entry's address, how its name is written (the kernel's way or one it never uses) and
// what stands at the entry (a function with a configuration of some length, a folder,
// a pipe or a device for the configuration, dangling links, loops). The fuzzer knows
// from what it made which functions must be listed, and aborts when the store's count
// or records differ from that, or when it writes past the room it is given.
//
// At exit it prints the trees and entries made and the functions listed.

#include "Errors.h"
#include "SysfsPciStore.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const QString Key = QStringLiteral("Software\\HALDEX\\Velkor\\Parameters");

struct Totals {
    long trees = 0, entries = 0, listed = 0, largest = 0;
    ~Totals()
    {
        std::fprintf(stderr,
                     "sysfs trees: %ld, entries: %ld, functions listed: %ld, largest tree: %ld\n",
                     trees, entries, listed, largest);
    }
};
Totals totals;

// The scratch folder, made once and removed at exit; in memory where the system has a
// folder there, as making and removing trees on a disk dominates the run.
struct Scratch {
    fs::path path;
    Scratch()
    {
        std::error_code error;
        std::string name = fs::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
        name += "/fuzz-sysfs.XXXXXX";
        if (!mkdtemp(name.data())) std::abort();
        path = name;
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& ScratchPath()
{
    static Scratch scratch;
    return scratch.path;
}

enum class Kind : uint8_t {
    Config,
    ConfigFolder,
    ConfigDangling,
    ConfigLoop,
    ConfigPipe,
    ConfigDevice,
    EntryDangling,
    EntryLoop,
    EntryFile,
    OwnFolder,
    Count
};

constexpr std::array<int, 8> ConfigSizes = {0, 1, 63, 64, 65, 256, 4096, 64};
constexpr std::array<uint32_t, 6> Domains = {0, 1, 0xFFFF, 0x10000, 0xABCDEF, 0xFFFFFFFF};

std::string Canonical(uint32_t domain, int bus, int device, int function)
{
    char name[32];
    std::snprintf(name, sizeof name, "%04x:%02x:%02x.%d", domain, bus, device, function);
    return name;
}

// The name written in one of the ways the kernel never uses, or as the kernel does.
std::string Written(int way, uint32_t domain, int bus, int device, int function)
{
    char name[40];
    switch (way) {
    case 1:
        std::snprintf(name, sizeof name, "%04X:%02X:%02X.%d", domain, bus, device, function);
        break;
    case 2:
        std::snprintf(name, sizeof name, "0%04x:%02x:%02x.%d", domain, bus, device, function);
        break;
    case 3:
        std::snprintf(name, sizeof name, "%03x:%02x:%02x.%d", domain, bus, device, function);
        break;
    case 4:
        std::snprintf(name, sizeof name, "%04x:%02x:%02x.%d", domain, bus, device + 0x20, function);
        break;
    case 5:
        std::snprintf(name, sizeof name, "%04x:%02x:%02x.%d", domain, bus, device, function + 8);
        break;
    case 6:
        std::snprintf(name, sizeof name, "%04x:%02x:%02x.%dx", domain, bus, device, function);
        break;
    case 7:
        std::snprintf(name, sizeof name, "%04x:%x:%02x.%d", domain, bus, device, function);
        break;
    default:
        return Canonical(domain, bus, device, function);
    }
    return name;
}

bool WriteFile(const fs::path& path, const QByteArray& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.constData(), bytes.size());
    return bool(out);
}

struct Listed {
    std::tuple<uint32_t, int, int, int> address;
    QByteArray record;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path root = ScratchPath() / "bus";
    const fs::path devices = ScratchPath() / "devices";
    std::error_code error;
    fs::remove_all(root, error);
    fs::remove_all(devices, error);
    fs::create_directory(root);
    fs::create_directory(devices);

    std::vector<Listed> expected;
    long entries = 0;
    for (size_t at = 0; at + 4 <= size; at += 4) {
        const uint8_t kindByte = data[at], a = data[at + 1], b = data[at + 2], c = data[at + 3];
        const Kind kind = Kind(kindByte % uint8_t(Kind::Count));
        const int way = kindByte / uint8_t(Kind::Count) % 12;
        const uint32_t domain = Domains[a % Domains.size()];
        const int bus = b, device = c & 0x1F, function = c >> 5;
        const std::string name = Written(way, domain, bus, device, function);
        const bool canonical = name == Canonical(domain, bus, device, function);
        const fs::path entry = root / name;
        if (fs::symlink_status(entry, error).type() != fs::file_type::not_found) continue;

        QByteArray config(ConfigSizes[a / Domains.size() % ConfigSizes.size()], '\0');
        for (int i = 0; i < config.size(); ++i)
            config[i] = char(i * 31 + int(at) * 7 + a);
        const fs::path own = devices / std::to_string(at);
        bool made = true, readable = false;
        switch (kind) {
        case Kind::Config:
            made = fs::create_directory(own, error) && WriteFile(own / "config", config) &&
                   symlink(("../devices/" + std::to_string(at)).c_str(), entry.c_str()) == 0;
            readable = config.size() >= 64;
            break;
        case Kind::OwnFolder:
            made = fs::create_directory(entry, error) && WriteFile(entry / "config", config);
            readable = config.size() >= 64;
            break;
        case Kind::ConfigFolder:
            made =
                fs::create_directory(entry, error) && fs::create_directory(entry / "config", error);
            break;
        case Kind::ConfigDangling:
            made = fs::create_directory(entry, error) &&
                   symlink("gone", (entry / "config").c_str()) == 0;
            break;
        case Kind::ConfigLoop:
            made = fs::create_directory(entry, error) &&
                   symlink("config", (entry / "config").c_str()) == 0;
            break;
        case Kind::ConfigPipe:
            made =
                fs::create_directory(entry, error) && mkfifo((entry / "config").c_str(), 0644) == 0;
            break;
        case Kind::ConfigDevice:
            made = fs::create_directory(entry, error) &&
                   symlink("/dev/zero", (entry / "config").c_str()) == 0;
            break;
        case Kind::EntryDangling:
            made = symlink("../devices/gone", entry.c_str()) == 0;
            break;
        case Kind::EntryLoop:
            made = symlink(name.c_str(), entry.c_str()) == 0;
            break;
        case Kind::EntryFile:
            made = WriteFile(entry, config);
            break;
        case Kind::Count:
            break;
        }
        // A name the file system refuses (a slash cannot occur here) is simply not there.
        if (!made) continue;
        ++entries;
        if (canonical && readable)
            expected.push_back({{domain, bus, device, function}, config.left(64)});
    }
    std::sort(expected.begin(), expected.end(),
              [](const Listed& x, const Listed& y) { return x.address < y.address; });
    QByteArray records;
    for (const Listed& listed : expected)
        records += listed.record;

    SysfsPciStore store(Key, QString::fromStdString(root.string()));
    if (!store.OpenKey(Key, false)) std::abort();
    const int count = store.ReadInteger(QStringLiteral("NumDevices"));
    if (count != int(expected.size())) std::abort();
    // Exactly the room the records need, then one byte less, which must be refused
    // before anything is written.
    std::vector<char> buffer(records.size() + 1, '\x5A');
    if (store.ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(),
                             int(records.size())) != int(records.size()) ||
        QByteArray(buffer.data(), records.size()) != records || buffer.back() != '\x5A')
        std::abort();
    if (!records.isEmpty()) {
        std::fill(buffer.begin(), buffer.end(), '\x5A');
        try {
            store.ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(),
                                 int(records.size()) - 1);
            std::abort();
        } catch (const ERegistryException&) {
        }
        if (std::any_of(buffer.begin(), buffer.end(), [](char c) { return c != '\x5A'; }))
            std::abort();
    }
    store.CloseKey();

    ++totals.trees;
    totals.entries += entries;
    totals.listed += count;
    totals.largest = std::max(totals.largest, entries);
    return 0;
}
