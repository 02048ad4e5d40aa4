// The design overlay over the test board: what it draws (outlines, popup frames with
// their panels' parts, the checker's warnings in red, the pointer's numbers), dragging
// circles, their edges and popups writes only their numbers into the description file,
// a rectangle marked on the photograph goes to the clipboard, Ctrl+Z gives the file
// back, and a board built into the program refuses placing. On a board shrunk to fit
// the window, every number is in photograph pixels, at pixel ratio 1 and 2. The texts
// stay inside the window and clear of one another, and popups that open at one place
// are told apart by their captions.

#include "BoardFixture.h"
#include "LayoutCheck.h"
#include "TBoardImage.h"
#include "TDesignOverlay.h"
#include "TMainForm.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPaintEngine>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A device that keeps, instead of pixels, each text painted on it and where: a widget
// rendered on it tells where it wrote what.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF rect;
    };
    explicit TextRecorder(const QSize& size)
        : m_size(size)
    {
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QList<Text>& Texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform) transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QRectF line(p.x(), p.y() - item.ascent(), item.width(),
                              item.ascent() + item.descent());
            texts.append({item.text(), transform.mapRect(line)});
        }
        QTransform transform;
        QList<Text> texts;
    };
    mutable Engine m_engine;
    QSize m_size;
};

// Every text the overlay draws now, where it draws it.
QList<TextRecorder::Text> DrawnTexts(QWidget* overlay)
{
    TextRecorder recorder(overlay->size());
    overlay->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    return recorder.Texts();
}

// Checks that every text the overlay draws lies inside it and covers no other; returns
// them.
QList<TextRecorder::Text> ExpectReadable(QWidget* overlay)
{
    const QList<TextRecorder::Text> texts = DrawnTexts(overlay);
    const QRectF window(overlay->rect());
    for (int i = 0; i < texts.size(); ++i) {
        const TextRecorder::Text& a = texts[i];
        EXPECT_TRUE(window.contains(a.rect)) << a.text.toStdString() << " runs out of the window";
        for (int j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(a.rect.intersects(texts[j].rect))
                << '\'' << a.text.toStdString() << "' covers '" << texts[j].text.toStdString()
                << '\'';
    }
    return texts;
}

// Whether a text the overlay drew begins the message: its whole first line, or the
// first words of it where it was cut.
bool ShowsTheStartOf(const QList<TextRecorder::Text>& texts, const QString& message)
{
    return std::any_of(texts.begin(), texts.end(), [&](const TextRecorder::Text& t) {
        QString start = t.text;
        start.remove(QChar(0x2026));
        start = start.trimmed();
        return start.size() > 8 && message.startsWith(start);
    });
}

// A copy: the list is most often a temporary.
std::optional<TextRecorder::Text> Find(const QList<TextRecorder::Text>& texts, const QString& text)
{
    const auto found = std::find_if(texts.begin(), texts.end(),
                                    [&](const TextRecorder::Text& t) { return t.text == text; });
    if (found == texts.end()) return std::nullopt;
    return *found;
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
        // A circle under the pointer when the board shows would open its popup.
        MovePointerAway();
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

// The test board with a fifth circle and panel, and every panel at one place: their
// popups all open with their top left there.
QByteArray FiveAtOnePlace()
{
    QByteArray text = ReadFile(QStringLiteral(":/data/TestBoard.desc"));
    text = Replaced(text, "    end\n  end\n  object PanelA: TRadioPanel\n",
                    "    end\n    object Fifth: TBoardHighlight\n      Left = 100\n"
                    "      Top = 250\n      Width = 40\n      Height = 30\n"
                    "      HighlightType = htOptions\n      RadioPanel = PanelFifth\n"
                    "      Title = '&Fifth Popup'\n    end\n  end\n"
                    "  object PanelFifth: TRadioPanel\n    Left = 500\n    Top = 400\n"
                    "    Width = 160\n    Height = 9\n    BevelOuter = bvNone\n"
                    "    Lines = (\n      'The fifth popup at the place.')\n  end\n"
                    "  object PanelA: TRadioPanel\n");
    for (const char* place : {"    Left = 750\n    Top = 98\n", "    Left = -100\n    Top = 50\n",
                              "    Left = 750\n    Top = 300\n", "    Left = 750\n    Top = 400\n"})
        text = Replaced(text, place, "    Left = 500\n    Top = 400\n");
    return text;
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

// Names, captions and warnings on the test board, the shipped board and a board whose
// five popups open at one place: each drawn once, inside the window, covering no other.
TEST(DesignOverlay, TheTextsStayInsideTheWindowAndClearOfOneAnother)
{
    auto expectEverythingShown = [](TDesignOverlay* overlay, const QList<LayoutWarning>& warnings) {
        const QList<TextRecorder::Text> texts = ExpectReadable(overlay);
        for (const TBoardHighlight* circle : overlay->Board()->findChildren<TBoardHighlight*>())
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const TextRecorder::Text& t) {
                return t.text.startsWith(circle->objectName() + QLatin1Char(' '));
            })) << circle->objectName().toStdString();
        ASSERT_FALSE(warnings.isEmpty());
        for (const LayoutWarning& warning : warnings)
            EXPECT_TRUE(ShowsTheStartOf(texts, warning.message)) << warning.message.toStdString();
    };
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (const auto& [what, text] : {std::pair("the test board", QByteArray()),
                                     std::pair("five popups at one place", FiveAtOnePlace())}) {
        SCOPED_TRACE(what);
        const DesignedBoard board = text.isEmpty() ? DesignedBoard() : DesignedBoard(text);
        expectEverythingShown(board.overlay,
                              CheckLayout(*board.form, board.document.get(), screen));
    }
    SCOPED_TRACE("the shipped board");
    const ShownProductBoard product = LoadProductBoard();
    ASSERT_TRUE(product);
    auto* overlay = new TDesignOverlay(product->BoardImage1, nullptr);
    expectEverythingShown(overlay, CheckLayout(*product, nullptr, screen));
}

TEST(DesignOverlay, AWarningCutShortShowsWholeWhileThePointerIsOnItsCircle)
{
    DesignedBoard board;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QList<LayoutWarning> warnings = CheckLayout(*board.form, board.document.get(), screen);
    auto wholeShown = [&](const QString& message) {
        const QList<TextRecorder::Text> texts = DrawnTexts(board.overlay);
        return std::any_of(texts.begin(), texts.end(), [&](const TextRecorder::Text& t) {
            return t.text.trimmed().endsWith(message.right(16)) &&
                   QRectF(board.overlay->rect()).contains(t.rect);
        });
    };
    // The circle at the window's right edge has no room for its warning whole.
    const auto bare = std::find_if(warnings.begin(), warnings.end(), [&](const LayoutWarning& w) {
        return w.subject == board.Circle("Bare");
    });
    ASSERT_NE(bare, warnings.end());
    ASSERT_FALSE(wholeShown(bare->message));
    QTest::mouseMove(board.overlay, board.On("Bare", {20, 20}));
    EXPECT_TRUE(wholeShown(bare->message));
    QTest::mouseMove(board.overlay, board.On("JumperA2", {20, 20}));
    EXPECT_FALSE(wholeShown(bare->message));
}

TEST(DesignOverlay, APressOnACaptionTakesItsPopupWherePopupsOpenAtOnePlace)
{
    for (const char* panel : {"PanelA", "CalPanel", "PanelLow", "PanelHigh", "PanelFifth"}) {
        SCOPED_TRACE(panel);
        DesignedBoard board(FiveAtOnePlace());
        const auto* circle = [&] {
            for (const TBoardHighlight* c : board.form->findChildren<TBoardHighlight*>())
                if (c->RadioPanel() && c->RadioPanel()->objectName() == QLatin1String(panel))
                    return c;
            return static_cast<const TBoardHighlight*>(nullptr);
        }();
        ASSERT_TRUE(circle);
        ASSERT_EQ(circle->PlannedPopupFrame(), circle->WantedPopupFrame());
        const std::optional<TextRecorder::Text> caption =
            Find(DrawnTexts(board.overlay), circle->PopupCaption());
        ASSERT_TRUE(caption);
        const QPoint grip = caption->rect.center().toPoint();
        board.Drag(grip, grip + QPoint(20, 10));
        const QByteArray object = "  object " + QByteArray(panel) + ": TRadioPanel\n";
        EXPECT_EQ(board.File(), Replaced(board.original, object + "    Left = 500\n    Top = 400\n",
                                         object + "    Left = 520\n    Top = 410\n"));
    }
}

const QByteArray ShrunkJumperA = "    object JumperA: TBoardHighlight\n      Left = 1100\n"
                                 "      Top = 300\n      Width = 330\n      Height = 220\n";

// The board of the test board shrunk to fit the window: 2200 x 1500 photograph pixels
// drawn 700 x 477, at 7/22. It lies at the window's top left, so that the scale is the
// same whatever frame the platform puts around the window.
QByteArray ShrunkBoard()
{
    QByteArray text = Replaced(ReadFile(QStringLiteral(":/data/TestBoard.desc")),
                               "    Left = 150\n    Top = 98\n    Width = 400\n    Height = 300\n",
                               "    Left = 0\n    Top = 0\n    Width = 2200\n    Height = 1500\n"
                               "    Stretch = True\n    CenterOnForm = False\n");
    return Replaced(text, JumperA, ShrunkJumperA);
}

// The shrunk board with the overlay, checked to be drawn at 7/22 on a screen of the pixel
// ratio QT_SCALE_FACTOR sets (1 where it is not set).
struct ShrunkBoardShown : DesignedBoard {
    ShrunkBoardShown()
        : DesignedBoard(ShrunkBoard())
    {
        const double ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                 ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                 : 1.0;
        EXPECT_EQ(overlay->devicePixelRatioF(), ratio);
        EXPECT_DOUBLE_EQ(Image()->FitScale(), 7.0 / 22.0);
        EXPECT_EQ(Circle("JumperA")->geometry(), QRect(350, 95, 105, 70));
    }
    TBoardImage* Image() const
    {
        return form->findChild<TBoardImage*>(QStringLiteral("BoardImage1"));
    }
    QPoint OnImage(const QPoint& local) const
    {
        return overlay->mapFromGlobal(Image()->mapToGlobal(local));
    }
};

TEST(DesignOverlayOnAShrunkBoard, ADroppedCircleIsWrittenInPhotographPixelsWhereItWasDropped)
{
    const struct {
        const char* what;
        QPoint grip, move;
        QByteArray lines;
        QRect dropped; // on the board image as drawn
    } cases[] = {
        {"moved",
         {52, 35},
         {151, 113},
         "      Left = 1575\n      Top = 654\n      Width = 330\n      Height = 220\n",
         {501, 208, 105, 70}},
        {"bottom right corner",
         {104, 69},
         {10, 5},
         "      Left = 1100\n      Top = 300\n      Width = 361\n      Height = 234\n",
         {350, 95, 115, 75}},
        {"top left corner",
         {1, 1},
         {4, 6},
         "      Left = 1113\n      Top = 317\n      Width = 317\n      Height = 203\n",
         {354, 101, 101, 64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShrunkBoardShown board;
        board.Drag(board.On("JumperA", c.grip), board.On("JumperA", c.grip + c.move));
        EXPECT_EQ(board.File(), Replaced(board.original, ShrunkJumperA,
                                         "    object JumperA: TBoardHighlight\n" + c.lines));
        EXPECT_EQ(board.Circle("JumperA")->geometry(), c.dropped);

        // Loaded again, the board draws the circle where it was dropped.
        {
            const std::unique_ptr<TForm> reloaded = LoadTestBoard(board.path);
            EXPECT_EQ(reloaded->findChild<TBoardHighlight*>(QStringLiteral("JumperA"))->geometry(),
                      c.dropped);
        }
        EXPECT_TRUE(board.overlay->Undo());
        EXPECT_EQ(board.File(), board.original);
        EXPECT_EQ(board.Circle("JumperA")->geometry(), QRect(350, 95, 105, 70));
    }
}

TEST(DesignOverlayOnAShrunkBoard, ThePointersPlaceAndAMarkedRectangleAreInPhotographPixels)
{
    ShrunkBoardShown board;
    // The read-out beside the pointer, kept in the window at the photograph's last row.
    for (const auto& [at, shown] :
         {std::pair(QPoint(501, 208), "1575, 654"), std::pair(QPoint(600, 476), "1886, 1496")}) {
        SCOPED_TRACE(shown);
        QTest::mouseMove(board.overlay, board.OnImage(at));
        const std::optional<TextRecorder::Text> readOut =
            Find(DrawnTexts(board.overlay), QString::fromLatin1(shown));
        ASSERT_TRUE(readOut);
        EXPECT_TRUE(QRectF(board.overlay->rect()).contains(readOut->rect));
    }

    QGuiApplication::clipboard()->clear();
    board.Drag(board.OnImage({330, 300}), board.OnImage({120, 200}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Left = 377\nTop = 629\nWidth = 660\nHeight = 314\n"));
    EXPECT_EQ(board.File(), board.original);
}

TEST(DesignOverlayOnAShrunkBoard, ADroppedPopupOpensWhereItWasDroppedOnceLoadedAgain)
{
    ShrunkBoardShown board;
    // Its panel's numbers ask the calibration popup to open left of the screen; it is
    // kept at the screen's left edge. Popups open at their own size, whatever the board's.
    const QRect planned = board.Circle("CalPot")->PlannedPopupFrame();
    ASSERT_EQ(planned.topLeft(), QPoint(0, 50));
    const QPoint grip = board.overlay->mapFromGlobal(planned.topLeft() + QPoint(10, 10));
    board.Drag(grip, grip + QPoint(30, 20));
    EXPECT_EQ(board.File(),
              Replaced(board.original,
                       "  object CalPanel: TRadioPanel\n    Left = -100\n    Top = 50\n",
                       "  object CalPanel: TRadioPanel\n    Left = 30\n    Top = 70\n"));
    const std::unique_ptr<TForm> reloaded = LoadTestBoard(board.path);
    EXPECT_EQ(reloaded->findChild<TBoardHighlight*>(QStringLiteral("CalPot"))
                  ->PlannedPopupFrame()
                  .topLeft(),
              planned.topLeft() + QPoint(30, 20));
}

TEST(DesignOverlayOnAShrunkBoard, TheTextsStayInsideTheWindowAndClearOfOneAnother)
{
    ShrunkBoardShown board;
    const QList<TextRecorder::Text> texts = ExpectReadable(board.overlay);
    EXPECT_TRUE(Find(texts, QStringLiteral("JumperA htSettings")));
    EXPECT_TRUE(Find(texts, QStringLiteral("OverlapHigh htOptions")));
}

TEST(DesignOverlay, OnAShrunkBoardAtPixelRatioTwoEveryNumberIsInPhotographPixelsToo)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DesignOverlayOnAShrunkBoard.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 4 tests")) << output.constData();
}

} // namespace
