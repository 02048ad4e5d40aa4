// The board checker: the shipped board's description loads, and a copy of it with one
// slip is refused with the line of the slip and the loader's own words, both by the
// checking function and by the board-check program a board maker runs. Layout mistakes
// that load are warned about, each at the line of the property at fault.

#include "BoardCheck.h"
#include "BoardClasses.h"
#include "BoardFixture.h"
#include "KitClasses.h"
#include "LayoutCheck.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDescriptionLoader.h"
#include "TMainForm.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// A main window whose creation handler fails, as one whose start needs what it cannot have.
class TFailingStartForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFailingStartForm(QWidget* parent = nullptr)
        : TForm(parent)
    {
    }
public slots:
    void FormCreate(QObject*) { throw EInvalidCast(QStringLiteral("the start failed")); }
};

namespace {

const BoardCheckTarget ShippedBoard{[] { return new TMainForm; }, BoardClasses(), QString()};

QByteArray ShippedDescription()
{
    QFile file(SourcePath(QStringLiteral("template/MainForm.desc")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// One slip a board maker may make: `from`, which stands exactly once in the shipped
// description, written as `to`. `fault` is the loader's message; the fault lies at the
// line that holds `to`, unless `atLine` is false, when it has no line.
struct Slip {
    const char* name;
    const char* from;
    const char* to;
    const char* fault;
    bool atLine = true;
};

const Slip Slips[] = {
    {"misspelt class", "object PowerPanel: TRadioPanel", "object PowerPanel: TRadioPanle",
     "Component 'PowerPanel' (TRadioPanle): unknown class; did you mean 'TRadioPanel'?"},
    {"unknown property", "    Stretch = True", "    Strech = True",
     "Component 'BoardImage1' (TBoardImage), property 'Strech': unknown property; did "
     "you mean 'Stretch'?"},
    {"string for a number", "    Channels = 4", "    Channels = '4'",
     "Component 'SetSup' (TSetupSupporter), property 'Channels': expected a number"},
    {"name for a string", "  Caption = 'Setup'", "  Caption = Setup",
     "Component 'MainForm' (TMainForm), property 'Caption': expected a string"},
    {"misspelt enumeration value", "      HighlightType = htOptions\n      RadioPanel = USBPanel",
     "      HighlightType = htOption\n      RadioPanel = USBPanel",
     "Component 'USBHighlight' (TBoardHighlight), property 'HighlightType': not a "
     "value of THighlightType: htOptions, htSettings or htCalibration"},
    {"word for a boolean", "      Checked = True", "      Checked = Yes",
     "Component 'BusPowerRadio' (TRadioButton), property 'Checked': expected True or "
     "False"},
    {"missing reference", "      RadioPanel = DCINPanel", "      RadioPanel = DCInPanel",
     "Component 'DCINHighlight' (TBoardHighlight), property 'RadioPanel': no "
     "component named 'DCInPanel'"},
    {"reference of the wrong class", "    First = PowerHighlight", "    First = PowerPanel",
     "Component 'BoardImage1' (TBoardImage), property 'First': 'PowerPanel' is a "
     "TRadioPanel, not a TBoardHighlight"},
    {"missing picture", "':/assets/board.jpg'", "':/assets/bord.jpg'",
     "Component 'BoardImage1' (TBoardImage), property 'Picture': cannot read "
     "':/assets/bord.jpg'"},
    {"picture of another graphic class", "TJPEGImage ':/assets/board.jpg'",
     "TBitmap ':/assets/board.jpg'",
     "Component 'BoardImage1' (TBoardImage), property 'Picture': Cannot decode "
     "TBitmap image: the data does not start with 'BM'"},
    {"missing handler", "OnClick = BusPowerJumperClick", "OnClick = BusPowerJumperClik",
     "Component 'BusPowerJumper' (TThreeJumper), property 'OnClick': the form has no "
     "handler 'BusPowerJumperClik'"},
    {"unterminated string", "Caption = 'VEXT'", "Caption = 'VEXT", "unterminated string"},
    {"field without its component", "object Label2: TLabel", "object Label3: TLabel",
     "Component 'MainForm' (TMainForm), field 'Label2' (TLabel): no component named 'Label2'",
     false},
};

const Slip& SlipNamed(const char* name)
{
    for (const Slip& slip : Slips)
        if (qstrcmp(slip.name, name) == 0) return slip;
    return Slips[0];
}

// The description (the shipped one by default) with the slip made, or an empty text when
// `from` does not stand exactly once in it.
QByteArray WithSlip(const Slip& slip, QByteArray text = ShippedDescription())
{
    if (text.count(slip.from) != 1) return {};
    return text.replace(slip.from, slip.to);
}

// The line, counted from 1, on which `what` begins.
int LineOf(const QByteArray& text, const QByteArray& what)
{
    const qsizetype at = text.indexOf(what);
    return at < 0 ? 0 : int(text.left(at).count('\n')) + 1;
}

// The line the slip's fault is told at in the broken description, or 0 for none.
int ExpectedLine(const Slip& slip, const QByteArray& broken)
{
    return slip.atLine ? LineOf(broken, slip.to) : 0;
}

bool WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

struct CheckerRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CheckerRun RunBoardCheckProgram(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(BOARD_CHECK_PROGRAM), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The shipped description with the two mistakes the layout check finds in it mended:
// the 68-pin circle reaches one pixel past the photograph's right edge, and the power
// panel's four lines of text need more than the 58 pixels of its memo.
QByteArray MendedDescription()
{
    QByteArray text = ShippedDescription();
    const QByteArray circle = "      Left = 496\n      Top = 72\n      Width = 105\n";
    const QByteArray panel = "  object PowerPanel: TRadioPanel\n";
    if (text.count(circle) != 1 || text.count(panel) != 1) return {};
    text.replace(circle, "      Left = 496\n      Top = 72\n      Width = 104\n");
    return text.replace(panel, panel + "    MemoHeight = 66\n");
}

// The line, counted from 1, on which the last `what` begins.
int LastLineOf(const QByteArray& text, const QByteArray& what)
{
    const qsizetype at = text.lastIndexOf(what);
    return at < 0 ? 0 : int(text.left(at).count('\n')) + 1;
}

// A small board: the 600 x 510 photograph centred in a window that fills the 1280 x 1024
// screen, so that a popup opens 340 pixels right of and 257 below its panel's place.
QByteArray SmallBoard(const QByteArray& circles, const QByteArray& panels)
{
    return "object F: TForm\n"
           "  WindowState = wsMaximized\n"
           "  object Board: TBoardImage\n"
           "    Picture = TJPEGImage ':/assets/board.jpg'\n"
           "    Stretch = True\n" +
           circles + "  end\n" + panels + "end\n";
}

QByteArray Circle(const char* name, int left, int top, int width, int height,
                  const QByteArray& more = "      RadioPanel = P\n      Title = 'A'\n")
{
    return QStringLiteral("    object %1: TBoardHighlight\n      Left = %2\n      Top = %3\n"
                          "      Width = %4\n      Height = %5\n")
               .arg(QLatin1String(name))
               .arg(left)
               .arg(top)
               .arg(width)
               .arg(height)
               .toUtf8() +
           more + "    end\n";
}

QByteArray Panel(const char* name, int left, int top,
                 const QByteArray& more = "    Lines = (\n      'A short text.')\n")
{
    return QStringLiteral("  object %1: TRadioPanel\n    Left = %2\n    Top = %3\n"
                          "    Width = 200\n    Height = 40\n")
               .arg(QLatin1String(name))
               .arg(left)
               .arg(top)
               .toUtf8() +
           more + "  end\n";
}

// One small board and the warning it gets: at the line where the last `at` stands, a
// message that contains `message` (with %1 for the line of the last `also`), about the
// circle named `subject`. A case without `at` gets no warning.
struct LayoutCase {
    const char* name;
    QByteArray description;
    const char* at = nullptr;
    const char* message = nullptr;
    const char* subject = "A";
    const char* also = nullptr;
};

std::vector<LayoutCase> LayoutCases()
{
    const QByteArray p = Panel("P", 0, 0);
    const QByteArray linkedToA = "      RadioPanel = P\n      Title = 'A'\n";
    return {
        {"a circle on the photograph whose popup fits", SmallBoard(Circle("A", 10, 10, 40, 40), p)},
        {"a circle up to the photograph's edges", SmallBoard(Circle("A", 560, 470, 40, 40), p)},
        {"a circle past the photograph's right edge", SmallBoard(Circle("A", 561, 10, 40, 40), p),
         "Left = 561", "Circle 'A' lies partly off the photograph of 'Board'"},
        {"a circle past the photograph's top edge", SmallBoard(Circle("A", 10, -5, 40, 40), p),
         "Top = -5", "Circle 'A' lies partly off the photograph of 'Board'"},
        {"a circle wholly below the photograph", SmallBoard(Circle("A", 10, 520, 40, 40), p),
         "Top = 520", "Circle 'A' lies wholly off the photograph of 'Board'"},
        {"a circle without width", SmallBoard(Circle("A", 10, 10, 0, 40), p), "Width = 0",
         "Circle 'A': Width is 0"},
        {"a circle without height", SmallBoard(Circle("A", 10, 10, 40, 0), p), "Height = 0",
         "Circle 'A': Height is 0"},
        {"overlapping circles",
         SmallBoard(Circle("A", 10, 10, 40, 40) +
                        Circle("B", 45, 45, 40, 40, "      RadioPanel = Q\n      Title = 'B'\n"),
                    p + Panel("Q", 0, 100)),
         "object B:", "Circle 'B' overlaps circle 'A' (line %1)", "B", "object A:"},
        {"circles that touch without overlapping",
         SmallBoard(Circle("A", 10, 10, 40, 40) +
                        Circle("B", 50, 10, 40, 40, "      RadioPanel = Q\n      Title = 'B'\n"),
                    p + Panel("Q", 0, 100))},
        {"linked circles that overlap",
         SmallBoard(Circle("A", 10, 10, 40, 40) + Circle("B", 30, 30, 40, 40, linkedToA), p)},
        {"a circle without a panel",
         SmallBoard(Circle("A", 10, 10, 40, 40, "      Title = 'Lonely'\n"), ""), "object A:",
         "Circle 'A' has no RadioPanel, and no circle of its Title and HighlightType has one: "
         "its popup will be empty"},
        {"a circle without a panel whose title is a slip of another's",
         SmallBoard(
             Circle("A", 10, 10, 40, 40, "      RadioPanel = P\n      Title = '&USB Connector'\n") +
                 Circle("B", 100, 10, 40, 40, "      Title = '&USB Conector'\n"),
             p),
         "object B:", "its popup will be empty; did you mean the Title '&USB Connector'?", "B"},
        {"a circle without a panel linked to one with a panel",
         SmallBoard(
             Circle("A", 10, 10, 40, 40) + Circle("B", 100, 10, 40, 40, "      Title = 'A'\n"), p),
         "object B:", "Circle 'B' has no RadioPanel: it shares its popup with circle 'A' (line %1)",
         "B", "object A:"},
        {"a circle without a popup needs no panel",
         SmallBoard(Circle("A", 10, 10, 40, 40, "      CreatePopup = False\n"), "")},
        {"two circles carrying one panel",
         SmallBoard(Circle("A", 10, 10, 40, 40) +
                        Circle("B", 100, 10, 40, 40, "      RadioPanel = P\n      Title = 'B'\n"),
                    p),
         "RadioPanel = P",
         "Circle 'B' carries panel 'P', which circle 'A' (line %1) carries already", "B",
         "object A:"},
        {"linked circles carrying two panels",
         SmallBoard(Circle("A", 10, 10, 40, 40) +
                        Circle("B", 100, 10, 40, 40, "      RadioPanel = Q\n      Title = 'A'\n"),
                    p + Panel("Q", 0, 100)),
         "RadioPanel = Q",
         "Circle 'B' has the Title and HighlightType of circle 'A' (line %1) but panel 'Q', not "
         "its panel 'P': linked circles open one popup and have one menu item",
         "B", "object A:"},
        {"a jumper placed on the board image",
         SmallBoard(Circle("A", 10, 10, 40, 40) +
                        "    object J: TThreeJumper\n      Left = 100\n      Top = 100\n    end\n",
                    p),
         "object J:",
         "'J' (TThreeJumper) is placed on board image 'Board', where only circles belong: it "
         "shows as a box over the photograph and in no popup",
         "J"},
        {"a circle placed on the form",
         SmallBoard(Circle("A", 10, 10, 40, 40),
                    p + Circle("B", 10, 10, 40, 40, "      CreatePopup = False\n")),
         "object B:",
         "Circle 'B' is placed on 'F' (TForm), not on a board image: only a circle on a board "
         "image is drawn over the photograph and listed in its kind's menu",
         "B"},
        {"a popup up to the screen's right edge",
         SmallBoard(Circle("A", 10, 10, 40, 40), Panel("P", 740, 0))},
        {"a DIP switch block too narrow for its levers",
         SmallBoard(Circle("A", 10, 10, 40, 40),
                    Panel("P", 0, 0,
                          "    Lines = (\n      'A short text.')\n"
                          "    object D: TDipSwitch\n      Width = 30\n      Height = 40\n"
                          "    end\n")),
         "Width = 30",
         "The drawing of 'D' (TDipSwitch) needs at least 36 x 16 pixels for its 8 levers, and "
         "its drawing is 30 x 40: it cannot show them"},
        {"an upright two-pin jumper too low for its pins",
         SmallBoard(Circle("A", 10, 10, 40, 40),
                    Panel("P", 0, 0,
                          "    Lines = (\n      'A short text.')\n"
                          "    object J: TTwoJumper\n      Width = 6\n      Height = 30\n"
                          "      Orientation = otLeft\n    end\n")),
         "Width = 6",
         "The drawing of 'J' (TTwoJumper) needs at least 12 x 8 pixels for its pins, and its "
         "drawing is 30 x 6: it cannot show them"},
        {"parts of their usual sizes",
         SmallBoard(Circle("A", 10, 10, 40, 40),
                    Panel("P", 0, 0,
                          "    Lines = (\n      'A short text.')\n"
                          "    object D: TDipSwitch\n    end\n"
                          "    object R: TRotarySwitch\n      Left = 110\n    end\n"))},
        {"a popup past the screen's right edge",
         SmallBoard(Circle("A", 10, 10, 40, 40), Panel("P", 741, 0)), "Left = 741",
         "The popup of circle 'A' (with panel 'P') is 200 x 149 at (1081, 257) and does not fit "
         "on the 1280 x 1024 screen: it opens moved to (1080, 257)"},
        {"a popup past the screen's bottom edge",
         SmallBoard(Circle("A", 10, 10, 40, 40), Panel("P", 0, 700)), "Top = 700",
         "The popup of circle 'A' (with panel 'P') is 200 x 149 at (340, 957) and does not fit"},
        {"memo text that needs the scroll bar",
         SmallBoard(Circle("A", 10, 10, 40, 40),
                    Panel("P", 0, 0,
                          "    MemoHeight = 30\n    Lines = (\n      'The first line.'\n"
                          "      'The second line.'\n      'The third line.')\n")),
         "Lines = (", "The text of panel 'P' (popup of circle 'A') needs"},
        {"a title too long for the popup's caption",
         SmallBoard(Circle("A", 10, 10, 40, 40,
                           "      RadioPanel = P\n"
                           "      Title = 'A title far too long for the caption of any popup'\n"),
                    p),
         "Title = 'A title far", "The title of circle 'A' ('A title far too long"},
    };
}

} // namespace

TEST(BoardCheck, TheShippedDescriptionLoads)
{
    ASSERT_FALSE(ShippedDescription().isEmpty());
    EXPECT_EQ(
        CheckBoardDescription(ShippedBoard, SourcePath(QStringLiteral("template/MainForm.desc"))),
        QString());
    // The copy built into the program and the checker is the same.
    EXPECT_EQ(CheckBoardDescription(ShippedBoard, QStringLiteral(":/board.desc")), QString());
}

TEST(BoardCheck, AFaultOfTheFormsOwnStartComesWithEveryWarning)
{
    // The whole description was built before the creation handler failed, so the warnings
    // below the handler's line are told too, with the fault, which has no line.
    QByteArray text = SmallBoard(
        Circle("A", 10, 10, 40, 40) +
            Circle("B", 30, 30, 40, 40, "      Title = 'B'\n      CreatePopup = False\n"),
        Panel("P", 0, 0));
    text.replace("object F: TForm\n", "object F: TFailingStartForm\n  OnCreate = FormCreate\n");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("start.desc"));
    ASSERT_TRUE(WriteFile(path, text));
    const BoardCheckTarget board{[] { return new TFailingStartForm; }, BoardClasses(), QString()};
    const BoardCheckReport report = CheckBoard(board, path);
    EXPECT_EQ(report.fault.line, 0);
    EXPECT_EQ(report.fault.message, QStringLiteral("the start failed"));
    ASSERT_EQ(report.warnings.size(), 1);
    EXPECT_GT(report.warnings[0].line, LineOf(text, "OnCreate = FormCreate"));
    EXPECT_TRUE(
        report.warnings[0].message.startsWith(QLatin1String("Circle 'B' overlaps circle 'A'")))
        << report.warnings[0].message.toStdString();
}

TEST(BoardCheck, ThePicturesBesideADescriptionAreTheOnesItIsCheckedWith)
{
    // As the program run with --description does, the checker reads a picture named as a
    // resource from beside the description where it lies there, and the built-in one
    // otherwise.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("MainForm.desc"));
    ASSERT_TRUE(WriteFile(path, ShippedDescription()));
    EXPECT_EQ(CheckBoardDescription(ShippedBoard, path), QString());

    QFile builtIn(QStringLiteral(":/assets/board.jpg"));
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
    const QByteArray photograph = builtIn.readAll();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("assets")));
    const QString beside = dir.filePath(QStringLiteral("assets/board.jpg"));
    ASSERT_TRUE(WriteFile(beside, photograph.left(photograph.size() / 2)));
    const BoardCheckReport cut = CheckBoard(ShippedBoard, path);
    EXPECT_EQ(cut.fault.line, LineOf(ShippedDescription(), "Picture = TJPEGImage"));
    EXPECT_TRUE(cut.fault.message.contains(QLatin1String("Premature end of JPEG file")))
        << cut.fault.message.toStdString();

    ASSERT_TRUE(WriteFile(beside, photograph));
    EXPECT_EQ(CheckBoardDescription(ShippedBoard, path), QString());

    // A picture only beside it loads here, but not in the program built from it: warned
    // about at its line.
    QByteArray text = ShippedDescription();
    text.replace("':/assets/board.jpg'", "':/assets/extra.jpg'");
    ASSERT_TRUE(WriteFile(path, text));
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("assets/extra.jpg")), photograph));
    const BoardCheckReport extra = CheckBoard(ShippedBoard, path);
    EXPECT_TRUE(extra.fault.message.isEmpty()) << extra.fault.message.toStdString();
    const auto told = std::find_if(extra.warnings.begin(), extra.warnings.end(), [](const auto& w) {
        return w.message.startsWith(QLatin1String("The picture ':/assets/extra.jpg' is read from "
                                                  "beside the description, but the board has no "
                                                  "such resource"));
    });
    ASSERT_NE(told, extra.warnings.end());
    EXPECT_EQ(told->line, LineOf(text, "Picture = TJPEGImage"));
    const BoardCheckReport whole =
        CheckBoard(ShippedBoard, SourcePath(QStringLiteral("template/MainForm.desc")));
    EXPECT_EQ(whole.warnings.size(), extra.warnings.size() - 1);
}

TEST(BoardCheck, EachSlipIsToldWithItsLineInTheLoadersWords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Slip& slip : Slips) {
        const QByteArray broken = WithSlip(slip);
        ASSERT_FALSE(broken.isEmpty())
            << slip.name << ": '" << slip.from << "' no longer stands once in the description";
        const QString path = dir.filePath(QStringLiteral("broken.desc"));
        ASSERT_TRUE(WriteFile(path, broken));
        EXPECT_EQ(CheckBoardDescription(ShippedBoard, path).toStdString(), std::string(slip.fault))
            << slip.name;
        EXPECT_EQ(CheckBoard(ShippedBoard, path).fault.line, ExpectedLine(slip, broken))
            << slip.name;
    }
}

TEST(BoardCheck, TheProgramPrintsFileLineAndMessageAndExitsByTheWorstFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Mended, so that it loads without a warning too.
    const QString shipped = dir.filePath(QStringLiteral("MainForm.desc"));
    ASSERT_TRUE(WriteFile(shipped, MendedDescription()));

    const CheckerRun good = RunBoardCheckProgram({shipped});
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    EXPECT_EQ(good.out, shipped + QStringLiteral(": ok\n"));

    // A fault with a line reads FILE:LINE: message, so that an editor can jump to it; one
    // without a line reads FILE: message. Every file is checked, the good ones too.
    QStringList files{shipped};
    QString expected = shipped + QStringLiteral(": ok\n");
    for (const Slip& slip : {SlipNamed("missing handler"), SlipNamed("misspelt class"),
                             SlipNamed("field without its component")}) {
        const QByteArray broken = WithSlip(slip, MendedDescription());
        ASSERT_FALSE(broken.isEmpty()) << slip.name;
        const QString path =
            dir.filePath(QString::fromUtf8(slip.name).replace(' ', '-') + QStringLiteral(".desc"));
        ASSERT_TRUE(WriteFile(path, broken));
        files << path;
        const QString fault = QString::fromUtf8(slip.fault);
        expected +=
            slip.atLine
                ? QStringLiteral("%1:%2: %3\n").arg(path).arg(ExpectedLine(slip, broken)).arg(fault)
                : QStringLiteral("%1: %2\n").arg(path, fault);
    }
    // The line comes with the fault, not from its text: a path that reads "line 7" names
    // no line.
    const QString missing = dir.filePath(QStringLiteral("missing at line 7.desc"));
    files << missing;
    expected += QStringLiteral("%1: Cannot read the board description\n").arg(missing);
    const CheckerRun bad = RunBoardCheckProgram(files);
    EXPECT_EQ(bad.exitCode, 1) << bad.err.toStdString();
    EXPECT_EQ(bad.out.toStdString(), expected.toStdString());

    const CheckerRun none = RunBoardCheckProgram({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(
        QStringLiteral("usage: board-check [--strict] [--screen WxH] FILE.desc...\n"
                       "       board-check --update-translations LANG [FILE.desc]\n")))
        << none.err.toStdString();
    for (const QStringList& wrong :
         {QStringList{QStringLiteral("--strict")}, QStringList{QStringLiteral("--screen"), shipped},
          QStringList{QStringLiteral("--screen"), QStringLiteral("0x600"), shipped},
          QStringList{QStringLiteral("--screen"), QStringLiteral("800"), shipped},
          QStringList{QStringLiteral("--quiet"), shipped},
          QStringList{QStringLiteral("--update-translations")},
          QStringList{QStringLiteral("--update-translations"), QStringLiteral("de"), shipped,
                      shipped}}) {
        const CheckerRun run = RunBoardCheckProgram(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << wrong.join(' ').toStdString();
    }
}

// The checker tells a fault as FILE:LINE: message, the line once: the loader's message
// carries none, whether the fault is of the text, a property, a picture or a handler,
// and whether the description is checked or its catalogue is to be made.
TEST(BoardCheck, TheCheckerTellsAFaultsLineOnceBeforeTheLoadersMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QRegularExpression aLine(QStringLiteral("\\bline\\b|:[0-9]+:"));
    for (const char* name :
         {"unterminated string", "unknown property", "missing picture", "missing handler"}) {
        SCOPED_TRACE(name);
        const Slip& slip = SlipNamed(name);
        ASSERT_STREQ(slip.name, name);
        const QByteArray broken = WithSlip(slip, MendedDescription());
        ASSERT_FALSE(broken.isEmpty());
        const QString path = dir.filePath(QStringLiteral("broken.desc"));
        ASSERT_TRUE(WriteFile(path, broken));

        const BoardCheckReport report = CheckBoard(ShippedBoard, path);
        EXPECT_EQ(report.fault.message, QString::fromUtf8(slip.fault));
        EXPECT_FALSE(report.fault.message.contains(aLine)) << report.fault.message.toStdString();
        EXPECT_FALSE(report.fault.message.contains(path));
        EXPECT_EQ(report.fault.line, LineOf(broken, slip.to));

        const QString located = QStringLiteral("%1:%2: %3")
                                    .arg(path)
                                    .arg(LineOf(broken, slip.to))
                                    .arg(QString::fromUtf8(slip.fault));
        const CheckerRun check = RunBoardCheckProgram({path});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_EQ(check.out.toStdString(), (located + QLatin1Char('\n')).toStdString());
        const CheckerRun catalogue = RunBoardCheckProgram(
            {QStringLiteral("--update-translations"), QStringLiteral("de"), path});
        EXPECT_EQ(catalogue.exitCode, 1);
        // Qt may say something of its own on stderr; the fault stands on a line of its own.
        EXPECT_TRUE((QLatin1Char('\n') + catalogue.err)
                        .contains(QLatin1Char('\n') + located + QLatin1Char('\n')))
            << catalogue.err.toStdString();
    }
}

TEST(LayoutCheck, EachMistakeIsWarnedAboutOnceAtTheLineOfItsProperty)
{
    for (const LayoutCase& c : LayoutCases()) {
        TForm form;
        TDescriptionLoader loader;
        loader.RegisterClasses(BoardClasses());
        std::shared_ptr<const DescriptionDocument> document;
        loader.RegisterClasses(KitClasses());
        ASSERT_NO_THROW(document = loader.Load(&form, c.description, QStringLiteral("small.desc")))
            << c.name;
        const QList<LayoutWarning> warnings = CheckLayout(form, document.get());
        std::string told;
        for (const LayoutWarning& w : warnings)
            told += "\n  " + std::to_string(w.line) + ": " + w.message.toStdString();
        if (!c.at) {
            EXPECT_TRUE(warnings.isEmpty()) << c.name << told;
            continue;
        }
        ASSERT_EQ(warnings.size(), 1) << c.name << told;
        EXPECT_EQ(warnings[0].line, LastLineOf(c.description, c.at)) << c.name << told;
        QString message = QString::fromUtf8(c.message);
        if (c.also) message = message.arg(LastLineOf(c.description, c.also));
        EXPECT_TRUE(warnings[0].message.contains(message)) << c.name << told;
        // The overlay marks the subject on the board.
        ASSERT_TRUE(warnings[0].subject) << c.name;
        EXPECT_EQ(warnings[0].subject->objectName(), QLatin1String(c.subject)) << c.name;
    }
}

TEST(LayoutCheck, APopupIsCheckedOnTheScreenGivenWithTheBoardCentredThere)
{
    // On the 1280 x 1024 screen checked by default, the board lies at (340, 257) and the
    // popup would end at 340 + 760 + 200 = 1300; on a 1400 x 1024 screen the board lies
    // 60 pixels further right, and the popup ends at 1360.
    const QByteArray text = SmallBoard(Circle("A", 10, 10, 40, 40), Panel("P", 760, 0));
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    const std::shared_ptr<const DescriptionDocument> document = loader.Load(&form, text);
    EXPECT_TRUE(CheckLayout(form, document.get(), QSize(1400, 1024)).isEmpty());
    const QList<LayoutWarning> warnings = CheckLayout(form, document.get());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].message.contains(
        QStringLiteral("is 200 x 149 at (1100, 257) and does not fit on the 1280 x 1024 screen")))
        << warnings[0].message.toStdString();
}

std::string Text(const QRect& r)
{
    return QStringLiteral("%1 x %2 at (%3, %4)")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y())
        .toStdString();
}

// A board described larger than the screen shrinks to fit it in the program; the checker
// fits it the same way, and both have each popup open at the same place: one left of the
// board, one below it that the screen moves up, one where its panel says.
TEST(LayoutCheck, TheCheckerOpensTheShrunkBoardsPopupsWhereTheProgramDoes)
{
    const QByteArray text =
        "object F: TForm\n"
        "  WindowState = wsMaximized\n"
        "  object Board: TBoardImage\n"
        "    Left = 150\n"
        "    Top = 98\n"
        "    Width = 2000\n"
        "    Height = 1500\n"
        "    AutoSize = False\n"
        "    Stretch = True\n" +
        Circle("A", 100, 100, 60, 60) +
        Circle("B", 1800, 1300, 60, 60, "      RadioPanel = Q\n      Title = 'B'\n") +
        Circle("C", 900, 700, 60, 60, "      RadioPanel = R\n      Title = 'C'\n") + "  end\n" +
        Panel("P", -100, 140) + Panel("Q", 1900, 1500) + Panel("R", 600, 500) + "end\n";
    const QStringList circles{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();

    TForm checked;
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.Load(&checked, text);
    QHash<QString, QRect> checkerPlaces;
    for (const QString& name : circles)
        checkerPlaces.insert(
            name, CheckedPopupFrame(checked, *checked.findChild<TBoardHighlight*>(name), screen));

    // Without a frame: the checker cannot know the frame a window manager puts round the
    // window, and takes none where no window is shown to tell.
    TForm shown(nullptr, Qt::FramelessWindowHint);
    loader.Load(&shown, text);
    shown.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    auto* board = shown.findChild<TBoardImage*>(QStringLiteral("Board"));
    ASSERT_TRUE(WaitUntil([&] { return board->FitScale() < 1.0; }));
    for (const QString& name : circles) {
        const QRect planned = shown.findChild<TBoardHighlight*>(name)->PlannedPopupFrame();
        EXPECT_EQ(checkerPlaces.value(name), planned)
            << name.toStdString() << ": checker " << Text(checkerPlaces.value(name)) << ", program "
            << Text(planned);
    }
    // The board did shrink, and the popups lie apart: the comparison has something to see.
    EXPECT_LT(board->width(), 2000);
    EXPECT_NE(checkerPlaces.value(QStringLiteral("A")), checkerPlaces.value(QStringLiteral("B")));
}

// A photograph stretched over a board image of other proportions is distorted; within a
// hundredth, as a photograph's rounded size gives, it is not.
TEST(LayoutCheck, APhotographStretchedOutOfProportionIsWarnedAboutAtItsPicture)
{
    const struct {
        int width, height;
        const char* message; // null: no warning
    } cases[] = {
        {600, 510, nullptr},
        {600, 513, nullptr},
        {600, 400,
         "The photograph of 'Board' is 600 x 510 and its board image 600 x 400: stretched over "
         "it, the photograph is drawn 28 % too wide; a board image of 600 x 510 keeps its "
         "proportions"},
        {300, 510, "the photograph is drawn 50 % too narrow; a board image of 300 x 255 keeps"},
    };
    for (const auto& c : cases) {
        const QByteArray text = QStringLiteral("object F: TForm\n"
                                               "  WindowState = wsMaximized\n"
                                               "  object Board: TBoardImage\n"
                                               "    AutoSize = False\n"
                                               "    Width = %1\n"
                                               "    Height = %2\n"
                                               "    Picture = TJPEGImage ':/assets/board.jpg'\n"
                                               "    Stretch = True\n  end\nend\n")
                                    .arg(c.width)
                                    .arg(c.height)
                                    .toUtf8();
        TForm form;
        TDescriptionLoader loader;
        loader.RegisterClasses(BoardClasses());
        const std::shared_ptr<const DescriptionDocument> document = loader.Load(&form, text);
        const QList<LayoutWarning> warnings = CheckLayout(form, document.get());
        if (!c.message) {
            EXPECT_TRUE(warnings.isEmpty()) << c.width << "x" << c.height;
            continue;
        }
        ASSERT_EQ(warnings.size(), 1) << c.width << "x" << c.height;
        EXPECT_EQ(warnings[0].line, 7);
        EXPECT_TRUE(warnings[0].message.contains(QLatin1String(c.message)))
            << warnings[0].message.toStdString();
    }
}

// A value refused while building gives its fault, and no warning is worked out from it:
// the popup that would be 32,767 pixels high is not also said to run off the screen.
TEST(BoardCheck, NoWarningIsWorkedOutFromARefusedValue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("refused.desc"));
    const QByteArray text =
        SmallBoard(Circle("A", 10, 10, 40, 40),
                   Panel("P", 741, 0, "    MemoHeight = 32767\n    Lines = (\n      'A text.')\n"));
    ASSERT_TRUE(WriteFile(path, text));
    const BoardCheckTarget board{[] { return new TForm; }, BoardClasses(), QString()};
    const BoardCheckReport report = CheckBoard(board, path);
    EXPECT_EQ(report.fault.line, LineOf(text, "MemoHeight = 32767"));
    EXPECT_TRUE(report.fault.message.contains(QLatin1String("property 'MemoHeight'")))
        << report.fault.message.toStdString();
    for (const auto& w : report.warnings)
        ADD_FAILURE() << w.line << ": " << w.message.toStdString();
}

TEST(LayoutCheck, APhotographLargerThanTheScreensRoomIsWarnedAboutAtItsPicture)
{
    // The 600 x 510 photograph in a window that fills the screen, centred by the window's
    // outer size: on 1280 x 1024 it fits, on 640 x 480 it does not.
    struct Case {
        const char* stretch;
        QSize screen;
        const char* message; // null: no warning
    } cases[] = {
        {"True", QSize(1280, 1024), nullptr},
        {"True", QSize(640, 480), "it is drawn scaled down to"},
        {"False", QSize(640, 480), "it is cut off there"},
    };
    for (const Case& c : cases) {
        const QByteArray text = "object F: TForm\n"
                                "  WindowState = wsMaximized\n"
                                "  object Board: TBoardImage\n"
                                "    AutoSize = False\n"
                                "    Width = 600\n"
                                "    Height = 510\n"
                                "    Picture = TJPEGImage ':/assets/board.jpg'\n"
                                "    Stretch = " +
                                QByteArray(c.stretch) + "\n  end\nend\n";
        TForm form;
        TDescriptionLoader loader;
        loader.RegisterClasses(BoardClasses());
        const std::shared_ptr<const DescriptionDocument> document = loader.Load(&form, text);
        const QList<LayoutWarning> warnings = CheckLayout(form, document.get(), c.screen);
        if (!c.message) {
            EXPECT_TRUE(warnings.isEmpty()) << c.stretch;
            continue;
        }
        ASSERT_EQ(warnings.size(), 1) << c.stretch;
        EXPECT_EQ(warnings[0].line, 7);
        EXPECT_FALSE(warnings[0].subject);
        EXPECT_TRUE(warnings[0].message.contains(QLatin1String(c.message)))
            << warnings[0].message.toStdString();
        EXPECT_TRUE(warnings[0].message.contains(QLatin1String("600 x 510")))
            << warnings[0].message.toStdString();
    }
}

TEST(BoardCheck, TheShippedBoardsAreWarnedOnlyAboutTheirTwoRealMistakes)
{
    // Both are true of the program as it runs here: the 68-pin circle ends at 601 on a
    // photograph 600 wide, and the memo's text margins leave room for three of the power
    // panel's four lines (its scroll bar moves). They stay until the descriptions are
    // mended; MendedDescription shows how.
    const BoardCheckReport report =
        CheckBoard(ShippedBoard, SourcePath(QStringLiteral("template/MainForm.desc")));
    EXPECT_TRUE(report.fault.message.isEmpty()) << report.fault.message.toStdString();
    const QByteArray text = ShippedDescription();
    ASSERT_EQ(report.warnings.size(), 2);
    EXPECT_EQ(report.warnings[0].line, LineOf(text, "      Left = 496"));
    EXPECT_TRUE(report.warnings[0].message.startsWith(
        QStringLiteral("Circle 'MainConnHighlight' lies partly off the photograph")));
    EXPECT_EQ(report.warnings[1].line,
              LineOf(text, "    Lines = (\n      'You may have purchased"));
    EXPECT_TRUE(report.warnings[1].message.startsWith(
        QStringLiteral("The text of panel 'PowerPanel' (popup of circle 'PowerHighlight')")));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString mended = dir.filePath(QStringLiteral("MainForm.desc"));
    ASSERT_FALSE(MendedDescription().isEmpty());
    ASSERT_TRUE(WriteFile(mended, MendedDescription()));
    const BoardCheckReport clean = CheckBoard(ShippedBoard, mended);
    EXPECT_TRUE(clean.fault.message.isEmpty()) << clean.fault.message.toStdString();
    for (const auto& w : clean.warnings)
        ADD_FAILURE() << "line " << w.line << ": " << w.message.toStdString();

    // The example board's one warning: its terminal panel's text scrolls as the power
    // panel's does.
    QProcess example;
    example.start(QStringLiteral(EXAMPLE_BOARD_CHECK_PROGRAM),
                  {SourcePath(QStringLiteral("examples/calibration-board/MainForm.desc"))});
    ASSERT_TRUE(example.waitForFinished(60000));
    EXPECT_EQ(example.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(example.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(
        ": warning: The text of panel 'TerminalPanel' (popup of circle 'UpperInputHighlight')")))
        << lines[0].toStdString();
}

TEST(BoardCheck, TheProgramPrintsWarningsAndTheStrictOptionAndTheScreenDecideItsExit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString mended = dir.filePath(QStringLiteral("MainForm.desc"));
    ASSERT_TRUE(WriteFile(mended, MendedDescription()));
    EXPECT_EQ(RunBoardCheckProgram({QStringLiteral("--strict"), mended}).out,
              mended + QStringLiteral(": ok\n"));

    // On an 800 x 600 screen the board image centres 100 pixels left of where it was put,
    // and the popup of the USB connector, whose panel lies left of the window, moves.
    const QByteArray text = MendedDescription();
    const int usbLeft = LineOf(text, "    Left = -184");
    const QString usbWarning =
        QStringLiteral("%1:%2: warning: The popup of circle 'USBHighlight' (with panel "
                       "'USBPanel')")
            .arg(mended)
            .arg(usbLeft);
    for (const bool strict : {false, true}) {
        QStringList arguments{QStringLiteral("--screen"), QStringLiteral("800x600"), mended};
        if (strict) arguments.prepend(QStringLiteral("--strict"));
        const CheckerRun run = RunBoardCheckProgram(arguments);
        EXPECT_EQ(run.exitCode, strict ? 1 : 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(usbWarning)) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral(": ok"))) << run.out.toStdString();
    }

    // Every warning of a file is told, in the order of the lines.
    QByteArray two = MendedDescription();
    two.replace("      Left = 25\n      Top = 275\n", "      Left = -25\n      Top = 275\n");
    two.replace("    Left = 752\n", "    Left = 1752\n");
    const QString twoPath = dir.filePath(QStringLiteral("two.desc"));
    ASSERT_TRUE(WriteFile(twoPath, two));
    const CheckerRun both = RunBoardCheckProgram({twoPath});
    EXPECT_EQ(both.exitCode, 0);
    const QStringList told = both.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(told.size(), 2) << both.out.toStdString();
    EXPECT_TRUE(
        told[0].startsWith(QStringLiteral("%1:%2: warning: Circle 'PowerHighlight' lies partly off")
                               .arg(twoPath)
                               .arg(LineOf(two, "      Left = -25"))))
        << told[0].toStdString();
    EXPECT_TRUE(
        told[1].startsWith(QStringLiteral("%1:%2: warning: The popup of circle 'MainConnHighlight'")
                               .arg(twoPath)
                               .arg(LineOf(two, "    Left = 1752"))))
        << told[1].toStdString();
}

TEST(BoardCheck, AfterAFaultTheWarningsAboveItAreToldAndNoneBelow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A circle off the photograph above the fault, a popup off the screen below it. A
    // fault met while the components are made leaves every reference unset: no circle
    // may then be taken for one without a panel.
    for (const Slip& slip : {SlipNamed("misspelt class"), SlipNamed("missing handler")}) {
        QByteArray text = MendedDescription();
        text.replace("      Left = 25\n      Top = 275\n", "      Left = -25\n      Top = 275\n");
        text.replace("    Left = 752\n", "    Left = 1752\n");
        ASSERT_EQ(text.count(slip.from), 1) << slip.name;
        text.replace(slip.from, slip.to);
        const QString path = dir.filePath(QStringLiteral("broken.desc"));
        ASSERT_TRUE(WriteFile(path, text));
        const CheckerRun run = RunBoardCheckProgram({path});
        EXPECT_EQ(run.exitCode, 1) << slip.name;
        const QString expected =
            QStringLiteral("%1:%2: warning: Circle 'PowerHighlight' lies partly off the "
                           "photograph of 'BoardImage1': the circle is 55 x 33 at (-25, 275), "
                           "the photograph 600 x 510 at (0, 0)\n%1:%3: %4\n")
                .arg(path)
                .arg(LineOf(text, "      Left = -25"))
                .arg(LineOf(text, slip.to))
                .arg(QString::fromUtf8(slip.fault));
        EXPECT_EQ(run.out.toStdString(), expected.toStdString()) << slip.name;
    }
}

TEST(LayoutCheck, AFormInUseIsWarnedAboutAsWhenItWasLoaded)
{
    // Once a popup is made its panel has left the main window; the check still takes
    // the popup from where the panel lay there, as the description put it.
    MovePointerAway();
    std::shared_ptr<const DescriptionDocument> document;
    const std::unique_ptr<TForm> form =
        LoadTestBoard(QStringLiteral(":/data/TestBoard.desc"), &document);
    const QList<LayoutWarning> loaded = CheckLayout(*form, document.get());
    ASSERT_FALSE(loaded.isEmpty());
    for (const char* name : {"JumperA", "CalPot", "OverlapHigh"}) {
        auto* circle = form->findChild<TBoardHighlight*>(QLatin1String(name));
        ASSERT_NE(circle, nullptr) << name;
        circle->ShowPopup();
        ASSERT_TRUE(circle->PopupWindow()) << name;
        circle->PopupWindow()->close();
    }
    const QList<LayoutWarning> inUse = CheckLayout(*form, document.get());
    ASSERT_EQ(inUse.size(), loaded.size());
    for (qsizetype i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(inUse[i].line, loaded[i].line);
        EXPECT_EQ(inUse[i].message, loaded[i].message);
        EXPECT_EQ(inUse[i].subject, loaded[i].subject);
    }
}

#include "tst_BoardCheck.moc"
