// The example board in German: its catalogue translates part of its texts, and the rest
// stays English.

#include "ExampleFixture.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TRadioPanel.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

QStringList Captions(const TMenuItem* menu)
{
    QStringList captions;
    for (int i = 0; i < menu->Count(); ++i)
        captions << menu->Items(i)->Caption();
    return captions;
}

TEST(ExampleLanguage, UnderGermanTheTranslatedTextsAreGermanAndTheOthersEnglish)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QLocale(QStringLiteral("de_DE")), QStringLiteral("board"),
                            QStringLiteral("_"), QStringLiteral(":/i18n")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    struct Removed {
        QTranslator* t;
        ~Removed() { QCoreApplication::removeTranslator(t); }
    } removed{&german};

    // With a store to read, the supporter lists the cards and adds its item to the File
    // menu, which it finds by the menu's English caption.
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("parameters.reg"));
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Windows Registry Editor Version 5.00\n");
    file.close();
    ExampleBoard board(store);
    ASSERT_TRUE(board.Shown);
    ASSERT_TRUE(WaitUntil([&] { return board->SetSup->HeaderLabel() != nullptr; }));

    TMainMenu* menu = board->MainMenu1;
    ASSERT_EQ(menu->Count(), 5);
    EXPECT_EQ(menu->Items(0)->Caption(), QStringLiteral("&Datei"));
    EXPECT_EQ(menu->Items(4)->Caption(), QStringLiteral("&Hilfe"));
    ASSERT_EQ(menu->Items(0)->Count(), 2);
    EXPECT_EQ(menu->Items(0)->Items(0)->objectName(), QStringLiteral("DisplayPCI"));
    EXPECT_EQ(menu->Items(0)->Items(1)->Caption(), QStringLiteral("&Beenden"));
    EXPECT_EQ(Captions(menu->Items(1)), QStringList({"Eingangs&bereich"}));
    EXPECT_EQ(Captions(menu->Items(2)), QStringList({"&Verstärkungsabgleich", "&Offsetabgleich"}));
    // The linked pair has one item still; the connector has no German title.
    EXPECT_EQ(Captions(menu->Items(3)), QStringList({"&Eingangsklemmen", "&37-pin Connector"}));

    EXPECT_TRUE(board->GainPanel->Lines().join(' ').startsWith(
        QStringLiteral("Verstärkungsabgleich: Legen Sie +4,990 V an Kanal 0 an")));
    EXPECT_TRUE(board->RangePanel->Lines().join(' ').startsWith(
        QStringLiteral("The RANGE jumper sets the input range")));
}

} // namespace
