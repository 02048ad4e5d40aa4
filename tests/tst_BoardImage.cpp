// The board image panel: centring, the place it was designed at, where the picture
// is drawn, what a new picture changes, and the size it asks for.

#include "JpegDecoder.h"
#include "TBoardImage.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Encodes a one-colour image as BMP in memory and loads it through LoadFromStream, so the picture
// comes in by the stream path. `owner` becomes its parent, so a test need not delete it.
TPicture* MakePicture(QObject* owner, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    auto* picture = new TPicture(owner);
    picture->LoadFromStream(QStringLiteral("TBitmap"), bmp);
    return picture;
}

// A 100 x 80 maroon panel at the parent's top left corner that stays where it is put.
TBoardImage* MakeMaroonPanel(QWidget& parent)
{
    auto* image = new TBoardImage(&parent);
    image->SetAutoSize(false);
    image->SetCenterOnForm(false);
    image->setGeometry(0, 0, 100, 80);
    image->SetColor(clMaroon);
    return image;
}

// A parent of a given size holding a 600 x 510 panel, shown so that it paints.
struct Shown {
    QWidget parent;
    TBoardImage* image;
    Shown(int w, int h)
    {
        parent.resize(w, h);
        image = new TBoardImage(&parent);
        image->SetAutoSize(false);
        image->setGeometry(150, 98, 600, 510);
        parent.show();
        (void)QTest::qWaitForWindowExposed(&parent);
        // Paints at once instead of waiting for the event loop. The new position may still come
        // later, so the tests wait for it.
        image->repaint();
    }
};

TEST(BoardImage, ANewPanelHasTheClassDefaults)
{
    TBoardImage image;
    EXPECT_EQ(image.size(), QSize(105, 105));
    EXPECT_TRUE(image.AutoSize());
    EXPECT_TRUE(image.Scale());
    EXPECT_TRUE(image.CenterOnForm());
    EXPECT_FALSE(image.Stretch());
    EXPECT_FALSE(image.PositionSaved());
    EXPECT_EQ(image.AspectRatio(), 1.0);
    EXPECT_EQ(image.DesignLeft(), 0);
    EXPECT_EQ(image.First(), nullptr);
}

TEST(BoardImage, CentresByTheParentsSizeTruncatingTowardZero)
{
    const struct {
        int w, h, left, top;
    } cases[] = {{1032, 776, 216, 133}, {589, 500, -5, -5}, {590, 501, -5, -4}, {601, 511, 0, 0}};
    for (const auto& c : cases) {
        Shown s(c.w, c.h);
        EXPECT_TRUE(WaitUntil([&] { return s.image->pos() == QPoint(c.left, c.top); }))
            << c.w << "x" << c.h;
        // Centring moves the panel but must leave the designed place at the 150, 98 that Shown
        // gave it.
        EXPECT_EQ(s.image->DesignLeft(), 150);
        EXPECT_EQ(s.image->DesignTop(), 98);
    }
}

TEST(BoardImage, KeepsTheDesignedPlaceAfterAnyNumberOfCentrings)
{
    Shown s(1000, 800);
    // The left edge goes to 150, 50 and 300 in turn. The first window, 1000 wide, asks for 200, so
    // the panel has to leave its designed 150 and come back to it.
    for (int w : {900, 700, 1200}) {
        s.parent.resize(w, 800);
        s.image->repaint();
        EXPECT_TRUE(WaitUntil([&] { return s.image->x() == (w - 600) / 2; }));
    }
    EXPECT_EQ(s.image->DesignLeft(), 150);
    EXPECT_EQ(s.image->DesignTop(), 98);
    EXPECT_TRUE(s.image->PositionSaved());
}

TEST(BoardImage, DrawingRectFollowsStretchAndCenter)
{
    TBoardImage image;
    image.SetAutoSize(false);
    image.SetPicture(MakePicture(&image, 600, 510));
    image.resize(700, 600);
    EXPECT_EQ(image.DrawingRect(), QRect(0, 0, 600, 510));
    image.SetCenter(true);
    // The margins are (700 - 600) / 2 = 50 and (600 - 510) / 2 = 45. A QRect made from two points
    // includes the second, so the corner is 50 + 600 - 1 = 649 and 45 + 510 - 1 = 554.
    EXPECT_EQ(image.DrawingRect(), QRect(QPoint(50, 45), QPoint(649, 554)));
    // Center is still on here: Stretch wins over it and fills the whole panel.
    image.SetStretch(true);
    EXPECT_EQ(image.DrawingRect(), QRect(0, 0, 700, 600));
}

TEST(BoardImage, ANewPictureSetsAspectRatioSizeAndOpaque)
{
    TBoardImage image;
    image.resize(105, 105);
    image.SetPicture(MakePicture(&image, 600, 510));
    // The ratio is height over width, 510 / 600.
    EXPECT_DOUBLE_EQ(image.AspectRatio(), 0.85);
    EXPECT_EQ(image.size(), QSize(600, 510)); // AutoSize
    EXPECT_TRUE(image.Opaque());

    // Without AutoSize a small picture leaves the panel's size and is not opaque
    // unless stretched.
    TBoardImage fixed;
    fixed.SetAutoSize(false);
    fixed.resize(700, 600);
    fixed.SetPicture(MakePicture(&fixed, 600, 510));
    EXPECT_EQ(fixed.size(), QSize(700, 600));
    EXPECT_FALSE(fixed.Opaque());
    fixed.SetStretch(true);
    EXPECT_TRUE(fixed.Opaque());
}

TEST(BoardImage, AnEmptyPictureKeepsTheAspectRatioAndClearsOpaque)
{
    TBoardImage image;
    image.SetPicture(MakePicture(&image, 300, 150));
    EXPECT_DOUBLE_EQ(image.AspectRatio(), 0.5);
    const QSize size = image.size();
    // A picture without an image has no proportions to give, so the 150 / 300 of the one before
    // stays. The size stays too, although AutoSize is on by default.
    TPicture empty;
    image.SetPicture(&empty);
    EXPECT_DOUBLE_EQ(image.AspectRatio(), 0.5);
    EXPECT_EQ(image.size(), size);
    EXPECT_FALSE(image.Opaque());
}

TEST(BoardImage, CanAutoSizeProposesThePictureSizeByAlignment)
{
    const struct {
        Vcl::TAlign align;
        // The call starts from 7 x 9, so a 7 or 9 in the result marks a side left as it came in.
        // Top and bottom take only the picture's height, left and right only its width, and client
        // neither.
        QSize expected;
    } cases[] = {{Vcl::alNone, {600, 510}}, {Vcl::alTop, {7, 510}},   {Vcl::alBottom, {7, 510}},
                 {Vcl::alLeft, {600, 9}},   {Vcl::alRight, {600, 9}}, {Vcl::alClient, {7, 9}}};
    QWidget parent;
    for (const auto& c : cases) {
        auto* image = new TBoardImage(&parent);
        image->SetAutoSize(false);
        image->SetPicture(MakePicture(image, 600, 510));
        image->SetAlign(c.align);
        int w = 7, h = 9;
        EXPECT_TRUE(image->CanAutoSize(w, h));
        EXPECT_EQ(QSize(w, h), c.expected) << int(c.align);
    }
    TBoardImage empty;
    int w = 7, h = 9;
    // Without a picture the proposal is 0 x 0, and the answer is still true.
    EXPECT_TRUE(empty.CanAutoSize(w, h));
    EXPECT_EQ(QSize(w, h), QSize(0, 0));
}

TEST(BoardImage, TheSurfaceUnderACircleReachingPastThePanelTakesThePanelsColourThere)
{
    QWidget parent;
    parent.resize(300, 200);
    TBoardImage* image = MakeMaroonPanel(parent);
    image->SetPicture(MakePicture(&parent, 100, 80));
    // Reaches 30 pixels past the right edge and 20 past the bottom.
    auto* circle = new TBoardHighlight(image);
    circle->setGeometry(70, 60, 60, 40);

    const QImage surface = circle->SurfaceUnder();
    ASSERT_EQ(surface.size(), QSize(60, 40));
    const QRgb green = QColor(Qt::darkGreen).rgb(), maroon = ColorToQColor(clMaroon).rgb();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool onPanel = x < 30 && y < 20;
            ASSERT_EQ(surface.pixel(x, y), onPanel ? green : maroon) << x << "," << y;
        }
    }
}

// The panel's colour shows wherever its picture leaves the panel uncovered, and only there:
// around a smaller centred picture, through a transparent bitmap, and nowhere under a
// stretched photograph.
TEST(BoardImage, APaintShowsThePanelsColourWhereThePictureLeavesItUncovered)
{
    struct Case {
        const char* what;
        bool stretch, transparent;
        QSize picture;
    } cases[] = {
        {"stretched over the panel", true, false, QSize(50, 40)},
        {"one for one, the panel's size", false, false, QSize(100, 80)},
        {"smaller, centred", false, false, QSize(50, 40)},
        {"a transparent bitmap, stretched", true, true, QSize(100, 80)},
    };
    const QRgb green = QColor(Qt::darkGreen).rgb(), maroon = ColorToQColor(clMaroon).rgb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget parent;
        parent.resize(100, 80);
        TBoardImage* image = MakeMaroonPanel(parent);
        image->SetStretch(c.stretch);
        image->SetCenter(true);
        image->SetPicture(MakePicture(&parent, c.picture.width(), c.picture.height()));
        image->SetTransparent(c.transparent);
        const QRect drawn = image->DrawingRect();
        const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(100, 80));
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 100; ++x) {
                const bool picture = !c.transparent && drawn.contains(x, y);
                ASSERT_EQ(shown.pixel(x, y), picture ? green : maroon) << x << "," << y;
            }
        }
    }
}

TEST(BoardImage, SettingAValueItAlreadyHasRequestsNoRepaint)
{
    struct PaintCounter : QObject {
        using QObject::QObject;
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) ++count;
            // False lets the event go on to the widget, which still paints as usual.
            return false;
        }
    };
    // The window paints every dirty widget in one pass: a repaint of the sentinel
    // beside the image marks the end of a pass.
    QWidget window;
    window.resize(300, 200);
    auto* image = new TBoardImage(&window);
    image->SetCenterOnForm(false);
    auto* sentinel = new QWidget(&window);
    sentinel->setGeometry(200, 150, 10, 10);
    PaintCounter imagePaints, sentinelPaints;
    image->installEventFilter(&imagePaints);
    sentinel->installEventFilter(&sentinelPaints);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto passes = [&] {
        const int before = sentinelPaints.count;
        sentinel->update();
        return QTest::qWaitFor([&] { return sentinelPaints.count > before; });
    };
    // Lets the paints left over from showing the window finish before the count is taken.
    ASSERT_TRUE(passes());
    const int before = imagePaints.count;
    // The four values are the ones the panel already holds, so none of these calls may mark it
    // dirty.
    image->SetStretch(false);
    image->SetCenter(false);
    image->SetTransparent(false);
    image->SetScale(true);
    ASSERT_TRUE(passes());
    EXPECT_EQ(imagePaints.count, before);
    // A real change must add exactly one paint. This also proves that the counter would have seen
    // a repaint asked for above.
    image->SetStretch(true);
    ASSERT_TRUE(passes());
    EXPECT_EQ(imagePaints.count, before + 1);
}

} // namespace

// A stretching panel larger than its parent shrinks to fit, its circles with it, all by one
// factor, and grows back as the parent grows; one that does not stretch keeps its size.
TEST(BoardImage, AStretchingPanelFitsItsParentWithItsCircles)
{
    struct Case {
        const char* what;
        bool stretch;
        QSize parent;
        double scale;
        QSize panel;
        QRect circle;
    } cases[] = {
        {"fits as described", true, QSize(1300, 1100), 1.0, QSize(1200, 1000),
         QRect(600, 500, 100, 50)},
        {"too wide: halved", true, QSize(600, 1100), 0.5, QSize(600, 500), QRect(300, 250, 50, 25)},
        {"too high: by the height", true, QSize(1300, 750), 0.75, QSize(900, 750),
         QRect(450, 375, 75, 38)},
        {"not stretching keeps its size", false, QSize(600, 500), 1.0, QSize(1200, 1000),
         QRect(600, 500, 100, 50)},
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.resize(1300, 1100);
        auto* image = new TBoardImage(&parent);
        image->SetAutoSize(false);
        image->setGeometry(0, 0, 1200, 1000);
        image->SetPicture(MakePicture(&parent, 1200, 1000));
        image->SetStretch(c.stretch);
        auto* circle = new TBoardHighlight(image);
        circle->setGeometry(600, 500, 100, 50);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
        parent.resize(c.parent);
        QTRY_COMPARE(image->size(), c.panel);
        EXPECT_EQ(image->FitScale(), c.scale) << c.what;
        EXPECT_EQ(circle->geometry(), c.circle) << c.what;
        // The looks are built from what is drawn now: the picture at the panel's new size.
        QTRY_VERIFY(circle->FirstPaintDone());
        EXPECT_EQ(circle->CurrentLook().size(), c.circle.size()) << c.what;
        // Back in a parent large enough, everything is as described.
        parent.resize(1300, 1100);
        QTRY_COMPARE(image->size(), QSize(1200, 1000));
        EXPECT_EQ(circle->geometry(), QRect(600, 500, 100, 50)) << c.what;
        EXPECT_EQ(image->FitScale(), 1.0) << c.what;
    }
}

// A stretching panel holds a photograph larger than the screen (1280 x 1024 here) decoded
// no larger than it can be drawn there; grown past that, it decodes it again and draws those
// pixels, scaled to the panel as a painter scales them, and the looks are built from them.
TEST(BoardImage, AStretchingPanelGrownPastItsDecodedPhotographDrawsItDecodedAgain)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1280, 1024));
    QImage photograph(2600, 1100, QImage::Format_RGB32);
    for (int y = 0; y < photograph.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(photograph.scanLine(y));
        for (int x = 0; x < photograph.width(); ++x)
            row[x] = qRgb(x % 256, y % 256, (x / 7 + y / 5) % 256);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && photograph.save(&buffer, "JPEG", 90));

    QWidget parent;
    parent.resize(1300, 550);
    auto* image = new TBoardImage(&parent);
    image->SetAutoSize(false);
    image->SetCenterOnForm(false);
    image->setGeometry(0, 0, 2600, 1100);
    image->Picture()->LoadFromStream(QStringLiteral("TJPEGImage"), jpeg);
    image->SetStretch(true);
    auto* circle = new TBoardHighlight(image);
    circle->setGeometry(1000, 400, 200, 100);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    const struct {
        QSize parent, panel;
        int scale;
    } steps[] = {{{1300, 550}, {1300, 550}, 4}, {{2000, 1000}, {2000, 846}, 7}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.scale);
        parent.resize(step.parent);
        QTRY_COMPARE(image->size(), step.panel);
        QImage drawn(step.panel, QImage::Format_RGB32);
        image->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        EXPECT_EQ(image->Picture()->DecodedSize(),
                  JpegDecoder::ScaledSize(QSize(2600, 1100), step.scale));
        const QImage decoded = JpegDecoder::Decode(jpeg, step.scale);
        QImage expected(step.panel, QImage::Format_RGB32);
        {
            QPainter painter(&expected);
            painter.drawImage(QRectF(expected.rect()), decoded, QRectF(decoded.rect()));
        }
        EXPECT_TRUE(drawn == expected);
        QTRY_VERIFY(circle->CurrentLook().size() == circle->size());
        EXPECT_EQ(circle->CurrentLook().pixel(0, 0), drawn.pixel(circle->pos()));
    }
}
