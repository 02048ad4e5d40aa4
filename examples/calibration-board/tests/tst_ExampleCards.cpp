// The example board's installed-cards window: the supporter reads a registry export file
// and the board program gives one line per card of the maker.

#include "ExampleFixture.h"
#include "TLabel.h"
#include "TPCIForm.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

// One PCI card as the test states it. ExportFile writes these numbers byte by byte, so the host's
// own byte order never reaches the file.
struct Card {
    uint16_t vendor, device;
    uint8_t revision;
};

// An export file as the maker's driver package installs it, one 64-byte configuration
// record a card.
QByteArray ExportFile(const QList<Card>& cards)
{
    QByteArray records;
    for (const Card& card : cards) {
        // The record starts as 64 zero bytes, so the offsets not set below read as 0.
        QByteArray record(64, '\0');
        // Words go low byte first, as in PCI configuration space: vendor 0x5A6B becomes 6B 5A at
        // offsets 0 and 1.
        record[0] = char(card.vendor & 0xFF);
        record[1] = char(card.vendor >> 8);
        record[2] = char(card.device & 0xFF);
        record[3] = char(card.device >> 8);
        record[8] = char(card.revision);
        records += record;
    }
    // The count covers foreign cards too and is written as eight hex digits, so three cards give
    // dword:00000003. Their records follow as one run of 192 comma-separated byte pairs.
    return "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_LOCAL_MACHINE\\Software\\HALDEX\\Velkor\\Parameters]\n"
           "\"NumDevices\"=dword:" +
           QByteArray::number(cards.size(), 16).rightJustified(8, '0') +
           "\n\"PCICommonConfig\"=hex:" + records.toHex(',') + '\n';
}

TEST(ExampleCards, TheCardsWindowListsOneLinePerCardOfTheMaker)
{
    // The first row puts the foreign card between the maker's two, so a reader that stopped at the
    // first foreign record would miss device 1609.
    const struct {
        const char* what;
        QList<Card> cards;
        QStringList lines;
        const char* title;
    } rows[] = {
        {"two of the maker's cards and a foreign one",
         {{0x5A6B, 0x1608, 2}, {0x8086, 0x1229, 8}, {0x5A6B, 0x1609, 3}},
         {"PCI-ZQ16 card, device 1608, revision 2", "PCI-ZQ16 card, device 1609, revision 3"},
         "PCI-ZQ16 Series Setup Program"},
        {"only a foreign card",
         {{0x8086, 0x1229, 8}},
         {"No Card Found In Registry"},
         "No PCI-ZQ16 Series Card Found"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("parameters.reg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ExportFile(row.cards));
        // Closing flushes the file, so the board constructed next reads it whole.
        file.close();

        ExampleBoard board(path);
        ASSERT_TRUE(board.Shown);
        // The header label may still be missing once the board is shown, so the wait comes before
        // the checks that use it.
        ASSERT_TRUE(WaitUntil([&] { return board->SetSup->HeaderLabel() != nullptr; }));
        auto* cards = qobject_cast<TPCIForm*>(board->SetSup->PCIForm());
        ASSERT_TRUE(cards);
        EXPECT_TRUE(cards->isVisible());
        EXPECT_EQ(cards->PCIMemo->toPlainText().split(QLatin1Char('\n')), row.lines);
        EXPECT_EQ(board->SetSup->HeaderLabel()->text(), QString::fromLatin1(row.title));
    }
}

} // namespace
