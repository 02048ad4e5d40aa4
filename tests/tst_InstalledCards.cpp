/*
 * Checks how the supporter finds installed cards in a registry file, lists them in a window and
 * sets its title, menu item and help text to match. The helpers at the top write configuration
 * records as registry export text, and CardsProgram puts that text in a temporary file and points
 * the supporter's store factory at it. A test assigns the card event, or leaves it out, before
 * RunFirstIdle, because the first idle is what reads the registry and builds the forms. After that
 * it compares the window with the event calls that CardsProgram noted.
 */
#include "FontMap.h"
#include "RegFileStore.h"
#include "SupporterTestKit.h"
#include "TButton.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TPCIForm.h"
#include "TestSupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The card event expects this vendor id in every record handed to it; records with OtherVendor
// have to be passed over without a call.
constexpr uint16_t Maker = 0x5A6B;
constexpr uint16_t OtherVendor = 0x8086;

// One 64-byte configuration record, little-endian, with a recognisable device id.
QByteArray Record(uint16_t vendor, uint16_t device)
{
    QByteArray record(64, '\0');
    record[0] = char(vendor & 0xFF);
    record[1] = char(vendor >> 8);
    record[2] = char(device & 0xFF);
    record[3] = char(device >> 8);
    // The low byte of the device id goes in again near the end of the header, where the event
    // reads it as InterruptLine. This shows that the record arrives whole and aligned, not just
    // its first four bytes. Device 300 is 0x012C, so this byte is 0x2C, or 44.
    record[0x3C] = char(device);
    return record;
}

// Device ids run from 1 to count in record order, so "Card 1", "Card 2" and so on also prove the
// order. The id has 16 bits, so a count above 65535 would repeat ids.
QByteArray Records(int count, uint16_t vendor = Maker)
{
    QByteArray records;
    for (int i = 0; i < count; ++i)
        records += Record(vendor, uint16_t(i + 1));
    return records;
}

QByteArray HexValue(const QByteArray& name, const QByteArray& bytes)
{
    QByteArray hex = bytes.toHex(',');
    return '"' + name + "\"=hex:" + hex + '\n';
}

// A value as the registry editor exports it: 25 bytes a line, each line but the last
// continued with a backslash, continuation lines indented by two.
QByteArray WrappedHexValue(const QByteArray& name, const QByteArray& bytes)
{
    QByteArray out = '"' + name + "\"=hex:";
    for (qsizetype at = 0; at < bytes.size(); at += 25) {
        // toHex puts commas only between the bytes of one piece, so the comma joining two pieces
        // is added here, before the backslash. One 64-byte record becomes lines of 25, 25 and 14
        // bytes.
        if (at > 0) out += ",\\\n  ";
        out += bytes.mid(at, 25).toHex(',');
    }
    return out + '\n';
}

// The values follow the key line directly, so each one must end with its own newline, as Count and
// the hex helpers see to.
QByteArray Export(const QByteArray& values)
{
    return "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_LOCAL_MACHINE\\Software\\HALDEX\\Velkor\\Parameters]\n" +
           values;
}

// A dword is written as eight hexadecimal digits, padded with zeros on the left: 300 becomes
// 0000012c.
QByteArray Count(int n)
{
    return "\"NumDevices\"=dword:" + QByteArray::number(n, 16).rightJustified(8, '0') + '\n';
}

// A board program that may assign OnGetCardString: it lists "Card <device id>", or
// nothing for the devices in Silent, and reads its cards from a registry file of its own
// (none where values is not given).
struct CardsProgram {
    explicit CardsProgram(const std::optional<QByteArray>& values,
                          const QString& fileCaption = QStringLiteral("&File"))
        : Program(fileCaption)
    {
        // Without values no file is created, and the store is then given a path where nothing
        // exists. With values, the file is closed at the end of this block, so its text is on disk
        // before a store reads it.
        if (values) {
            QFile file(RegPath);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(Export(*values));
        }
        // The factory captures this, so the object has to stay where it was built. Counting the
        // stores lets a test prove that the registry was not even opened.
        Program.SetSup->SetRegistryStoreFactory([this] {
            ++StoresMade;
            return std::make_unique<RegFileStore>(RegPath);
        });
    }

    // Call this before RunFirstIdle: without the event, the first idle builds no cards window. The
    // vendor check inside also makes any test with mixed records a test of the filter.
    void AssignCardEvent()
    {
        TSetupSupporter* supporter = Program.SetSup;
        supporter->SetOnGetCardString(TPCIEvent(
            [this, supporter](QObject* sender, const PCI_COMMON_CONFIG* pcc) {
                EXPECT_EQ(sender, supporter);
                EXPECT_EQ(PciVendorId(*pcc), Maker);
                EXPECT_EQ(pcc->InterruptLine, uint8_t(pcc->DeviceID));
                // The id is noted before Silent is consulted, so Devices counts calls and not
                // listed lines: two silent cards still give two entries.
                Devices.push_back(pcc->DeviceID);
                if (Silent.contains(pcc->DeviceID)) return QString();
                return QStringLiteral("Card %1").arg(pcc->DeviceID);
            },
            supporter));
    }

    // A null form stays null through the cast, so tests can compare the result with nullptr before
    // using it.
    TPCIForm* CardsForm() const { return static_cast<TPCIForm*>(Program.SetSup->PCIForm()); }
    QString Title() const { return Program.SetSup->HeaderLabel()->text(); }
    // The help form must already exist, because its pointer is followed unchecked.
    QString HelpText() const
    {
        return static_cast<THelpForm*>(Program.SetSup->HelpForm())->HelpRich->toPlainText();
    }

    // Dir comes before RegPath, whose initialiser uses it, and before Program, so the program is
    // destroyed while its directory still exists.
    QTemporaryDir Dir;
    QString RegPath = Dir.filePath(QStringLiteral("parameters.reg"));
    TestBoardProgram Program;
    int StoresMade = 0;
    std::vector<uint16_t> Devices;
    QList<uint16_t> Silent;
};

// The registry holds a valid card here, so the missing event alone accounts for the missing
// window. The one menu entry left is Exit, and no store is made at all.
TEST(InstalledCards, WithoutTheEventThereIsNoItemNoWindowAndNoCardsParagraph)
{
    CardsProgram cards(Count(1) + HexValue("PCICommonConfig", Records(1)));
    cards.Program.RunFirstIdle();
    EXPECT_EQ(cards.Program.SetSup->PCIForm(), nullptr);
    EXPECT_EQ(cards.Program.SetSup->DisplayPCI(), nullptr);
    EXPECT_EQ(cards.Program.File->Count(), 1);
    EXPECT_EQ(cards.StoresMade, 0);
    EXPECT_EQ(cards.Title(), QStringLiteral("USB-ZQ12-08 Series Setup Program"));
    EXPECT_FALSE(cards.HelpText().contains(QStringLiteral("To see a list of")));
}

TEST(InstalledCards, TheItemStandsFirstInTheFileMenuAndTheWindowOpensAtOnce)
{
    CardsProgram cards(Count(1) + HexValue("PCICommonConfig", Records(1)));
    cards.AssignCardEvent();
    TestBoardProgram& program = cards.Program;
    program.RunFirstIdle();

    ASSERT_EQ(program.File->Count(), 2);
    TMenuItem* item = program.File->Items(0);
    EXPECT_EQ(item, program.SetSup->DisplayPCI());
    EXPECT_EQ(item->objectName(), QStringLiteral("DisplayPCI"));
    EXPECT_EQ(item->Caption(), QStringLiteral("Display USB-ZQ12-08 Cards Installed"));
    EXPECT_EQ(program.File->Items(1), program.Exit);

    TPCIForm* form = cards.CardsForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(program.SetSup->HelpForm()->isVisible());
    EXPECT_EQ(form->objectName(), QStringLiteral("PCIForm"));
    EXPECT_EQ(form->parent(), program.Main.get());
    EXPECT_EQ(form->Caption(), QStringLiteral("USB-ZQ12-08 Cards installed"));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->PCIMemo->font().family(), MapFontFamily(QStringLiteral("Arial")));
    EXPECT_EQ(form->PCIMemo->font().pointSize(), 10);
    EXPECT_TRUE(form->PCIMemo->font().bold());
    EXPECT_TRUE(form->PCIMemo->isReadOnly());
    EXPECT_EQ(form->PCIMemo->toPlainText(), QStringLiteral("Card 1"));

    EXPECT_TRUE(cards.HelpText().contains(QStringLiteral(
        "To see a list of USB-ZQ12-08 cards installed, click \"Display USB-ZQ12-08 Cards "
        "Installed\" under the File menu.")));

    // Closed by its button and opened again by the menu item.
    QTest::mouseClick(form->CloseButton, Qt::LeftButton);
    // Closing must hide the form and not destroy it, since the same pointer is used again after
    // the menu item is triggered.
    EXPECT_FALSE(form->isVisible());
    item->trigger();
    EXPECT_TRUE(form->isVisible());
}

// Data and event are those of the test before; just the menu caption differs. The single entry
// counted is Exit, and the title still reports a card as found.
TEST(InstalledCards, AFileMenuWithoutAmpersandGetsNoItemButTheWindowOpens)
{
    CardsProgram cards(Count(1) + HexValue("PCICommonConfig", Records(1)), QStringLiteral("File"));
    cards.AssignCardEvent();
    cards.Program.RunFirstIdle();
    EXPECT_EQ(cards.Program.File->Count(), 1);
    EXPECT_EQ(cards.Program.SetSup->DisplayPCI(), nullptr);
    ASSERT_NE(cards.CardsForm(), nullptr);
    EXPECT_TRUE(cards.CardsForm()->isVisible());
    EXPECT_EQ(cards.Title(), QStringLiteral("USB-ZQ12-08 Series Setup Program"));
}

TEST(InstalledCards, CardsAreListedByVendorFromWhatTheRegistryHolds)
{
    const QString notFound = QStringLiteral("No Card Found In Registry");
    const QString found = QStringLiteral("USB-ZQ12-08 Series Setup Program");
    const QString lost = QStringLiteral("No USB-ZQ12-08 Series Card Found");
    // Builds the memo text expected for devices 1 to n, with no newline after the last line;
    // cardLines(2) is "Card 1\nCard 2".
    const auto cardLines = [](int n) {
        QStringList lines;
        for (int i = 1; i <= n; ++i)
            lines << QStringLiteral("Card %1").arg(i);
        return lines.join(QLatin1Char('\n'));
    };

    // The records examined are the smaller of the count and the whole records present. A count of
    // 3 over 131 bytes gives 131 / 64 = 2 records with 3 bytes left over, and the huge count over
    // three records gives 3.
    struct Case {
        const char* name;
        std::optional<QByteArray> values;
        QList<uint16_t> silent;
        // Event calls, not lines shown: the case where all results are empty expects 2 calls and
        // an empty list.
        int calls;
        QString memo, title;
        // Left unset, the supporter keeps its own value. The one case that sets it to false also
        // expects a different title for finding nothing.
        std::optional<bool> bSeries = {};
    } cases[] = {
        {"mixed vendors",
         Count(2) + HexValue("PCICommonConfig", Record(OtherVendor, 7) + Record(Maker, 9)),
         {},
         1,
         "Card 9",
         found},
        {"two lines in record order",
         Count(2) + HexValue("PCICommonConfig", Records(2)),
         {},
         2,
         "Card 1\nCard 2",
         found},
        {"all results empty",
         Count(2) + HexValue("PCICommonConfig", Records(2)),
         {1, 2},
         2,
         notFound,
         lost},
        {"one result empty",
         Count(2) + HexValue("PCICommonConfig", Records(2)),
         {1},
         2,
         "Card 2",
         found},
        {"count 0", Count(0) + HexValue("PCICommonConfig", Records(2)), {}, 0, notFound, lost},
        {"count missing", HexValue("PCICommonConfig", Records(2)), {}, 0, notFound, lost},
        {"count of another type",
         "\"NumDevices\"=\"2\"\n" + HexValue("PCICommonConfig", Records(2)),
         {},
         0,
         notFound,
         lost},
        {"records missing", Count(2), {}, 0, notFound, lost},
        {"no registry file", std::nullopt, {}, 0, notFound, lost},
        {"no vendor of ours",
         Count(2) + HexValue("PCICommonConfig", Records(2, OtherVendor)),
         {},
         0,
         notFound,
         QStringLiteral("No USB-ZQ12-08 Found"),
         false},
        // Only whole records that were read are listed.
        {"data shorter than the count",
         Count(3) + HexValue("PCICommonConfig", Records(2) + "abc"),
         {},
         2,
         "Card 1\nCard 2",
         found},
        // Every whole record is looked at, past the 64th as well: a large machine's cards
        // stand wherever the kernel lists them.
        {"count 65",
         Count(65) + HexValue("PCICommonConfig", Records(65)),
         {},
         65,
         cardLines(65),
         found},
        {"count 65 with 64 records",
         Count(65) + HexValue("PCICommonConfig", Records(64)),
         {},
         64,
         cardLines(64),
         found},
        {"the one card of the maker as the 300th of 300",
         Count(300) + HexValue("PCICommonConfig", Records(299, OtherVendor) + Record(Maker, 300)),
         {},
         1,
         "Card 300",
         found},
        {"huge count",
         Count(0x7FFFFFFF) + HexValue("PCICommonConfig", Records(3)),
         {},
         3,
         "Card 1\nCard 2\nCard 3",
         found},
        // Long values are read whole, in the editor's layout: 384,000 bytes, and
        // 1,280,000 (more than 1 MiB).
        {"count 6000 with 6000 records",
         Count(6000) + WrappedHexValue("PCICommonConfig", Records(6000)),
         {},
         6000,
         cardLines(6000),
         found},
        {"count 20000 with 20000 records",
         Count(20000) + WrappedHexValue("PCICommonConfig", Records(20000)),
         {},
         20000,
         cardLines(20000),
         found},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardsProgram cards(c.values);
        cards.Silent = c.silent;
        cards.AssignCardEvent();
        // The property has to be set before the first idle, which chooses the title.
        if (c.bSeries) cards.Program.SetSup->setProperty("bSeries", *c.bSeries);
        // An error report would otherwise wait for an answer.
        MessageBoxLog boxes;
        cards.Program.RunFirstIdle();
        // The message is evaluated only when the check fails, so Boxes[0] is not touched while the
        // list is empty.
        EXPECT_TRUE(boxes.Boxes.empty()) << boxes.Boxes[0].Text.toStdString();

        EXPECT_EQ(int(cards.Devices.size()), c.calls);
        ASSERT_NE(cards.CardsForm(), nullptr);
        EXPECT_EQ(cards.CardsForm()->PCIMemo->toPlainText(), c.memo);
        EXPECT_EQ(cards.Title(), c.title);
        EXPECT_TRUE(cards.Program.SetSup->HelpPending());
    }
}

// A value longer than the count allows is an error, while a shorter one is accepted. Count 1
// leaves room for 64 bytes and two records need 128; count 6000 leaves 384,000 and 6001 records
// need 384,064.
TEST(InstalledCards, RecordsOfAnotherTypeOrTooLargeStopTheBuildAndReachTheReport)
{
    struct Case {
        const char* name;
        QByteArray values;
    } cases[] = {
        {"integer", Count(1) + "\"PCICommonConfig\"=dword:00000001\n"},
        {"string", Count(1) + "\"PCICommonConfig\"=\"records\"\n"},
        {"larger than the count", Count(1) + HexValue("PCICommonConfig", Records(2))},
        {"a record more than a count of 6000",
         Count(6000) + WrappedHexValue("PCICommonConfig", Records(6001))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardsProgram cards(c.values);
        cards.AssignCardEvent();
        MessageBoxLog boxes;
        cards.Program.RunFirstIdle();

        ASSERT_EQ(boxes.Boxes.size(), 1u);
        EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("Invalid data type for 'PCICommonConfig'."));
        EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Critical);
        ASSERT_NE(cards.CardsForm(), nullptr);
        EXPECT_TRUE(cards.CardsForm()->isVisible());
        // The memo is empty and does not say "No Card Found In Registry": the error ends the build
        // before either the list or the title is written.
        EXPECT_EQ(cards.CardsForm()->PCIMemo->toPlainText(), QString());
        EXPECT_EQ(cards.Title(), QString());
        EXPECT_TRUE(cards.Devices.empty());
        // No help is pending, no timer runs and no idle handler remains, so the abandoned build is
        // not tried again behind the report.
        EXPECT_FALSE(cards.Program.SetSup->HelpPending());
        EXPECT_FALSE(HasRunningTimer(cards.Program.SetSup));
        EXPECT_FALSE(TApplication::Instance()->HasOnIdle());
    }
}

// Passes reads on to a store of the cards program's file and notes the room offered.
class RoomWatch : public RegistryStore {
public:
    // The vector belongs to the caller and is held by reference, so it must outlive every read
    // made through this store.
    RoomWatch(std::unique_ptr<RegistryStore> store, std::vector<int>& rooms)
        : m_store(std::move(store))
        , m_rooms(rooms)
    {
    }
    bool OpenKey(const QString& key, bool canCreate) override
    {
        return m_store->OpenKey(key, canCreate);
    }
    void CloseKey() override { m_store->CloseKey(); }
    int32_t ReadInteger(const QString& name) override { return m_store->ReadInteger(name); }
    int ReadBinaryData(const QString& name, void* buffer, int room) override
    {
        // Noted before the read is passed on, so the room is recorded even if the read throws.
        m_rooms.push_back(room);
        return m_store->ReadBinaryData(name, buffer, room);
    }

private:
    std::unique_ptr<RegistryStore> m_store;
    std::vector<int>& m_rooms;
};

// The room is count times 64 bytes, capped at MaxCardDataBytes. The cases stand on the cap, one
// record past it, and at 0x7FFFFFFF, where the product would no longer fit in 32 bits.
TEST(InstalledCards, TheRoomOfferedIsTheCountsRecordsUpToItsBound)
{
    const struct {
        int count;
        int room;
    } cases[] = {
        {1, 64},
        {65, 65 * 64},
        {6000, 384000},
        {20000, 1280000},
        {int(TSetupSupporter::MaxCardDataBytes / 64), int(TSetupSupporter::MaxCardDataBytes)},
        {int(TSetupSupporter::MaxCardDataBytes / 64) + 1, int(TSetupSupporter::MaxCardDataBytes)},
        {0x7FFFFFFF, int(TSetupSupporter::MaxCardDataBytes)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CardsProgram cards(Count(c.count) + HexValue("PCICommonConfig", Records(1)));
        std::vector<int> rooms;
        const QString path = cards.RegPath;
        // Replaces the factory set by CardsProgram, so StoresMade stays at 0 here. The path is
        // copied, while rooms is shared with the test.
        cards.Program.SetSup->SetRegistryStoreFactory([path, &rooms] {
            return std::make_unique<RoomWatch>(std::make_unique<RegFileStore>(path), rooms);
        });
        cards.AssignCardEvent();
        MessageBoxLog boxes;
        cards.Program.RunFirstIdle();
        EXPECT_TRUE(boxes.Boxes.empty());
        // Comparing the whole vector also proves that the value is read exactly once per build.
        EXPECT_EQ(rooms, std::vector<int>{c.room});
        EXPECT_EQ(cards.Devices, std::vector<uint16_t>{1});
    }
}

TEST(InstalledCards, TheCardsWindowFollowsItsResizeRules)
{
    CardsProgram cards(Count(0));
    cards.AssignCardEvent();
    cards.Program.RunFirstIdle();
    TPCIForm* form = cards.CardsForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ClientWidth(), 305);
    EXPECT_EQ(form->ClientHeight(), 122);

    // The memo takes the full width and the height less 33; the 25-pixel button sits on the bottom
    // edge, which leaves a gap of 8. The button is slightly left of centre: at width 400 exact
    // centring would give 163.5, and 162 is expected.
    struct Case {
        int width, height;
        QRect memo, button;
    } cases[] = {
        {305, 122, {0, 0, 305, 89}, {115, 97, 73, 25}},
        {610, 300, {0, 0, 610, 267}, {266, 275, 73, 25}},
        {400, 150, {0, 0, 400, 117}, {162, 125, 73, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        form->SetClientSize(c.width, c.height);
        // The window system may apply a new size later, so the geometry is compared once the width
        // has arrived. The first case repeats the opening size and passes at once.
        EXPECT_TRUE(WaitUntil([&] { return form->ClientWidth() == c.width; }));
        EXPECT_EQ(form->PCIMemo->geometry(), c.memo);
        EXPECT_EQ(form->CloseButton->geometry(), c.button);
    }
}

} // namespace
