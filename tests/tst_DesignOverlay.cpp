// The design overlay over the test board: what it draws (outlines, popup frames with
// their panels' parts, the checker's warnings in red, the pointer's numbers), dragging
// circles, their edges and popups writes only their numbers into the description file,
// a rectangle marked on the photograph goes to the clipboard, Ctrl+Z gives the file
// back, and a board built into the program refuses placing.

#include "BoardFixture.h"
#include "TBoardImage.h"
#include "TDesignOverlay.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The test board loaded from a copy of its description in a scratch folder, with the
// overlay laid over its board image.
struct DesignedBoard {
    QTemporaryDir dir;
    QString path;
    QByteArray original;
    std::unique_ptr<TForm> form;
    std::shared_ptr<const DescriptionDocument> document;
    TDesignOverlay* overlay = nullptr;

    explicit DesignedBoard(bool fromFile = true)
        : DesignedBoard(ReadFile(QStringLiteral(":/data/TestBoard.desc")), fromFile)
    {
    }
    // The test board as the text describes it, written to the scratch folder unless it
    // is to be read from the resource.
    explicit DesignedBoard(const QByteArray& text, bool fromFile = true)
    {
        original = text;
        path = fromFile ? dir.filePath(QStringLiteral("TestBoard.desc"))
                        : QStringLiteral(":/data/TestBoard.desc");
        if (fromFile) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(original) != original.size())
                ADD_FAILURE() << "cannot write " << path.toStdString();
        }
        form = LoadTestBoard(path, &document);
        auto* board = form->findChild<TBoardImage*>(QStringLiteral("BoardImage1"));
        overlay = new TDesignOverlay(board, document);
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) ADD_FAILURE() << "the board is not active";
    }
    TBoardHighlight* Circle(const char* name) const
    {
        return form->findChild<TBoardHighlight*>(QLatin1String(name));
    }
    // A point of a circle (relative to its top left) in the overlay's coordinates.
    QPoint On(const char* circle, const QPoint& local) const
    {
        return overlay->mapFromGlobal(Circle(circle)->mapToGlobal(local));
    }
    void Drag(const QPoint& from, const QPoint& to) const
    {
        QTest::mousePress(overlay, Qt::LeftButton, {}, from);
        QTest::mouseMove(overlay, (from + to) / 2);
        QTest::mouseMove(overlay, to);
        QTest::mouseRelease(overlay, Qt::LeftButton, {}, to);
    }
    QByteArray File() const { return ReadFile(path); }
};

// The original with one run of lines of the text replaced: the file must differ in
// nothing else.
QByteArray Replaced(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    EXPECT_EQ(text.count(from), 1) << from.toStdString();
    return text.replace(from, to);
}

const QByteArray JumperA = "    object JumperA: TBoardHighlight\n      Left = 20\n      Top = 20\n"
                           "      Width = 60\n      Height = 40\n";

TEST(DesignOverlay, OutlinesEachCircleAndFramesEachPopup)
{
    DesignedBoard board;
    const QImage drawn = board.overlay->grab().toImage();
    const QColor circleColour = board.overlay->palette().color(QPalette::Highlight);
    const QColor popupColour = board.overlay->palette().color(QPalette::Link);
    // Circles the checker has nothing against: the others are drawn in red.
    for (const char* name : {"JumperA", "JumperA2", "OverlapLow"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(drawn.pixelColor(board.On(name, {0, 25})), circleColour);
        EXPECT_NE(drawn.pixelColor(board.On(name, {5, 25})), circleColour);
    }
    // The calibration popup opens over the window, at the screen's left edge; its
    // frame is dashed.
    const QRect frame = board.Circle("CalPot")->PlannedPopupFrame();
    int onFrame = 0;
    for (int x = frame.left() + 1; x < frame.right(); ++x) {
        const QPoint p = board.overlay->mapFromGlobal(QPoint(x, frame.top()));
        if (board.overlay->rect().contains(p) && drawn.pixelColor(p) == popupColour) ++onFrame;
    }
    EXPECT_GT(onFrame, frame.width() / 4);
}

const QByteArray CalPanel = "  object CalPanel: TRadioPanel\n    Left = -100\n    Top = 50\n"
                            "    Width = 150\n    Height = 9\n    BevelOuter = bvNone\n"
                            "    Lines = (\n      'Turn the offset potentiometer.')\n";

// The calibration panel, whose popup opens over the window, wider and higher, holding the
// controls given.
QByteArray WithCalibrationControls(const QByteArray& controls)
{
    QByteArray panel = CalPanel;
    panel.replace("Width = 150\n    Height = 9", "Width = 260\n    Height = 90");
    return Replaced(ReadFile(QStringLiteral(":/data/TestBoard.desc")), CalPanel, panel + controls);
}

TEST(DesignOverlay, OutlinesAndNamesEachPartOfAPopupWhereThePopupWillShowIt)
{
    // The DIP switch lies under the popup's caption, where a name above it would cover
    // the caption: its name goes below it. The radio button is no drawn part.
    DesignedBoard board(WithCalibrationControls(
        "    object OffsetDip: TDipSwitch\n      Left = 8\n      Top = 4\n"
        "      Width = 100\n      Height = 40\n      Switches = 4\n    end\n"
        "    object OffsetDial: TRotarySwitch\n      Left = 130\n      Top = 40\n"
        "      Width = 48\n      Height = 48\n    end\n"
        "    object OffsetRadio: TRadioButton\n      Left = 8\n      Top = 66\n"
        "      Caption = 'Offset'\n    end\n"));
    TBoardHighlight* circle = board.Circle("CalPot");
    const QColor popupColour = board.overlay->palette().color(QPalette::Link);
    const QPoint frameAt = board.overlay->mapFromGlobal(circle->PlannedPopupFrame().topLeft());
    const QImage planned = board.overlay->grab().toImage();

    // Where the popup, once open, really shows each part.
    circle->ShowPopup();
    ASSERT_TRUE(circle->PopupWindow() && circle->PopupWindow()->isVisible());
    QHash<QString, QRect> shown;
    for (const QWidget* part : circle->RadioPanel()->findChildren<QWidget*>())
        shown[part->objectName()] =
            QRect(board.overlay->mapFromGlobal(part->mapToGlobal(QPoint())), part->size());
    circle->PopupWindow()->hide();
    // Shown again, the overlay plans again: now from the popup made, with its panel in it.
    board.overlay->hide();
    board.overlay->show();

    // While the popup's frame is dragged, its parts go with it.
    const QPoint grip = frameAt + QPoint(200, 150);
    QTest::mousePress(board.overlay, Qt::LeftButton, {}, grip);
    QTest::mouseMove(board.overlay, grip + QPoint(15, 10));
    QTest::mouseMove(board.overlay, grip + QPoint(30, 20));
    const QImage dragged = board.overlay->grab().toImage();
    QTest::mouseRelease(board.overlay, Qt::LeftButton, {}, grip + QPoint(30, 20));

    const struct {
        const char* part;
        bool nameBelow;
    } cases[] = {{"OffsetDip", true}, {"OffsetDial", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        for (const auto& [image, moved] :
             {std::pair(planned, QPoint()), std::pair(dragged, QPoint(30, 20))}) {
            const QRect r = shown.value(QLatin1String(c.part)).translated(moved);
            const int middle = r.center().y();
            EXPECT_EQ(image.pixelColor(r.left(), middle), popupColour);
            EXPECT_EQ(image.pixelColor(r.right(), middle), popupColour);
            EXPECT_EQ(image.pixelColor(r.center().x(), r.bottom()), popupColour);
            EXPECT_NE(image.pixelColor(r.center()), popupColour);
            EXPECT_NE(image.pixelColor(r.left() - 2, middle), popupColour);
            // The name's box lies against the outline.
            EXPECT_EQ(image.pixelColor(r.left() + 1, c.nameBelow ? r.bottom() + 2 : r.top() - 2),
                      popupColour);
        }
    }
    EXPECT_NE(
        planned.pixelColor(shown.value(QStringLiteral("OffsetRadio")).topLeft() + QPoint(0, 5)),
        popupColour);

    // The caption is drawn whole, as over a panel without parts.
    DesignedBoard bare;
    const QImage bareImage = bare.overlay->grab().toImage();
    const QFontMetrics metrics(board.overlay->font());
    const QRect caption(frameAt + QPoint(4, 4),
                        QSize(metrics.horizontalAdvance(circle->PopupCaption()), metrics.height()));
    ASSERT_EQ(bare.overlay->mapFromGlobal(bare.Circle("CalPot")->PlannedPopupFrame().topLeft()),
              frameAt);
    EXPECT_EQ(planned.copy(caption), bareImage.copy(caption));
}

TEST(DesignOverlay, APanelWithoutDrawnPartsDrawsOnlyItsPopupsFrame)
{
    DesignedBoard bare;
    // The same panel with controls that are no drawn parts, at its own size.
    QByteArray text = bare.original;
    text.replace(CalPanel, CalPanel + "    object OffsetRadio: TRadioButton\n      Left = 8\n"
                                      "      Top = 2\n      Caption = 'Offset'\n    end\n"
                                      "    object OffsetLabel: TLabel\n      Left = 60\n"
                                      "      Top = 2\n      Caption = 'mV'\n    end\n");
    DesignedBoard controls(text);
    EXPECT_EQ(controls.overlay->grab().toImage(), bare.overlay->grab().toImage());
}

TEST(DesignOverlay, ShowsThePointersNumbersBesideItOverThePhotograph)
{
    DesignedBoard board;
    const auto* image = board.form->findChild<TBoardImage*>(QStringLiteral("BoardImage1"));
    const QPoint pointer = board.overlay->mapFromGlobal(image->mapToGlobal(QPoint(100, 100)));
    const QColor labelColour = board.overlay->palette().color(QPalette::Highlight);
    auto labelShown = [&] {
        const QImage drawn = board.overlay->grab().toImage();
        return drawn.pixelColor(pointer + QPoint(13, 15)) == labelColour;
    };
    EXPECT_FALSE(labelShown());
    QTest::mouseMove(board.overlay, pointer);
    EXPECT_TRUE(labelShown());
}

TEST(DesignOverlay, DrawsWhatTheCheckerWarnsAboutInRedUntilItIsPlacedRight)
{
    DesignedBoard board;
    auto redAt = [&](const char* name) {
        const QImage drawn = board.overlay->grab().toImage();
        return drawn.pixelColor(board.On(name, {0, 25})) == QColor(Qt::red);
    };
    // OverlapHigh overlaps OverlapLow; CalPot's popup is kept on the screen.
    EXPECT_TRUE(redAt("OverlapHigh"));
    EXPECT_TRUE(redAt("CalPot"));
    EXPECT_FALSE(redAt("OverlapLow"));
    EXPECT_FALSE(redAt("JumperA"));

    const QPoint middle = board.On("OverlapHigh", {40, 40});
    board.Drag(middle, middle + QPoint(60, 0));
    EXPECT_FALSE(redAt("OverlapHigh"));
}

TEST(DesignOverlay, DraggingACircleWritesOnlyItsLeftAndTop)
{
    DesignedBoard board;
    QSignalSpy placed(board.overlay, &TDesignOverlay::Placed);
    QSignalSpy refused(board.overlay, &TDesignOverlay::Refused);
    const QPoint middle = board.On("JumperA", {30, 20});
    board.Drag(middle, middle + QPoint(15, -7));

    EXPECT_EQ(refused.count(), 0) << (refused.isEmpty() ? ""
                                                        : refused[0][0].toString().toStdString());
    EXPECT_EQ(board.File(),
              Replaced(board.original, JumperA,
                       "    object JumperA: TBoardHighlight\n      Left = 35\n      Top = 13\n"
                       "      Width = 60\n      Height = 40\n"));
    ASSERT_EQ(placed.count(), 1);
    EXPECT_EQ(placed[0][0].toString(), board.path);
    // Until the program loads the file again, the circle stands where the file says.
    EXPECT_EQ(board.Circle("JumperA")->geometry(), QRect(35, 13, 60, 40));
}

TEST(DesignOverlay, DraggingAnEdgeOrCornerSizesTheCircle)
{
    const struct {
        const char* what;
        QPoint grip, move;
        QByteArray lines;
    } cases[] = {
        {"bottom right corner",
         {60, 40},
         {10, 5},
         "      Left = 20\n      Top = 20\n      Width = 70\n      Height = 45\n"},
        {"left edge",
         {0, 20},
         {-5, 9},
         "      Left = 15\n      Top = 20\n      Width = 65\n      Height = 40\n"},
        {"top left corner",
         {1, 1},
         {4, 6},
         "      Left = 24\n      Top = 26\n      Width = 56\n      Height = 34\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesignedBoard board;
        board.Drag(board.On("JumperA", c.grip), board.On("JumperA", c.grip + c.move));
        EXPECT_EQ(board.File(), Replaced(board.original, JumperA,
                                         "    object JumperA: TBoardHighlight\n" + c.lines));
    }
}

TEST(DesignOverlay, DraggingOnTheEmptyPhotographCopiesTheRectangle)
{
    DesignedBoard board;
    QSignalSpy placed(board.overlay, &TDesignOverlay::Placed);
    QGuiApplication::clipboard()->clear();
    const auto* image = board.form->findChild<TBoardImage*>(QStringLiteral("BoardImage1"));
    auto at = [&](QPoint p) { return board.overlay->mapFromGlobal(image->mapToGlobal(p)); };
    // Dragged up and left: the rectangle still starts at its top left.
    board.Drag(at({180, 140}), at({100, 100}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Left = 100\nTop = 100\nWidth = 80\nHeight = 40\n"));
    EXPECT_EQ(board.File(), board.original);
    EXPECT_EQ(placed.count(), 0);
}

TEST(DesignOverlay, DraggingAPopupMovesWhereItOpensThroughItsPanelsNumbers)
{
    DesignedBoard board;
    // The calibration panel lies left of the board image, so far that its popup is
    // kept on the screen: it is planned at the screen's left edge.
    TBoardHighlight* circle = board.Circle("CalPot");
    const QRect planned = circle->PlannedPopupFrame();
    ASSERT_NE(planned.topLeft(), circle->WantedPopupFrame().topLeft());
    const QPoint grip = board.overlay->mapFromGlobal(planned.topLeft() + QPoint(10, 10));
    ASSERT_TRUE(board.overlay->rect().contains(grip));
    board.Drag(grip, grip + QPoint(30, 20));

    // It opens where it was dropped, and the file says so in the panel's numbers alone.
    EXPECT_EQ(circle->WantedPopupFrame().topLeft(), planned.topLeft() + QPoint(30, 20));
    const QWidget* panel = circle->RadioPanel();
    EXPECT_EQ(
        board.File(),
        Replaced(board.original, "  object CalPanel: TRadioPanel\n    Left = -100\n    Top = 50\n",
                 QStringLiteral("  object CalPanel: TRadioPanel\n    Left = %1\n    Top = %2\n")
                     .arg(panel->x())
                     .arg(panel->y())
                     .toUtf8()));
}

TEST(DesignOverlay, CtrlZGivesTheFileBackByteForByte)
{
    DesignedBoard board;
    QSignalSpy placed(board.overlay, &TDesignOverlay::Placed);
    board.Drag(board.On("CalPot", {25, 25}), board.On("CalPot", {40, 45}));
    board.Drag(board.On("JumperA", {60, 40}), board.On("JumperA", {75, 50}));
    ASSERT_NE(board.File(), board.original);
    ASSERT_EQ(placed.count(), 2);

    QTest::keyClick(board.overlay, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(board.overlay, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(board.File(), board.original);
    EXPECT_EQ(placed.count(), 4);
    EXPECT_EQ(board.Circle("CalPot")->geometry(), QRect(120, 20, 50, 50));
    EXPECT_EQ(board.Circle("JumperA")->geometry(), QRect(20, 20, 60, 40));
}

TEST(DesignOverlay, UndoReachesAPlacementMadeBeforeTheBoardWasLoadedAgain)
{
    DesignedBoard board;
    const QPoint middle = board.On("JumperA", {30, 20});
    board.Drag(middle, middle + QPoint(5, 5));
    ASSERT_NE(board.File(), board.original);

    // The program loads the written file into a new form with an overlay of its own.
    std::shared_ptr<const DescriptionDocument> document;
    std::unique_ptr<TForm> reloaded = LoadTestBoard(board.path, &document);
    auto* overlay = new TDesignOverlay(
        reloaded->findChild<TBoardImage*>(QStringLiteral("BoardImage1")), document);
    QSignalSpy placed(overlay, &TDesignOverlay::Placed);
    EXPECT_TRUE(overlay->Undo());
    EXPECT_EQ(board.File(), board.original);
    EXPECT_EQ(placed.count(), 1);
}

TEST(DesignOverlay, ABoardBuiltIntoTheProgramRefusesPlacing)
{
    DesignedBoard board(false);
    QSignalSpy placed(board.overlay, &TDesignOverlay::Placed);
    QSignalSpy refused(board.overlay, &TDesignOverlay::Refused);
    const QRect before = board.Circle("JumperA")->geometry();
    const QPoint middle = board.On("JumperA", {30, 20});
    board.Drag(middle, middle + QPoint(15, 7));
    EXPECT_FALSE(board.overlay->Undo());

    ASSERT_EQ(refused.count(), 2);
    EXPECT_TRUE(refused[0][0].toString().contains(QLatin1String(":/data/TestBoard.desc")));
    EXPECT_EQ(placed.count(), 0);
    EXPECT_EQ(board.Circle("JumperA")->geometry(), before);
    EXPECT_TRUE(board.overlay->isVisible());
}

TEST(DesignOverlay, TheCirclesLooksDoNotContainTheOverlay)
{
    DesignedBoard board;
    TBoardHighlight* circle = board.Circle("CalPot");
    board.overlay->hide();
    circle->InvalidateLooks();
    circle->repaint();
    const QImage bare = circle->CurrentLook().copy();
    ASSERT_FALSE(bare.isNull());

    board.overlay->show();
    // The pointer's numbers are drawn beside it, over the circle.
    QTest::mouseMove(board.overlay, board.On("CalPot", {2, 2}));
    board.overlay->repaint();
    circle->InvalidateLooks();
    circle->repaint();
    EXPECT_EQ(circle->CurrentLook(), bare);
}

} // namespace
