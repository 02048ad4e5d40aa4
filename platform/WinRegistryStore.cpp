/*
 * Reads integers and raw bytes from one registry key at a time. OpenKey replaces the handle in
 * m_currentKey, both read methods query values through it, and CloseKey or the destructor gives it
 * back. With no key open, or no value of that name, ReadInteger throws while ReadBinaryData
 * returns 0; other read failures throw ERegistryException from both. A failed OpenKey is reported
 * by its return value alone.
 */
#ifdef _WIN32

#include "WinRegistryStore.h"

#include "Errors.h"

#include <string>

#ifdef _MSC_VER
#pragma comment(lib, "advapi32.lib")
#endif

namespace {

// Raw bytes, or a type the registry does not classify as string, integer or raw bytes.
bool IsBytesType(DWORD type)
{
    // REG_QWORD and REG_MULTI_SZ count as bytes here, while REG_DWORD and the two string types do
    // not.
    return type == REG_BINARY || (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_DWORD);
}

ERegistryException InvalidType(const QString& name)
{
    return ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
}

ERegistryException Unreadable(const QString& name, LSTATUS status)
{
    return ERegistryException(QStringLiteral("Unable to read value '%1' (system error %2)")
                                  .arg(name, QString::number(status)));
}

} // namespace

WinRegistryStore::~WinRegistryStore()
{
    CloseKey();
}

bool WinRegistryStore::OpenKey(const QString& key, bool canCreate)
{
    // Closing first means a failed open leaves no key open, not the previous one.
    CloseKey();
    const std::wstring path = key.toStdWString();
    HKEY opened = nullptr;
    LSTATUS status;
    // RegCreateKeyExW opens the key when it already exists, so disposition is not consulted.
    if (canCreate) {
        DWORD disposition = 0;
        status =
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_QUERY_VALUE, nullptr, &opened, &disposition);
    } else {
        status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &opened);
    }
    if (status != ERROR_SUCCESS) return false;
    m_currentKey = opened;
    return true;
}

void WinRegistryStore::CloseKey()
{
    if (!m_currentKey) return;
    RegCloseKey(m_currentKey);
    m_currentKey = nullptr;
}

int32_t WinRegistryStore::ReadInteger(const QString& name)
{
    if (!m_currentKey)
        throw ERegistryException(
            QStringLiteral("Unable to read value '%1': no registry key is open").arg(name));
    const std::wstring valueName = name.toStdWString();
    DWORD type = REG_NONE;
    DWORD data = 0;
    DWORD size = sizeof(data);
    const LSTATUS status = RegQueryValueExW(m_currentKey, valueName.c_str(), nullptr, &type,
                                            reinterpret_cast<BYTE*>(&data), &size);
    if (status == ERROR_FILE_NOT_FOUND)
        throw ERegistryException(
            QStringLiteral("Unable to read value '%1': the value does not exist").arg(name));
    // ERROR_MORE_DATA passes on so that the type is judged before the size: a long string is an
    // invalid type, an eight-byte REG_DWORD an invalid size.
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) throw Unreadable(name, status);
    if (type != REG_DWORD) throw InvalidType(name);
    if (status == ERROR_MORE_DATA || size != sizeof(data))
        throw ERegistryException(QStringLiteral("Invalid data size for '%1'").arg(name));
    // The bits are kept, so 0xFFFFFFFF comes back as -1.
    return static_cast<int32_t>(data);
}

int WinRegistryStore::ReadBinaryData(const QString& name, void* buffer, int room)
{
    if (!m_currentKey) return 0;
    const std::wstring valueName = name.toStdWString();
    DWORD type = REG_NONE;
    DWORD size = 0;
    LSTATUS status =
        RegQueryValueExW(m_currentKey, valueName.c_str(), nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return 0;
    if (status != ERROR_SUCCESS) throw Unreadable(name, status);
    // A negative room counts as none; cast directly, -1 would become 4294967295 and let any size
    // through.
    const DWORD capacity = static_cast<DWORD>(room > 0 ? room : 0);
    // Nothing is cut short: 20 bytes with room for 16 throw before the buffer is touched.
    if (!IsBytesType(type) || size > capacity) throw InvalidType(name);
    if (size == 0) return 0;

    // The value may change between the two queries; the second one is bounded by the
    // room, and reports a value that has grown past it.
    DWORD copied = capacity;
    status = RegQueryValueExW(m_currentKey, valueName.c_str(), nullptr, &type,
                              static_cast<BYTE*>(buffer), &copied);
    if (status == ERROR_FILE_NOT_FOUND) return 0;
    if (status == ERROR_MORE_DATA) throw InvalidType(name);
    if (status != ERROR_SUCCESS) throw Unreadable(name, status);
    if (!IsBytesType(type)) throw InvalidType(name);
    return static_cast<int>(copied);
}

#endif
