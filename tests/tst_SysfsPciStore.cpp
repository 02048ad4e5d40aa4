// The kernel's list of PCI functions as the registry store of the installed cards: trees
// built here in the kernel's layout, with the odd entries a folder can hold, and the
// cards window reading them.

#include "Errors.h"
#include "RegFileStore.h"
#include "SupporterTestKit.h"
#include "SysfsPciStore.h"
#include "TLabel.h"
#include "TPCIForm.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The one key the store answers to; upper and lower case are not told apart.
const QString ParametersKey = QStringLiteral("Software\\HALDEX\\Velkor\\Parameters");
// The vendor whose cards the cards window shows. The store itself lists functions of both vendors
// alike.
constexpr uint16_t Maker = 0x5A6B;
constexpr uint16_t OtherVendor = 0x8086;

// A configuration space of size bytes: vendor and device little-endian at the start,
// then bytes that differ from one seed to the next, so a record read from the wrong
// function or cut in the wrong place shows.
QByteArray Config(uint16_t vendor, uint16_t device, int size = 256, int seed = 0)
{
    QByteArray bytes(size, '\0');
    // The factor 7 is odd, so the pattern repeats only after 256 bytes, well past one 64-byte
    // record. Byte 10 with seed 2 is 10 * 7 + 2 * 13 + 1 = 97.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + seed * 13 + 1);
    // Sizes too small for the two IDs are used as well, down to an empty file, where these writes
    // would run past the end.
    if (size >= 4) {
        // Low byte first: 0x5A6B is stored as 6B 5A.
        bytes[0] = char(vendor & 0xFF);
        bytes[1] = char(vendor >> 8);
        bytes[2] = char(device & 0xFF);
        bytes[3] = char(device >> 8);
    }
    return bytes;
}

// Gives the message of the registry error, or an empty string when none is thrown, so a test that
// expects a message also fails if the read succeeds. Other exceptions pass through.
QString ErrorOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ERegistryException& error) {
        return error.Message();
    }
    return QString();
}

// A folder of functions in the kernel's layout: the entries of bus/ are links to the
// functions' own folders in devices/ beside it, each with its file "config".
class PciTree {
public:
    // Fatal assertions return from the function and cannot be used in a constructor, hence the
    // EXPECT form. The two folders must stand side by side, as the links between them are
    // relative.
    PciTree()
    {
        EXPECT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("bus")));
        EXPECT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("devices")));
    }

    QString Root() const { return m_dir.filePath(QStringLiteral("bus")); }
    std::string Entry(const std::string& name) const { return Root().toStdString() + '/' + name; }

    // A function as the kernel shows it: a link to its folder.
    void Function(const std::string& name, const QByteArray& config)
    {
        const std::string device = m_dir.path().toStdString() + "/devices/" + name;
        // mkdir fails on a name already taken, so a function made twice is noticed. A fatal
        // assertion leaves just this helper; the test goes on but is marked as failed.
        ASSERT_EQ(mkdir(device.c_str(), 0755), 0) << name;
        Write(device + "/config", config);
        // A relative target is resolved from the folder that holds the link, here bus/, not from
        // the current directory.
        Link("../devices/" + name, name);
    }
    // A function whose entry is a folder of its own, not a link.
    void Folder(const std::string& name, const std::optional<QByteArray>& config)
    {
        // Without a configuration the folder stays empty, and the caller can put something else in
        // the place of "config".
        ASSERT_EQ(mkdir(Entry(name).c_str(), 0755), 0) << name;
        if (config) Write(Entry(name) + "/config", *config);
    }
    // The target need not exist, which is how dangling and looping entries are made.
    void Link(const std::string& target, const std::string& name)
    {
        ASSERT_EQ(symlink(target.c_str(), Entry(name).c_str()), 0) << name;
    }
    void Write(const std::string& path, const QByteArray& bytes)
    {
        // Closed when it goes out of scope, so the bytes are on disk before a store reads them.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

private:
    // Deletes the whole tree with the object, so the tree has to live as long as a store still
    // opens its key.
    QTemporaryDir m_dir;
};

struct Read {
    bool opened = false;
    // Stays -1 when the key does not open, to tell that from an open key with no functions.
    int count = -1;
    QByteArray records;
};

// Opens the key without creating it, takes both values and closes it again.
Read ReadAll(RegistryStore& store, const QString& key = ParametersKey)
{
    Read read;
    read.opened = store.OpenKey(key, false);
    if (!read.opened) return read;
    read.count = store.ReadInteger(QStringLiteral("NumDevices"));
    // Room for at least one record, so there is a real buffer even when the count is 0.
    read.records.resize(qMax(read.count, 1) * SysfsPciStore::RecordSize);
    // The read fills the buffer first; the outer resize then cuts it to the number of bytes
    // returned. A store whose record data does not match its count shows up as a different length.
    read.records.resize(store.ReadBinaryData(QStringLiteral("PCICommonConfig"), read.records.data(),
                                             int(read.records.size())));
    store.CloseKey();
    return read;
}

TEST(SysfsPciStore, ListsTheReadableFunctionsByAddressAndPassesOverEveryOtherEntry)
{
    // The Config kinds are entries that are folders but have something other than a regular file
    // as "config". With the Entry kinds the entry itself is wrong.
    enum class Kind {
        Linked,
        OwnFolder,
        ConfigFolder,
        ConfigMissing,
        ConfigDangling,
        ConfigLoop,
        ConfigPipe,
        ConfigDevice,
        EntryDangling,
        EntryLoop,
        EntryFile,
        EntryIsRoot,
    };
    // A listed name is a domain of four lower-case hex digits, or more without a leading zero,
    // then bus, device up to 1f and function up to 7. So .8, 20.0, 0A and 00000 are passed over. A
    // configuration needs 64 bytes: 63 are too few. Order is by number: domain ffff comes before
    // 10000, although as text it would come after.
    struct Row {
        std::string name;
        Kind kind;
        // A row with just a name and a kind gets a full-sized configuration and is not to be
        // listed, so the size cannot be what rules it out.
        int size = 256;
        uint16_t vendor = OtherVendor;
        bool listed = false;
    };
    // The rows that are listed stand in the order of their addresses; the tree is made
    // in the opposite order.
    const std::vector<Row> rows = {
        {"0000:00:00.0", Kind::Linked, 256, OtherVendor, true},
        {"0000:00:00.8", Kind::Linked},
        {"0000:00:02.0", Kind::Linked, 4096, OtherVendor, true},
        {"0000:00:02.1", Kind::OwnFolder, 256, OtherVendor, true},
        {"0000:00:03.0", Kind::Linked, 63},
        {"0000:00:03.1", Kind::Linked, 0},
        {"0000:00:04.0", Kind::ConfigFolder},
        {"0000:00:04.1", Kind::ConfigMissing},
        {"0000:00:04.2", Kind::ConfigDangling},
        {"0000:00:04.3", Kind::ConfigLoop},
        {"0000:00:04.4", Kind::ConfigPipe},
        {"0000:00:04.5", Kind::ConfigDevice},
        {"0000:00:04.6", Kind::EntryDangling},
        {"0000:00:04.7", Kind::EntryLoop},
        {"0000:00:05.0", Kind::EntryFile},
        {"0000:00:05.1", Kind::EntryIsRoot},
        {"0000:00:09.0", Kind::Linked, 256, OtherVendor, true},
        {"0000:00:0a.0", Kind::Linked, 256, OtherVendor, true},
        {"0000:00:0A.0", Kind::Linked},
        {"00000:00:0a.0", Kind::Linked},
        {"0000:00:1f.7", Kind::Linked, 256, OtherVendor, true},
        {"0000:00:20.0", Kind::Linked},
        {"0000:03:00.0", Kind::Linked, 64, Maker, true},
        {"0000:0a:00.0", Kind::Linked, 256, OtherVendor, true},
        {"ffff:00:00.0", Kind::Linked, 256, OtherVendor, true},
        {"10000:00:00.0", Kind::Linked, 256, Maker, true},
        {"ffffffff:ff:1f.7", Kind::Linked, 256, OtherVendor, true},
        // Names the kernel never gives a function, each with a good configuration; read as
        // an address, most would name a function listed above a second time.
        {"000:00:00.0", Kind::OwnFolder},
        {"00000:00:00.0", Kind::OwnFolder},
        {"123456789:00:00.0", Kind::OwnFolder},
        {"0000:00:00.0x", Kind::OwnFolder},
        {"0000:00:00", Kind::OwnFolder},
        {"0000:00:000.0", Kind::OwnFolder},
        {"0000:0:00.00", Kind::OwnFolder},
        {"0000-00:00.0", Kind::OwnFolder},
        {"0000:00:00-1", Kind::OwnFolder},
        {"0000:00:00.-", Kind::OwnFolder},
        {".0000:00:00.0", Kind::OwnFolder},
        {" 0000:00:00.0", Kind::OwnFolder},
        {"0000:00:00.0\n", Kind::OwnFolder},
        {"g000:00:00.0", Kind::OwnFolder},
        {"0x00:00:00.0", Kind::OwnFolder},
        {"config", Kind::OwnFolder},
    };

    PciTree tree;
    // Made from the last row to the first, so a listing in order of creation would come out
    // reversed.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const std::string& name = row->name;
        // The seed counts from the end of the table: the last row has 0 and the row at index i has
        // rows.size() - 1 - i. The expected records below are computed with the same formula.
        const QByteArray config = Config(row->vendor, 0x100, row->size, int(row - rows.rbegin()));
        const std::string own = tree.Entry(name);
        switch (row->kind) {
        case Kind::Linked:
            tree.Function(name, config);
            break;
        case Kind::OwnFolder:
            tree.Folder(name, config);
            break;
        case Kind::ConfigFolder:
            tree.Folder(name, std::nullopt);
            ASSERT_EQ(mkdir((own + "/config").c_str(), 0755), 0);
            break;
        case Kind::ConfigMissing:
            tree.Folder(name, std::nullopt);
            break;
        case Kind::ConfigDangling:
            tree.Folder(name, std::nullopt);
            ASSERT_EQ(symlink("gone", (own + "/config").c_str()), 0);
            break;
        // A link to itself, which cannot be opened at all.
        case Kind::ConfigLoop:
            tree.Folder(name, std::nullopt);
            ASSERT_EQ(symlink("config", (own + "/config").c_str()), 0);
            break;
        // Opening a pipe for reading normally blocks until a writer comes, so a store that just
        // opened the file would hang here.
        case Kind::ConfigPipe:
            tree.Folder(name, std::nullopt);
            ASSERT_EQ(mkfifo((own + "/config").c_str(), 0644), 0);
            break;
        // The device delivers zero bytes without end. A check for 64 readable bytes alone would
        // accept it, so the type of the file has to count.
        case Kind::ConfigDevice:
            tree.Folder(name, std::nullopt);
            ASSERT_EQ(symlink("/dev/zero", (own + "/config").c_str()), 0);
            break;
        case Kind::EntryDangling:
            tree.Link("../devices/gone", name);
            break;
        case Kind::EntryLoop:
            tree.Link(name, name);
            break;
        // The file holds a good configuration, but the entry would have to be a folder.
        case Kind::EntryFile:
            tree.Write(own, config);
            break;
        // The entry leads back to the bus folder. What it then finds as "config" is the folder of
        // the row with that name, not a file.
        case Kind::EntryIsRoot:
            tree.Link(".", name);
            break;
        }
    }
    // The first 64 bytes of each listed function, in table order, which is address order.
    QByteArray expected;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].listed)
            expected +=
                Config(rows[i].vendor, 0x100, rows[i].size, int(rows.size() - 1 - i)).left(64);

    SysfsPciStore store(ParametersKey, tree.Root());
    const Read read = ReadAll(store);
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(read.count, expected.size() / 64);
    // Compared as hex text, so a failure shows the bytes that differ.
    EXPECT_EQ(read.records.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST(SysfsPciStore, ThreeHundredFunctionsAreAllListedInOrder)
{
    PciTree tree;
    QByteArray expected;
    for (int i = 0; i < 300; ++i) {
        // Eight functions a device, 32 devices a bus: all of bus 0, then part of bus 1.
        char name[16];
        // Function 299 is "0000:01:05.3": 299 / 256 is bus 1, 299 / 8 % 32 is device 5 and 299 % 8
        // is function 3.
        std::snprintf(name, sizeof name, "0000:%02x:%02x.%d", i / 256, i / 8 % 32, i % 8);
        // The seed pattern repeats after 256 functions, but the device ID still tells records such
        // as 0 and 256 apart.
        const QByteArray config = Config(i == 250 ? Maker : OtherVendor, uint16_t(i), 256, i);
        tree.Function(name, config);
        expected += config.left(64);
    }
    SysfsPciStore store(ParametersKey, tree.Root());
    const Read read = ReadAll(store);
    EXPECT_EQ(read.count, 300);
    EXPECT_EQ(read.records, expected);
}

TEST(SysfsPciStore, AFolderOfMoreEntriesThanTheBoundIsReadAsFarAsTheBound)
{
    PciTree tree;
    tree.Function("0000:00:00.0", Config(Maker, 1));
    // Every entry links to the one function's folder; the names are all of functions.
    const int entries = SysfsPciStore::MaxEntries + 500;
    for (int i = 1; i < entries; ++i) {
        char name[24];
        // Spreads the number over domain, bus and device, so the names are valid and differ: 33
        // becomes "0000:01:01.0".
        std::snprintf(name, sizeof name, "%04x:%02x:%02x.%d", i >> 13, i >> 5 & 0xFF, i & 0x1F, 0);
        tree.Link("../devices/0000:00:00.0", name);
    }
    SysfsPciStore store(ParametersKey, tree.Root());
    const Read read = ReadAll(store);
    ASSERT_EQ(read.count, SysfsPciStore::MaxEntries);
    ASSERT_EQ(read.records.size(), qsizetype(SysfsPciStore::MaxEntries) * 64);
    // The folder may hand out its entries in any order, so which ones fall within the bound is
    // open. As they all lead to one function, the expected records are the same either way.
    EXPECT_EQ(read.records, Config(Maker, 1).left(64).repeated(SysfsPciStore::MaxEntries));
}

TEST(SysfsPciStore, OffersTheTwoValuesOfItsKeyWithTheirTypesAndNothingElse)
{
    PciTree tree;
    tree.Function("0000:00:01.0", Config(Maker, 1));
    tree.Function("0000:00:02.0", Config(OtherVendor, 2));
    const QByteArray records = Config(Maker, 1).left(64) + Config(OtherVendor, 2).left(64);
    SysfsPciStore store(ParametersKey, tree.Root());
    // The key is written in other letter cases on purpose; it has to be found all the same.
    ASSERT_TRUE(store.OpenKey(QStringLiteral("software\\haldex\\VELKOR\\parameters"), false));

    EXPECT_EQ(store.ReadInteger(QStringLiteral("NumDevices")), 2);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("numdevices")), 2);
    EXPECT_EQ(ErrorOf([&] { store.ReadInteger(QStringLiteral("PCICommonConfig")); }),
              QStringLiteral("Invalid data type for 'PCICommonConfig'"));
    EXPECT_EQ(ErrorOf([&] { store.ReadInteger(QStringLiteral("Other")); }),
              QStringLiteral("Unable to read value 'Other': the value does not exist"));

    // The room is checked before anything is written.
    const struct {
        // The two records take 128 bytes. Room for 127, none or a negative number is refused with
        // an error, not served with a shortened copy.
        int room;
        int copied;
    } rooms[] = {{128, 128}, {4096, 128}, {127, -1}, {0, -1}, {-5, -1}};
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.room);
        // Filled with a marker and 16 bytes longer than the largest room, so a write past the
        // records or before a refusal is seen.
        QByteArray buffer(4096 + 16, '\xCC');
        const auto read = [&] {
            return store.ReadBinaryData(QStringLiteral("pcicommonconfig"), buffer.data(), r.room);
        };
        if (r.copied < 0) {
            EXPECT_EQ(ErrorOf([&] { read(); }),
                      QStringLiteral("Invalid data type for 'pcicommonconfig'"));
            EXPECT_EQ(buffer, QByteArray(4096 + 16, '\xCC'));
        } else {
            EXPECT_EQ(read(), r.copied);
            EXPECT_EQ(buffer.left(128), records);
            EXPECT_EQ(buffer.mid(128), QByteArray(buffer.size() - 128, '\xCC'));
        }
    }
    char buffer[64];
    // A value of the wrong type is an error, whereas a value that does not exist just gives 0
    // bytes. ReadInteger throws in both cases.
    EXPECT_EQ(ErrorOf([&] { store.ReadBinaryData(QStringLiteral("NumDevices"), buffer, 64); }),
              QStringLiteral("Invalid data type for 'NumDevices'"));
    EXPECT_EQ(store.ReadBinaryData(QStringLiteral("Other"), buffer, 64), 0);

    store.CloseKey();
    // With the key closed, the integer read fails with a message of its own, and the binary read
    // gives 0 as for a missing value.
    EXPECT_EQ(ErrorOf([&] { store.ReadInteger(QStringLiteral("NumDevices")); }),
              QStringLiteral("Unable to read value 'NumDevices': no registry key is open"));
    EXPECT_EQ(store.ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer, 64), 0);
}

TEST(SysfsPciStore, AnotherKeyOrAFolderThatCannotBeListedIsAMissingKey)
{
    PciTree tree;
    tree.Function("0000:00:01.0", Config(Maker, 1));
    const struct {
        const char* what;
        QString key, root;
    } cases[] = {
        {"another key", QStringLiteral("Software\\HALDEX\\Velkor"), tree.Root()},
        {"no folder", ParametersKey, tree.Root() + QStringLiteral("/gone")},
        {"a file in the place of the folder", ParametersKey,
         tree.Root() + QStringLiteral("/devices/0000:00:01.0/config")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SysfsPciStore store(ParametersKey, c.root);
        EXPECT_FALSE(store.OpenKey(c.key, false));
        // Asked to create the key, the store does open it, but without values: an integer read
        // still throws, so a successful OpenKey does not promise a count.
        ASSERT_TRUE(store.OpenKey(c.key, true));
        EXPECT_EQ(ErrorOf([&] { store.ReadInteger(QStringLiteral("NumDevices")); }),
                  QStringLiteral("Unable to read value 'NumDevices': the value does not exist"));
        char buffer[64];
        EXPECT_EQ(store.ReadBinaryData(QStringLiteral("PCICommonConfig"), buffer, 64), 0);
    }

    // An empty folder is a key of no functions.
    QTemporaryDir empty;
    SysfsPciStore store(ParametersKey, empty.path());
    const Read read = ReadAll(store);
    EXPECT_TRUE(read.opened);
    // Unlike the cases above, the value exists here and is 0, so the read does not throw.
    EXPECT_EQ(read.count, 0);
    EXPECT_TRUE(read.records.isEmpty());
}

TEST(SysfsPciStore, TheFolderIsReadWhenTheKeyIsOpened)
{
    PciTree tree;
    tree.Function("0000:00:01.0", Config(Maker, 1));
    SysfsPciStore store(ParametersKey, tree.Root());
    ASSERT_TRUE(store.OpenKey(ParametersKey, false));
    tree.Function("0000:00:02.0", Config(Maker, 2));
    // The function added after the opening is not seen: count and records come from one listing
    // and so agree with each other.
    EXPECT_EQ(store.ReadInteger(QStringLiteral("NumDevices")), 1);
    // Opening again lists the folder anew, even without a CloseKey in between.
    ASSERT_TRUE(store.OpenKey(ParametersKey, false));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("NumDevices")), 2);
}

// Sets an environment variable for the life of the object and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    // Objects of this class in one scope are destroyed in reverse order, so nested settings are
    // undone step by step.
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Keeps the pointer, not a copy, so the name has to outlive the object; the tests pass
    // literals.
    const char* m_name;
    // qgetenv gives an empty array for an unset variable as well as an empty one, so whether it
    // was set is kept separately.
    bool m_had;
    QByteArray m_old;
};

TEST(SysfsPciStore, TheSystemStoreIsTheExportFileWhereOneIsInstalledElseTheKernelList)
{
    {
        // An empty variable counts as not set. The block ends the setting before the next one
        // begins.
        ScopedEnvironment empty("SETUP_PCI_ROOT", QByteArray());
        EXPECT_EQ(SysfsPciStore::DefaultRoot(), QStringLiteral("/sys/bus/pci/devices"));
    }
    PciTree tree;
    tree.Function("0000:00:01.0", Config(Maker, 1));
    // The tree holds one function and the export file below says 7, so the count shows which store
    // has answered.
    ScopedEnvironment root("SETUP_PCI_ROOT", QFile::encodeName(tree.Root()));
    EXPECT_EQ(SysfsPciStore::DefaultRoot(), tree.Root());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("parameters.reg"));
    const QString dangling = dir.filePath(QStringLiteral("dangling.reg"));
    QFile export_(file);
    ASSERT_TRUE(export_.open(QIODevice::WriteOnly));
    export_.write("Windows Registry Editor Version 5.00\n\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\HALDEX\\Velkor\\Parameters]\n"
                  "\"NumDevices\"=dword:00000007\n");
    export_.close();
    // The link exists but its target does not; it has to count as no file, so the kernel's list is
    // used.
    ASSERT_EQ(symlink("gone.reg", QFile::encodeName(dangling).constData()), 0);
    // A folder where the file should be: it is there, and reads as no key.
    const QString folder = dir.filePath(QStringLiteral("folder.reg"));
    ASSERT_TRUE(QDir().mkdir(folder));

    const struct {
        const char* what;
        QString path;
        bool file;
        // No value means that the key does not open at all.
        std::optional<int> count;
    } cases[] = {
        {"an export file", file, true, 7},
        {"no file", dir.filePath(QStringLiteral("missing.reg")), false, 1},
        {"a dangling link", dangling, false, 1},
        {"a folder", folder, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<RegistryStore> store =
            CreateSystemRegistryStore(c.path, ParametersKey);
        // What lies at the path decides on the store, not whether it can be read: a folder there
        // still selects the file store, whose key then fails to open.
        EXPECT_EQ(dynamic_cast<RegFileStore*>(store.get()) != nullptr, c.file);
        EXPECT_EQ(dynamic_cast<SysfsPciStore*>(store.get()) != nullptr, !c.file);
        EXPECT_EQ(store->OpenKey(ParametersKey, false), c.count.has_value());
        if (c.count) {
            EXPECT_EQ(store->ReadInteger(QStringLiteral("NumDevices")), *c.count);
        }
    }
}

// The cards window of a board program whose supporter reads the system's store, the
// kernel's list being a tree made here.
TEST(SysfsPciStore, TheCardsWindowListsTheMakersCardsWhereverTheyStandAmongTheFunctions)
{
    // The makers are indexes into the functions, so 64 is the 65th. The memo shows the device ID,
    // which is set to the same index.
    const struct {
        const char* what;
        std::vector<int> makers;
        int functions;
        QString memo, title;
    } cases[] = {
        {"the first, the 65th and the last of 300",
         {0, 64, 299},
         300,
         QStringLiteral("Card 0\nCard 64\nCard 299"),
         QStringLiteral("USB-ZQ12-08 Series Setup Program")},
        {"none of 70",
         {},
         70,
         QStringLiteral("No Card Found In Registry"),
         QStringLiteral("No USB-ZQ12-08 Series Card Found")},
        {"an empty folder",
         {},
         0,
         QStringLiteral("No Card Found In Registry"),
         QStringLiteral("No USB-ZQ12-08 Series Card Found")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PciTree tree;
        for (int i = 0; i < c.functions; ++i) {
            char name[24];
            // Eight functions on device 0 of each bus: index 299 is "0000:25:00.3", as 299 / 8 is
            // 37, hex 25, with 3 left over.
            std::snprintf(name, sizeof name, "0000:%02x:00.%d", i / 8, i % 8);
            const bool maker = std::find(c.makers.begin(), c.makers.end(), i) != c.makers.end();
            tree.Function(name, Config(maker ? Maker : OtherVendor, uint16_t(i)));
        }
        QTemporaryDir noFile;
        // Has to be set before the first idle, when the supporter opens its store and the root is
        // looked up.
        ScopedEnvironment root("SETUP_PCI_ROOT", QFile::encodeName(tree.Root()));
        TestBoardProgram program;
        const QString missing = noFile.filePath(QStringLiteral("parameters.reg"));
        // The path is captured by value, because the factory is called later, during the first
        // idle. No file is there, so it gives the store of the kernel's list.
        program.SetSup->SetRegistryStoreFactory([missing] {
            return CreateSystemRegistryStore(missing,
                                             QString::fromLatin1(TSetupSupporter::ParametersKey));
        });
        TSetupSupporter* supporter = program.SetSup;
        supporter->SetOnGetCardString(TPCIEvent(
            [](QObject*, const PCI_COMMON_CONFIG* pcc) {
                // The device ID is read from the record's raw bytes, so a record cut in the wrong
                // place would give another number.
                return QStringLiteral("Card %1").arg(pcc->DeviceID);
            },
            supporter));
        // In place before the idle, so that an error raised while the cards are read is recorded
        // and fails the check below.
        MessageBoxLog boxes;
        program.RunFirstIdle();
        EXPECT_TRUE(boxes.Boxes.empty());
        auto* form = qobject_cast<TPCIForm*>(supporter->PCIForm());
        // Fatal, as the form is used next. The window is built even when no card is found, and
        // then says so in its memo and in the title.
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->PCIMemo->toPlainText(), c.memo);
        EXPECT_EQ(supporter->HeaderLabel()->text(), c.title);
    }
}

} // namespace
