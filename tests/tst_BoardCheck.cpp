// The board checker: the shipped board's description loads, and a copy of it with one
// slip is refused with the line of the slip and the loader's own words, both by the
// checking function and by the board-check program a board maker runs.

#include "BoardCheck.h"
#include "BoardClasses.h"
#include "TMainForm.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const BoardCheckTarget ShippedBoard{[] { return new TMainForm; }, BoardClasses()};

QByteArray ShippedDescription()
{
    QFile file(SourcePath(QStringLiteral("template/MainForm.desc")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// One slip a board maker may make: `from`, which stands exactly once in the shipped
// description, written as `to`. `fault` is the loader's message, with %1 for the line
// that holds `to`; a fault without %1 names no line.
struct Slip {
    const char* name;
    const char* from;
    const char* to;
    const char* fault;
};

const Slip Slips[] = {
    {"misspelt class", "object PowerPanel: TRadioPanel", "object PowerPanel: TRadioPanle",
     "Component 'PowerPanel' (TRadioPanle), line %1: unknown class"},
    {"unknown property", "    Stretch = True", "    Strech = True",
     "Component 'BoardImage1' (TBoardImage), property 'Strech', line %1: unknown property"},
    {"string for a number", "    Channels = 4", "    Channels = '4'",
     "Component 'SetSup' (TSetupSupporter), property 'Channels', line %1: expected a number"},
    {"name for a string", "  Caption = 'Setup'", "  Caption = Setup",
     "Component 'MainForm' (TMainForm), property 'Caption', line %1: expected a string"},
    {"misspelt enumeration value", "      HighlightType = htOptions\n      RadioPanel = USBPanel",
     "      HighlightType = htOption\n      RadioPanel = USBPanel",
     "Component 'USBHighlight' (TBoardHighlight), property 'HighlightType', line %1: not a "
     "value of THighlightType"},
    {"word for a boolean", "      Checked = True", "      Checked = Yes",
     "Component 'BusPowerRadio' (TRadioButton), property 'Checked', line %1: expected True or "
     "False"},
    {"missing reference", "      RadioPanel = DCINPanel", "      RadioPanel = DCInPanel",
     "Component 'DCINHighlight' (TBoardHighlight), property 'RadioPanel', line %1: no "
     "component named 'DCInPanel'"},
    {"reference of the wrong class", "    First = PowerHighlight", "    First = PowerPanel",
     "Component 'BoardImage1' (TBoardImage), property 'First', line %1: 'PowerPanel' is a "
     "TRadioPanel, not a TBoardHighlight"},
    {"missing picture", "':/assets/board.jpg'", "':/assets/bord.jpg'",
     "Component 'BoardImage1' (TBoardImage), property 'Picture', line %1: cannot read "
     "':/assets/bord.jpg'"},
    {"picture of another graphic class", "TJPEGImage ':/assets/board.jpg'",
     "TBitmap ':/assets/board.jpg'",
     "Component 'BoardImage1' (TBoardImage), property 'Picture', line %1: Cannot decode "
     "TBitmap image: the data does not start with 'BM'"},
    {"missing handler", "OnClick = BusPowerJumperClick", "OnClick = BusPowerJumperClik",
     "Component 'BusPowerJumper' (TThreeJumper), property 'OnClick', line %1: the form has no "
     "handler 'BusPowerJumperClik'"},
    {"unterminated string", "Caption = 'VEXT'", "Caption = 'VEXT",
     "Board description, line %1: unterminated string"},
    {"field without its component", "object Label2: TLabel", "object Label3: TLabel",
     "Component 'MainForm' (TMainForm), field 'Label2' (TLabel): no component named 'Label2'"},
};

const Slip& SlipNamed(const char* name)
{
    for (const Slip& slip : Slips)
        if (qstrcmp(slip.name, name) == 0) return slip;
    return Slips[0];
}

// The shipped description with the slip made, or an empty text when `from` does not
// stand exactly once in it.
QByteArray WithSlip(const Slip& slip)
{
    QByteArray text = ShippedDescription();
    if (text.count(slip.from) != 1) return {};
    return text.replace(slip.from, slip.to);
}

// The line, counted from 1, on which `what` begins.
int LineOf(const QByteArray& text, const QByteArray& what)
{
    const qsizetype at = text.indexOf(what);
    return at < 0 ? 0 : int(text.left(at).count('\n')) + 1;
}

QString ExpectedFault(const Slip& slip, const QByteArray& broken)
{
    const QString fault = QString::fromUtf8(slip.fault);
    return fault.contains(QLatin1String("%1")) ? fault.arg(LineOf(broken, slip.to)) : fault;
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
        EXPECT_EQ(CheckBoardDescription(ShippedBoard, path).toStdString(),
                  ExpectedFault(slip, broken).toStdString())
            << slip.name;
    }
}

TEST(BoardCheck, TheProgramPrintsFileLineAndMessageAndExitsByTheWorstFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shipped = dir.filePath(QStringLiteral("MainForm.desc"));
    ASSERT_TRUE(WriteFile(shipped, ShippedDescription()));

    const CheckerRun good = RunBoardCheckProgram({shipped});
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    EXPECT_EQ(good.out, shipped + QStringLiteral(": ok\n"));

    // A fault with a line reads FILE:LINE: message, so that an editor can jump to it; one
    // without a line reads FILE: message. Every file is checked, the good ones too.
    QStringList files{shipped};
    QString expected = shipped + QStringLiteral(": ok\n");
    for (const Slip& slip : {SlipNamed("missing handler"), SlipNamed("misspelt class"),
                             SlipNamed("field without its component")}) {
        const QByteArray broken = WithSlip(slip);
        ASSERT_FALSE(broken.isEmpty()) << slip.name;
        const QString path =
            dir.filePath(QString::fromUtf8(slip.name).replace(' ', '-') + QStringLiteral(".desc"));
        ASSERT_TRUE(WriteFile(path, broken));
        files << path;
        const QString fault = ExpectedFault(slip, broken);
        expected +=
            QString::fromUtf8(slip.fault).contains(QLatin1String("%1"))
                ? QStringLiteral("%1:%2: %3\n").arg(path).arg(LineOf(broken, slip.to)).arg(fault)
                : QStringLiteral("%1: %2\n").arg(path, fault);
    }
    const QString missing = dir.filePath(QStringLiteral("missing.desc"));
    files << missing;
    expected += QStringLiteral("%1: Cannot read the board description '%1'\n").arg(missing);
    const CheckerRun bad = RunBoardCheckProgram(files);
    EXPECT_EQ(bad.exitCode, 1) << bad.err.toStdString();
    EXPECT_EQ(bad.out.toStdString(), expected.toStdString());

    const CheckerRun none = RunBoardCheckProgram({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(QStringLiteral("usage: board-check FILE.desc...")))
        << none.err.toStdString();
}
