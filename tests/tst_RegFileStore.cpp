#include "Errors.h"
#include "RegFileStore.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// The path has no root in it, yet the exports below place it under HKEY_LOCAL_MACHINE, and the
// same path under HKEY_CURRENT_USER must not be found.
const QString ParametersKey = QStringLiteral("Software\\HALDEX\\Velkor\\Parameters");
const QByteArray Header = "Windows Registry Editor Version 5.00\n\n";
// Must start with "[" and end with "]" and one newline: a test below cuts off the first character
// to build a deletion line, and the last two to build a line that is never closed.
const QByteArray KeyLine = "[HKEY_LOCAL_MACHINE\\Software\\HALDEX\\Velkor\\Parameters]\n";
// Marks bytes that nobody has written. A stray write of this same value would go unnoticed.
constexpr unsigned char Guard = 0xCC;

// Writes a value the way the registry editor exports it: two hex digits a byte, lines
// wrapped before 80 columns with a backslash, continuation lines indented by two.
QByteArray HexValueLines(const QByteArray& name, const QByteArray& bytes,
                         const QByteArray& prefix = "hex:")
{
    // Counting starts after the name and prefix, so a long name shortens the first line. For
    // PCICommonConfig with "hex:" that is 22 columns, and the 19th byte brings it to 79, which
    // leaves room for the backslash in column 80.
    QByteArray out = '"' + name + "\"=" + prefix;
    qsizetype column = out.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QByteArray byte = QByteArray(1, bytes[i]).toHex();
        const bool last = i + 1 == bytes.size();
        out += byte + (last ? "" : ",");
        column += 3;
        // The last byte never wraps, since a backslash after it would announce a continuation line
        // that doesn't come. A continuation line starts at column 2 and takes 25 bytes, reaching
        // 77.
        if (!last && column > 76) {
            out += "\\\n  ";
            column = 2;
        }
    }
    // With no bytes the loop is skipped and the result is a bare "hex:" line, which is a valid
    // empty value.
    return out + '\n';
}

// Two 64-byte configuration records: one of the maker's (vendor $5A6B), one other.
QByteArray TwoRecords()
{
    // The size is given up front because the loop assigns by index and doesn't append.
    QByteArray records(128, '\0');
    // Steps of 7 don't repeat within 256 bytes, so all 128 pattern bytes differ and a shifted or
    // swapped read can't compare equal.
    for (int i = 0; i < records.size(); ++i)
        records[i] = static_cast<char>(i * 7 + 3);
    // The identifier is stored low byte first: 6B 5A reads as $5A6B. The second record starts at
    // offset 64 and gets a different one in the same way.
    records[0] = '\x6B';
    records[1] = '\x5A';
    records[64] = '\x86';
    records[65] = '\x80';
    return records;
}

// Surrounds the wanted values with decoys. The parent key has a NumDevices of 9 and the Cache
// subkey a one-byte PCICommonConfig, so a reader that matches only part of a key path returns 9 or
// 1 where 2 and 128 are expected. The comment line and the default value must be passed over
// without harm.
QByteArray GoodExport()
{
    return Header + "; written by the driver package\n" +
           "[HKEY_LOCAL_MACHINE\\Software\\HALDEX\\Velkor]\n\"NumDevices\"=dword:00000009\n\n" +
           KeyLine + "@=\"Parameters of the card driver\"\n" + "\"NumDevices\"=dword:00000002\n" +
           HexValueLines("PCICommonConfig", TwoRecords()) +
           "\n[HKEY_LOCAL_MACHINE\\Software\\HALDEX\\Velkor\\Parameters\\Cache]\n" +
           "\"PCICommonConfig\"=hex:01\n";
}

QByteArray Utf16LeWithBom(const QByteArray& utf8)
{
    // This encoder adds no byte order mark unless asked to, so the two bytes FF FE are put in
    // front by hand.
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(QString::fromUtf8(utf8)));
}

// Expects bare newlines, as a text that already has CRLF would end up with two carriage returns.
// It has to run before the UTF-16 conversion: there a newline is two bytes, and inserting a single
// byte would shift everything after it.
QByteArray WithCrLf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

// The fixture object is built anew for each test, so every test has its own directory, which is
// removed along with its files when the test ends.
class RegFileStoreTest : public ::testing::Test {
protected:
    // Writing twice under one name replaces the file, which lets loops reuse p.reg and lets a test
    // change a file behind an open store.
    QString Write(const QByteArray& content, const QString& name = QStringLiteral("p.reg"))
    {
        const QString path = Dir.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and can't be
        // used in a function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed by its destructor on return, so the content is on disk before a
        // caller opens a store on the path.
        file.write(content);
        return path;
    }

    // Only for content in which the parameters key exists: the key is opened without leave to
    // create it, and a refusal fails the test. Content that must be refused needs a store built
    // directly.
    std::unique_ptr<RegFileStore> Opened(const QByteArray& content)
    {
        auto store = std::make_unique<RegFileStore>(Write(content));
        EXPECT_TRUE(store->OpenKey(ParametersKey, false));
        return store;
    }

    QTemporaryDir Dir;
};

// Turns a thrown ERegistryException into its message, so that one comparison checks both that a
// read failed and why. An empty result means that nothing was thrown. Exceptions of other types
// pass through and fail the test.
QString ErrorOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return QString();
}

// Checks the tail from the given index to the end, so passing the number of bytes read proves that
// nothing was written after them. If the index equals the array size there is nothing to check and
// the result is true.
template <size_t N> bool AllGuard(const std::array<unsigned char, N>& buffer, size_t from = 0)
{
    for (size_t i = from; i < N; ++i)
        if (buffer[i] != Guard) return false;
    return true;
}

} // namespace

TEST_F(RegFileStoreTest, ReadsCountAndRecordsInEveryAcceptedEncoding)
{
    // The same content goes through each encoding, so the expected values are shared. The REGEDIT4
    // case swaps the whole header, blank line included, for the older one-line form.
    const struct {
        const char* encoding;
        QByteArray content;
    } cases[] = {
        {"UTF-8", GoodExport()},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF" + GoodExport()},
        {"UTF-16LE with CRLF", Utf16LeWithBom(WithCrLf(GoodExport()))},
        {"REGEDIT4", "REGEDIT4\n" + GoodExport().mid(Header.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const auto store = Opened(c.content);
        EXPECT_EQ(store->ReadInteger(QStringLiteral("NumDevices")), 2);

        // Far larger than the 128 bytes stored, so the return value has to come from the value's
        // length and not from the room offered.
        std::array<unsigned char, 4096> buffer;
        buffer.fill(Guard);
        ASSERT_EQ(store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(), 4096),
                  128);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), 128), TwoRecords());
        EXPECT_TRUE(AllGuard(buffer, 128));
    }
}

// Key path and value name both differ in case from what is asked for, so a case-sensitive
// comparison of either one fails here.
TEST_F(RegFileStoreTest, KeyAndValueNamesMatchRegardlessOfCase)
{
    const auto store =
        Opened(Header + "[hkey_local_machine\\SOFTWARE\\haldex\\VELKOR\\parameters]\n"
                        "\"numDEVICES\"=dword:00000003\n");
    EXPECT_EQ(store->ReadInteger(QStringLiteral("NumDevices")), 3);
}

TEST_F(RegFileStoreTest, AbsentKeyOpensOnlyWhenItMayBeCreatedAndHasNoValues)
{
    // The key and value at the start are well formed and the padding is semicolons. Together they
    // exceed the limit by the length of those first lines, so the size is what rules the file out.
    const QByteArray oversized = Header + KeyLine + "\"NumDevices\"=dword:00000002\n" +
                                 QByteArray(RegFileStore::MaxFileSize, ';');
    // Whatever makes the content unusable, the outcome is the same as for a missing key. In the
    // UTF-16 case the added 'x' leaves an odd number of bytes, so the last character is only half
    // there. In the deletion case the values come first and the "[-" line then takes them away
    // with the key.
    const struct {
        const char* what;
        std::optional<QByteArray> content;
    } cases[] = {
        {"missing file", std::nullopt},
        {"other keys only", Header +
                                "[HKEY_LOCAL_MACHINE\\Software\\HALDEX\\Velkor\\Parameters\\Sub]\n"
                                "\"NumDevices\"=dword:00000002\n"
                                "[HKEY_CURRENT_USER\\Software\\HALDEX\\Velkor\\Parameters]\n"
                                "\"NumDevices\"=dword:00000002\n"},
        {"no header", KeyLine + "\"NumDevices\"=dword:00000002\n"},
        {"empty file", QByteArray()},
        {"key deleted after its values",
         Header + KeyLine + "\"NumDevices\"=dword:00000002\n" + "[-" + KeyLine.mid(1)},
        {"key line without closing bracket",
         Header + KeyLine.left(KeyLine.size() - 2) + "\n\"NumDevices\"=dword:00000002\n"},
        {"UTF-16 cut within a character",
         Utf16LeWithBom(Header + KeyLine + "\"NumDevices\"=dword:00000002\n") + 'x'},
        {"UTF-16 big-endian", "\xFE\xFF" + QByteArray(40, 'x')},
        {"file over the size limit", oversized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case without content names a file that is never written. The others reuse p.reg, so
        // the name must differ or the file of an earlier case would be found.
        const QString path = c.content ? Write(*c.content) : Dir.filePath("absent.reg");
        RegFileStore store(path);
        // A refused open leaves no key open, so the integer read after it has to fail as well.
        // Only the failure is checked there, not its wording.
        EXPECT_FALSE(store.OpenKey(ParametersKey, false));
        EXPECT_NE(ErrorOf([&] { store.ReadInteger(QStringLiteral("NumDevices")); }), QString());

        // The same store is asked again, now with leave to create the key. It must accept and act
        // as an open key without values, which the exact message below tells apart from having no
        // key open.
        EXPECT_TRUE(store.OpenKey(ParametersKey, true));
        EXPECT_EQ(ErrorOf([&] { store.ReadInteger(QStringLiteral("NumDevices")); }),
                  QStringLiteral("Unable to read value 'NumDevices': the value does not exist"));
        std::array<unsigned char, 64> buffer;
        buffer.fill(Guard);
        EXPECT_EQ(store.ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(), 64), 0);
        EXPECT_TRUE(AllGuard(buffer));
    }
}

// The two reads treat absence differently: an integer read throws, while a byte read returns 0 and
// leaves the buffer alone. Callers therefore can't tell a missing binary value from an empty one
// by the count.
TEST_F(RegFileStoreTest, MissingValueFailsAsIntegerAndReadsNothingAsBytes)
{
    const auto store = Opened(Header + KeyLine + "\"Other\"=dword:00000001\n");
    EXPECT_EQ(ErrorOf([&] { store->ReadInteger(QStringLiteral("NumDevices")); }),
              QStringLiteral("Unable to read value 'NumDevices': the value does not exist"));
    std::array<unsigned char, 64> buffer;
    buffer.fill(Guard);
    EXPECT_EQ(store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(), 64), 0);
    EXPECT_TRUE(AllGuard(buffer));
}

TEST_F(RegFileStoreTest, ClosedKeyHasNoValues)
{
    const auto store = Opened(GoodExport());
    // Both values were readable until this call, so what follows shows that closing drops them.
    // The integer error now names the closed key and not a missing value.
    store->CloseKey();
    EXPECT_EQ(ErrorOf([&] { store->ReadInteger(QStringLiteral("NumDevices")); }),
              QStringLiteral("Unable to read value 'NumDevices': no registry key is open"));
    std::array<unsigned char, 256> buffer;
    buffer.fill(Guard);
    EXPECT_EQ(store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(), 256), 0);
    EXPECT_TRUE(AllGuard(buffer));
}

TEST_F(RegFileStoreTest, EachReadAcceptsOnlyItsOwnTypes)
{
    const QString invalidType = QStringLiteral("Invalid data type for 'PCICommonConfig'");
    // Each row gives one value's data and what both kinds of read make of it. Integers are signed
    // 32 bits, so FFFFFFFE reads as -2, and hex(4) bytes go low byte first: 0a,01,00,00 is 0x10A,
    // or 266. With only two bytes the type fits but the size doesn't, so the integer read reports
    // the size while the byte read still reports the type. A bare "hex:" is a successful read of 0
    // bytes.
    const struct {
        const char* data;
        std::optional<int32_t> integer; // else the integer read fails with integerError
        const char* integerError;
        std::optional<QByteArray> bytes; // else the bytes read fails with invalidType
    } cases[] = {
        {"dword:0000000a", 10, nullptr, std::nullopt},
        {"dword:FFFFFFFE", -2, nullptr, std::nullopt},
        {"dword:7", 7, nullptr, std::nullopt},
        {"hex(4):0a,01,00,00", 266, nullptr, std::nullopt},
        {"hex(4):0a,01", std::nullopt, "Invalid data size for 'PCICommonConfig'", std::nullopt},
        {"hex:01,ab,FF", std::nullopt, "Invalid data type for 'PCICommonConfig'",
         QByteArray("\x01\xAB\xFF", 3)},
        {"hex(3):01,02", std::nullopt, "Invalid data type for 'PCICommonConfig'",
         QByteArray("\x01\x02", 2)},
        {"hex:", std::nullopt, "Invalid data type for 'PCICommonConfig'", QByteArray()},
        {"hex(0):01,02,03", std::nullopt, "Invalid data type for 'PCICommonConfig'",
         QByteArray("\x01\x02\x03", 3)},
        {"hex(7):41,00,00,00", std::nullopt, "Invalid data type for 'PCICommonConfig'",
         QByteArray("\x41\x00\x00\x00", 4)},
        {"\"a \\\"quoted\\\" C:\\\\path\"", std::nullopt, "Invalid data type for 'PCICommonConfig'",
         std::nullopt},
        {"hex(2):25,00,00,00", std::nullopt, "Invalid data type for 'PCICommonConfig'",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const auto store = Opened(Header + KeyLine + "\"PCICommonConfig\"=" + c.data + "\n");
        if (c.integer)
            EXPECT_EQ(store->ReadInteger(QStringLiteral("PCICommonConfig")), *c.integer);
        else
            EXPECT_EQ(ErrorOf([&] { store->ReadInteger(QStringLiteral("PCICommonConfig")); }),
                      QString::fromUtf8(c.integerError));

        // 16 bytes longer than the room of 64 passed to the reads, so a write beyond the room
        // lands in guard bytes and not outside the array.
        std::array<unsigned char, 80> buffer;
        buffer.fill(Guard);
        if (c.bytes) {
            EXPECT_EQ(store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(), 64),
                      c.bytes->size());
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), c.bytes->size()),
                      *c.bytes);
            EXPECT_TRUE(AllGuard(buffer, c.bytes->size()));
        } else {
            EXPECT_EQ(ErrorOf([&] {
                          store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(),
                                                64);
                      }),
                      invalidType);
            EXPECT_TRUE(AllGuard(buffer));
        }
    }
}

TEST_F(RegFileStoreTest, BytesLargerThanTheRoomFailWithoutWriting)
{
    const auto store = Opened(Header + KeyLine + HexValueLines("PCICommonConfig", TwoRecords()));
    // A value is read whole or not at all. Room for 64 bytes would hold the first record, yet it
    // is refused just like 127, one byte short. Only 128 succeeds, and a negative room must fail
    // rather than be taken as a huge unsigned size.
    for (const int room : {-1, 0, 64, 127, 128}) {
        SCOPED_TRACE(room);
        std::array<unsigned char, 200> buffer;
        buffer.fill(Guard);
        const auto read = [&] {
            return store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(), room);
        };
        if (room < 128) {
            EXPECT_EQ(ErrorOf(read), QStringLiteral("Invalid data type for 'PCICommonConfig'"));
            EXPECT_TRUE(AllGuard(buffer));
        } else {
            EXPECT_EQ(read(), 128);
            EXPECT_TRUE(AllGuard(buffer, 128));
        }
    }
}

TEST_F(RegFileStoreTest, SixThousandRecordsReadWholeInEveryAcceptedEncoding)
{
    // Every record distinct, so that a byte lost or doubled anywhere shows.
    QByteArray records(6000 * 64, '\0');
    for (int i = 0; i < records.size(); ++i)
        records[i] = static_cast<char>(i * 7 + i / 64);
    const QByteArray content = Header + KeyLine + "\"NumDevices\"=dword:00001770\n" +
                               HexValueLines("PCICommonConfig", records) +
                               "\"Next\"=dword:00000005\n";
    // Makes sure the input stays large if the helpers change. 384000 bytes at two digits and a
    // comma each come to about 1152000 characters, before names and line wraps are added.
    ASSERT_GT(content.size(), 1150000);

    const struct {
        const char* encoding;
        QByteArray content;
    } cases[] = {
        {"UTF-8", content},
        {"UTF-16LE with CRLF", Utf16LeWithBom(WithCrLf(content))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const auto store = Opened(c.content);
        // The count is written in hex: 0x1770 is 6000.
        EXPECT_EQ(store->ReadInteger(QStringLiteral("NumDevices")), 6000);
        // This value follows the long one, so reading it shows that the store found the end of
        // some 15000 continuation lines correctly.
        EXPECT_EQ(store->ReadInteger(QStringLiteral("Next")), 5);

        // The room of the count's records is enough; a byte less is not.
        std::vector<unsigned char> buffer(records.size() + 64, Guard);
        ASSERT_EQ(store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(),
                                        int(records.size())),
                  records.size());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), records.size()),
                  records);
        // The 64 extra bytes at the end of the buffer must still hold the guard value after a read
        // that filled its room exactly.
        EXPECT_TRUE(std::all_of(buffer.begin() + records.size(), buffer.end(),
                                [](unsigned char b) { return b == Guard; }));
        EXPECT_EQ(ErrorOf([&] {
                      store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(),
                                            int(records.size()) - 1);
                  }),
                  QStringLiteral("Invalid data type for 'PCICommonConfig'"));
    }
}

TEST_F(RegFileStoreTest, MalformedValueFailsWithItsPlaceAndSparesItsNeighbours)
{
    // The digits alone are as long as a line may be, so the name and "hex:" in front push the line
    // over the limit.
    const QByteArray longHex = "hex:" + QByteArray(RegFileStore::MaxLineLength, '0');
    // Tests the limit on a whole value without touching the one on a line. Each chunk is 18004
    // characters, well below 65536. The division rounds down, so adding 2 chunks ensures that the
    // total passes the limit by more than one chunk.
    QByteArray longContinued = "hex:00,\\\n";
    const QByteArray chunk = "  " + QByteArray("00,").repeated(6000) + "\\\n";
    for (int i = 0; i < RegFileStore::MaxValueLength / chunk.size() + 2; ++i)
        longContinued += chunk;
    longContinued += "  00";
    // Kept in a variable because the table below stores only a pointer to its characters, which
    // has to stay valid while the loop runs.
    const QByteArray valueTooLong =
        "value is longer than " + QByteArray::number(RegFileStore::MaxValueLength);

    // Each row holds the data after the equals sign and a fragment the message must contain. In
    // the control character row the literal is split, since the escape would otherwise take in the
    // following 0 as another hex digit, and the length 9 is given to match its 7 + 1 + 1
    // characters.
    const struct {
        const char* what;
        QByteArray data;
        const char* reason;
        bool last; // the value ends the file
    } cases[] = {
        {"odd digit count", "hex:00,0,01", "odd number of hex digits in '0'", false},
        {"three digits", "hex:00,001", "odd number of hex digits in '001'", false},
        {"four digits", "hex:00,0001", "more than one byte in '0001'", false},
        {"garbage character", "hex:00,0g", "'g' is not a hex digit", false},
        {"control character",
         QByteArray("hex:00,\x01"
                    "0",
                    9),
         "'U+0001' is not a hex digit", false},
        {"empty byte", "hex:00,,01", "empty byte", false},
        {"trailing comma", "hex:00,01,", "empty byte", false},
        {"garbage in a continuation line", "hex:00,01,\\\n  02,0x,03", "'x' is not", false},
        {"odd digits in a continuation line", "hex:00,01,\\\n  2,03,\\\n  04",
         "odd number of hex digits", false},
        {"dword of nine digits", "dword:000000001", "1 to 8 hex digits", false},
        {"dword without digits", "dword:", "1 to 8 hex digits", false},
        {"dword with garbage", "dword:12z", "1 to 8 hex digits", false},
        {"dword continued", "dword:00000001\\\n  00", "only hex data continues", false},
        {"type of nine digits", "hex(000000003):00", "needs a type", false},
        {"type that is not hex", "hex(x):00", "needs a type", false},
        {"type without colon", "hex(3)00", "needs a type", false},
        {"unterminated string", "\"abc", "unterminated", false},
        {"unknown escape in string", "\"a\\qb\"", "escape", false},
        {"text after a string", "\"abc\" x", "text after the closing quote", false},
        {"unknown format", "qword:0000000000000001", "unknown data format", false},
        {"line over the limit", longHex, "line is longer than 65536", false},
        {"continued value over the limit", longContinued, valueTooLong.constData(), false},
        {"continuation cut off by the end of the file", "hex:00,01,\\",
         "file ends where the value should continue", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray content = Header + KeyLine + "\"NumDevices\"=dword:00000002\n" +
                             "\"PCICommonConfig\"=hex:01,02\n" + "\"PCICommonConfig\"=" + c.data;
        if (!c.last) content += "\n\"Next\"=dword:00000005\n";
        // Opening must succeed although one value is malformed. The error is held until that value
        // is read.
        const auto store = Opened(content);

        std::array<unsigned char, 4096> buffer;
        buffer.fill(Guard);
        const QString bytesError = ErrorOf(
            [&] { store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(), 4096); });
        const QString place = QStringLiteral("Malformed registry value 'PCICommonConfig' in "
                                             "%1, line 6: ")
                                  .arg(Dir.filePath(QStringLiteral("p.reg")));
        EXPECT_TRUE(bytesError.startsWith(place)) << bytesError.toStdString();
        EXPECT_TRUE(bytesError.contains(QString::fromUtf8(c.reason))) << bytesError.toStdString();
        EXPECT_TRUE(AllGuard(buffer));
        // The integer read must report the malformed data too, and not a wrong type, even for rows
        // that begin with "hex:".
        EXPECT_TRUE(ErrorOf([&] {
                        store->ReadInteger(QStringLiteral("PCICommonConfig"));
                    }).startsWith(QStringLiteral("Malformed registry value")));

        // The values on either side of the malformed one stay readable. When it ends the file
        // there is no value after it to check.
        EXPECT_EQ(store->ReadInteger(QStringLiteral("NumDevices")), 2);
        if (!c.last) {
            EXPECT_EQ(store->ReadInteger(QStringLiteral("Next")), 5);
        }
    }
}

TEST_F(RegFileStoreTest, LaterLinesReplaceAndDeleteEarlierOnes)
{
    // The key appears twice with another key between them, and its second section adds to the
    // first. NumDevices goes from 1 to 4, and the 7 belongs to the other key. "Gone" is deleted by
    // "=-", and the malformed PCICommonConfig is forgotten once a valid line follows it.
    const auto store = Opened(
        Header + KeyLine + "\"NumDevices\"=dword:00000001\n" + "\"PCICommonConfig\"=hex:01\n" +
        "\"Gone\"=dword:00000001\n" + "[HKEY_LOCAL_MACHINE\\Software\\Other]\n" +
        "\"NumDevices\"=dword:00000007\n" + KeyLine + "\"NumDevices\"=dword:00000004\n" +
        "\"Gone\"=-\n" + "\"PCICommonConfig\"=hex:0g\n" + "\"PCICommonConfig\"=hex:02,03\n");
    EXPECT_EQ(store->ReadInteger(QStringLiteral("NumDevices")), 4);
    EXPECT_NE(ErrorOf([&] { store->ReadInteger(QStringLiteral("Gone")); }), QString());
    std::array<unsigned char, 8> buffer;
    EXPECT_EQ(store->ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer.data(), 8), 2);
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(buffer[1], 3);
}

TEST_F(RegFileStoreTest, DefaultValueIsReadByTheEmptyName)
{
    // An export writes a key's default value as "@" without quotes. The store gives it the empty
    // name.
    const auto store = Opened(Header + KeyLine + "@=dword:00000006\n");
    EXPECT_EQ(store->ReadInteger(QString()), 6);
}

TEST_F(RegFileStoreTest, FileIsReadWhenTheKeyOpens)
{
    RegFileStore store(Write(Header + KeyLine + "\"NumDevices\"=dword:00000002\n"));
    ASSERT_TRUE(store.OpenKey(ParametersKey, false));
    // Replaces the file while the key is open. The first read still gives 2, so values come from
    // what was loaded at opening, and opening the key again, with no close in between, loads the
    // 3.
    Write(Header + KeyLine + "\"NumDevices\"=dword:00000003\n");
    EXPECT_EQ(store.ReadInteger(QStringLiteral("NumDevices")), 2);
    ASSERT_TRUE(store.OpenKey(ParametersKey, false));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("NumDevices")), 3);
}

TEST_F(RegFileStoreTest, ContentInMemoryReadsLikeAFileAndNeverReadsOne)
{
    const auto store = RegFileStore::FromContent(GoodExport(), QStringLiteral("memory"));
    ASSERT_TRUE(store->OpenKey(ParametersKey, false));
    EXPECT_EQ(store->ReadInteger(QStringLiteral("NumDevices")), 2);

    // The source name only labels messages, even when the content itself is refused.
    const auto oversized = RegFileStore::FromContent(
        GoodExport() + QByteArray(RegFileStore::MaxFileSize, ';'), Write(GoodExport()));
    // The source name passed here is the path of a valid export that does exist. If the store
    // turned to that file after refusing the content for its size, the key would open.
    EXPECT_FALSE(oversized->OpenKey(ParametersKey, false));
}

TEST_F(RegFileStoreTest, TheSystemStoreReadsTheExportFileItIsGiven)
{
    const std::unique_ptr<RegistryStore> store =
        CreateSystemRegistryStore(Write(GoodExport()), ParametersKey);
    ASSERT_NE(dynamic_cast<RegFileStore*>(store.get()), nullptr);
    ASSERT_TRUE(store->OpenKey(ParametersKey, false));
    EXPECT_EQ(store->ReadInteger(QStringLiteral("NumDevices")), 2);
}
