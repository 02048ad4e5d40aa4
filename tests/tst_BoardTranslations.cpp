// A board's texts in another language: the catalogue the checker makes from a
// description and keeps up to date, the texts a loaded board takes from it, and the
// checker's warnings about accelerators and about each language's layout.

#include "BoardCheck.h"
#include "BoardClasses.h"
#include "BoardFixture.h"
#include "DescriptionTexts.h"
#include "FailingFolder.h"
#include "MenuAccelerators.h"
#include "TButton.h"
#include "TDescriptionLoader.h"
#include "TLabel.h"
#include "TMainMenu.h"
#include "TMemoForm.h"
#include "TMenuItem.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TestSupport.h"
#include "TsCatalogue.h"
#include "TsTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTranslator>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The tests write a board description into a folder of their own, run the checker's update on it,
// and compare its status, what it told and the catalogue's bytes. Board builds the description,
// UpdateCatalogue runs the update, Translated plays the translator by editing the XML, and
// TsCatalogue reads the result back. Compiled catalogues go through lrelease into a QTranslator,
// which Installed keeps in place while a form loads. Order matters: a form takes its texts as it
// loads, so the translator is installed first. The last tests turn to the shipped board and to
// accelerators. The target here makes a bare TForm to load each small board into.
const BoardCheckTarget SmallBoardTarget{[] { return new TForm; }, BoardClasses(), QString()};

// The line, counted from 1, on which the last `what` begins.
int LineOf(const QByteArray& text, const QByteArray& what)
{
    // The last match counts, so a caller after an earlier one cuts the text off behind it first.
    // In "a\nb\nb" the last "b" is at index 4 with two line feeds before it, which gives 3. Text
    // that is not found gives 0, a number no real line has.
    const qsizetype at = text.lastIndexOf(what);
    return at < 0 ? 0 : int(text.left(at).count('\n')) + 1;
}

// The bytes come back as they lie on disk, with no change of line ends, so two results can be
// compared byte for byte. A file that cannot be opened reads as empty, the same as an empty one;
// tests that care whether it exists ask that separately.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. The folder must exist already, since opening a QFile does not make
// one; catalogue tests get their translations folder from a first update or make it themselves.
bool WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// What one update gave back: its exit status and the text it wrote to each of its two streams. The
// status starts at -1, so that an unset one passes neither for success, 0, nor for a refusal, 1.
struct Update {
    int status = -1;
    QString out;
    QString err;
};

// Runs the update in this process, with strings in place of the program's output and error
// streams. The language is German unless a test names another.
Update UpdateCatalogue(const QString& description, const QString& language = QStringLiteral("de"))
{
    Update update;
    QTextStream out(&update.out);
    QTextStream err(&update.err);
    update.status = UpdateTranslations(SmallBoardTarget, description, language, out, err);
    // A QTextStream holds text back in a buffer of its own, so both are flushed before the strings
    // are returned; otherwise the messages could come back empty or cut off.
    out.flush();
    err.flush();
    return update;
}

// A text as Qt Linguist writes it in a catalogue.
QString Xml(const QString& text)
{
    // toHtmlEscaped takes care of the ampersand, the angle brackets and the double quote but
    // leaves the apostrophe. That one is replaced afterwards, since the ampersand of an &apos; put
    // in earlier would itself be escaped. So it's becomes it&apos;s.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;"));
}

// The catalogue with the translation element of the first unfinished message of that
// source text written as given; empty when there is no such message.
QByteArray WithTranslation(const QByteArray& catalogue, const QString& source,
                           const QString& element)
{
    // The part between the source and the translation may cross line ends but not a </message>.
    // Without that bound, a finished message with this source would be joined to the empty
    // translation of some later message, and the wrong text would be translated. The source is
    // escaped twice: for XML, as it stands in the file, and then for the regular expression.
    const QString pattern = QStringLiteral("(<source>%1</source>(?:(?!</message>)[\\s\\S])*?)"
                                           "<translation type=\"unfinished\"></translation>")
                                .arg(QRegularExpression::escape(Xml(source)));
    QString text = QString::fromUtf8(catalogue);
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    // No match gives an empty catalogue, and an empty catalogue matches nothing either. Calls can
    // therefore be chained, with one check for emptiness after the last of them.
    if (!match.hasMatch()) return {};
    // The first capture, all from the source element up to the translation, is put back as it was,
    // so comments and other elements in between survive the edit.
    text.replace(match.capturedStart(), match.capturedLength(), match.captured(1) + element);
    return text.toUtf8();
}

// The catalogue with the first unfinished message of that source text translated, as a
// translator does in Qt Linguist; empty when there is no such message.
QByteArray Translated(const QByteArray& catalogue, const QString& source,
                      const QString& translation)
{
    // The element carries no type attribute, which is how a catalogue marks a translation
    // finished. The message no longer matches after that, so a second call with the same source
    // reaches the next message that has it. The translation is given as plain text and escaped
    // here.
    return WithTranslation(catalogue, source,
                           QStringLiteral("<translation>%1</translation>").arg(Xml(translation)));
}

// Goes by context and source and leaves the comment out of account, so it returns the first of
// several messages that differ in their comment alone. The tests look a message up again after
// each Read instead of keeping the pointer.
const TsCatalogue::Message* FindMessage(const TsCatalogue& catalogue, const char* context,
                                        const QString& source)
{
    for (const TsCatalogue::Message& m : catalogue.Messages())
        if (m.context == context && m.source == source) return &m;
    return nullptr;
}

// A board with a menu, two linked circles, a panel and a label and a button that say the
// same word in two roles.
QByteArray Board(const QByteArray& labelCaption = "Start", const QByteArray& moreItems = "")
{
    // With the default arguments the board holds 8 different texts: the form's caption, the title
    // both circles share, two panel lines, the button's caption, the label's caption, and the File
    // and Exit items. The counts expected from the updates rest on this number. The label's
    // caption goes between the quotes as it is, so an apostrophe in it would have to be doubled,
    // as in the form's caption. More items land inside File, above Exit.
    return "object F: TForm\n"
           "  Caption = 'A <small> board & \"its\" card''s'\n"
           "  WindowState = wsMaximized\n"
           "  Menu = M\n"
           "  object Board: TBoardImage\n"
           "    Picture = TJPEGImage ':/assets/board.jpg'\n"
           "    Menu = M\n"
           "    object A: TBoardHighlight\n"
           "      Left = 10\n      Top = 10\n      Width = 40\n      Height = 40\n"
           "      RadioPanel = P\n"
           "      Title = '&Power'\n"
           "    end\n"
           "    object B: TBoardHighlight\n"
           "      Left = 100\n      Top = 10\n      Width = 40\n      Height = 40\n"
           "      RadioPanel = P\n"
           "      Title = '&Power'\n"
           "    end\n"
           "  end\n"
           "  object P: TRadioPanel\n"
           "    Width = 200\n    Height = 40\n"
           "    Lines = (\n      'Set the jumper.'\n      'Then plug it in.')\n"
           "    object Go: TButton\n      Caption = 'Start'\n    end\n"
           "    object Note: TLabel\n      Caption = '" +
           labelCaption +
           "'\n    end\n"
           "  end\n"
           "  object M: TMainMenu\n"
           "    object File1: TMenuItem\n"
           "      Caption = '&File'\n" +
           moreItems +
           "      object Exit1: TMenuItem\n        Caption = '&Exit'\n      end\n"
           "    end\n"
           "  end\n"
           "end\n";
}

// Installs a translator for as long as it lives.
struct Installed {
    // The translator is not owned. Declare it before this guard and the form after it: the form
    // then goes first, the translator is taken out next, and it is destroyed last.
    explicit Installed(QTranslator* t)
        : translator(t)
    {
        QCoreApplication::installTranslator(translator);
    }
    ~Installed() { QCoreApplication::removeTranslator(translator); }
    QTranslator* translator;
};

// Follows one catalogue through its life: made, translated, compiled, updated without a change,
// updated after an edit, and updated after the edit is taken back. Each stage works on the file
// the stage before left, so their order cannot be changed.
TEST(BoardCatalogue, IsMadeFromTheDescriptionThenKeepsNewAndObsoleteTextsAfterAnEdit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString description = dir.filePath(QStringLiteral("MainForm.desc"));
    const QString ts = dir.filePath(QStringLiteral("translations/board_de.ts"));
    ASSERT_TRUE(WriteFile(description, Board()));

    const Update made = UpdateCatalogue(description);
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    // All 8 texts are new and none has a translation yet, so the new and the unfinished counts are
    // equal. The whole line is compared, which ties the test to the exact wording.
    EXPECT_EQ(made.out.toStdString(),
              (ts + ": made: 8 texts, 0 kept, 8 new, 0 obsolete; 8 unfinished\n").toStdString());
    TsCatalogue catalogue;
    QString error;
    ASSERT_TRUE(catalogue.Read(ts, &error)) << error.toStdString();
    EXPECT_EQ(catalogue.Language(), QStringLiteral("de"));
    // The linked circles' equal titles are one text, where both stand; the button's and
    // the label's "Start" are two, by their classes.
    const TsCatalogue::Message* power = FindMessage(catalogue, "TBoardHighlight", "&Power");
    // Fatal, since the lines after it follow the pointer.
    ASSERT_NE(power, nullptr);
    // The comment is the name of the property the text came from, and lookups pass it along with
    // the class and the source. The extra comment lists the objects that hold the text, for the
    // translator to read.
    EXPECT_EQ(power->comment, QStringLiteral("Title"));
    EXPECT_EQ(power->extraComment, QStringLiteral("A, B"));
    ASSERT_EQ(power->locations.size(), 2);
    // The path is written relative to the catalogue's folder. From translations, the description
    // lies one level up.
    EXPECT_EQ(power->locations[0].file, QStringLiteral("../MainForm.desc"));
    const QByteArray text0 = Board();
    EXPECT_EQ(power->locations[0].line, LineOf(text0.left(text0.indexOf("object B:")), "Title"));
    EXPECT_EQ(power->locations[1].line,
              LineOf(text0.left(text0.indexOf("  end\n  object P")), "Title"));
    ASSERT_NE(FindMessage(catalogue, "TButton", "Start"), nullptr);
    ASSERT_NE(FindMessage(catalogue, "TLabel", "Start"), nullptr);
    // Each line of a panel is a text of its own.
    ASSERT_NE(FindMessage(catalogue, "TRadioPanel", "Then plug it in."), nullptr);
    EXPECT_EQ(FindMessage(catalogue, "TRadioPanel", "Then plug it in.")->locations[0].line,
              LineOf(text0, "Lines = ("));
    for (const TsCatalogue::Message& m : catalogue.Messages())
        EXPECT_EQ(m.type, QStringLiteral("unfinished")) << m.source.toStdString();
    // The doubled apostrophe of the description is one apostrophe in the catalogue's source, so
    // texts are stored as the program shows them, not as the description quotes them.
    ASSERT_NE(FindMessage(catalogue, "TForm", QStringLiteral("A <small> board & \"its\" card's")),
              nullptr);
    // Written as Qt's own tools write a catalogue, so that saving it in Qt Linguist and
    // updating it again change only what changed.
    const QString converted = dir.filePath(QStringLiteral("converted.ts"));
    // lconvert reads the catalogue and writes it out anew in its own layout. If both files are
    // equal, then indentation, order and escapes are those of Qt's tool.
    QProcess lconvert;
    lconvert.start(QStringLiteral(LCONVERT_PROGRAM),
                   {QStringLiteral("-i"), ts, QStringLiteral("-o"), converted});
    // The wait fails when the program could not be started as well as when it takes longer than a
    // minute, so the exit code below is read from a run that ended.
    ASSERT_TRUE(lconvert.waitForFinished(60000));
    ASSERT_EQ(lconvert.exitCode(), 0) << lconvert.readAllStandardError().toStdString();
    EXPECT_EQ(ReadFile(converted).toStdString(), ReadFile(ts).toStdString());

    // The translator's work, with a comment of the translator's own.
    QByteArray text = ReadFile(ts);
    // If one of these sources is not found, the text turns empty and stays empty through the rest
    // of the loop, so a single check after it covers all four.
    for (const auto& [source, translation] :
         std::initializer_list<std::pair<const char*, const char*>>{
             {"&Power", "&Strom"},
             {"Set the jumper.", "Setzen Sie den Jumper."},
             {"&File", "&Datei"},
             {"A <small> board & \"its\" card's", "Eine <kleine> Karte & \"ihre\" Karte"}})
        text = Translated(text, QString::fromUtf8(source), QString::fromUtf8(translation));
    ASSERT_FALSE(text.isEmpty());
    // The button's "Start" comes first (contexts stand in the order of their names), then the
    // label's.
    text = Translated(text, QStringLiteral("Start"), QStringLiteral("Los"));
    ASSERT_FALSE(text.isEmpty());
    // The same call as for the button now reaches the label's message, because the button's is no
    // longer unfinished. Six of the 8 texts are translated after this; "Then plug it in." and
    // "&Exit" stay open.
    text = Translated(text, QStringLiteral("Start"), QStringLiteral("Anfang"));
    ASSERT_FALSE(text.isEmpty());
    // The comment is put in without the indentation the kit would give it. The file is therefore
    // not compared with the next update's result; the byte comparison starts from what that update
    // has written.
    text.replace(
        "<source>&amp;Power</source>",
        "<source>&amp;Power</source>\n<translatorcomment>Stromversorgung</translatorcomment>");
    ASSERT_TRUE(WriteFile(ts, text));

    // lrelease compiles what the checker wrote, and a board loaded with it is German where
    // it was translated: the linked circles both, and still linked.
    const QString qm = dir.filePath(QStringLiteral("board_de.qm"));
    QProcess lrelease;
    lrelease.start(QStringLiteral(LRELEASE_PROGRAM), {ts, QStringLiteral("-qm"), qm});
    ASSERT_TRUE(lrelease.waitForFinished(60000));
    ASSERT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();
    {
        // The translator lives in a block of its own, so the updates further down run without it
        // installed.
        QTranslator german;
        ASSERT_TRUE(german.load(qm));
        const Installed installed(&german);
        TForm form;
        TDescriptionLoader loader;
        // The loader makes the description's objects by class name, so the classes are registered
        // before the file is read.
        loader.RegisterClasses(BoardClasses());
        loader.LoadFromFile(&form, description);
        EXPECT_EQ(form.Caption(), QStringLiteral("Eine <kleine> Karte & \"ihre\" Karte"));
        auto* a = form.findChild<TBoardHighlight*>(QStringLiteral("A"));
        auto* b = form.findChild<TBoardHighlight*>(QStringLiteral("B"));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->Title(), QStringLiteral("&Strom"));
        EXPECT_EQ(b->Title(), QStringLiteral("&Strom"));
        // The popup's caption is the translated title without its ampersand, which marks a letter
        // in a menu but would show as a character in a window's title.
        EXPECT_EQ(a->PopupCaption(), QStringLiteral("Strom"));
        EXPECT_TRUE(b->IsLinkedTo(a));
        EXPECT_EQ(form.findChild<TButton*>(QStringLiteral("Go"))->text(), QStringLiteral("Los"));
        EXPECT_EQ(form.findChild<TLabel*>(QStringLiteral("Note"))->text(),
                  QStringLiteral("Anfang"));
        // Each line is looked up by itself, so a panel can show a translated line next to one
        // still in English.
        EXPECT_EQ(form.findChild<TRadioPanel*>(QStringLiteral("P"))->Lines(),
                  (QStringList{"Setzen Sie den Jumper.", "Then plug it in."}));
        auto* file = form.findChild<TMenuItem*>(QStringLiteral("File1"));
        EXPECT_EQ(file->Caption(), QStringLiteral("&Datei"));
        // The text as the description has it can still be asked for after the translation has
        // taken its place on the item.
        EXPECT_EQ(Description::SourceText(file, "Caption"), QStringLiteral("&File"));
        // A message with no translation leaves the source text on the board.
        EXPECT_EQ(form.findChild<TMenuItem*>(QStringLiteral("Exit1"))->Caption(),
                  QStringLiteral("&Exit"));
    }

    // An unchanged description keeps every text; a second update leaves the catalogue
    // byte for byte as the first wrote it.
    const Update again = UpdateCatalogue(description);
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    // The edits are seen in the last count alone: 8 texts less the 6 translated leaves 2
    // unfinished. All 8 count as kept, whether translated or not.
    EXPECT_EQ(again.out.toStdString(),
              (ts + ": updated: 8 texts, 8 kept, 0 new, 0 obsolete; 2 unfinished\n").toStdString());
    // This state is also what the last step of the test must come back to.
    const QByteArray before = ReadFile(ts);
    ASSERT_EQ(UpdateCatalogue(description).status, 0);
    EXPECT_EQ(ReadFile(ts), before);

    // The label says something else and the menu has an item more above Exit: the label's
    // old text is kept as obsolete with its translation, the untranslated Exit moves down
    // a line, the new texts come unfinished.
    ASSERT_TRUE(
        WriteFile(description, Board("Begin", "      object Save1: TMenuItem\n        Caption = "
                                              "'&Save'\n      end\n")));
    const Update edited = UpdateCatalogue(description);
    ASSERT_EQ(edited.status, 0) << edited.err.toStdString();
    // Save makes the 8 texts 9. "Begin" and "&Save" are new, the label's "Start" is obsolete and
    // the other 7 are kept. Unfinished are the two new ones and the two that were still open,
    // which makes 4.
    EXPECT_EQ(edited.out.toStdString(),
              (ts + ": updated: 9 texts, 7 kept, 2 new, 1 obsolete; 4 unfinished\n").toStdString());
    ASSERT_TRUE(catalogue.Read(ts, &error)) << error.toStdString();
    const TsCatalogue::Message* oldLabel = FindMessage(catalogue, "TLabel", "Start");
    ASSERT_NE(oldLabel, nullptr);
    // A finished translation whose text has gone is marked vanished and keeps its wording.
    EXPECT_EQ(oldLabel->type, QStringLiteral("vanished"));
    EXPECT_EQ(oldLabel->translation, QStringLiteral("Anfang"));
    EXPECT_EQ(FindMessage(catalogue, "TLabel", "Begin")->type, QStringLiteral("unfinished"));
    EXPECT_EQ(FindMessage(catalogue, "TMenuItem", "&Save")->type, QStringLiteral("unfinished"));
    EXPECT_EQ(FindMessage(catalogue, "TMenuItem", "&Exit")->locations[0].line,
              LineOf(text0, "'&Exit'") + 3);
    // The button says the same word as the label did, but the class is part of a text's identity,
    // so taking the label's away does not touch the button's.
    const TsCatalogue::Message* button = FindMessage(catalogue, "TButton", "Start");
    EXPECT_TRUE(button->type.isEmpty());
    EXPECT_EQ(button->translation, QStringLiteral("Los"));
    EXPECT_EQ(FindMessage(catalogue, "TBoardHighlight", "&Power")->translatorComment,
              QStringLiteral("Stromversorgung"));
    // lrelease leaves an obsolete text out.
    EXPECT_EQ(catalogue.Translation("TLabel", QStringLiteral("Start"), QStringLiteral("Caption")),
              QString());

    // Back as it was: the old text comes back with its translation; the two new ones,
    // never translated, go without a trace.
    ASSERT_TRUE(WriteFile(description, Board()));
    const Update back = UpdateCatalogue(description);
    ASSERT_EQ(back.status, 0) << back.err.toStdString();
    // All 8 are kept, since the label's old text counts as kept when it returns. "Begin" and
    // "&Save" had no translation worth keeping, so they are dropped and told in a count of their
    // own.
    EXPECT_EQ(back.out.toStdString(),
              (ts + ": updated: 8 texts, 8 kept, 0 new, 0 obsolete, 2 untranslated gone; "
                    "2 unfinished\n")
                  .toStdString());
    ASSERT_TRUE(catalogue.Read(ts, &error)) << error.toStdString();
    EXPECT_TRUE(FindMessage(catalogue, "TLabel", "Start")->type.isEmpty());
    EXPECT_EQ(FindMessage(catalogue, "TLabel", "Begin"), nullptr);
    // Leaving and coming back has changed nothing in the file: marks, comments, locations and
    // order are again those of the state read before the edit.
    EXPECT_EQ(ReadFile(ts), before);
}

// Each row goes through three states of the description: the label with the text, with another
// one, and with the first again. The type attribute is compared at each, for it tells finished
// from unfinished; that the translation equals the source, is empty or has no letters in it must
// not decide that.
TEST(BoardCatalogue, FinishedOrUnfinishedIsTheMarkAloneAndGoesAndComesBackWithTheText)
{
    // The label's text in each way a translator may leave it; the seven other texts of the
    // board stay unfinished and untranslated.
    const struct {
        const char* what;
        const char* source;
        const char* translation; // the element; null: as the update made it
        // Whether the update after the translator's edit still counts the text as unfinished; it
        // moves the told count between 8 and 7.
        bool unfinished;
        const char* shown; // the label's text on a board loaded with the catalogue
        const char* gone;  // its mark while the text is gone; null: dropped
        const char* back;  // its mark when the text is back
    } rows[] = {
        {"a name the same in every language, finished", "ORVEL", "<translation>ORVEL</translation>",
         false, "ORVEL", "vanished", ""},
        {"a name marked finished with no translation", "ORVEL", "<translation></translation>",
         false, "ORVEL", nullptr, "unfinished"},
        {"a name the same in every language, left unfinished", "ORVEL",
         "<translation type=\"unfinished\">ORVEL</translation>", true, "ORVEL", "obsolete",
         "unfinished"},
        {"a name left untranslated", "ORVEL", nullptr, true, "ORVEL", nullptr, "unfinished"},
        {"no letter to translate, left untranslated", "12", nullptr, true, "12", nullptr,
         "unfinished"},
        {"no letter to translate, finished as it is", "12", "<translation>12</translation>", false,
         "12", "vanished", ""},
        {"a word translated, left unfinished", "Power on",
         "<translation type=\"unfinished\">Strom an</translation>", true, "Strom an", "obsolete",
         "unfinished"},
        {"a word translated and finished", "Power on", "<translation>Strom an</translation>", false,
         "Strom an", "vanished", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString description = dir.filePath(QStringLiteral("MainForm.desc"));
        const QString ts = dir.filePath(QStringLiteral("translations/board_de.ts"));
        const QString source = QString::fromUtf8(row.source);
        ASSERT_TRUE(WriteFile(description, Board(row.source)));
        ASSERT_EQ(UpdateCatalogue(description).status, 0);
        if (row.translation) {
            // Each row's source stands once on the board, so the first match is the label's. The
            // default "Start" would not do here, as the button's comes first.
            const QByteArray text =
                WithTranslation(ReadFile(ts), source, QString::fromUtf8(row.translation));
            ASSERT_FALSE(text.isEmpty());
            ASSERT_TRUE(WriteFile(ts, text));
        }

        // The second update must take over the translator's mark without changing it. All 8 texts
        // are kept in every row; the unfinished count alone differs.
        const Update update = UpdateCatalogue(description);
        ASSERT_EQ(update.status, 0) << update.err.toStdString();
        EXPECT_EQ(update.out.toStdString(),
                  QStringLiteral("%1: updated: 8 texts, 8 kept, 0 new, 0 obsolete; %2 unfinished\n")
                      .arg(ts)
                      .arg(row.unfinished ? 8 : 7)
                      .toStdString());
        TsCatalogue catalogue;
        QString error;
        ASSERT_TRUE(catalogue.Read(ts, &error)) << error.toStdString();
        {
            // This translator is made from the catalogue as read, without lrelease in between. The
            // block ends it before the same catalogue object is read anew further down.
            TsTranslator german(catalogue);
            const Installed installed(&german);
            TForm form;
            TDescriptionLoader loader;
            loader.RegisterClasses(BoardClasses());
            loader.LoadFromFile(&form, description);
            // A translation still marked unfinished is shown when it has text, as "Strom an" is,
            // and an empty one marked finished leaves the source text on the label.
            EXPECT_EQ(form.findChild<TLabel*>(QStringLiteral("Note"))->text().toStdString(),
                      row.shown);
        }
        // Nothing for the checker to say, in English or in German.
        const BoardCheckReport report = CheckBoard(SmallBoardTarget, description);
        EXPECT_TRUE(report.fault.message.isEmpty()) << report.fault.message.toStdString();
        for (const BoardCheckReport::Finding& warning : report.warnings)
            ADD_FAILURE() << warning.line << ": " << warning.message.toStdString();

        // The new caption takes the row's text off the board, so this update has to retire it or
        // drop it.
        ASSERT_TRUE(WriteFile(description, Board("Something else")));
        ASSERT_EQ(UpdateCatalogue(description).status, 0);
        ASSERT_TRUE(catalogue.Read(ts, &error)) << error.toStdString();
        const TsCatalogue::Message* gone = FindMessage(catalogue, "TLabel", source);
        // A null mark stands for a message that must be out of the file altogether, not one with
        // an empty type. An empty type would mean finished.
        if (!row.gone) {
            EXPECT_EQ(gone, nullptr);
        } else {
            ASSERT_NE(gone, nullptr);
            EXPECT_EQ(gone->type.toStdString(), row.gone);
        }

        ASSERT_TRUE(WriteFile(description, Board(row.source)));
        ASSERT_EQ(UpdateCatalogue(description).status, 0);
        ASSERT_TRUE(catalogue.Read(ts, &error)) << error.toStdString();
        const TsCatalogue::Message* back = FindMessage(catalogue, "TLabel", source);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->type.toStdString(), row.back);
        // Rows whose message was dropped are left out, for they have no translation that could
        // have come back.
        if (row.gone) {
            EXPECT_EQ(
                catalogue.Translation("TLabel", source, QStringLiteral("Caption")).toStdString(),
                row.shown);
        }
    }
}

// A refusal has the same shape in each case here: status 1 and the reason on the error stream. For
// a malformed catalogue the test also compares the file's bytes, since a translator's work must
// not be lost to an update that could not read it.
TEST(BoardCatalogue, AMalformedCatalogueOrAWrongRequestIsToldAndChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString description = dir.filePath(QStringLiteral("MainForm.desc"));
    const QString ts = dir.filePath(QStringLiteral("translations/board_de.ts"));
    ASSERT_TRUE(WriteFile(description, Board()));
    // WriteFile makes no folder, and no update has run yet that would have made this one.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("translations")));

    const struct {
        const char* what;
        QByteArray catalogue;
        const char* message;
    } rows[] = {
        {"not XML", "a list of words\n", ":1: not a Qt Linguist catalogue: "},
        {"another document", "<?xml version=\"1.0\"?>\n<html><body/></html>\n",
         ":2: not a Qt Linguist catalogue: the file starts with <html>, not <TS>"},
        {"cut short", "<TS version=\"2.1\">\n<context>\n<name>TLabel</name>\n<message>\n",
         ":5: not a Qt Linguist catalogue: "},
        {"a message without its text",
         "<TS>\n<context>\n<name>TLabel</name>\n<message>\n<translation>Los</translation>\n"
         "</message>\n</context>\n</TS>\n",
         ":4: a message without its source text"},
        {"a byte element that is no character",
         "<TS>\n<context>\n<name>TLabel</name>\n<message>\n<source>a<byte value=\"x1f600\"/>"
         "</source>\n</message>\n</context>\n</TS>\n",
         ":5: not a Qt Linguist catalogue: a <byte> element whose value 'x1f600' is no character "
         "code from 0 to xffff"},
        {"not UTF-8", "<TS>\n<context>\n<name>T\xe4</name>\n</context>\n</TS>\n",
         ":3: not a Qt Linguist catalogue: not UTF-8"},
        {"markup declared in the document type", "<!DOCTYPE TS [<!ENTITY e \"x\">]>\n<TS>\n</TS>\n",
         ":1: not a Qt Linguist catalogue: its document type declares markup of its own"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(WriteFile(ts, row.catalogue));
        const Update update = UpdateCatalogue(description);
        EXPECT_EQ(update.status, 1);
        EXPECT_TRUE(update.out.isEmpty()) << update.out.toStdString();
        EXPECT_TRUE(update.err.startsWith(ts + QLatin1String(row.message)))
            << update.err.toStdString();
        // The file still holds the malformed text, so the update has neither repaired nor emptied
        // it.
        EXPECT_EQ(ReadFile(ts), row.catalogue);
        // The checker tells it as a warning of the language.
        const BoardCheckReport report = CheckBoard(SmallBoardTarget, description);
        ASSERT_EQ(report.warnings.size(), 1);
        EXPECT_EQ(report.warnings[0].line, 0);
        EXPECT_TRUE(report.warnings[0].message.startsWith(QStringLiteral("[de] ") + ts +
                                                          QLatin1String(row.message)))
            << report.warnings[0].message.toStdString();
    }
    // The last row's malformed catalogue goes, so that the empty folder at the end of the test
    // shows that none of the refused updates made a file.
    ASSERT_TRUE(QFile::remove(ts));

    // The language becomes part of the catalogue's file name, as in board_de.ts, so a value like
    // "../de" must not get that far. The language's name in words, a code with a hyphen and an
    // empty string are refused too.
    for (const char* language : {"German", "../de", "de-DE", ""}) {
        const Update update = UpdateCatalogue(description, QString::fromUtf8(language));
        EXPECT_EQ(update.status, 1) << language;
        EXPECT_TRUE(update.err.contains(QStringLiteral("is no language"))) << language;
    }
    // A description that does not load: its fault, and no catalogue.
    QByteArray broken = Board();
    broken.replace("TRadioPanel", "TRadioPanle");
    ASSERT_TRUE(WriteFile(description, broken));
    const Update faulty = UpdateCatalogue(description);
    EXPECT_EQ(faulty.status, 1);
    EXPECT_TRUE(faulty.err.startsWith(description +
                                      QStringLiteral(":%1: ").arg(LineOf(broken, "TRadioPanle"))))
        << faulty.err.toStdString();
    EXPECT_TRUE(faulty.err.contains(QStringLiteral("mend it first")));
    // The folder was made by the test itself, so being empty means that no catalogue, whole or
    // half written, was left there.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("translations"))).isEmpty());
}

// Gives each test a folder in which writing can be made to fail on demand. The parameter chooses
// the way it fails, so the same promises are checked for each of them.
class BoardCatalogueWhereWritesFail : public ::testing::TestWithParam<FailingFolder::Way> {
protected:
    void SetUp() override
    {
        // Some ways of failing cannot be set up on every machine. The folder then tells why, and
        // the test is skipped with that reason instead of failing.
        if (!folder.Unavailable().isEmpty()) GTEST_SKIP() << folder.Unavailable().toStdString();
    }
    // Made together with the fixture, before SetUp runs, so SetUp can already ask it whether it is
    // available. GoogleTest has the parameter ready by then.
    FailingFolder folder{GetParam()};
};

// An update that cannot be written fails with the reason and leaves the catalogue byte
// for byte, and a catalogue that cannot be made leaves nothing; the next update with
// room writes it.
TEST_P(BoardCatalogueWhereWritesFail, AnUpdateThatCannotBeWrittenLeavesTheCatalogueAndFails)
{
    const QString description = folder.FilePath(QStringLiteral("MainForm.desc"));
    const QString ts = folder.FilePath(QStringLiteral("translations/board_de.ts"));
    ASSERT_TRUE(WriteFile(description, Board()));
    ASSERT_EQ(UpdateCatalogue(description).status, 0);
    // One translation is put in by hand, so that the file holds work that an update from the
    // description alone could not bring back.
    const QByteArray translated =
        Translated(ReadFile(ts), QStringLiteral("&File"), QStringLiteral("&Datei"));
    ASSERT_FALSE(translated.isEmpty());
    ASSERT_TRUE(WriteFile(ts, translated));
    // A new text for the update to add.
    ASSERT_TRUE(WriteFile(description, Board("Begin")));

    ASSERT_TRUE(folder.FailWrites());
    const Update refused = UpdateCatalogue(description);
    // Writes are let through again right after the update and before the first check, so the
    // checks can read the folder and a fatal one cannot leave it refusing writes.
    folder.AllowWrites();
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
    EXPECT_TRUE(refused.err.startsWith(ts + QLatin1String(": cannot be written: ")))
        << refused.err.toStdString();
    EXPECT_TRUE(folder.TellsWhy(refused.err)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.endsWith(QLatin1String("\nThe catalogue was left as it is.\n")));
    // Compared with the bytes written by hand: the new text "Begin" is not in them, and the
    // translation of "&File" still is.
    EXPECT_EQ(ReadFile(ts), translated);
    // Hidden files are listed as well, so a temporary file left behind by the failed write would
    // show up beside the catalogue.
    EXPECT_EQ(
        QDir(folder.FilePath(QStringLiteral("translations"))).entryList(QDir::Files | QDir::Hidden),
        QStringList{"board_de.ts"});

    // French has no catalogue yet, so this is the case of one that cannot be made. The closing
    // sentence differs from the one above: nothing was there to be left as it is.
    const QString french = folder.FilePath(QStringLiteral("translations/board_fr.ts"));
    ASSERT_TRUE(folder.FailWrites());
    const Update notMade = UpdateCatalogue(description, QStringLiteral("fr"));
    folder.AllowWrites();
    EXPECT_EQ(notMade.status, 1);
    EXPECT_TRUE(notMade.err.startsWith(french + QLatin1String(": cannot be written: ")))
        << notMade.err.toStdString();
    EXPECT_TRUE(notMade.err.endsWith(QLatin1String("\nNo catalogue was made.\n")));
    EXPECT_EQ(
        QDir(folder.FilePath(QStringLiteral("translations"))).entryList(QDir::Files | QDir::Hidden),
        QStringList{"board_de.ts"});

    const Update written = UpdateCatalogue(description);
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    // The refused update left no trace in the counts. "Begin" is the one new text, the label's
    // untranslated "Start" is the one gone, and of the 8 texts all but "&File" are unfinished.
    EXPECT_EQ(written.out.toStdString(),
              (ts + ": updated: 8 texts, 7 kept, 1 new, 0 obsolete, 1 untranslated gone; "
                    "7 unfinished\n")
                  .toStdString());
    EXPECT_TRUE(ReadFile(ts).contains("<source>Begin</source>"));
    EXPECT_TRUE(ReadFile(ts).contains("<translation>&amp;Datei</translation>"));
}

// The prefix is empty, so the tests are named by the fixture and the way of failing. GoogleTest
// needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, BoardCatalogueWhereWritesFail,
                         ::testing::Values(FailingFolder::FullFileSystem,
                                           FailingFolder::FileSizeLimit, FailingFolder::ReadOnly),
                         [](const auto& info) { return FailingFolder::Name(info.param); });
// Compiles the catalogue as a board's build does; the error it tells, or an empty string.
QString Lrelease(const QString& ts, const QString& qm)
{
    QProcess lrelease;
    lrelease.start(QStringLiteral(LRELEASE_PROGRAM), {ts, QStringLiteral("-qm"), qm});
    // Also the answer when lrelease could not be started, as the wait fails then too. The fault
    // comes back as text, so a caller can compare it with an empty string and have the reason
    // printed.
    if (!lrelease.waitForFinished(60000)) return QStringLiteral("lrelease did not finish");
    if (lrelease.exitCode() != 0) return QString::fromUtf8(lrelease.readAllStandardError());
    return {};
}

// Every message of the catalogue translated as "Übersetzt: " and its source as the kit
// wrote it, in the file, as a translator does in Qt Linguist.
QByteArray TranslatedAll(const QByteArray& catalogue)
{
    // Both gaps are bounded, the first by </source> and the second by </message>, so a match stays
    // within one message. Compiled once and kept for later calls.
    static const QRegularExpression unfinished(
        QStringLiteral("<source>((?:(?!</source>)[\\s\\S])*)</source>((?:(?!</message>)[\\s\\S])*?)"
                       "<translation type=\"unfinished\"></translation>"));
    // The source is copied as it stands in the XML, with its escapes and byte elements, and never
    // decoded here. The translation thus puts the same special characters through the reader a
    // second time.
    return QString::fromUtf8(catalogue)
        .replace(unfinished,
                 QStringLiteral("<source>\\1</source>\\2<translation>Übersetzt: \\1</translation>"))
        .toUtf8();
}

// The text's UTF-16 code units in hexadecimal, to compare and show texts that hold
// characters a terminal hides.
std::string CodeUnits(const QString& text)
{
    // A character beyond the first plane is two units: U+1F600 comes out as "d83d de00". A lost or
    // altered control character shows as a missing or different number.
    QStringList units;
    for (const QChar c : text)
        units << QString::number(c.unicode(), 16);
    return units.join(QLatin1Char(' ')).toStdString();
}

// The texts go the whole way: from a list to XML, through a translator's edit, back through the
// kit's reader, and through lrelease into a QTranslator. Each stage is compared by code units, so
// a blank trimmed or a carriage return turned into a line feed is noticed.
TEST(BoardCatalogue, EveryCharacterATextMayHoldComesBackFromTheKitAndFromLrelease)
{
    const QChar bell(0x07), unitSeparator(0x1f), fffe(0xfffe), ffff(0xffff), separator(0x9c);
    // The last field holds the bytes that must stand between the source tags. XML readers turn a
    // bare carriage return into a line feed, and XML 1.0 has no way to write most control
    // characters, even as references; such characters are written as byte elements. Tabs, line
    // feeds and blanks stand as they are.
    const struct {
        const char* what;
        QString source;
        QByteArray written;
    } rows[] = {
        {"a tab and a line feed", QStringLiteral("Set\tthe\njumper."), "Set\tthe\njumper."},
        {"a carriage return", QStringLiteral("One line\r\nand another"),
         "One line<byte value=\"xd\"/>\nand another"},
        {"control characters",
         QStringLiteral("Ring") + bell + QStringLiteral(" or ") + unitSeparator,
         "Ring<byte value=\"x7\"/> or <byte value=\"x1f\"/>"},
        {"U+FFFE and U+FFFF", QStringLiteral("Not") + fffe + QStringLiteral("a") + ffff,
         "Not<byte value=\"xfffe\"/>a<byte value=\"xffff\"/>"},
        {"a character beyond the first plane", QStringLiteral("Smile \U0001F600"),
         "Smile \xf0\x9f\x98\x80"},
        {"markup", QStringLiteral("<b>&amp; \"it's\"</b> ]]>"),
         "&lt;b&gt;&amp;amp; &quot;it&apos;s&quot;&lt;/b&gt; ]]&gt;"},
        {"blanks around it", QStringLiteral("  padded  "), "  padded  "},
        {"a leading U+FEFF, which is no byte order mark here",
         QChar(0xfeff) + QStringLiteral("Hidden mark"), "\xef\xbb\xbfHidden mark"},
        {"the length variants' separator",
         QStringLiteral("Long") + separator + QStringLiteral("Short"), "Long\xc2\x9cShort"},
    };
    // A context's name and a file's name with a tab, a line feed and a carriage return: XML
    // takes them as blanks in an attribute, and a carriage return as a line feed in a name.
    const QByteArray oddContext("Old\r\tName\n");
    // The description's path lands in the filename attribute of each location, so it needs the
    // attribute's escapes, while the context above is written as an element's text.
    const QString oddPath = QStringLiteral("../Main\tForm\r\n.desc");
    QList<Description::Text> texts;
    for (const auto& row : rows)
        texts.append({"TLabel", row.source, QStringLiteral("Caption"),
                      QStringLiteral("Label%1").arg(texts.size()), int(texts.size()) + 1});
    // This text has no property name and a line of its own, 20, by which its message is found in
    // the XML further down.
    texts.append({oddContext, QStringLiteral("Odd"), QString(), QStringLiteral("Odd"), 20});

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ts = dir.filePath(QStringLiteral("board_de.ts"));
    TsCatalogue made(QStringLiteral("de"));
    made.Update(texts, oddPath);
    QString error;
    ASSERT_TRUE(made.Write(ts, &error)) << error.toStdString();
    const QByteArray written = ReadFile(ts);
    for (const auto& row : rows)
        EXPECT_TRUE(written.contains("<source>" + row.written + "</source>"))
            << row.what << "\n"
            << written.toStdString();
    // The same three characters are written in two ways. In the name only the carriage return
    // needs a reference; in the attribute below the tab and the line feed need one too, or they
    // would be read back as blanks.
    EXPECT_TRUE(written.contains("<name>Old&#xD;\tName\n</name>")) << written.toStdString();
    EXPECT_TRUE(written.contains("<location filename=\"../Main&#x9;Form&#xD;&#xA;.desc\""))
        << written.toStdString();
    // A message of Qt Linguist's with an id, kept as it was.
    QByteArray translated = TranslatedAll(written);
    // The match covers the opening tag and the location line with its exact indentation. A replace
    // that finds nothing changes nothing, hence the check after it that the id is there.
    translated.replace("<message>\n        <location filename=\"../Main&#x9;Form&#xD;&#xA;.desc\" "
                       "line=\"20\"/>",
                       "<message id=\"odd&#x9;one&#xA;out&#xD;\">\n        <location "
                       "filename=\"../Main&#x9;Form&#xD;&#xA;.desc\" line=\"20\"/>");
    ASSERT_TRUE(translated.contains("<message id=")) << translated.toStdString();
    ASSERT_TRUE(WriteFile(ts, translated));

    // The kit reads the translator's work back as it was given, the checker looks each
    // text up in it as the program does, and a second update keeps it byte for byte.
    TsCatalogue catalogue;
    ASSERT_TRUE(catalogue.Read(ts, &error)) << error.toStdString();
    // The checker's translator and the catalogue's own lookup are both asked below, and both must
    // agree with the translator's text.
    const TsTranslator checker(catalogue);
    // One message for each row and one for the odd context. Nothing was merged or dropped on the
    // way through the file.
    ASSERT_EQ(catalogue.Messages().size(), qsizetype(std::size(rows)) + 1);
    for (qsizetype i = 0; i < qsizetype(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].what);
        // Contexts stand in the order of their names, so the "Old" context comes before "TLabel"
        // and takes index 0. The rows follow from index 1 in the order they were added.
        const TsCatalogue::Message& m = catalogue.Messages()[i + 1];
        EXPECT_EQ(CodeUnits(m.source), CodeUnits(rows[i].source));
        EXPECT_EQ(
            CodeUnits(catalogue.Translation("TLabel", rows[i].source, QStringLiteral("Caption"))),
            CodeUnits(QStringLiteral("Übersetzt: ") + rows[i].source));
        // A program looks a text up by a UTF-8 string that ends at its first zero byte. The byte
        // array made here lives until the end of the call, so the pointer holds that long.
        EXPECT_EQ(
            CodeUnits(checker.translate("TLabel", rows[i].source.toUtf8().constData(), "Caption")),
            CodeUnits(QStringLiteral("Übersetzt: ") + rows[i].source));
        ASSERT_EQ(m.locations.size(), 1);
        EXPECT_EQ(m.locations[0].file, oddPath);
    }
    const TsCatalogue::Message& odd = catalogue.Messages()[0];
    EXPECT_EQ(odd.context, oddContext);
    // An attribute the kit has no use for is kept with the message, decoded when read and escaped
    // again when written.
    EXPECT_EQ(odd.attributes, (QList<TsCatalogue::Attribute>{
                                  {QStringLiteral("id"), QStringLiteral("odd\tone\nout\r")}}));
    // A byte order mark before it, as some editors write one, is read past.
    TsCatalogue marked;
    // The mark at the very start of the bytes belongs to the file and is skipped. The U+FEFF
    // inside one of the sources belongs to the text and must stay, which comparing all the
    // messages checks.
    ASSERT_TRUE(marked.ReadXml("\xef\xbb\xbf" + translated, ts, &error)) << error.toStdString();
    EXPECT_EQ(marked.Messages(), catalogue.Messages());
    // The same texts and path again, so the XML made from them must be the translator's file
    // unchanged, with the id and all escapes in place.
    catalogue.Update(texts, oddPath);
    EXPECT_EQ(catalogue.ToXml().toStdString(), translated.toStdString());

    // lrelease reads the same texts: the compiled catalogue translates each source, as the
    // program looks it up, to its translation.
    const QString qm = dir.filePath(QStringLiteral("board_de.qm"));
    // The compiled catalogue is a second opinion: it is made by Qt's tool from the same file, so
    // an escape that only the kit's own reader understood would fail here.
    ASSERT_EQ(Lrelease(ts, qm).toStdString(), "");
    QTranslator german;
    ASSERT_TRUE(german.load(qm));
    for (const auto& row : rows)
        EXPECT_EQ(CodeUnits(german.translate("TLabel", row.source.toUtf8().constData(), "Caption")),
                  CodeUnits(QStringLiteral("Übersetzt: ") + row.source))
            << row.what;
    // This message has no comment, so none is passed. It checks that the context's name, line feed
    // and carriage return included, is the same for lrelease.
    EXPECT_EQ(german.translate(oddContext.constData(), "Odd"), QStringLiteral("Übersetzt: Odd"));
}

// First the rule is checked on single strings, then through the update, which must refuse the
// whole catalogue for one such text and not write the rest without it.
TEST(BoardCatalogue, ATextACatalogueCannotCarryIsRefusedAtItsLineAndNothingIsWritten)
{
    // The two halves of a surrogate pair. A high one followed at once by a low one is the
    // character U+10000; either of them alone, or the two the wrong way round, is no character.
    const QChar high(0xd800), low(0xdc00);
    // The same character can pass in one place and not in another. U+0001 and U+FFFF are carried
    // in a text, which has byte elements for them, but a name has no such way out, so there U+0001
    // and U+FFFE are told. U+0000 and half a surrogate pair are refused even in a text.
    const struct {
        QString text;
        TsCatalogue::Place place;
        const char* told; // empty where the text is carried
    } rows[] = {
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), TsCatalogue::Place::Text, "U+0000"},
        {QStringLiteral("a") + high + QStringLiteral("b"), TsCatalogue::Place::Text, "U+D800"},
        {QStringLiteral("end") + low, TsCatalogue::Place::Text, "U+DC00"},
        {QString(low) + high, TsCatalogue::Place::Text, "U+DC00"},
        {QString(high) + low, TsCatalogue::Place::Text, ""},
        {QStringLiteral("\x01\r\x1f") + QChar(0xffff), TsCatalogue::Place::Text, ""},
        {QStringLiteral("a\x01"), TsCatalogue::Place::Name, "U+0001"},
        {QStringLiteral("a") + QChar(0xfffe), TsCatalogue::Place::Name, "U+FFFE"},
        {QStringLiteral("a") + high, TsCatalogue::Place::Name, "U+D800"},
        {QStringLiteral("\t\r\n&<\"\U0001F600"), TsCatalogue::Place::Name, ""},
    };
    for (const auto& row : rows) {
        // The character it names first.
        EXPECT_EQ(TsCatalogue::Uncarried(row.text, row.place).left(6).toStdString(), row.told)
            << CodeUnits(row.text);
    }

    // The checker tells each such text of a description at its line and writes nothing.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString description = dir.filePath(QStringLiteral("MainForm.desc"));
    const QString ts = dir.filePath(QStringLiteral("translations/board_de.ts"));
    // The length is given because a byte array made from a plain literal would end at the zero
    // byte: six bytes here, and eight further down with the two quotes.
    const QByteArray withNul = Board(QByteArray("Sta\0rt", 6));
    ASSERT_TRUE(WriteFile(description, withNul));
    // The board itself loads without a fault. What is refused is the catalogue, not the
    // description.
    ASSERT_TRUE(CheckBoard(SmallBoardTarget, description).fault.message.isEmpty());
    Update refused = UpdateCatalogue(description);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    // The label's caption line, 35 in the default board, for the fault is told at the property and
    // not at the object that has it.
    const int line = LineOf(withNul, QByteArray("'Sta\0rt'", 8));
    EXPECT_EQ(refused.err.toStdString(),
              (description + QStringLiteral(":%1: the Caption of 'Note' holds U+0000, which "
                                            "lrelease leaves out and which ends a text where the "
                                            "program looks it up: a catalogue cannot carry the "
                                            "text\nThe catalogue was left as it is.\n")
                                 .arg(line))
                  .toStdString());
    // The 7 texts that could be carried were not written either.
    EXPECT_FALSE(QFileInfo::exists(ts));
    // And a catalogue there is left byte for byte.
    ASSERT_TRUE(WriteFile(description, Board()));
    ASSERT_EQ(UpdateCatalogue(description).status, 0);
    const QByteArray before = ReadFile(ts);
    ASSERT_TRUE(WriteFile(description, withNul));
    EXPECT_EQ(UpdateCatalogue(description).status, 1);
    EXPECT_EQ(ReadFile(ts), before);

    // A description whose name an attribute cannot carry.
    const QString oddName = dir.filePath(QStringLiteral("Main\x01.desc"));
    ASSERT_TRUE(WriteFile(oddName, Board()));
    refused = UpdateCatalogue(oddName);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.startsWith(oddName + QStringLiteral(": its path holds U+0001")))
        << refused.err.toStdString();
    EXPECT_EQ(ReadFile(ts), before);
}

// Covers the parts of a catalogue that the kit does not write for a board by itself but that Qt's
// tools do. They must stay where they stood through an update, through the time their text is
// gone, and when it comes back.
TEST(BoardCatalogue, QtLinguistsOwnMarkupIsKeptAsItStoodAndALengthVariantTranslationIsFinished)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString description = dir.filePath(QStringLiteral("MainForm.desc"));
    const QString ts = dir.filePath(QStringLiteral("translations/board_de.ts"));
    ASSERT_TRUE(WriteFile(description, Board()));
    ASSERT_EQ(UpdateCatalogue(description).status, 0);

    // The catalogue as Qt Linguist and lconvert keep it: the circles' title with an id, an
    // old source and comment, a translator's comment, user data, extra flags, comments and
    // a translation in two lengths; a numerus message; a header and comments around.
    QByteArray text = ReadFile(ts);
    // The circles' message is found from its source line: back to the nearest message tag before
    // it, then on to the end tag after it. The 15 added is the length of that end line with its
    // indentation and line feed.
    const qsizetype source = text.indexOf("        <source>&amp;Power</source>\n");
    const qsizetype start = text.lastIndexOf("    <message>\n", source);
    const qsizetype end = text.indexOf("    </message>\n", source) + 15;
    // A search that finds nothing gives -1, and for the end tag 14 after the addition. Each of
    // these breaks the order asked for here.
    ASSERT_TRUE(start >= 0 && source > start && end > source);
    // The pieces are kept in a list so that the same strings can be put into the file now and
    // searched for later, once the title has gone. They are used by index below, so their order
    // here matters.
    const QList<QByteArray> foreign = {
        "<!-- checked with the board in hand -->",
        "<extra-po-header-po_revision_date>2024-05-02</extra-po-header-po_revision_date>",
        "<!-- the circles -->",
        "<message id=\"circle.power\">",
        "<oldsource>Po&amp;wer</oldsource>",
        "<oldcomment>Caption</oldcomment>",
        "<!-- Strom alone reads as current -->",
        "<translation variants=\"yes\">\n"
        "            <lengthvariant>&amp;Stromversorgung</lengthvariant>\n"
        "            <lengthvariant>&amp;Strom</lengthvariant>\n"
        "        </translation>",
        "<userdata>42</userdata>",
        "<extra-po-flags>no-c-format</extra-po-flags>",
        "<extra-po-msgid_plural>&amp;Powers</extra-po-msgid_plural>",
        "<message numerus=\"yes\">\n"
        "        <source>%n circles</source>\n"
        "        <translation type=\"vanished\">\n"
        "            <numerusform>%n Kreis</numerusform>\n"
        "            <numerusform>%n Kreise</numerusform>\n"
        "        </translation>\n"
        "    </message>",
    };
    // The 14 skipped is the opening line of the message with its indentation and line feed. What
    // is left is the circles' two location lines, which go into the new message as the kit wrote
    // them.
    const QByteArray locations = text.mid(start + 14, source - start - 14);
    // The elements are put in the order and with the indentation the kit writes, because the
    // update's result is compared with this text byte for byte.
    text.replace(start, end - start,
                 "    " + foreign[3] + "\n" + locations +
                     "        <source>&amp;Power</source>\n        " + foreign[4] +
                     "\n        <comment>Title</comment>\n        " + foreign[5] +
                     "\n        <extracomment>A, B</extracomment>\n"
                     "        <translatorcomment>Stromversorgung</translatorcomment>\n        " +
                     foreign[6] + "\n        " + foreign[7] + "\n        " + foreign[8] +
                     "\n        " + foreign[9] + "\n        " + foreign[10] +
                     "\n    </message>\n    " + foreign[11] + "\n");
    text.replace("sourcelanguage=\"en\">\n",
                 "sourcelanguage=\"en\">\n    " + foreign[0] + "\n    " + foreign[1] + "\n");
    text.replace("<name>TBoardHighlight</name>\n",
                 "<name>TBoardHighlight</name>\n    " + foreign[2] + "\n");
    ASSERT_TRUE(WriteFile(ts, text));
    const QString qm = dir.filePath(QStringLiteral("board_de.qm"));
    // lrelease has to accept the catalogue put together by hand before the kit's treatment of it
    // says anything.
    ASSERT_EQ(Lrelease(ts, qm).toStdString(), "");

    // An update keeps every piece where it stood, and counts the title finished; its
    // translation is the lengths as lrelease joins them.
    const Update updated = UpdateCatalogue(description);
    ASSERT_EQ(updated.status, 0) << updated.err.toStdString();
    // The title now counts as finished, so 7 are left. The plural message was marked vanished
    // before this update and is not among the obsolete, which are the texts this update retires.
    EXPECT_EQ(updated.out.toStdString(),
              (ts + ": updated: 8 texts, 8 kept, 0 new, 0 obsolete; 7 unfinished\n").toStdString());
    EXPECT_EQ(ReadFile(ts).toStdString(), text.toStdString());
    // U+009C is the character Qt puts between translations of different length, the longest first,
    // so that a widget can choose the one that fits.
    const QString lengths =
        QStringLiteral("&Stromversorgung") + QChar(0x9c) + QStringLiteral("&Strom");
    TsCatalogue catalogue;
    QString error;
    ASSERT_TRUE(catalogue.Read(ts, &error)) << error.toStdString();
    const TsCatalogue::Message* power = FindMessage(catalogue, "TBoardHighlight", "&Power");
    ASSERT_NE(power, nullptr);
    EXPECT_TRUE(power->type.isEmpty());
    EXPECT_EQ(
        catalogue.Translation("TBoardHighlight", QStringLiteral("&Power"), QStringLiteral("Title")),
        lengths);
    // Of a message with plural forms, the first form is taken as its translation.
    EXPECT_EQ(FindMessage(catalogue, "TBoardHighlight", "%n circles")->translation,
              QStringLiteral("%n Kreis"));
    {
        // Compiled again after the update, so lrelease sees the file as the kit has written it.
        // Its joined lengths must be the same string as the kit's.
        ASSERT_EQ(Lrelease(ts, qm).toStdString(), "");
        QTranslator german;
        ASSERT_TRUE(german.load(qm));
        EXPECT_EQ(german.translate("TBoardHighlight", "&Power", "Title"), lengths);
    }

    // The title goes: its translation is kept as obsolete with all of it, and comes back
    // finished when the title does.
    QByteArray renamed = Board();
    // Both circles have the title and both are changed, so one text goes and one comes: 7 kept, 1
    // new, 1 obsolete. With the finished title gone, all 8 are unfinished.
    renamed.replace("'&Power'", "'&Supply'");
    ASSERT_TRUE(WriteFile(description, renamed));
    const Update gone = UpdateCatalogue(description);
    ASSERT_EQ(gone.status, 0) << gone.err.toStdString();
    EXPECT_EQ(gone.out.toStdString(),
              (ts + ": updated: 8 texts, 7 kept, 1 new, 1 obsolete; 8 unfinished\n").toStdString());
    const QByteArray vanished = ReadFile(ts);
    // Each piece is a copy, since the replace changes it. The change applies to one piece, the
    // translation in two lengths, whose vanished mark goes before the variants attribute; the
    // others must be found as they were put in.
    for (QByteArray piece : foreign)
        EXPECT_TRUE(vanished.contains(
            piece.replace("<translation variants", "<translation type=\"vanished\" variants")))
            << piece.toStdString() << "\n"
            << vanished.toStdString();
    ASSERT_TRUE(WriteFile(description, Board()));
    const Update back = UpdateCatalogue(description);
    ASSERT_EQ(back.status, 0) << back.err.toStdString();
    EXPECT_EQ(back.out.toStdString(),
              (ts + ": updated: 8 texts, 8 kept, 0 new, 0 obsolete, 1 untranslated gone; "
                    "7 unfinished\n")
                  .toStdString());
    // The title's translation is finished again and the untranslated "&Supply" is gone, so the
    // file is the hand-made one to the byte.
    EXPECT_EQ(ReadFile(ts).toStdString(), text.toStdString());
}

// Every text of the named objects of a form, by object and property, and where each
// control lies, in sorted order: Qt's own unnamed helpers come and go with timers.
QStringList FormTexts(const QObject* form)
{
    QStringList texts;
    // The form is added by hand, because findChildren lists what is below an object but not the
    // object itself.
    QList<const QObject*> objects{form};
    for (const QObject* child : form->findChildren<QObject*>())
        if (!child->objectName().isEmpty()) objects << child;
    for (const QObject* object : objects) {
        const QMetaObject* mo = object->metaObject();
        // Counted from 0, so properties inherited from base classes are included as well.
        for (int i = 0; i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            if (!Description::IsText(p)) continue;
            const QVariant value = p.read(object);
            // A list of lines is joined with a bar, so that a text moved from one line to the next
            // shows as a difference.
            texts << object->objectName() + QLatin1Char('.') + QLatin1String(p.name()) +
                         QLatin1String(" = ") +
                         (p.metaType().id() == QMetaType::QStringList
                              ? value.toStringList().join(QLatin1Char('|'))
                              : value.toString());
        }
        // Objects that are not widgets, such as menu items, have no place on the form and give
        // their texts alone.
        if (const auto* w = qobject_cast<const QWidget*>(object))
            texts << object->objectName() + QStringLiteral(" at %1,%2 %3x%4")
                                                .arg(w->x())
                                                .arg(w->y())
                                                .arg(w->width())
                                                .arg(w->height());
    }
    // Sorted, two loads of the same form can be compared entry by entry whatever order the objects
    // were made in.
    texts.sort();
    return texts;
}

QStringList MenuCaptions(const TMainMenu* menu)
{
    // The top row alone; the items inside each menu are not entered.
    QStringList captions;
    for (int i = 0; i < menu->Count(); ++i)
        captions << menu->Items(i)->Caption();
    return captions;
}

// The shipped board is loaded once without a translator and then once for each locale. A language
// without a catalogue must give the same texts and the same layout as no translator at all.
TEST(BoardTexts, TheShippedBoardFollowsTheLanguageOfItsCatalogue)
{
    // Hovering over a circle opens its popup, so the pointer is kept off the board while the forms
    // are loaded.
    MovePointerAway();
    // Shown, and with the windows the supporter makes on the first idle.
    auto load = [] {
        ShownProductBoard form = LoadProductBoard();
        // If the window does not come in time the form is given up, and the caller's check for a
        // null form reports it.
        if (form && !WaitUntil([&] { return form->SetSup->TechForm() != nullptr; })) form.reset();
        return form;
    };
    // The block closes the English form before the next one is loaded, so two boards are not shown
    // at the same time.
    QStringList english;
    {
        const ShownProductBoard form = load();
        ASSERT_TRUE(form);
        english = FormTexts(form.get());
    }
    // "de_AT" has to end up at the German catalogue, since QTranslator also tries the shorter
    // names of a locale. For English, "C" and French nothing is found, and the board keeps its own
    // texts.
    const struct {
        const char* locale;
        bool german;
    } rows[] = {{"de", true},     {"de_AT", true}, {"en", false},
                {"en_US", false}, {"C", false},    {"fr", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.locale);
        // As the program chooses the board's catalogue, by the desktop's language.
        QTranslator translator;
        const bool found =
            translator.load(QLocale(QString::fromUtf8(row.locale)), QStringLiteral("board"),
                            QStringLiteral("_"), QStringLiteral(":/i18n"));
        EXPECT_EQ(found, row.german);
        // Empty when no catalogue was found, so nothing is installed then. It is declared between
        // the translator and the form: the form is destroyed first, and the translator is taken
        // out before it ends.
        std::unique_ptr<Installed> installed;
        if (found) installed = std::make_unique<Installed>(&translator);
        const ShownProductBoard form = load();
        ASSERT_TRUE(form);
        if (!row.german) {
            const QStringList texts = FormTexts(form.get());
            // Runs to the end of the longer list. Past the end of the shorter one value gives an
            // empty string, so an extra or missing entry is printed as a difference and not read
            // out of range.
            for (qsizetype i = 0; i < qMax(texts.size(), english.size()); ++i)
                EXPECT_EQ(texts.value(i).toStdString(), english.value(i).toStdString());
            continue;
        }
        const QStringList captions = MenuCaptions(form->MainMenu1);
        // Fatal, because the help menu is taken by its index, 3, further down.
        ASSERT_EQ(captions.size(), 4) << captions.join(' ').toStdString();
        // The kind menus stand before the Help menu in German too.
        EXPECT_EQ(captions.first(), QStringLiteral("&Datei"));
        EXPECT_EQ(captions.last(), QStringLiteral("&Hilfe"));
        QStringList help;
        for (int i = 0; i < form->MainMenu1->Items(3)->Count(); ++i)
            help << form->MainMenu1->Items(3)->Items(i)->Caption();
        EXPECT_EQ(help, (QStringList{"&Bedienung dieses Programms", "&Technischer Support"}));
        EXPECT_EQ(form->USBHighlight->Title(), QStringLiteral("&USB-Anschluss"));
        EXPECT_EQ(form->ExtPowerRadio->text(), QStringLiteral("Extern versorgt"));

        // The popup is asked for while the pointer rests on the circle; its caption and the
        // panel's lines are then checked as a user would meet them.
        MovePointerTo(form->PowerHighlight);
        TForm* popup = form->PowerHighlight->PopupWindow();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Caption(), QStringLiteral("Externe Stromversorgung"));
        // The lines are joined before the comparison, so the test does not depend on where the
        // translation breaks them.
        EXPECT_TRUE(form->PowerPanel->Lines().join(' ').startsWith(
            QStringLiteral("Für Anwendungen mit höherem Strombedarf")));
        MovePointerAway();

        // load has waited for this window, so it exists by now. The cast makes sure that it is the
        // kind with a memo.
        auto* tech = qobject_cast<TMemoForm*>(form->SetSup->TechForm());
        ASSERT_NE(tech, nullptr);
        EXPECT_TRUE(tech->Memo()->toPlainText().contains(
            QStringLiteral("zwischen 8 und 17 Uhr pazifischer Zeit unter 1-800-555-0199")))
            << tech->Memo()->toPlainText().toStdString();
    }
}

// The built-in German catalogue is used with a description read from disk. Texts are looked up by
// class, source and property, so where the description came from must make no difference.
TEST(BoardTexts, ADescriptionReadFromAFileIsTranslatedAsTheBuiltInOne)
{
    // As --description FILE reads one while the maker edits it.
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/board_de.qm")));
    // Installed before the file is loaded, because that is when the form takes its texts.
    const Installed installed(&german);
    TMainForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.LoadFromFile(&form, SourcePath(QStringLiteral("template/MainForm.desc")));
    EXPECT_EQ(form.Caption(), QStringLiteral("Einrichtung"));
    EXPECT_EQ(form.DCINPanel->Lines(), QStringList{"Eingangsbuchse für Gleichspannung"});
}

TEST(MenuAccelerators, TheLetterIsTheOneAfterTheFirstSingleAmpersand)
{
    // Two ampersands in a row stand for the character itself: "Save && Exit" has no letter, and in
    // "A&&B &Close" the later single one gives c. An ampersand at the end marks nothing. The
    // letter comes back in lower case, so "&File" and "&file" would clash, and a digit counts as
    // well. A null character means there is none.
    const struct {
        const char* caption;
        QChar letter;
    } rows[] = {{"&File", u'f'},        {"H&ow to use", u'o'}, {"Save && Exit", QChar()},
                {"A&&B &Close", u'c'},  {"End&", QChar()},     {"&Überblick", u'ü'},
                {"No letter", QChar()}, {"&68-pin", u'6'},     {"", QChar()}};
    for (const auto& row : rows)
        EXPECT_EQ(AcceleratorLetter(QString::fromUtf8(row.caption)), row.letter) << row.caption;
}

// One board is checked twice: before it has a catalogue, when only English can clash, and with a
// partly translated German one, when each language is checked with its own texts.
TEST(MenuAccelerators, SharedLettersAreWarnedInEnglishAndInEachLanguageOfACatalogue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString description = dir.filePath(QStringLiteral("MainForm.desc"));
    // English: the kind menu's "&Power" and "&Ports" clash; the File menu's items do not,
    // but in German "&Speichern" and "&Schließen" do, and a German title is too long for
    // its popup's caption.
    const QByteArray board =
        "object F: TForm\n"
        "  WindowState = wsMaximized\n"
        "  Menu = M\n"
        "  object Board: TBoardImage\n"
        "    Picture = TJPEGImage ':/assets/board.jpg'\n"
        "    Menu = M\n"
        "    object A: TBoardHighlight\n"
        "      Left = 10\n      Top = 10\n      Width = 40\n      Height = 40\n"
        "      RadioPanel = P\n      Title = '&Power'\n"
        "    end\n"
        "    object B: TBoardHighlight\n"
        "      Left = 100\n      Top = 10\n      Width = 40\n      Height = 40\n"
        "      RadioPanel = Q\n      Title = '&Ports'\n"
        "    end\n"
        "  end\n"
        "  object P: TRadioPanel\n    Width = 200\n    Height = 40\n"
        "    Lines = (\n      'A short text.')\n  end\n"
        "  object Q: TRadioPanel\n    Width = 200\n    Height = 40\n"
        "    Lines = (\n      'A short text.')\n  end\n"
        "  object M: TMainMenu\n"
        "    object File1: TMenuItem\n      Caption = '&File'\n"
        "      object Save1: TMenuItem\n        Caption = '&Save'\n      end\n"
        "      object Close1: TMenuItem\n        Caption = '&Close'\n      end\n"
        "    end\n"
        "  end\n"
        "end\n";
    ASSERT_TRUE(WriteFile(description, board));

    // This menu is not in the description. The circles make it on a shown board, and the checker
    // must name it all the same.
    const QString kindMenu = QStringLiteral("the menu '&Settings'");
    const QString englishClash =
        QStringLiteral("'&Power' and '&Ports' in %1 share the accelerator letter 'p'")
            .arg(kindMenu);
    BoardCheckReport report = CheckBoard(SmallBoardTarget, description);
    ASSERT_TRUE(report.fault.message.isEmpty()) << report.fault.message.toStdString();
    // The second warning is printed if there is one; value gives an empty finding when there is
    // not, so the message can be built even for an empty list.
    ASSERT_EQ(report.warnings.size(), 1) << report.warnings.value(1).message.toStdString();
    // The clash is told at the second of the two titles, the one that takes a letter already in
    // use.
    EXPECT_EQ(report.warnings[0].line, LineOf(board, "Title = '&Ports'"));
    EXPECT_EQ(report.warnings[0].message.toStdString(), englishClash.toStdString());

    ASSERT_EQ(UpdateCatalogue(description).status, 0);
    const QString ts = dir.filePath(QStringLiteral("translations/board_de.ts"));
    QByteArray text = ReadFile(ts);
    text = Translated(text, QStringLiteral("&Save"), QStringLiteral("&Speichern"));
    text = Translated(text, QStringLiteral("&Close"), QStringLiteral("&Schließen"));
    // The German title begins with A, so the clash on p is gone in German. The title is also made
    // long enough for the layout check to object.
    text = Translated(text, QStringLiteral("&Ports"),
                      QStringLiteral("&Anschlüsse für Messleitungen und Versorgung"));
    ASSERT_FALSE(text.isEmpty());
    ASSERT_TRUE(WriteFile(ts, text));

    report = CheckBoard(SmallBoardTarget, description);
    ASSERT_TRUE(report.fault.message.isEmpty()) << report.fault.message.toStdString();
    QStringList warnings;
    for (const BoardCheckReport::Finding& w : report.warnings)
        warnings << QString::number(w.line) + QLatin1String(": ") + w.message;
    // The English clash is told once; German has its own and the title that is too long.
    ASSERT_EQ(warnings.size(), 3) << warnings.join('\n').toStdString();
    const QString ports = QString::number(LineOf(board, "Title = '&Ports'"));
    EXPECT_EQ(warnings[0].toStdString(),
              (ports + QStringLiteral(": ") + englishClash).toStdString());
    // The title is quoted without its ampersand. The comparison stops after "is ", leaving out the
    // rest of the message.
    EXPECT_TRUE(warnings[1].startsWith(
        ports + QStringLiteral(": [de] The title of circle 'B' ('Anschlüsse für Messleitungen und "
                               "Versorgung') is ")))
        << warnings[1].toStdString();
    // Told at the line of the Close item in the description, although the clash is between the
    // translations. The menu is still '&File' here because that text was left untranslated.
    EXPECT_EQ(warnings[2].toStdString(),
              (QString::number(LineOf(board, "'&Close'")) +
               QStringLiteral(": [de] '&Speichern' and '&Schließen' in the menu "
                              "'&File' share the accelerator letter 's'"))
                  .toStdString());
}

// The check has to foresee the menu the circles will make, for it can run on a form that was not
// shown. The test compares what is told before and after the menu exists, and that the check
// itself adds nothing.
TEST(MenuAccelerators, TheKindMenusAreCheckedAsTheCirclesWillMakeThemWithoutMakingThem)
{
    // The settings circles' kind menu goes in front of "&Help", beside the description's
    // "&Setup": the bar clashes on 's', and so do two of the kind menu's titles.
    const QByteArray text =
        "object F: TForm\n"
        "  Menu = M\n"
        "  object Board: TBoardImage\n"
        "    Picture = TJPEGImage ':/assets/board.jpg'\n"
        "    Menu = M\n"
        "    object A: TBoardHighlight\n"
        "      Left = 10\n      Top = 10\n      Width = 40\n      Height = 40\n"
        "      Title = '&Power'\n"
        "    end\n"
        "    object B: TBoardHighlight\n"
        "      Left = 100\n      Top = 10\n      Width = 40\n      Height = 40\n"
        "      Title = '&Ports'\n"
        "    end\n"
        "    object C: TBoardHighlight\n"
        "      Left = 200\n      Top = 10\n      Width = 40\n      Height = 40\n"
        "      Title = '&Ports'\n"
        "    end\n"
        "  end\n"
        "  object M: TMainMenu\n"
        "    object Setup1: TMenuItem\n      Caption = '&Setup'\n    end\n"
        "    object Help1: TMenuItem\n      Caption = '&Help'\n    end\n"
        "  end\n"
        "end\n";
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    // The document knows on which line each object and property stands, and the check takes it as
    // a plain pointer. It is held here until the end of the test, since the check runs a second
    // time.
    const std::shared_ptr<const DescriptionDocument> document = loader.Load(&form, text);
    // Lists each menu item under the form by name and caption, so an item added or renamed by the
    // check would change the list.
    auto menuNames = [&form] {
        QStringList names;
        for (const TMenuItem* item : form.findChildren<TMenuItem*>())
            names << item->objectName() + QLatin1Char('=') + item->Caption();
        return names;
    };
    const QStringList before = menuNames();
    // Runs the check anew on each call and puts line, message and subject into one string. A
    // warning without a subject ends in a bare "@", as the one for the menu bar does.
    const auto told = [&] {
        QStringList warnings;
        for (const LayoutWarning& w : CheckAccelerators(form, document.get()))
            warnings << QString::number(w.line) + QLatin1String(": ") + w.message +
                            QLatin1String(" @") + (w.subject ? w.subject->objectName() : QString());
        return warnings;
    };
    const QStringList expected = {
        QStringLiteral(
            "0: '&Setup' and '&Settings' in the menu bar share the accelerator letter 's' @"),
        // At B's title: C's, the same, is not entered again.
        QString::number(LineOf(text, "object B: TBoardHighlight") + 5) +
            QStringLiteral(": '&Power' and '&Ports' in the menu '&Settings' share the accelerator "
                           "letter 'p' @B"),
    };
    EXPECT_EQ(told().join('\n').toStdString(), expected.join('\n').toStdString());
    // Nothing was made in the form's menu.
    EXPECT_EQ(menuNames(), before);
    // The bar still has just the description's own two menus.
    ASSERT_EQ(form.Menu()->Count(), 2);

    // Once shown, the circles have made their kind menu, and the check tells the same.
    form.show();
    // The circles make their menu some time after the form is shown, so the count is taken once
    // they are ready.
    ASSERT_TRUE(WaitForCircles(&form));
    ASSERT_EQ(form.Menu()->Count(), 3);
    // The new menu stands between '&Setup' at 0 and '&Help', which moves from 1 to 2.
    EXPECT_EQ(form.Menu()->Items(1)->Caption(), QStringLiteral("&Settings"));
    // Now that the menu is real, it must not be counted a second time beside the one the check
    // foresees, or '&Settings' would clash with itself.
    EXPECT_EQ(told().join('\n').toStdString(), expected.join('\n').toStdString());
}

} // namespace
