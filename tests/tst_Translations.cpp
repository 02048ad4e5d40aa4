// The program's language: chosen from the locale's languages, with a regional variant
// falling back to its language; the program's texts, Qt's standard buttons and the help
// text's coloured headings in German; and, in English, under C and in a language without
// a catalogue, every text and pixel exactly as written.

#include "BoardFixture.h"
#include "KindMenus.h"
#include "MenuAccelerators.h"
#include "TApplication.h"
#include "TButton.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TMainForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPopupForm.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "TestSupport.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

QString Speak(const char* locale)
{
    return InstallTranslations(*TApplication::Instance(), QLocale(QLatin1String(locale)));
}

// Every test leaves the program in English, as the tests of the other components expect.
class Translations : public ::testing::Test {
protected:
    void TearDown() override { InstallTranslations(*TApplication::Instance(), QLocale::c()); }
};

// What the shipped board shows of the program's own texts, and how its windows look.
struct ProgramLook {
    QStringList texts;
    QString helpDocument;
    QImage main, popup, help, tech;
};

QImage Shot(QWidget* window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QStringList ButtonTexts(QWidget* window)
{
    QStringList texts;
    for (const TButton* button : window->findChildren<TButton*>())
        texts << button->objectName() + QLatin1Char('=') + button->text();
    return texts;
}

// Made afresh, in the language installed now, with the power popup and the help and
// support windows open.
ProgramLook LookOfTheShippedBoard()
{
    ProgramLook look;
    MovePointerAway();
    ShownProductBoard form = LoadProductBoard();
    if (!form) return look;
    EXPECT_TRUE(WaitUntil(
        [&] { return form->SetSup->HelpForm() && form->SetSup->HelpForm()->isVisible(); }));
    form->PowerHighlight->ShowPopup();
    TForm* popup = form->PowerHighlight->PopupWindow();
    TForm* tech = form->SetSup->TechForm();
    auto* help = static_cast<THelpForm*>(form->SetSup->HelpForm());
    const TLabel* title = form->findChild<TLabel*>(QStringLiteral("HeaderLabel"));
    if (!popup || !tech || !help || !title) {
        ADD_FAILURE() << "a window of the board did not come up";
        return look;
    }
    tech->setVisible(true);
    TMainMenu* menu = form->MainMenu1;
    for (int i = 0; i < menu->Count(); ++i)
        look.texts << menu->Items(i)->Caption();
    look.texts << title->text();
    look.texts << ButtonTexts(popup);
    look.texts << help->windowTitle() << help->HelpLabel->text() << ButtonTexts(help);
    look.texts << help->HelpRich->toPlainText();
    look.texts << tech->windowTitle() << static_cast<TTechForm*>(tech)->TechMemo->toPlainText()
               << ButtonTexts(tech);
    for (const char* name : {"PowerHighlight", "USBHighlight"})
        look.texts << form->findChild<QWidget*>(QLatin1String(name))->accessibleDescription();
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
    for (const QAbstractButton* button : box.buttons())
        look.texts << button->text();
    look.helpDocument = THelpForm::HelpDocument(QStringLiteral("ORVEL"),
                                                QStringLiteral("USB-ZQ12-08"), true, true, true);
    look.main = Shot(form.get());
    look.popup = Shot(popup);
    look.help = Shot(help);
    look.tech = Shot(tech);
    return look;
}

// The format of the first character of `needle` in the document.
QTextCharFormat FormatAt(const QTextDocument& document, const QString& needle)
{
    const QTextCursor found = document.find(needle, 0, QTextDocument::FindCaseSensitively);
    EXPECT_FALSE(found.isNull()) << "text not found: " << needle.toStdString();
    if (found.isNull()) return {};
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

TEST_F(Translations, TheLanguageIsTheFirstOfTheLocalesWithACatalogueOrNoneForEnglish)
{
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"de", "de"},
        {"de_DE", "de"},
        // A regional variant without a catalogue of its own takes its language's.
        {"de_AT", "de"},
        {"de_CH", "de"},
        {"en", ""},
        {"en_US", ""},
        {"en_GB", ""},
        {"C", ""},
        // No catalogue: English, not a German fallback.
        {"fr", ""},
        {"fr_FR", ""},
        {"pt_BR", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Speak(c.locale), QLatin1String(c.language));
        const bool german = *c.language != '\0';
        EXPECT_EQ(QCoreApplication::translate("TPopupForm", "Next"),
                  german ? QStringLiteral("Weiter") : QStringLiteral("Next"));
        // Qt's own catalogue comes with the program's, and only then.
        QMessageBox box;
        EXPECT_EQ(box.addButton(QMessageBox::Cancel)->text(),
                  german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    }
}

TEST_F(Translations, TheBoardsCatalogueComesBeforeTheProgramsAndAloneChoosesItsLanguage)
{
    const QString folder = QStringLiteral(TEST_CATALOGUES);
    const auto next = [] { return QCoreApplication::translate("TPopupForm", "Next"); };
    const auto done = [] { return QCoreApplication::translate("TPopupForm", "Done"); };
    const auto previous = [] { return QCoreApplication::translate("TPopupForm", "Previous"); };
    const auto help = [] { return QCoreApplication::translate("THelpForm", "Help"); };

    ASSERT_EQ(InstallTranslations(*TApplication::Instance(), QLocale(QStringLiteral("eo")), folder),
              QStringLiteral("eo"));
    // The board words the program's text its own way; the program's catalogue has the rest.
    EXPECT_EQ(next(), QStringLiteral("Antaŭen"));
    EXPECT_EQ(done(), QStringLiteral("Farita"));
    // Unfinished in the program's catalogue, and not in the board's: English.
    EXPECT_EQ(previous(), QStringLiteral("Previous"));
    EXPECT_EQ(help(), QStringLiteral("Help"));

    // A language only the board has a catalogue for; the program's texts stay English.
    ASSERT_EQ(InstallTranslations(*TApplication::Instance(), QLocale(QStringLiteral("ia")), folder),
              QStringLiteral("ia"));
    EXPECT_EQ(help(), QStringLiteral("Auxilio"));
    EXPECT_EQ(next(), QStringLiteral("Next"));

    // A new call takes the place of the last: nothing of the board's lingers.
    ASSERT_EQ(InstallTranslations(*TApplication::Instance(), QLocale(QStringLiteral("de")), folder),
              QString());
    EXPECT_EQ(help(), QStringLiteral("Help"));
    EXPECT_EQ(next(), QStringLiteral("Next"));
}

TEST_F(Translations, AnEnglishOrUntranslatedDesktopSeesEveryTextAndPixelAsWritten)
{
    const ProgramLook written = LookOfTheShippedBoard();
    ASSERT_FALSE(written.texts.isEmpty());
    // The baseline is the English of the code, not a language a test left behind.
    ASSERT_TRUE(written.texts.contains(QStringLiteral("PreviousButton=Previous")));
    ASSERT_TRUE(written.texts.contains(QStringLiteral("How to use this program")));
    ASSERT_TRUE(written.texts.contains(QStringLiteral("&Settings")));

    for (const char* locale : {"en", "en_GB", "C", "fr", "fr_FR"}) {
        SCOPED_TRACE(locale);
        Speak(locale);
        const ProgramLook look = LookOfTheShippedBoard();
        EXPECT_EQ(look.texts, written.texts);
        EXPECT_EQ(look.helpDocument.toStdString(), written.helpDocument.toStdString());
        EXPECT_TRUE(look.main == written.main);
        EXPECT_TRUE(look.popup == written.popup);
        EXPECT_TRUE(look.help == written.help);
        EXPECT_TRUE(look.tech == written.tech);
    }

    // The comparison sees a language: German changes the texts and the windows.
    Speak("de");
    const ProgramLook german = LookOfTheShippedBoard();
    EXPECT_NE(german.texts, written.texts);
    EXPECT_FALSE(german.popup == written.popup);
    EXPECT_FALSE(german.help == written.help);
}

TEST_F(Translations, TheShippedBoardShowsTheProgramsTextsInGerman)
{
    ASSERT_EQ(Speak("de_AT"), QStringLiteral("de"));
    MovePointerAway();
    ShownProductBoard form = LoadProductBoard();
    ASSERT_TRUE(form);
    ASSERT_TRUE(WaitUntil([&] { return form->SetSup->HelpForm() != nullptr; }));

    // The kinds' menus, still in front of the board's Help menu.
    QStringList captions;
    for (int i = 0; i < form->MainMenu1->Count(); ++i)
        captions << form->MainMenu1->Items(i)->Caption();
    const qsizetype settings = captions.indexOf(QStringLiteral("&Einstellungen"));
    const qsizetype options = captions.indexOf(QStringLiteral("&Optionen"));
    ASSERT_GE(settings, 0) << captions.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(options, settings + 1);
    EXPECT_EQ(options, captions.size() - 2);

    form->PowerHighlight->ShowPopup();
    TForm* popup = form->PowerHighlight->PopupWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ButtonTexts(popup),
              (QStringList{"PreviousButton=Zurück", "NextButton=Weiter", "DoneButton=Fertig"}));
    EXPECT_EQ(form->PowerHighlight->accessibleDescription(),
              QStringLiteral("Einstellungskreis: ein Jumper oder Schalter zum Einstellen"));

    auto* help = static_cast<THelpForm*>(form->SetSup->HelpForm());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Hilfe"));
    EXPECT_EQ(help->HelpLabel->text(), QStringLiteral("So benutzen Sie dieses Programm"));
    EXPECT_EQ(help->CloseButton->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(form->findChild<TLabel*>(QStringLiteral("HeaderLabel"))->text(),
              QStringLiteral("Einrichtungsprogramm für die USB-ZQ12-08 Serie"));

    auto* tech = static_cast<TTechForm*>(form->SetSup->TechForm());
    EXPECT_EQ(tech->windowTitle(), QStringLiteral("Technische Unterstützung"));
    EXPECT_EQ(tech->CloseButton->text(), QStringLiteral("Schließen"));
    EXPECT_TRUE(tech->TechMemo->toPlainText().startsWith(
        QStringLiteral("Es gibt mehrere Wege zu technischer Unterstützung.")));
}

TEST_F(Translations, TheGermanHelpTextKeepsItsColouredBoldHeadingsAndTheNamesAsWritten)
{
    Speak("de");
    // Names with rich-text characters stay text inside a translated paragraph too.
    const QString card = QStringLiteral("Z}{ \\1 %1");
    THelpForm help;
    help.SetHelpDocument(THelpForm::HelpDocument(QStringLiteral("ORVEL"), card, true, true, true));
    const QTextDocument& shown = *help.HelpRich->document();
    EXPECT_EQ(shown.firstBlock().text(), QStringLiteral("Einrichtungsprogramm für die ORVEL ") +
                                             card + QStringLiteral(" Serie"));
    EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("„Eingebaute ") + card +
                                             QStringLiteral(" Karten anzeigen“ im Menü Datei")));
    EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("Optionsgruppe ein \u2014 die")));

    const QColor yellow(255, 255, 64), blue(64, 64, 255), red(255, 64, 64), white(255, 255, 255);
    const struct {
        const char* text;
        QColor colour;
        bool bold;
        double points;
    } runs[] = {
        {"Gelbe Kreise", yellow, true, 16},
        {"Blaue Kreise", blue, true, 16},
        {"Rote Kreise", red, true, 16},
        {"Einstellungskreise", yellow, false, 12},
        {"Kalibrierungskreise", red, false, 12},
        {"Allgemeine Tipps:", white, true, 16},
        {"Hinweis:", white, true, 16},
        {"erklären, wie Jumper", white, false, 12},
        {"Bildschirmauflösung", white, false, 12},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.text);
        const QTextCharFormat format = FormatAt(shown, QString::fromUtf8(run.text));
        EXPECT_EQ(format.foreground().color(), run.colour);
        EXPECT_EQ(format.fontWeight() >= QFont::Bold, run.bold);
        EXPECT_DOUBLE_EQ(format.fontPointSize(), run.points);
    }
}

TEST_F(Translations, TheSupportTextAndTheSupportersCaptionsAreGerman)
{
    Speak("de");
    const QString text =
        TTechForm::SupportText(QStringLiteral("ORVEL"), QStringLiteral("zwischen 8 und 17 Uhr"));
    EXPECT_TRUE(text.contains(QStringLiteral("und ORVEL steht bereit, sie zu leisten. Sie können "
                                             "uns zwischen 8 und 17 Uhr mit allen Fragen")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\r\nDamit wir Ihnen")));
    EXPECT_TRUE(text.contains(QStringLiteral("das Produkthandbuch von ORVEL")));
    EXPECT_EQ(TSetupSupporter::DisplayCardsCaption(QStringLiteral("PCI-X")),
              QStringLiteral("Eingebaute PCI-X Karten anzeigen"));

    // The calibration run's lines: the fixed word German, the board's reading as given.
    TSetupSupporter supporter;
    QPlainTextEdit lines;
    supporter.AddChannelDisplay(&lines, nullptr, nullptr);
    supporter.WriteChannelLine(2, QStringLiteral("+1.250 V"));
    EXPECT_EQ(lines.document()->findBlockByNumber(2).text(), QStringLiteral("Kanal 2\t+1.250 V"));
}

TEST_F(Translations, MenusKeepTheirOrderWhereTheBoardsMenusAreTranslatedToo)
{
    Speak("de");
    const struct {
        int kind;
        QStringList before, after;
    } cases[] = {
        {TBoardHighlight::htSettings, {"&Datei", "&Hilfe"}, {"&Datei", "&Einstellungen", "&Hilfe"}},
        {TBoardHighlight::htOptions,
         {"&Datei", "&Einstellungen", "&Hilfe"},
         {"&Datei", "&Einstellungen", "&Optionen", "&Hilfe"}},
        {TBoardHighlight::htSettings,
         {"&Datei", "&Kalibrierung", "&Optionen", "&Hilfe"},
         {"&Datei", "&Einstellungen", "&Kalibrierung", "&Optionen", "&Hilfe"}},
        // A board left in English keeps its place as well.
        {TBoardHighlight::htCalibration,
         {"&File", "&Einstellungen", "&Help"},
         {"&File", "&Einstellungen", "&Kalibrierung", "&Help"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.join(QLatin1Char(' ')).toStdString());
        QObject owner;
        auto* menu = new TMainMenu(&owner);
        for (const QString& caption : c.before) {
            auto* item = new TMenuItem(&owner);
            item->SetCaption(caption);
            menu->Insert(menu->Count(), item);
        }
        KindMenus::Register(menu, c.kind, QStringLiteral("&Feature"), QStringLiteral("Feature"),
                            {});
        QStringList captions;
        for (int i = 0; i < menu->Count(); ++i)
            captions << menu->Items(i)->Caption();
        EXPECT_EQ(captions, c.after);
    }
    for (const char* file : {"&File", "&Datei"})
        EXPECT_TRUE(TSetupSupporter::IsFileMenuCaption(QString::fromUtf8(file))) << file;
    EXPECT_FALSE(TSetupSupporter::IsFileMenuCaption(QStringLiteral("&Hilfe")));
}

// A board that stores the options' kind menu in its main menu, with an item of its own,
// and translates it its own way: its circles go into that one menu, whether the
// program's catalogue words it otherwise (eo) or has no catalogue for the language at
// all (ia), and the checker sees the menu so too: the item and a circle's title share a
// letter there.
TEST_F(Translations, AKindMenuTheBoardStoresIsTheOneItsCirclesUseInEveryLanguage)
{
    QFile test(QStringLiteral(":/data/TestBoard.desc"));
    ASSERT_TRUE(test.open(QIODevice::ReadOnly));
    QByteArray text = test.readAll();
    const QByteArray help = "    object Help1: TMenuItem\n";
    ASSERT_EQ(text.count(help), 1);
    text.replace(help, "    object Options1: TMenuItem\n      Caption = '&Options'\n"
                       "      object Tune1: TMenuItem\n        Caption = '&Tune'\n      end\n"
                       "    end\n" +
                           help);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TestBoard.desc"));
    QFile description(path);
    ASSERT_TRUE(description.open(QIODevice::WriteOnly) && description.write(text) == text.size());
    description.close();

    const struct {
        const char* language;
        QStringList menus;
    } rows[] = {
        {"eo", {"&File", "&Settings", "&Calibration", "O&pcioj", "&Help"}},
        {"ia", {"&File", "&Settings", "&Calibration", "&Optiones", "&Help"}},
        {"en", {"&File", "&Settings", "&Calibration", "&Options", "&Help"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        const QString language = QString::fromLatin1(row.language);
        EXPECT_EQ(InstallTranslations(*TApplication::Instance(), QLocale(language),
                                      QStringLiteral(TEST_CATALOGUES)),
                  language == QLatin1String("en") ? QString() : language);
        std::shared_ptr<const DescriptionDocument> document;
        const std::unique_ptr<TForm> form = LoadTestBoard(path, &document);
        ASSERT_TRUE(WaitForCircles(form.get()));
        QStringList menus;
        for (int i = 0; i < form->Menu()->Count(); ++i)
            menus << form->Menu()->Items(i)->Caption();
        EXPECT_EQ(menus.join(QLatin1String(" | ")).toStdString(),
                  row.menus.join(QLatin1String(" | ")).toStdString());
        TMenuItem* options = form->findChild<TMenuItem*>(QStringLiteral("Options1"));
        ASSERT_NE(options, nullptr);
        QStringList items;
        for (int i = 0; i < options->Count(); ++i)
            items << options->Items(i)->Caption();
        EXPECT_EQ(items.join(QLatin1String(" | ")).toStdString(),
                  "&Tune | &Bare Feature | Over &One | Over &Two");

        QStringList warnings;
        for (const LayoutWarning& w : CheckAccelerators(*form, document.get()))
            warnings << w.message;
        EXPECT_EQ(warnings.join(QLatin1Char('\n')).toStdString(),
                  QStringLiteral("'&Tune' and 'Over &Two' in the menu '%1' share the accelerator "
                                 "letter 't'")
                      .arg(row.menus[3])
                      .toStdString());
    }
}

} // namespace
