#include "SysfsPciStore.h"

#include "Errors.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString NumDevices = QStringLiteral("NumDevices");
const QString PCICommonConfig = QStringLiteral("PCICommonConfig");

// The kernel writes its names in lowercase; taking uppercase too would let two entries
// name one function.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<uint32_t> ParseHex(std::string_view digits)
{
    uint32_t number = 0;
    for (const char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        number = number << 4 | uint32_t(digit);
    }
    return number;
}

// A function's address as one number that sorts as the kernel lists them: domain, bus,
// device, function.
uint64_t Address(uint32_t domain, uint32_t bus, uint32_t device, uint32_t function)
{
    return uint64_t(domain) << 16 | bus << 8 | device << 3 | function;
}

// The address a name the kernel gives a function stands for ("0000:00:1f.3",
// "10000:e1:00.0"); none for any other name, so that no two names read as one address.
std::optional<uint64_t> ParseName(std::string_view name)
{
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos || colon < 4 || colon > 8) return std::nullopt;
    if (colon > 4 && name[0] == '0') return std::nullopt;
    const std::string_view rest = name.substr(colon + 1);
    if (rest.size() != 7 || rest[2] != ':' || rest[5] != '.') return std::nullopt;
    const std::optional<uint32_t> domain = ParseHex(name.substr(0, colon));
    const std::optional<uint32_t> bus = ParseHex(rest.substr(0, 2));
    const std::optional<uint32_t> device = ParseHex(rest.substr(3, 2));
    if (!domain || !bus || !device || *device > 0x1F) return std::nullopt;
    if (rest[6] < '0' || rest[6] > '7') return std::nullopt;
    return Address(*domain, *bus, *device, uint32_t(rest[6] - '0'));
}

QByteArray ConfigPath(const QByteArray& root, uint64_t address)
{
    char name[32];
    std::snprintf(name, sizeof name, "/%04x:%02x:%02x.%u/config", unsigned(address >> 16),
                  unsigned(address >> 8 & 0xFF), unsigned(address >> 3 & 0x1F),
                  unsigned(address & 7));
    return root + name;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// The addresses of the functions named in the folder, in order; none when it cannot be
// listed. Reads the folder's own entries only, at most MaxEntries of them.
std::optional<std::vector<uint64_t>> ListFunctions(const QByteArray& root)
{
    const std::unique_ptr<DIR, DirCloser> dir(opendir(root.constData()));
    if (!dir) return std::nullopt;
    std::vector<uint64_t> addresses;
    int looked = 0;
    while (looked < SysfsPciStore::MaxEntries) {
        const dirent* entry = readdir(dir.get());
        if (!entry) break;
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        ++looked;
        if (const std::optional<uint64_t> address = ParseName(name)) addresses.push_back(*address);
    }
    std::sort(addresses.begin(), addresses.end());
    return addresses;
}

// Reads the first RecordSize bytes of a function's configuration space into record.
// Opened without waiting, so that a pipe in the place of the file cannot stop the
// program; anything but a regular file is refused before it is read.
bool ReadRecord(const QByteArray& path, char* record)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    int got = 0;
    while (regular && got < SysfsPciStore::RecordSize) {
        const ssize_t n = ::read(fd, record + got, size_t(SysfsPciStore::RecordSize - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += int(n);
    }
    ::close(fd);
    return regular && got == SysfsPciStore::RecordSize;
}

} // namespace

QString SysfsPciStore::DefaultRoot()
{
    const QString root = qEnvironmentVariable("SETUP_PCI_ROOT");
    return root.isEmpty() ? QStringLiteral("/sys/bus/pci/devices") : root;
}

SysfsPciStore::SysfsPciStore(const QString& key, const QString& root)
    : m_key(key)
    , m_root(root)
{
}

bool SysfsPciStore::OpenKey(const QString& key, bool canCreate)
{
    CloseKey();
    if (key.compare(m_key, Qt::CaseInsensitive) == 0) {
        const QByteArray root = QFile::encodeName(m_root);
        if (const std::optional<std::vector<uint64_t>> functions = ListFunctions(root)) {
            m_records.reserve(qsizetype(functions->size()) * RecordSize);
            char record[RecordSize];
            for (const uint64_t address : *functions)
                if (ReadRecord(ConfigPath(root, address), record))
                    m_records.append(record, RecordSize);
            m_hasValues = true;
        }
    }
    m_isOpen = m_hasValues || canCreate;
    return m_isOpen;
}

void SysfsPciStore::CloseKey()
{
    m_isOpen = false;
    m_hasValues = false;
    m_records = QByteArray();
}

int32_t SysfsPciStore::ReadInteger(const QString& name)
{
    if (!m_isOpen)
        throw ERegistryException(
            QStringLiteral("Unable to read value '%1': no registry key is open").arg(name));
    if (m_hasValues && name.compare(NumDevices, Qt::CaseInsensitive) == 0)
        return int32_t(m_records.size() / RecordSize);
    if (m_hasValues && name.compare(PCICommonConfig, Qt::CaseInsensitive) == 0)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    throw ERegistryException(
        QStringLiteral("Unable to read value '%1': the value does not exist").arg(name));
}

int SysfsPciStore::ReadBinaryData(const QString& name, void* buffer, int room)
{
    if (!m_hasValues) return 0;
    if (name.compare(NumDevices, Qt::CaseInsensitive) == 0)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    if (name.compare(PCICommonConfig, Qt::CaseInsensitive) != 0) return 0;
    if (m_records.size() > qMax(room, 0))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    if (!m_records.isEmpty()) std::memcpy(buffer, m_records.constData(), size_t(m_records.size()));
    return int(m_records.size());
}
