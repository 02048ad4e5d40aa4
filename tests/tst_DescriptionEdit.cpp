// Writing placements back into a description: only the numbers change, missing
// properties get a line like their neighbours', undo gives the file back byte for byte,
// and a file that changed on disk, is read-only or cannot be written (a full disk, a
// read-only folder) is refused and left alone, without losing the undo.

#include "DescriptionEdit.h"
#include "DescriptionError.h"
#include "FailingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Integers = QList<DescriptionEdit::Integer>;

// Searches the tree depth first, a node before its children, so of two objects with one name the
// first in the text is found. The pointer stays owned by the tree and is null when no object has
// the name.
const Description::Node* FindNode(const Description::Node& from, const QString& name)
{
    if (from.name == name) return &from;
    // Each child is searched to its depth before the next one: for A inside P inside F the calls
    // go F, P, A, and the first hit is passed up unchanged.
    for (const auto& child : from.children)
        if (const Description::Node* found = FindNode(*child, name)) return found;
    return nullptr;
}

// Rewrites a text in memory, with no file involved. The tree is parsed here from the same bytes
// that are handed on to WithIntegers, because the places in the tree hold for that text and no
// other.
QByteArray Moved(const QByteArray& text, const QString& name, const Integers& values)
{
    const auto root = Description::Parse(text);
    const Description::Node* node = FindNode(*root, name);
    if (!node) throw EDescriptionError(QStringLiteral("no object ") + name);
    return DescriptionEdit::WithIntegers(text, *root, *node, values);
}

struct MoveCase {
    const char* what;
    QByteArray text;
    QString component;
    Integers values;
    QByteArray expected;
};

TEST(DescriptionEdit, AMoveChangesOnlyTheNumbersItShould)
{
    // The values need not follow the order of the text. In the row with tabs Width comes before
    // Left: Left grows in place from 5 to 500, which moves all that follows by two bytes, and
    // Width = 70 still lands after Top with two tabs and CRLF.
    const MoveCase cases[] = {
        {"comments and odd indentation stay",
         "// head\nobject F: TForm\n   Left = 1 // form\n object A: TBoardHighlight   // c\n"
         "      Left = 10\n     Top = 20 // top\n      Width = 30\nend\nend\n",
         "A",
         {{"Left", 11}, {"Top", -22}},
         "// head\nobject F: TForm\n   Left = 1 // form\n object A: TBoardHighlight   // c\n"
         "      Left = 11\n     Top = -22 // top\n      Width = 30\nend\nend\n"},
        {"tabs and CRLF: a missing property gets a tab and CRLF",
         "object F: TForm\r\n\tobject A: T\r\n\t\tLeft = 5\r\n\t\tTop = 6\r\n\tend\r\nend\r\n",
         "A",
         {{"Width", 70}, {"Left", 500}},
         "object F: TForm\r\n\tobject A: T\r\n\t\tLeft = 500\r\n\t\tTop = 6\r\n\t\tWidth = 70\r\n"
         "\tend\r\nend\r\n"},
        {"objects on the way and after keep their numbers",
         "object F: TForm\n  Left = 10\n  object B: T\n    Left = 10\n    Top = 10\n  end\n"
         "  object A: T\n    Left = 10\n    Top = 10\n  end\n  object C: T\n    Left = 10\n"
         "  end\nend\n",
         "A",
         {{"Left", 12}, {"Top", 13}},
         "object F: TForm\n  Left = 10\n  object B: T\n    Left = 10\n    Top = 10\n  end\n"
         "  object A: T\n    Left = 12\n    Top = 13\n  end\n  object C: T\n    Left = 10\n"
         "  end\nend\n"},
        {"a nested object, its parent's numbers left",
         "object F: TForm\n  object P: TPanel\n    Left = 3\n    Top = 4\n    object A: T\n"
         "      Left = 3\n      Top = 4\n    end\n  end\nend\n",
         "A",
         {{"Top", 40}},
         "object F: TForm\n  object P: TPanel\n    Left = 3\n    Top = 4\n    object A: T\n"
         "      Left = 3\n      Top = 40\n    end\n  end\nend\n"},
        {"missing properties go after the last one, before the children",
         "object F: TForm\n  object A: T\n    Left = 1 // here\n    object K: T\n    end\n"
         "  end\nend\n",
         "A",
         {{"Width", 8}, {"Height", 9}},
         "object F: TForm\n  object A: T\n    Left = 1 // here\n    Width = 8\n    Height = 9\n"
         "    object K: T\n    end\n  end\nend\n"},
        {"an object without properties takes its child's indent",
         "object F: TForm\n  object A: T\n      object K: T\n      end\n  end\nend\n",
         "A",
         {{"Left", 2}},
         "object F: TForm\n  object A: T\n      object K: T\n      end\n      Left = 2\n"
         "  end\nend\n"},
        {"an empty object: one step in from its line, before its end",
         "object F: TForm\n  object A: T\n  end\nend\n",
         "A",
         {{"Top", 7}},
         "object F: TForm\n  object A: T\n    Top = 7\n  end\nend\n"},
        {"an end on the property's line gets a line of its own",
         "object F: TForm\n  object A: T\n    Left = 1 end\nend\n",
         "A",
         {{"Top", 2}},
         "object F: TForm\n  object A: T\n    Left = 1 \n    Top = 2\nend\nend\n"},
        {"a property written twice: the one in force changes",
         "object A: T\n  Left = 1\n  Left = 2\nend\n",
         "A",
         {{"Left", 3}},
         "object A: T\n  Left = 1\n  Left = 3\nend\n"},
        {"a number as long as the old one or longer, and shorter",
         "object A: T\n  Left = -1\n  Top = 123456\nend",
         "A",
         {{"Left", 100000}, {"Top", 0}},
         "object A: T\n  Left = 100000\n  Top = 0\nend"},
        {"the last value given for a property wins",
         "object A: T\n  Left = 1\nend\n",
         "A",
         {{"Left", 5}, {"Left", 6}},
         "object A: T\n  Left = 6\nend\n"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Moved(c.text, c.component, c.values), c.expected);
    }
}

TEST(DescriptionEdit, RefusesToRewriteAValueThatIsNoPlainInteger)
{
    // Each stands for the value of Left, on line 2, with Top after it.
    const struct {
        const char* what;
        const char* value;
    } cases[] = {
        {"a number with a fraction", "1.5"},
        {"a number with an exponent", "15E2"},
        {"a string of digits", "'12'"},
        {"a character code", "#49"},
        {"a name", "Twelve"},
        {"a set", "[akLeft]"},
        {"a list", "('1' '2')"},
        {"a collection over lines", "<\n    item\n      Left = 1\n    end>"},
        {"binary data over lines", "{\n    0102\n    0304}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text =
            QByteArray("object A: T\n  Left = ") + c.value + "\n  Top = 6\nend\n";
        try {
            (void)Moved(text, QStringLiteral("A"), {{QStringLiteral("Left"), 1}});
            // Reached when Moved returns instead of throwing; without it a value silently replaced
            // would pass the case.
            ADD_FAILURE() << "a value that is no plain integer was written over";
        } catch (const EDescriptionError& e) {
            // The line is the one the value starts on, also for the collection and the binary data
            // that run on over further lines.
            EXPECT_EQ(e.Line(), 2);
            EXPECT_EQ(e.Message(), QStringLiteral("A.Left: the value is not written as a plain "
                                                  "number where the description was read; not "
                                                  "changed"));
        }
        // The other numbers of the object can still be placed.
        EXPECT_EQ(Moved(text, QStringLiteral("A"), {{QStringLiteral("Top"), 60}}),
                  QByteArray("object A: T\n  Left = ") + c.value + "\n  Top = 60\nend\n");
    }
    // Digits with leading zeros are still the number the tree holds.
    EXPECT_EQ(Moved("object A: T\n  Left = 007\nend\n", QStringLiteral("A"),
                    {{QStringLiteral("Left"), 8}}),
              QByteArray("object A: T\n  Left = 8\nend\n"));
}

// Hidden entries count too, so a temporary file left behind by a write shows up when the list is
// compared.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A description file in a scratch folder, with a component standing for object A.
struct DescriptionFile {
    QTemporaryDir dir;
    QString path;
    // A plain QObject is enough: SetNodeOf ties its address to the node of A, and Place is then
    // called with that address.
    QObject component;
    std::shared_ptr<DescriptionDocument> document;

    // In the folder given, or else in a scratch folder of its own.
    explicit DescriptionFile(const QByteArray& text, const QString& folder = {})
    {
        path = QDir(folder.isEmpty() ? dir.path() : folder).filePath(QStringLiteral("board.desc"));
        QFile file(path);
        // Also checks the number of bytes written, as a short write is no open error. ADD_FAILURE
        // stands here because the ASSERT macros return from the function, which a constructor does
        // not allow.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        // Closing flushes the buffer; until then an edit comparing the file with the document's
        // text could find fewer bytes.
        file.close();
        // The document gets the very bytes written to the disk and the tree parsed from them. That
        // equality is what a placement relies on: a file that differs from the text is refused.
        document = std::make_shared<DescriptionDocument>(path, text, Description::Parse(text));
        document->SetNodeOf(&component, FindNode(document->Root(), QStringLiteral("A")));
    }
    // A file that cannot be opened gives a marker, so that a deleted file is told apart from an
    // empty one. A folder under the name gives the same marker.
    QByteArray Read() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
};

// CRLF line ends, a comment after a number and a comment line at the top: a writer that normalised
// one of them would fail the byte comparisons.
const QByteArray Board = "// board\r\nobject F: TForm\r\n  object A: T\r\n    Left = 10 // x\r\n"
                         "    Top = 20\r\n  end\r\nend\r\n";

TEST(DescriptionEdit, PlacementsWriteTheFileAndUndoGivesItBackByteForByte)
{
    DescriptionFile file(Board);
    // Owner read and write, group read, nothing for others (0640). A file newly created in its
    // place would hardly get that mode by itself, so finding it later shows that it was carried
    // over.
    ASSERT_TRUE(QFile::setPermissions(file.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadGroup));
    DescriptionEdit edit(file.document);
    // An empty string means no objection, here and from Place and Undo; anything else is the
    // reason for a refusal.
    EXPECT_EQ(edit.CannotEdit(), QString());

    EXPECT_EQ(edit.Place(&file.component, {{"Left", 15}, {"Top", 25}}), QString());
    const QByteArray moved =
        "// board\r\nobject F: TForm\r\n  object A: T\r\n    Left = 15 // x\r\n"
        "    Top = 25\r\n  end\r\nend\r\n";
    EXPECT_EQ(file.Read(), moved);
    // Placed again from the text it wrote, not from the document it was given.
    EXPECT_EQ(edit.Place(&file.component, {{"Width", 30}, {"Height", 40}}), QString());
    EXPECT_EQ(file.Read(), "// board\r\nobject F: TForm\r\n  object A: T\r\n    Left = 15 // x\r\n"
                           "    Top = 25\r\n    Width = 30\r\n    Height = 40\r\n  end\r\nend\r\n");
    // The new file took the old one's permissions.
    EXPECT_EQ(QFile::permissions(file.path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ReadUser |
                                                 QFileDevice::WriteUser);

    // The steps come back in reverse: the first Undo removes Width and Height, the second takes
    // Left from 15 to 10 and Top from 25 to 20.
    EXPECT_EQ(edit.Undo(), QString());
    EXPECT_EQ(file.Read(), moved);
    EXPECT_EQ(edit.Undo(), QString());
    EXPECT_EQ(file.Read(), Board);
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_FALSE(edit.Undo().isEmpty());
    EXPECT_EQ(file.Read(), Board);
}

// Places are bytes of the file as read: whatever stands before a number, a placement
// changes exactly the number's bytes and puts a missing property before the right 'end'.
TEST(DescriptionEdit, APlacementChangesOnlyTheNumbersBytesWhateverStandsBeforeIt)
{
    const struct {
        const char* what;
        QByteArray start; // before the first line
        QByteArray eol;
        QList<QByteArray> head; // the lines between the form's and A's 'Left'
    } cases[] = {
        {"a byte order mark", "\xEF\xBB\xBF", "\n", {"  object A: T"}},
        {"CRLF line ends", "", "\r\n", {"  object A: T"}},
        {"a byte order mark and CRLF line ends", "\xEF\xBB\xBF", "\r\n", {"  object A: T"}},
        {"strings of two-, three- and four-byte characters",
         "",
         "\n",
         {"  Caption = 'Schaltfl\xC3\xA4"
          "che \xE2\x9C\x93 \xF0\x9F\x98\x80'",
          "  object A: T", "    Hint = 'T\xC4\x9Bsla'"}},
        {"names and comments that are not ASCII",
         "// Pr\xC3\xBC"
         "fung\n",
         "\n",
         {"  object Kn\xC3\xB6pfe: T // \xE2\x86\x90", "  end", "  object A: T"}},
        {"character codes, fractions, collections and binary data",
         "",
         "\r\n",
         {"  Caption = 'T'#283'lesa' +", "    #$2713", "  Zoom = 1.000000000000000000",
          "  Params = <", "    item", "      Name = 'd\xC3\xA9j\xC3\xA0'", "    end>", "  Data = {",
          "    0A0B0C", "    0D0E0F}", "  object A: T"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds the text before and after from the same start, head and line ends, so the two
        // differ in A's property lines alone.
        auto textOf = [&](const QList<QByteArray>& a) {
            const QList<QByteArray> lines = QList<QByteArray>{"object F: TForm"} + c.head + a +
                                            QList<QByteArray>{"  end", "end"};
            return c.start + lines.join(c.eol) + c.eol;
        };
        const QByteArray text = textOf({"    Left = 10", "    Top = 20"});
        DescriptionFile file(text);
        DescriptionEdit edit(file.document);
        // In the row of strings the umlaut, the check mark and the emoji take 2, 3 and 4 bytes but
        // 1, 1 and 2 UTF-16 units, and Hint adds a two-byte letter: a place counted in units would
        // fall 6 bytes short of the number. The new value is also 4 bytes longer than '10', which
        // moves the place where Width goes in.
        EXPECT_EQ(edit.Place(&file.component, {{"Left", -12345}, {"Width", 7}}), QString());
        EXPECT_EQ(file.Read(), textOf({"    Left = -12345", "    Top = 20", "    Width = 7"}));
        EXPECT_EQ(edit.Undo(), QString());
        EXPECT_EQ(file.Read(), text);
    }
}

// Between the load and the placement the file is saved from an editor, in place or by
// a new file renamed over it, deleted, or a folder takes its name: nothing is written,
// not even a new file where it was deleted.
TEST(DescriptionEdit, AFileChangedOnDiskIsRefusedAndLeft)
{
    // Adds a comment at the end, so the text still parses and A's numbers stand where they did.
    // The placement has to be refused because the bytes differ, whatever the difference is.
    const QByteArray changed = Board + "// edited meanwhile\r\n";
    const auto saveByRename = [&](const QString& path) {
        // QSaveFile writes a temporary file and renames it over the name at commit, so the path
        // then leads to another file than the one loaded.
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(changed) == changed.size() &&
               file.commit();
    };
    const struct {
        const char* what;
        std::function<bool(const QString&)> replace;
        const char* refusal;
        QByteArray left;     // what the file reads afterwards
        QStringList entries; // what the folder holds afterwards
    } rows[] = {
        {"saved in place",
         [&](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write(changed) == changed.size();
         },
         "the file changed on disk",
         changed,
         {"board.desc"}},
        {"saved by rename", saveByRename, "the file changed on disk", changed, {"board.desc"}},
        {"deleted",
         [](const QString& path) { return QFile::remove(path); },
         "not a file",
         "<unreadable>",
         {}},
        {"a folder in its place",
         [](const QString& path) { return QFile::remove(path) && QDir().mkdir(path); },
         "not a file",
         "<unreadable>",
         {"board.desc"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        DescriptionFile file(Board);
        DescriptionEdit edit(file.document);
        // Comes after the DescriptionEdit was made, so the change has to be noticed at the
        // placement, not at construction.
        ASSERT_TRUE(row.replace(file.path));
        const QString refused = edit.Place(&file.component, {{"Left", 1}});
        EXPECT_TRUE(refused.startsWith(file.path + QLatin1String(": ") + row.refusal))
            << refused.toStdString();
        EXPECT_EQ(file.Read(), row.left);
        // Shows that no temporary file stays behind and that a deleted file is not created again.
        EXPECT_EQ(Entries(file.dir.path()), row.entries);
        if (QFileInfo(file.path).isDir()) {
            EXPECT_EQ(Entries(file.path), QStringList());
        }
        EXPECT_FALSE(edit.CanUndo());
    }

    // Undo is refused the same way once the file changed after a placement.
    DescriptionFile file(Board);
    DescriptionEdit edit(file.document);
    ASSERT_EQ(edit.Place(&file.component, {{"Left", 1}}), QString());
    // The editor's text replaces the placed one, so the undo step no longer fits the file; it is
    // kept all the same, and CanUndo stays true.
    ASSERT_TRUE(saveByRename(file.path));
    EXPECT_TRUE(edit.Undo().contains(QLatin1String("changed on disk")));
    EXPECT_EQ(file.Read(), changed);
    EXPECT_TRUE(edit.CanUndo());
}

TEST(DescriptionEdit, AReadOnlyFileIsRefusedAndLeft)
{
    DescriptionFile file(Board);
    // Just the file loses its write permission. The folder stays writable, so a new file could
    // still be renamed over this one: the refusal has to come from looking at the file itself.
    ASSERT_TRUE(QFile::setPermissions(file.path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    DescriptionEdit edit(file.document);
    const QString refused = edit.Place(&file.component, {{"Left", 1}});
    EXPECT_TRUE(refused.contains(QLatin1String("read-only"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(file.path));
    EXPECT_EQ(file.Read(), Board);
    EXPECT_FALSE(edit.CanUndo());
}

// Runs the same steps once for each way of making writes fail. GoogleTest makes a new fixture, and
// with it a new FailingFolder, for each run.
class DescriptionEditWhereWritesFail : public ::testing::TestWithParam<FailingFolder::Way> {
protected:
    void SetUp() override
    {
        // A machine that cannot provide this kind of failure skips the test with the reason
        // instead of failing. The skip returns from the function, so it stands in SetUp, after
        // which the body is not run.
        if (!folder.Unavailable().isEmpty()) GTEST_SKIP() << folder.Unavailable().toStdString();
    }
    FailingFolder folder{GetParam()};
};

// The placement that cannot be written is refused and leaves the file and the undo as
// they were: Ctrl+Z is refused only while the disk refuses it too, then gives the file
// back, and the same placement succeeds once there is room.
TEST_P(DescriptionEditWhereWritesFail, APlacementThatCannotBeWrittenLeavesTheFileAndItsUndo)
{
    DescriptionFile file(Board, folder.Path());
    DescriptionEdit edit(file.document);
    // Gives the undo one step while writing still works; the failure that follows has to leave
    // that step alone.
    ASSERT_EQ(edit.Place(&file.component, {{"Left", 15}}), QString());
    const QByteArray placed = file.Read();
    // Guards the checks below: if the placement had changed nothing, a file left alone and a file
    // put back would look alike.
    ASSERT_NE(placed, Board);

    ASSERT_TRUE(folder.FailWrites());
    const QString refused = edit.Place(&file.component, {{"Top", 25}});
    const QString undoRefused = edit.Undo();
    folder.AllowWrites();
    for (const QString& why : {refused, undoRefused}) {
        EXPECT_TRUE(why.startsWith(file.path + QLatin1String(": cannot be written (")))
            << why.toStdString();
        EXPECT_TRUE(folder.TellsWhy(why)) << why.toStdString();
        EXPECT_TRUE(why.endsWith(QLatin1String("); the file was left as it was.")));
    }
    EXPECT_EQ(file.Read(), placed);
    // The text in memory has to agree with the file after a failed write; a placement compares the
    // two, and a difference would make the next one refuse.
    EXPECT_EQ(edit.Text(), placed);
    EXPECT_EQ(folder.Entries(), QStringList{"board.desc"});
    EXPECT_TRUE(edit.CanUndo());

    EXPECT_EQ(edit.Undo(), QString());
    EXPECT_EQ(file.Read(), Board);
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_EQ(edit.Place(&file.component, {{"Top", 25}}), QString());
    EXPECT_EQ(file.Read(), "// board\r\nobject F: TForm\r\n  object A: T\r\n    Left = 10 // x\r\n"
                           "    Top = 25\r\n  end\r\nend\r\n");
}

// The empty first argument leaves the suite without a prefix, and the lambda names each run after
// its way of failing rather than by its index.
INSTANTIATE_TEST_SUITE_P(, DescriptionEditWhereWritesFail,
                         ::testing::Values(FailingFolder::FullFileSystem,
                                           FailingFolder::FileSizeLimit, FailingFolder::ReadOnly),
                         [](const auto& info) { return FailingFolder::Name(info.param); });

// A refusal at a line says why and no more; the line comes as data, and what the bar
// shows puts the file and the line before it once.
TEST(DescriptionEdit, ARefusalAtALineTellsTheFileAndTheLineOnceBeforeWhy)
{
    const struct {
        const char* what;
        QByteArray text;
        int line;
        const char* message;
    } cases[] = {
        {"a number with a fraction", "object A: T\n  Top = 6\n  Left = 1.5\nend\n", 3,
         "A.Left: the value is not written as a plain number where the description was read; "
         "not changed"},
        {"a collection", "object A: T\n  Left = <\n    item\n    end>\n  Top = 6\nend", 2,
         "A.Left: the value is not written as a plain number where the description was read; "
         "not changed"},
    };
    // Finds the word 'line' or a number between colons, as in ':3:'. The word boundaries keep it
    // from matching inside longer words.
    const QRegularExpression aLine(QStringLiteral("\\bline\\b|:[0-9]+:"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Integers left{{QStringLiteral("Left"), 1}};
        const auto root = Description::Parse(c.text);
        // With a file name the located text reads 'board.desc:3: A.Left: ...'; with none it is the
        // bare message, without an empty name or a stray colon.
        for (const QString& source : {QStringLiteral("board.desc"), QString()}) {
            try {
                (void)DescriptionEdit::WithIntegers(c.text, *root, *root, left, source);
                ADD_FAILURE() << "a value that is no plain integer was written over";
            } catch (const EDescriptionError& e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
                EXPECT_FALSE(e.Message().contains(aLine)) << e.Message().toStdString();
                EXPECT_EQ(e.Line(), c.line);
                EXPECT_EQ(e.Source(), source);
                EXPECT_EQ(e.Located(),
                          source.isEmpty()
                              ? e.Message()
                              : QStringLiteral("board.desc:%1: %2").arg(c.line).arg(c.message));
            }
        }
        // The refusal of a placement in a file is shown alone: it names both.
        DescriptionFile file(c.text);
        DescriptionEdit edit(file.document);
        // Place reports the same fault as a string instead of an exception, located with the path
        // of the file.
        EXPECT_EQ(edit.Place(&file.component, left),
                  QStringLiteral("%1:%2: %3").arg(file.path).arg(c.line).arg(c.message));
        EXPECT_EQ(file.Read(), c.text);
        EXPECT_FALSE(edit.CanUndo());
    }
}

TEST(DescriptionEdit, ADescriptionNotFromAFileCannotBeEdited)
{
    // ':/' names a Qt resource, which is compiled in and cannot be written; the empty source
    // stands for a text that came from no file.
    for (const QString& source : {QStringLiteral(":/board.desc"), QString()}) {
        QObject component;
        auto document =
            std::make_shared<DescriptionDocument>(source, Board, Description::Parse(Board));
        document->SetNodeOf(&component, FindNode(document->Root(), QStringLiteral("A")));
        DescriptionEdit edit(document);
        EXPECT_FALSE(edit.CannotEdit().isEmpty());
        EXPECT_EQ(edit.Place(&component, {{"Left", 1}}), edit.CannotEdit());
    }
}

TEST(DescriptionEdit, FollowsAReloadOfTheTextItWroteKeepingItsUndo)
{
    DescriptionFile file(Board);
    DescriptionEdit edit(file.document);
    ASSERT_EQ(edit.Place(&file.component, {{"Top", 21}}), QString());

    QObject reloaded;
    // Parsed from the text as it was before Top became 21. Its places do not fit the text the edit
    // now holds, so Follow must say no and keep what it had.
    auto stale = std::make_shared<DescriptionDocument>(file.path, Board, Description::Parse(Board));
    EXPECT_FALSE(edit.Follow(stale));
    const QByteArray text = file.Read();
    // This one is read back from the disk and so matches the text written. The edit goes on with
    // the new tree, whose A belongs to a new component.
    auto fresh = std::make_shared<DescriptionDocument>(file.path, text, Description::Parse(text));
    fresh->SetNodeOf(&reloaded, FindNode(fresh->Root(), QStringLiteral("A")));
    EXPECT_TRUE(edit.Follow(fresh));
    ASSERT_EQ(edit.Place(&reloaded, {{"Left", 11}}), QString());
    // The first Undo takes back the placement made after the reload, the second the one made
    // before it: steps survive the change of document.
    EXPECT_EQ(edit.Undo(), QString());
    EXPECT_EQ(edit.Undo(), QString());
    EXPECT_EQ(file.Read(), Board);
}

} // namespace
