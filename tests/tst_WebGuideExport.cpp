// The guide as one web page: each circle's looks in the page are the program's own, taken
// from the shown board; a faulty description writes nothing; the page holds nothing from
// outside and stays within its photograph's size and 300 kB.
#include "BoardCheck.h"
#include "BoardClasses.h"
#include "BoardFixture.h"
#include "KitClasses.h"
#include "TBoardHighlight.h"
#include "TCheckBox.h"
#include "TDipSwitch.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "WebGuideExport.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

// A board whose own handlers link a DIP switch's first two levers with two check boxes,
// as a board without the switch's Controls does; a third box has no lever.
class TLeverLinkedForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TLeverLinkedForm(QWidget* parent = nullptr)
        : TForm(parent)
    {
    }
public slots:
    void SwitchClick(QObject*)
    {
        auto* dip = findChild<TDipSwitch*>(QStringLiteral("Switch"));
        for (int i = 0; i < 2; ++i)
            Box(i)->setChecked(dip->IsOn(i));
    }
    void BoxClick(QObject* sender)
    {
        auto* dip = findChild<TDipSwitch*>(QStringLiteral("Switch"));
        for (int i = 0; i < 2; ++i)
            if (sender == Box(i))
                dip->SetValue(Box(i)->isChecked() ? dip->Value() | (1 << i)
                                                  : dip->Value() & ~(1 << i));
    }

private:
    TCheckBox* Box(int i) { return findChild<TCheckBox*>(QStringLiteral("Box%1").arg(i + 1)); }
};

namespace {

const BoardCheckTarget ShippedBoard{[] { return new TMainForm; }, BoardClasses(),
                                    SourcePath(QStringLiteral("template/MainForm.desc"))};

QImage FromDataUri(const QString& uri)
{
    const qsizetype comma = uri.indexOf(QLatin1Char(','));
    return QImage::fromData(QByteArray::fromBase64(uri.mid(comma + 1).toLatin1()))
        .convertToFormat(QImage::Format_RGB32);
}

// The pixels that differ between two pictures of one size; -1 when the sizes differ.
int Differing(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return -1;
    int differ = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            differ += (x.pixel(col, row) & 0xFFFFFF) != (y.pixel(col, row) & 0xFFFFFF);
    return differ;
}

QJsonObject PanelControl(const QJsonObject& data, const QString& id)
{
    for (const QJsonValue& popup : data[QStringLiteral("popups")].toObject())
        for (const QJsonValue& c :
             popup[QStringLiteral("panel")][QStringLiteral("controls")].toArray())
            if (c[QStringLiteral("id")].toString() == id) return c.toObject();
    return {};
}

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The page's looks against the shown program's circles: at rest, lit as the active popup's
// circle, and open behind another popup that became the active one.
TEST(WebGuideExport, EachCirclesThreeLooksInThePageAreThoseTheProgramShows)
{
    QString fault;
    const QJsonObject data =
        WebGuideExport::GuideData(ShippedBoard, ShippedBoard.description, &fault);
    ASSERT_FALSE(data.isEmpty()) << fault.toStdString();
    ShownProductBoard form = LoadProductBoard();
    ASSERT_TRUE(form);
    const QJsonArray circles = data.value(QStringLiteral("circles")).toArray();
    ASSERT_GE(circles.size(), 6);

    const auto circleOf = [&](const QJsonValue& c) {
        return form->findChild<TBoardHighlight*>(c[QStringLiteral("id")].toString());
    };
    const auto look = [](const QJsonValue& c, int which) {
        return FromDataUri(c[QStringLiteral("looks")][which].toString());
    };
    for (const QJsonValue& c : circles) {
        SCOPED_TRACE(c[QStringLiteral("id")].toString().toStdString());
        TBoardHighlight* circle = circleOf(c);
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(Differing(look(c, 0), circle->CurrentLook()), 0);
    }

    // Pinned one after the other: each one pinned is lit as the active popup's circle, the
    // one pinned before it shows the open look behind it.
    QJsonValue before(QJsonValue::Undefined);
    int opened = 0;
    for (const QJsonValue& c : circles) {
        if (c[QStringLiteral("popup")].toString().isEmpty()) continue;
        SCOPED_TRACE(c[QStringLiteral("id")].toString().toStdString());
        TBoardHighlight* circle = circleOf(c);
        if (circle->IsOpen()) continue; // a circle linked to one already pinned
        ClickAt(circle);
        ASSERT_TRUE(WaitUntil([&] { return circle->IsPinned(); }));
        EXPECT_EQ(Differing(look(c, 1), circle->CurrentLook()), 0);
        if (!before.isUndefined()) {
            EXPECT_EQ(Differing(look(before, 2), circleOf(before)->CurrentLook()), 0);
        }
        before = c;
        ++opened;
    }
    EXPECT_GE(opened, 5);
}

TEST(WebGuideExport, AFaultyDescriptionIsToldWithItsLineAndTheOldPageStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString text = ReadAll(ShippedBoard.description);
    const QString from = QStringLiteral("HighlightType = htOptions");
    ASSERT_TRUE(text.contains(from));
    const int line = text.left(text.indexOf(from)).count(QLatin1Char('\n')) + 1;
    text.replace(text.indexOf(from), from.size(), QStringLiteral("HighlightType = htOptons"));
    const QString broken = dir.filePath(QStringLiteral("MainForm.desc"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    const QString page = dir.filePath(QStringLiteral("guide.html"));
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the page of before");
    }
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    EXPECT_EQ(WebGuideExport::Run(ShippedBoard, broken, page, outStream, errStream), 1);
    errStream.flush();
    EXPECT_TRUE(err.startsWith(QStringLiteral("%1:%2: ").arg(broken).arg(line)))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("'HighlightType'"))) << err.toStdString();
    EXPECT_EQ(ReadAll(page), QStringLiteral("the page of before"));

    // A page that cannot be written is told so, and is no success.
    const QString nowhere = dir.filePath(QStringLiteral("no-such-folder/guide.html"));
    err.clear();
    EXPECT_EQ(
        WebGuideExport::Run(ShippedBoard, ShippedBoard.description, nowhere, outStream, errStream),
        1);
    errStream.flush();
    EXPECT_TRUE(err.startsWith(nowhere + QStringLiteral(": cannot be written")))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(WebGuideExport, ThePageFetchesNothingAndIsItsPhotographAndAtMost300kBMore)
{
    QString fault;
    const QJsonObject data =
        WebGuideExport::GuideData(ShippedBoard, ShippedBoard.description, &fault);
    ASSERT_FALSE(data.isEmpty()) << fault.toStdString();
    const QString page = QString::fromUtf8(WebGuideExport::Page(data));

    // The policy lets nothing be fetched, and nothing in the page asks for anything: no
    // attribute names a place other than a data: URI, the style sheet imports nothing and
    // takes no picture from elsewhere, the script makes no request, and the help text, the
    // only text the page puts in as HTML, carries no address.
    EXPECT_TRUE(page.contains(QStringLiteral("default-src 'none'; img-src data:;")));
    const QRegularExpression bodies(QStringLiteral("<(script|style)([^>]*)>(.*?)</\\1>"),
                                    QRegularExpression::DotMatchesEverythingOption);
    QString markup = page, css, js;
    for (auto it = bodies.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) == QLatin1String("style"))
            css += m.captured(3);
        else if (!m.captured(2).contains(QLatin1String("application/json")))
            js += m.captured(3);
        markup.replace(m.captured(3), QString());
    }
    ASSERT_FALSE(css.isEmpty());
    ASSERT_FALSE(js.isEmpty());
    const auto none = [](const QString& text, const char* pattern) {
        const QRegularExpressionMatch m =
            QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption)
                .match(text);
        return m.hasMatch() ? m.captured().toStdString() : std::string();
    };
    EXPECT_EQ(none(markup, "\\s(src|srcset|href|action|poster|data)\\s*=\\s*[\"']?(?!data:)\\S"),
              "");
    EXPECT_EQ(none(css, "@import|url\\((?!\\s*[\"']?data:)"), "");
    EXPECT_EQ(none(js, "fetch\\s*\\(|XMLHttpRequest|WebSocket|EventSource|sendBeacon|"
                       "import\\s*\\(|\\.src\\s*=\\s*[\"'](?!data:)|"
                       "\\b(https?|wss?|ftp)://(?!www\\.w3\\.org/2000/svg\")"),
              "");
    for (const QJsonValue& texts : data[QStringLiteral("texts")].toObject())
        EXPECT_EQ(none(texts[QStringLiteral("help.html")].toString(),
                       "\\s(src|href)\\s*=|url\\(|<(img|a|link|iframe|object|script)\\b"),
                  "");

    const QJsonObject photo = data[QStringLiteral("board")][QStringLiteral("photo")].toObject();
    qsizetype photographs = 0;
    for (const QString& key : {QStringLiteral("src"), QStringLiteral("src2x")})
        photographs += photo.value(key).toString().size();
    ASSERT_GT(photographs, 100000);
    // Without Qt's WebP plugin the looks are PNG, a fifth larger: the bound is for the page
    // as the kit writes it with the plugin, which the set-up installs.
    if (!page.contains(QStringLiteral("data:image/webp;")))
        GTEST_SKIP() << "Qt's WebP plugin is not installed (package qt6-image-formats-plugins)";
    EXPECT_LE(page.toUtf8().size(), photographs + 300 * 1024);
}

// The exporter finds a DIP switch's links made by the board's handlers by trying each box
// and each lever on the loaded form, and leaves the form as it was.
TEST(WebGuideExport, ADipSwitchLinkedByTheBoardsHandlersIsLinkedInThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("MainForm.desc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(object LinkedForm: TLeverLinkedForm
  Caption = 'Linked'
  object BoardImage1: TBoardImage
    Width = 200
    Height = 100
    Color = 6579300
    AutoSize = False
    object SwitchHighlight: TBoardHighlight
      Left = 20
      Top = 20
      Width = 60
      Height = 40
      RadioPanel = SwitchPanel
      Title = '&Switch'
    end
  end
  object SwitchPanel: TRadioPanel
    Width = 240
    Height = 160
    MemoHeight = 40
    object Switch: TDipSwitch
      Left = 4
      Top = 4
      Width = 60
      Height = 40
      Switches = 3
      Value = 1
      OnClick = SwitchClick
    end
    object Box1: TCheckBox
      Left = 100
      Top = 4
      Caption = '1'
      Checked = True
      OnClick = BoxClick
    end
    object Box2: TCheckBox
      Left = 100
      Top = 24
      Caption = '2'
      OnClick = BoxClick
    end
    object Box3: TCheckBox
      Left = 100
      Top = 44
      Caption = '3'
    end
  end
end
)");
    file.close();
    QList<const QMetaObject*> classes = KitClasses();
    classes << &TLeverLinkedForm::staticMetaObject;
    const BoardCheckTarget board{[] { return new TLeverLinkedForm; }, classes, path};
    QString fault;
    const QJsonObject data = WebGuideExport::GuideData(board, path, &fault);
    ASSERT_FALSE(data.isEmpty()) << fault.toStdString();
    const QJsonObject dip = PanelControl(data, QStringLiteral("Switch"));
    EXPECT_EQ(dip[QStringLiteral("controls")].toArray(),
              (QJsonArray{QStringLiteral("Box1"), QStringLiteral("Box2"), QJsonValue()}));
    // As it was before the tries: lever 1 on, box 1 checked.
    EXPECT_EQ(dip[QStringLiteral("props")][QStringLiteral("Value")].toInt(), 1);
    EXPECT_TRUE(PanelControl(data, QStringLiteral("Box1"))[QStringLiteral("checked")].toBool());
    EXPECT_FALSE(PanelControl(data, QStringLiteral("Box2"))[QStringLiteral("checked")].toBool());
}

#include "tst_WebGuideExport.moc"
