// On a screen with two device pixels to a pixel: the circles' looks and the jumper
// drawing are made in device pixels from what is drawn there, so rings stay sharp.

#include "BoardCheck.h"
#include "BoardClasses.h"
#include "BoardFixture.h"
#include "DescriptionError.h"
#include "HighlightKinds.h"
#include "HighlightLooks.h"
#include "JumperDrawing.h"
#include "TBoardImage.h"
#include "TDescriptionLoader.h"
#include "TMainForm.h"
#include "TThreeJumper.h"
#include "TestSupport.h"
#include "WebGuideExport.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The whole executable runs with two device pixels to a pixel, on whatever screen it is
// given: the scale is set before the application object exists.
const bool ScaledByTwo = qputenv("QT_SCALE_FACTOR", "2");

TEST(HighDpi, TheScreenHasTwoDevicePixelsToAPixel)
{
    ASSERT_TRUE(ScaledByTwo);
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
}

TEST(HighDpi, ACirclesLooksAreTintedInDevicePixels)
{
    QWidget parent;
    parent.resize(100, 100);
    QPalette grey = parent.palette();
    grey.setColor(QPalette::Window, QColor(100, 100, 100));
    parent.setPalette(grey);
    parent.setAutoFillBackground(true);
    auto* circle = new TBoardHighlight(&parent);
    circle->setGeometry(10, 10, 40, 30);
    parent.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return circle->FirstPaintDone(); }));

    const QImage look = circle->CurrentLook();
    EXPECT_EQ(look.size(), QSize(80, 60));
    EXPECT_EQ(look.devicePixelRatio(), 2.0);
    // Exactly the resting look tinted into an 80 x 60 grey surface: a ring drawn at 1x
    // and scaled up would differ from it.
    QImage surface(80, 60, QImage::Format_RGB32);
    surface.fill(QColor(100, 100, 100));
    const HighlightKindTraits& kind = KindTraits(TBoardHighlight::htSettings);
    HighlightLooks expected;
    expected.Build(surface, kind.Color, kind.RestWeight, kind.ActiveWeight, kind.OpenWeight);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(look.pixel(x, y), expected.Image(HighlightLooks::Rest).pixel(x, y))
                << x << "," << y;
}

TEST(HighDpi, ACircleOnTheBoardIsBuiltFromThePhotographAsDrawnThere)
{
    const ShownProductBoard form = LoadProductBoard();
    ASSERT_TRUE(form);
    TBoardHighlight* circle = form->findChild<TBoardHighlight*>(QStringLiteral("PowerHighlight"));
    const QImage look = circle->CurrentLook();
    ASSERT_EQ(look.size(), circle->size() * 2);
    // Outside the ellipse the look is the photograph itself, pixel for device pixel.
    QImage drawn(circle->size() * 2, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(2);
    {
        QPainter painter(&drawn);
        form->BoardImage1->Picture()->Draw(painter,
                                           QRect(-circle->pos(), form->BoardImage1->size()));
    }
    const int right = look.width() - 1, bottom = look.height() - 1;
    for (const QPoint p :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        EXPECT_EQ(look.pixel(p), drawn.pixel(p)) << p.x() << "," << p.y();
}

TEST(HighDpi, TheJumperIsDrawnInDevicePixels)
{
    QWidget parent;
    auto* jumper = new TThreeJumper(&parent);
    jumper->setGeometry(0, 0, 43, 18);
    parent.resize(60, 30);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const QImage drawn = jumper->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), QSize(86, 36));
    // A drawing made in pixels and scaled up has uniform 2 x 2 blocks; the round pins
    // and the rounded base drawn in device pixels have edges inside the blocks.
    int finerBlocks = 0;
    for (int y = 0; y < 36; y += 2)
        for (int x = 0; x < 86; x += 2) {
            const QRgb p = drawn.pixel(x, y);
            if (drawn.pixel(x + 1, y) != p || drawn.pixel(x, y + 1) != p ||
                drawn.pixel(x + 1, y + 1) != p)
                ++finerBlocks;
        }
    EXPECT_GT(finerBlocks, 0);
}

TEST(HighDpi, CirclesAndJumpersAreBoundedInDevicePixels)
{
    // 2000 pixels are 4000 device pixels, within the bound; 2100 are 4200, past it.
    const struct {
        int width;
        bool drawn;
    } cases[] = {{2000, true}, {2100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        QWidget parent;
        parent.resize(c.width + 20, 60);
        auto* circle = new TBoardHighlight(&parent);
        circle->setGeometry(0, 0, c.width, 10);
        auto* jumper = new TThreeJumper(&parent);
        jumper->setGeometry(0, 20, c.width, 10);
        jumper->SetJumperState(TThreeJumper::jsLeft);
        parent.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return circle->FirstPaintDone(); }));
        EXPECT_EQ(!circle->CurrentLook().isNull(), c.drawn);
        // Too large, the jumper shows its background and no cap.
        EXPECT_TRUE(CapDrawnAt(jumper, c.drawn ? CapEnd::Left : CapEnd::None));
    }
}

// A board whose photograph has a sharper copy beside it: on this screen the board image
// draws the copy, and the looks are built from it, device pixel for pixel. A copy of the
// wrong size is a slip in the description, told at the picture's line.
TEST(HighDpi, ABoardDrawsTheSharperCopyBesideItsPhotographAndBuildsTheLooksFromIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage photo(200, 100, QImage::Format_RGB32);
    photo.fill(QColor(0, 0, 200));
    QImage sharper(400, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            sharper.setPixel(x, y, (x + y) % 2 ? qRgb(250, 0, 0) : qRgb(0, 250, 0));
    const QString path = dir.filePath(QStringLiteral("board.bmp"));
    ASSERT_TRUE(photo.save(path, "BMP"));
    ASSERT_TRUE(sharper.save(dir.filePath(QStringLiteral("board@2x.bmp")), "BMP"));
    const QByteArray text = "object F: TForm\n"
                            "  object Board: TBoardImage\n"
                            "    Left = 0\n"
                            "    Top = 0\n"
                            "    CenterOnForm = False\n"
                            "    Picture = TBitmap '" +
                            path.toUtf8() +
                            "'\n"
                            "    object A: TBoardHighlight\n"
                            "      Left = 20\n"
                            "      Top = 10\n"
                            "      Width = 40\n"
                            "      Height = 30\n"
                            "    end\n"
                            "  end\n"
                            "end\n";
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    const DescriptionLoad load = loader.TryLoad(&form, text);
    ASSERT_TRUE(load.Loaded()) << load.fault->Located().toStdString();
    EXPECT_EQ(load.pictureFiles, QStringList({path, dir.filePath(QStringLiteral("board@2x.bmp"))}));
    form.SetClientSize(300, 200);
    form.show();
    auto* circle = form.findChild<TBoardHighlight*>(QStringLiteral("A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return circle->FirstPaintDone(); }));
    const QImage look = circle->CurrentLook();
    ASSERT_EQ(look.size(), QSize(80, 60));
    // Outside the ellipse the look is the sharper copy itself, which a photograph drawn at
    // one pixel and scaled up could never give: neighbouring device pixels differ.
    const int right = look.width() - 1, bottom = look.height() - 1;
    for (const QPoint p :
         {QPoint(0, 0), QPoint(1, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        EXPECT_EQ(look.pixel(p), sharper.pixel(p + QPoint(40, 20))) << p.x() << "," << p.y();

    // A copy of the wrong size, or one that is no picture at all, is left out with a warning
    // at the picture's line, which the checker tells too: the board shows its photograph.
    const QString descriptionPath = dir.filePath(QStringLiteral("board.desc"));
    QFile description(descriptionPath);
    ASSERT_TRUE(description.open(QIODevice::WriteOnly) && description.write(text) == text.size());
    description.close();
    const BoardCheckTarget checked{[] { return new TForm; }, BoardClasses(), {}};

    // The web page written on this screen: the looks at one pixel to a pixel are the
    // photograph's, those at two the sharper copy's, this circle's own.
    QString fault;
    const QJsonObject page = WebGuideExport::GuideData(checked, descriptionPath, &fault);
    ASSERT_FALSE(page.isEmpty()) << fault.toStdString();
    const QJsonObject exported = page[QStringLiteral("circles")][0].toObject();
    const auto picture = [&](const char* set) {
        const QString uri = exported[QLatin1String(set)][0].toString();
        return QImage::fromData(QByteArray::fromBase64(uri.mid(uri.indexOf(',') + 1).toLatin1()))
            .convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(picture("looks").size(), QSize(40, 30));
    EXPECT_EQ(picture("looks2x"), look.convertToFormat(QImage::Format_RGB32));
    const struct {
        const char* what;
        std::function<bool(const QString&)> write;
        const char* told;
    } wrongs[] = {
        {"a pixel too wide",
         [&](const QString& to) { return sharper.scaled(401, 200).save(to, "BMP"); },
         "board@2x.bmp': The sharper copy is 401 x 200 pixels; twice the picture is 400 x 200"},
        {"no picture",
         [](const QString& to) {
             QFile file(to);
             return file.open(QIODevice::WriteOnly) && file.write(QByteArray(64, 'x')) == 64;
         },
         "board@2x.bmp': Cannot decode TBitmap image: the data does not start with 'BM'"},
    };
    for (const auto& wrong : wrongs) {
        SCOPED_TRACE(wrong.what);
        ASSERT_TRUE(wrong.write(dir.filePath(QStringLiteral("board@2x.bmp"))));
        TForm shown;
        const DescriptionLoad partial = loader.TryLoad(&shown, text);
        ASSERT_TRUE(partial.Loaded()) << partial.fault->Located().toStdString();
        ASSERT_EQ(partial.pictureWarnings.size(), 1);
        EXPECT_EQ(partial.pictureWarnings[0].line, 6);
        const QString& told = partial.pictureWarnings[0].message;
        EXPECT_TRUE(told.contains(QLatin1String(wrong.told))) << told.toStdString();
        EXPECT_FALSE(
            shown.findChild<TBoardImage*>(QStringLiteral("Board"))->Picture()->HasSharper());
        shown.SetClientSize(300, 200);
        shown.show();
        auto* onPhotograph = shown.findChild<TBoardHighlight*>(QStringLiteral("A"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return onPhotograph->FirstPaintDone(); }));
        EXPECT_EQ(onPhotograph->CurrentLook().pixel(0, 0), qRgb(0, 0, 200));

        const BoardCheckReport report = CheckBoard(checked, descriptionPath);
        EXPECT_TRUE(report.fault.message.isEmpty()) << report.fault.message.toStdString();
        EXPECT_TRUE(std::any_of(report.warnings.begin(), report.warnings.end(),
                                [&](const auto& w) { return w.line == 6 && w.message == told; }));
    }
}

} // namespace
