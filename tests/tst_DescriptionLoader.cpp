// The board description and its loader: the product board's values reach its
// components, and every kind of bad description fails with a message that names the
// component, the property and what is wrong.

#include "BoardClasses.h"
#include "BoardFixture.h"
#include "DescriptionError.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "TDescriptionLoader.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMainForm.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"
#include "TabOrder.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

// Failures print names and rectangles, not bytes.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
// GoogleTest finds this overload by argument-dependent lookup, which looks in the global namespace
// where QRect lives; from the anonymous namespace below it would not be found that way. The output
// gives width and height, the same four numbers a case is written with.
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

// A form with handlers of its own, and methods that are no handlers. Every handler call
// is logged with its sender and arguments.
class THandlerForm : public TForm {
    Q_OBJECT
public:
    // Q_INVOKABLE enters the constructor in the meta-object, from which an instance can be made
    // without naming the class in code.
    Q_INVOKABLE explicit THandlerForm(QWidget* parent = nullptr)
        : TForm(parent)
    {
    }

    // Entries such as 'B Down 1 0 20,30' in the order the handlers ran, so a test can compare the
    // whole sequence and not just counts.
    QStringList Calls;

    // Has the arguments of a click handler and can be called by name through the meta-object, but
    // is no slot; a description that names it as OnClick must be refused.
    Q_INVOKABLE void Invokable(QObject*) {}

public slots:
    void Clicked(QObject* sender) { Log(QStringLiteral("Click"), sender); }
    void DoubleClicked(QObject* sender) { Log(QStringLiteral("DblClick"), sender); }
    // Button and keys are logged as their numbers in Qt: 1 is the left button, 2 the right, and
    // 33554432 (0x02000000) the Shift key. The place is in the control's own coordinates.
    void Down(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y)
    {
        Log(QStringLiteral("Down %1 %2 %3,%4").arg(int(button)).arg(keys.toInt()).arg(x).arg(y),
            sender);
    }
    // Takes the set of buttons held, Qt::MouseButtons, where Down and Up take the one that
    // changed. That difference in type is why Down is refused for OnMouseMove.
    void Moved(QObject* sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys, int x, int y)
    {
        Log(QStringLiteral("Move %1 %2 %3,%4").arg(buttons.toInt()).arg(keys.toInt()).arg(x).arg(y),
            sender);
    }
    void Up(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y)
    {
        Log(QStringLiteral("Up %1 %2 %3,%4").arg(int(button)).arg(keys.toInt()).arg(x).arg(y),
            sender);
    }

    // Handlers of the supporter's asking events: one line per card, one text per channel.
    QString CardString(QObject* sender, const PCI_COMMON_CONFIG* pcc)
    {
        // Four hexadecimal digits filled with zeros: DeviceID 0x1a2b gives '1a2b', and 0x2b would
        // give '002b'.
        Log(QStringLiteral("Card %1").arg(pcc->DeviceID, 4, 16, QLatin1Char('0')), sender);
        return QStringLiteral("card %1").arg(pcc->DeviceID, 4, 16, QLatin1Char('0'));
    }
    // The flag goes both ways. Channel 2 clears it and the others leave it as the caller set it,
    // so a test can tell a flag passed by reference from one that was copied.
    QString CalibString(QObject* sender, uchar channel, bool& itsAllBad)
    {
        Log(QStringLiteral("Calib %1").arg(channel), sender);
        if (channel == 2) itsAllBad = false;
        return QStringLiteral("reading %1").arg(channel);
    }

protected slots:
    // Right signature, but protected: the loader must accept public slots alone.
    void Guarded(QObject*) {}

private:
    void Log(const QString& what, QObject* sender)
    {
        // Needs a sender: it is dereferenced for its name, so a handler must not be called with
        // null.
        Calls << sender->objectName() + QLatin1Char(' ') + what;
    }
};

// A form with published component fields, as the product's main window has, and a
// creation handler that notes what the fields held when it ran.
class TFieldForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TBoardHighlight* Circle MEMBER Circle)
    Q_PROPERTY(TRadioPanel* Panel MEMBER Panel)
public:
    Q_INVOKABLE explicit TFieldForm(QWidget* parent = nullptr)
        : TForm(parent)
    {
    }

    // Starts null, so that a value found here later can have come from the loader alone. The
    // Q_PROPERTY of the same name is what makes the field reachable by name from outside the
    // class.
    TBoardHighlight* Circle = nullptr;
    TRadioPanel* Panel = nullptr;
    bool Created = false;
    bool FilledAtCreation = false;

public slots:
    void FormCreate(QObject*)
    {
        Created = true;
        // Records the state at this very moment; looking at the fields after the load could not
        // tell whether they were filled before or after the handler ran.
        FilledAtCreation = Circle && Panel;
    }
};

// A form whose creation handler fails, as one whose start needs something it cannot have.
class TFailingForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFailingForm(QWidget* parent = nullptr)
        : TForm(parent)
    {
    }
public slots:
    // Throws a class other than EDescriptionError, so a test can see whether a failure of the
    // start keeps its type on the way through the loader. It runs just for a description with
    // OnCreate = FormCreate.
    void FormCreate(QObject*) { throw EInvalidCast(QStringLiteral("the start failed")); }
};

namespace {

// Loads components into a THandlerForm; the classes known are the product's.
std::unique_ptr<THandlerForm> LoadHandlerForm(const QByteArray& components)
{
    auto form = std::make_unique<THandlerForm>();
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.Load(form.get(), "object F: THandlerForm\n" + components + "\nend\n");
    return form;
}

class ProductBoard : public ::testing::Test {
protected:
    // Each test gets a main window of its own, so a change one test makes is not seen by the next.
    void SetUp() override { form.reset(TMainForm::Create()); }
    std::unique_ptr<TMainForm> form;
};

TEST_F(ProductBoard, TheMainWindowTakesItsValues)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("MainForm"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Setup"));
    EXPECT_EQ(form->WindowState(), Vcl::wsMaximized);
    EXPECT_EQ(form->Color(), clWhite);
    // The reference has to be the very component held in the field, not another menu with equal
    // items.
    EXPECT_EQ(form->Menu(), form->MainMenu1);
    // The pixel size is that of the font's em, not of a line: the line height measured next is
    // larger, about 13.
    EXPECT_EQ(form->font().pixelSize(), 11);
    // The layout was made for a font 13 pixels high; the metric-compatible free font
    // measures within a pixel of that.
    EXPECT_NEAR(QFontMetrics(form->font()).height(), 13, 1);
}

TEST_F(ProductBoard, EveryFieldHoldsTheComponentOfItsName)
{
    const struct {
        QObject* component;
        const char* name;
    } fields[] = {
        {form->MainMenu1, "MainMenu1"},
        {form->File1, "File1"},
        {form->Help1, "Help1"},
        {form->Howtousethisprogram1, "Howtousethisprogram1"},
        {form->Exit2, "Exit2"},
        {form->TechnicalSupport1, "TechnicalSupport1"},
        {form->BoardImage1, "BoardImage1"},
        {form->PowerPanel, "PowerPanel"},
        {form->PowerHighlight, "PowerHighlight"},
        {form->SetSup, "SetSup"},
        {form->BusPowerRadio, "BusPowerRadio"},
        {form->ExtPowerRadio, "ExtPowerRadio"},
        {form->Image1, "Image1"},
        {form->USBHighlight, "USBHighlight"},
        {form->USBPanel, "USBPanel"},
        {form->BusPowerJumper, "BusPowerJumper"},
        {form->LedHighlight, "LedHighlight"},
        {form->LEDPanel, "LEDPanel"},
        {form->DCINHighlight, "DCINHighlight"},
        {form->DCINPanel, "DCINPanel"},
        {form->Label1, "Label1"},
        {form->Label2, "Label2"},
        {form->SubUSBHighlight, "SubUSBHighlight"},
        {form->SubUSBPanel, "SubUSBPanel"},
        {form->MainConnHighlight, "MainConnHighlight"},
        {form->MainConnPanel, "MainConnPanel"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        // Two ways to go wrong are kept apart: a null field stops the test at once, since the next
        // line would dereference it, while a field holding the wrong component is reported and the
        // loop goes on.
        ASSERT_NE(f.component, nullptr);
        EXPECT_EQ(f.component->objectName(), QString::fromLatin1(f.name));
    }
}

TEST_F(ProductBoard, TheBoardImageHoldsThePhotographAtItsDesignedPlace)
{
    TBoardImage* image = form->BoardImage1;
    // 600 by 510 is also the picture's own size, so at the designed place Stretch leaves it
    // unscaled.
    EXPECT_EQ(image->geometry(), QRect(150, 98, 600, 510));
    EXPECT_EQ(image->Picture()->Width(), 600);
    EXPECT_EQ(image->Picture()->Height(), 510);
    EXPECT_EQ(image->Picture()->GraphicClass(), QStringLiteral("TJPEGImage"));
    EXPECT_TRUE(image->Stretch());
    EXPECT_FALSE(image->AutoSize());
    EXPECT_TRUE(image->CenterOnForm());
    // Height over width: 510 / 600 = 0.85.
    EXPECT_DOUBLE_EQ(image->AspectRatio(), 0.85);
    EXPECT_TRUE(image->Opaque());
    EXPECT_EQ(image->First(), form->PowerHighlight);
    EXPECT_EQ(image->Menu(), form->MainMenu1);
}

TEST_F(ProductBoard, TheCirclesLieOverTheirFeatures)
{
    const struct {
        TBoardHighlight* circle;
        QRect rect;
        THighlightType kind;
        TRadioPanel* panel;
        const char* title;
    } cases[] = {
        {form->PowerHighlight,
         {25, 275, 55, 33},
         TBoardHighlight::htSettings,
         form->PowerPanel,
         "&External Power"},
        {form->USBHighlight,
         {16, 191, 87, 72},
         TBoardHighlight::htOptions,
         form->USBPanel,
         "&USB Connector"},
        {form->DCINHighlight,
         {8, 377, 79, 53},
         TBoardHighlight::htOptions,
         form->DCINPanel,
         "&DC Power"},
        {form->LedHighlight,
         {21, 98, 65, 25},
         TBoardHighlight::htOptions,
         form->LEDPanel,
         "&LED Light"},
        {form->SubUSBHighlight,
         {34, 130, 51, 26},
         TBoardHighlight::htOptions,
         form->SubUSBPanel,
         "&Sub USB Connector"},
        {form->MainConnHighlight,
         {496, 72, 105, 369},
         TBoardHighlight::htOptions,
         form->MainConnPanel,
         "&68-pin Connector"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The board image is the parent, so the rectangles count from its corner. The circle at
        // 25, 275 lies at 175, 373 in the coordinates that put the image at 150, 98.
        EXPECT_EQ(c.circle->parentWidget(), form->BoardImage1);
        EXPECT_EQ(c.circle->geometry(), c.rect);
        EXPECT_EQ(c.circle->HighlightType(), c.kind);
        EXPECT_EQ(c.circle->RadioPanel(), c.panel);
        // The ampersand stays in the title as written; it marks the letter that follows as the
        // shortcut.
        EXPECT_EQ(c.circle->Title(), QString::fromUtf8(c.title));
        EXPECT_TRUE(c.circle->CreatePopup());
    }
}

TEST_F(ProductBoard, ThePanelsAreHiddenWithTheirTextsAndPlaces)
{
    const struct {
        TRadioPanel* panel;
        QRect rect;
        const char* line;
    } cases[] = {
        {form->PowerPanel,
         {289, 480, 336, 113},
         "You may have purchased an optional external power supply adaptor with this board for "
         "higher current applications. To use it, set the jumper position to VEXT and plug in "
         "power before plugging in the USB cable."},
        {form->USBPanel,
         {-184, 272, 242, 9},
         "The USB connector on this board is a USB type B socket."},
        {form->LEDPanel, {-88, 136, 145, 9}, "LED indicates Power and Activity"},
        {form->DCINPanel, {-72, 400, 113, 9}, "DC Input power connector"},
        {form->SubUSBPanel,
         {384, 200, 145, 9},
         "Alternate USB connector for embedded applications."},
        {form->MainConnPanel,
         {752, 224, 162, 9},
         "I/O signal connector, 68-pin female pin-and-socket high-density SCSI."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // isHidden tells whether the panel itself was hidden. isVisible would be false for any
        // panel of a window not on the screen and prove nothing.
        EXPECT_TRUE(c.panel->isHidden());
        // Negative places are kept as described: the USB panel at -184 with a width of 242 ends at
        // 58.
        EXPECT_EQ(c.panel->geometry(), c.rect);
        EXPECT_EQ(c.panel->Lines(), QStringList{QString::fromUtf8(c.line)});
        EXPECT_EQ(c.panel->MemoHeight(), 58);
        EXPECT_EQ(c.panel->BevelOuter(), Vcl::bvNone);
        EXPECT_EQ(c.panel->Color(), clBtnFace);
        EXPECT_FALSE(c.panel->InPopup());
    }
}

TEST_F(ProductBoard, ThePowerPanelCarriesTheJumperAndItsRadioButtons)
{
    EXPECT_EQ(form->BusPowerJumper->parentWidget(), form->PowerPanel);
    EXPECT_EQ(form->BusPowerJumper->geometry(), QRect(48, 32, 43, 18));
    EXPECT_EQ(form->BusPowerJumper->JumperState(), TThreeJumper::jsRight);
    // Assigned tells that the named handler was found and tied, without running it.
    EXPECT_TRUE(form->BusPowerJumper->OnClick().Assigned());
    EXPECT_TRUE(form->BusPowerRadio->isChecked());
    EXPECT_FALSE(form->ExtPowerRadio->isChecked());
    EXPECT_EQ(form->BusPowerRadio->text(), QStringLiteral("USB Bus Powered"));
    EXPECT_EQ(form->ExtPowerRadio->text(), QStringLiteral("External Powered"));
    EXPECT_TRUE(form->ExtPowerRadio->OnClick().Assigned());
    EXPECT_EQ(form->Image1->geometry(), QRect(154, 16, 112, 48));
    EXPECT_EQ(form->Image1->Picture()->GraphicClass(), QStringLiteral("TBitmap"));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("VEXT"));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("VUSB"));
    // The labels size themselves to their captions in the window's font.
    EXPECT_NEAR(form->Label1->width(), 28, 3);
    EXPECT_NEAR(form->Label1->height(), 13, 1);
}

TEST_F(ProductBoard, TheMenuAndTheSupporterTakeTheirValues)
{
    EXPECT_EQ(form->MainMenu1->Count(), 2);
    EXPECT_EQ(form->File1->Caption(), QStringLiteral("&File"));
    EXPECT_EQ(form->File1->Count(), 1);
    EXPECT_EQ(form->Exit2->Caption(), QStringLiteral("&Exit"));
    EXPECT_TRUE(form->Exit2->OnClick().Assigned());
    EXPECT_EQ(form->Help1->Items(0), form->Howtousethisprogram1);
    EXPECT_EQ(form->Howtousethisprogram1->Caption(), QStringLiteral("H&ow to use this program"));
    EXPECT_EQ(form->TechnicalSupport1->Caption(), QStringLiteral("&Technical Support"));
    // Read by name through Qt's property system, which also shows that the properties are
    // published under these very names.
    EXPECT_EQ(form->SetSup->property("CompanyName").toString(), QStringLiteral("ORVEL"));
    EXPECT_EQ(form->SetSup->property("CardNameA").toString(), QStringLiteral("USB-ZQ12-08"));
    EXPECT_EQ(form->SetSup->property("Channels").toInt(), 4);
    EXPECT_TRUE(form->SetSup->property("ChangeButtons").toBool());
    EXPECT_TRUE(form->SetSup->property("bSeries").toBool());
    EXPECT_FALSE(form->SetSup->property("UseCardNameB").toBool());
}

// Loads into a new form and turns the outcome into one string to search. Success gives a sentence
// of its own, in which no expected part occurs, so a description that loads by mistake fails its
// case. Other exceptions pass through and fail the test.
template <typename Form = TForm> std::string LoadError(const QByteArray& description)
{
    Form form;
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    try {
        loader.Load(&form, description);
    } catch (EDescriptionError& error) {
        // Named as a file would be, so that a case can ask for the line too.
        error.SetSource(QStringLiteral("test.desc"));
        return error.Located().toStdString();
    }
    return "loaded without error";
}

TEST(DescriptionLoader, EveryKindOfBadDescriptionNamesWhatIsWrong)
{
    const struct {
        const char* body;
        // Parts looked for anywhere in the message, in no set order; the exact wording is pinned
        // in the test after this one.
        std::vector<const char*> expected;
    } cases[] = {
        {"object X: TNoSuchClass\nend", {"'X'", "TNoSuchClass", "unknown class"}},
        {"object C: TBoardHighlight\n Colour = 5\nend", {"'C'", "'Colour'", "unknown property"}},
        {"object C: TBoardHighlight\n HighlightType = htPurple\nend",
         {"'C'", "'HighlightType'",
          "not a value of THighlightType: htOptions, htSettings or htCalibration"}},
        {"object C: TBoardHighlight\n RadioPanel = Nowhere\nend",
         {"'C'", "'RadioPanel'", "no component named 'Nowhere'"}},
        {"object P: TRadioPanel\nend\nobject C: TBoardHighlight\n Title = 'x'\nend\nobject B: "
         "TBoardImage\n First = P\nend",
         {"'B'", "'First'", "'P' is a TRadioPanel, not a TBoardHighlight"}},
        {"object R: TRadioButton\n OnClick = NoSuchHandler\nend",
         {"'R'", "'OnClick'", "no handler 'NoSuchHandler'"}},
        {"object R: TRadioButton\n OnClick = destroyed\nend",
         {"'R'", "'OnClick'", "no handler 'destroyed'", "inherited from QObject"}},
        {"object B: TButton\n OnClick = close\nend",
         {"'B'", "'OnClick'", "no handler 'close'", "inherited from QWidget"}},
        {"object B: TButton\n OnClick = Guarded\nend",
         {"'B'", "'OnClick'", "no handler 'Guarded'", "not a public slot of THandlerForm"}},
        {"object B: TButton\n OnClick = Invokable\nend",
         {"'B'", "'OnClick'", "not a public slot of THandlerForm"}},
        {"object I: TBoardImage\n OnMouseDown = Clicked\nend",
         {"'I'", "'OnMouseDown'",
          "handler 'Clicked' takes (QObject*), not (QObject*, "
          "Qt::MouseButton"}},
        {"object I: TBoardImage\n OnMouseMove = Down\nend",
         {"'I'", "'OnMouseMove'", "handler 'Down' takes"}},
        {"object S: TSetupSupporter\n OnGetCardString = Clicked\nend",
         {"'S'", "'OnGetCardString'",
          "handler 'Clicked' is void (QObject*), not QString (QObject*, const "
          "PCI_COMMON_CONFIG*)"}},
        {"object S: TSetupSupporter\n OnGetCalibString = CardString\nend",
         {"'S'", "'OnGetCalibString'", "not QString (QObject*, uchar, bool&)"}},
        {"object J: TThreeJumper\n OnDblClick = DoubleClicked\nend",
         {"'J'", "'OnDblClick'", "unknown property"}},
        {"object M: TPopupMenu\nend\nobject J: TThreeJumper\n PopupMenu = M\nend",
         {"'J'", "'PopupMenu'", "unknown property"}},
        {"object R: TRadioButton\nend\nobject I: TBoardImage\n PopupMenu = R\nend",
         {"'I'", "'PopupMenu'", "'R' is a TRadioButton, not a TPopupMenu"}},
        {"object L: TLabel\n TabStop = True\nend",
         {"'L'", "'TabStop'", "a TLabel never takes the focus"}},
        {"object J: TThreeJumper\n TabOrder = 0\nend",
         {"'J'", "'TabOrder'", "a TThreeJumper never takes the focus"}},
        {"object B: TButton\n Visible = yes\nend", {"'B'", "'Visible'", "True or False"}},
        {"object I: TBoardImage\n Constraints.MinSize = 3\nend",
         {"'I'", "'Constraints.MinSize'", "unknown constraint"}},
        {"object I: TBoardImage\n Constraints.MaxWidth = -4\nend",
         {"'I'", "'Constraints.MaxWidth'", "a number of pixels"}},
        {"object C: TBoardHighlight\n Title = 12\nend", {"'C'", "'Title'", "expected a string"}},
        {"object C: TBoardHighlight\n Left = 'far'\nend", {"'C'", "'Left'", "expected a number"}},
        {"object C: TBoardHighlight\n CreatePopup = Maybe\nend",
         {"'C'", "'CreatePopup'", "True or False"}},
        {"object I: TImage\n Picture = TJPEGImage ':/no/such.jpg'\nend",
         {"'I'", "'Picture'", "cannot read"}},
        {"object I: TImage\n Picture = TJPEGImage '/dev/zero'\nend",
         {"'I'", "'Picture'", "larger than 64 MiB"}},
        {"object I: TImage\n Picture = TJPEGImage ':/data/TestBoard.desc'\nend",
         {"'I'", "'Picture'", "JPEG"}},
        {"object I: TImage\n Picture = TGIFImage ':/data/TestBoard.desc'\nend",
         {"'I'", "'Picture'", "TGIFImage"}},
        {"object C: TBoardHighlight\n Title = 'unterminated\nend",
         {"test.desc:3: unterminated string"}},
        {"object C: TBoardHighlight\nend\nobject C: TBoardHighlight\nend",
         {"'C'", "exists already"}},
        {"object C: TBoardHighlight\n", {"expected a property"}},
        {"object L: TLabel\n Font.Style = [fsBold, fsBlink]\nend",
         {"'L'", "'Font.Style'",
          "'fsBlink' is not a value of TFontStyles: fsBold, fsItalic, fsUnderline or "
          "fsStrikeOut"}},
    };
    for (const auto& c : cases) {
        const QByteArray text = QByteArray("object F: THandlerForm\n") + c.body + "\nend\n";
        // The form has to be a THandlerForm because the root object of the text names that class,
        // and because the handlers the cases name are its slots.
        const std::string error = LoadError<THandlerForm>(text);
        for (const char* part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << c.body << "\n  gave: " << error;
    }
}

// What cannot work is refused at its line, with the component, the property and what is
// wrong, and what was probably meant where there is a close name.
TEST(DescriptionLoader, WhatCannotWorkIsRefusedAtItsLine)
{
    // Some limits in the rows are sums. Height 100, MemoHeight 32700 and 51 make 32851, over
    // 32767. Left 30000 and Width 5000 put the right edge at 35000, although each number alone is
    // in range.
    const struct {
        const char* what;
        const char* body; // inside the form, whose object stands on line 1
        // A fault of one property is expected at the line where it is written. Height = 32767 with
        // no MemoHeight adds up to 32767 + 58 + 51 = 32876; the property at fault has no line
        // there, so the object's, 2, is given.
        int line;
        // Compared as a whole, so a proposal must also be absent where no name is close: 'Strech'
        // brings 'Stretch', 'Colour' brings none.
        const char* message;
    } cases[] = {
        {"a panel that holds the circle carrying it",
         "object P: TRadioPanel\n"
         " object C: TBoardHighlight\n"
         "  RadioPanel = P\n"
         " end\n"
         "end",
         4,
         "Component 'C' (TBoardHighlight), property 'RadioPanel': the panel 'P' holds "
         "this circle: the popup would carry itself"},
        {"a panel that holds the board image of the circle carrying it",
         "object P: TRadioPanel\n"
         " object B: TBoardImage\n"
         "  First = C\n"
         "  object C: TBoardHighlight\n"
         "   RadioPanel = P\n"
         "  end\n"
         " end\n"
         "end",
         6,
         "Component 'C' (TBoardHighlight), property 'RadioPanel': the panel 'P' holds "
         "this circle: the popup would carry itself"},
        {"two circles, each in the panel that the other carries",
         "object P1: TRadioPanel\n"
         " object C2: TBoardHighlight\n"
         "  RadioPanel = P2\n"
         " end\n"
         "end\n"
         "object P2: TRadioPanel\n"
         " object C1: TBoardHighlight\n"
         "  RadioPanel = P1\n"
         " end\n"
         "end",
         4,
         "Component 'C2' (TBoardHighlight), property 'RadioPanel': the panel 'P2' holds "
         "the circle 'C1', whose popup carries this circle: the popup would carry itself"},
        {"a memo higher than a screen", "object P: TRadioPanel\n MemoHeight = 2147483647\nend", 3,
         "Component 'P' (TRadioPanel), property 'MemoHeight': 2147483647 is out of "
         "range 0..32767"},
        {"a memo that makes the popup higher than a screen",
         "object P: TRadioPanel\n Height = 100\n MemoHeight = 32700\nend", 4,
         "Component 'P' (TRadioPanel), property 'MemoHeight': the popup would be Height "
         "+ MemoHeight + 51 = 32851 pixels high, more than 32767"},
        {"a panel that makes the popup higher than a screen with the memo it has",
         "object P: TRadioPanel\n Height = 32767\nend", 2,
         "Component 'P' (TRadioPanel), property 'MemoHeight': the popup would be Height "
         "+ MemoHeight + 51 = 32876 pixels high, more than 32767"},
        {"a negative border", "object P: TRadioPanel\n BorderWidth = -2147483648\nend", 3,
         "Component 'P' (TRadioPanel), property 'BorderWidth': -2147483648 is out of "
         "range 0..32767"},
        {"a bevel wider than a screen", "object B: TBoardImage\n BevelWidth = 2147483647\nend", 3,
         "Component 'B' (TBoardImage), property 'BevelWidth': 2147483647 is out of "
         "range 0..32767"},
        {"a place off any screen", "object B: TButton\n Left = -40000\nend", 3,
         "Component 'B' (TButton), property 'Left': -40000 is out of range "
         "-32768..32767"},
        {"a negative size", "object B: TButton\n Height = -1\nend", 3,
         "Component 'B' (TButton), property 'Height': -1 is out of range 0..32767"},
        {"a right edge past the screen's coordinates",
         "object B: TButton\n Width = 5000\n Left = 30000\nend", 4,
         "Component 'B' (TButton), property 'Left': the right edge, Left + Width = "
         "35000, lies past 32767"},
        {"a bottom edge past the screen's coordinates",
         "object I: TBoardImage\n AutoSize = False\n Top = 32000\n Height = 800\nend", 5,
         "Component 'I' (TBoardImage), property 'Height': the bottom edge, Top + Height "
         "= 32800, lies past 32767"},
        {"a form's own size", " ClientHeight = 99999", 2,
         "Component 'F' (THandlerForm), property 'ClientHeight': 99999 is out of range "
         "0..32767"},
        {"a number past an int", " Tag = 4294967295", 2,
         "Component 'F' (THandlerForm), property 'Tag': 4294967295 is out of range "
         "-2147483648..2147483647"},
        {"a tab order past any number of controls", "object B: TButton\n TabOrder = 40000\nend", 3,
         "Component 'B' (TButton), property 'TabOrder': 40000 is out of range 0..32767"},
        {"a font higher than a screen", "object L: TLabel\n Font.Height = -2147483648\nend", 3,
         "Component 'L' (TLabel), property 'Font.Height': -2147483648 is out of range "
         "-1000..1000"},
        {"a value that is not of the enumeration",
         "object C: TBoardHighlight\n HighlightType = htPurple\nend", 3,
         "Component 'C' (TBoardHighlight), property 'HighlightType': not a value of "
         "THighlightType: htOptions, htSettings or htCalibration"},
        {"a set with one item that is not of it",
         "object L: TLabel\n Font.Style = [fsBold, fsBlink]\nend", 3,
         "Component 'L' (TLabel), property 'Font.Style': 'fsBlink' is not a value of "
         "TFontStyles: fsBold, fsItalic, fsUnderline or fsStrikeOut"},
        {"a misspelt property", "object B: TBoardImage\n Strech = True\nend", 3,
         "Component 'B' (TBoardImage), property 'Strech': unknown property; did you "
         "mean 'Stretch'?"},
        {"a property in the wrong case", "object B: TBoardImage\n stretch = True\nend", 3,
         "Component 'B' (TBoardImage), property 'stretch': unknown property; did you "
         "mean 'Stretch'?"},
        {"a misspelt property that every control has", "object B: TButton\n Visibel = True\nend", 3,
         "Component 'B' (TButton), property 'Visibel': unknown property; did you mean "
         "'Visible'?"},
        {"a property like none", "object C: TBoardHighlight\n Colour = 5\nend", 3,
         "Component 'C' (TBoardHighlight), property 'Colour': unknown property"},
        {"a misspelt class", "object P: TRadioPanle\nend", 2,
         "Component 'P' (TRadioPanle): unknown class; did you mean 'TRadioPanel'?"},
        {"a class like none", "object X: TNoSuchClass\nend", 2,
         "Component 'X' (TNoSuchClass): unknown class"},
        // Values of the form text format that no property here takes name what they are.
        {"a fraction for a place", "object B: TButton\n Left = 8\n Width = 1.5\nend", 4,
         "Component 'B' (TButton), property 'Width': a number with a fraction is not a value "
         "of this property"},
        {"a fraction for a class's own number",
         "object P: TRadioPanel\n MemoHeight = 1.000000000000000000\nend", 3,
         "Component 'P' (TRadioPanel), property 'MemoHeight': a number with a fraction is not "
         "a value of this property"},
        {"an exponent for the form's own size", " ClientWidth = 6E2", 2,
         "Component 'F' (THandlerForm), property 'ClientWidth': a number with a fraction is not "
         "a value of this property"},
        {"a fraction for a font", "object L: TLabel\n Font.Size = 8.5\nend", 3,
         "Component 'L' (TLabel), property 'Font.Size': a number with a fraction is not a value "
         "of this property"},
        {"a fraction for a constraint", "object B: TBoardImage\n Constraints.MinWidth = 1.5\nend",
         3,
         "Component 'B' (TBoardImage), property 'Constraints.MinWidth': a number with a fraction "
         "is not a value of this property"},
        {"a collection for a string", "object L: TLabel\n Caption = <\n  item\n  end>\nend", 3,
         "Component 'L' (TLabel), property 'Caption': a collection is not a value of this "
         "property"},
        {"a collection for a reference", "object B: TBoardImage\n PopupMenu = <>\nend", 3,
         "Component 'B' (TBoardImage), property 'PopupMenu': a collection is not a value of "
         "this property"},
        {"a picture's data as the format embeds it",
         "object I: TImage\n Picture.Data = {\n  0A0B\n }\nend", 3,
         "Component 'I' (TImage), property 'Picture.Data': unknown property"},
        {"binary data for a picture", "object I: TImage\n Picture = {\n  0A0B\n }\nend", 3,
         "Component 'I' (TImage), property 'Picture': binary data is not a value of this "
         "property"},
        {"binary data for a flag", "object B: TButton\n Visible = {01}\nend", 3,
         "Component 'B' (TButton), property 'Visible': binary data is not a value of this "
         "property"},
        {"a collection for a property the class lacks", " Params = <>", 2,
         "Component 'F' (THandlerForm), property 'Params': unknown property"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each row: a load that fails leaves the components it had made, and a name may
        // exist once in a form.
        THandlerForm form;
        TDescriptionLoader loader;
        loader.RegisterClasses(BoardClasses());
        try {
            loader.Load(&form, QByteArray("object F: THandlerForm\n") + c.body + "\nend\n");
            ADD_FAILURE() << "loaded without error";
        } catch (const EDescriptionError& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
            EXPECT_EQ(error.Line(), c.line);
        }
    }
}

// Character codes are how the form text format writes what is not ASCII; a file with a
// byte order mark and CRLF line ends, as some editors save it, reads like any other.
TEST(DescriptionLoader, CharacterCodesAndUtf8GiveTheTextsTheyWrite)
{
    // The codes are UTF-16 units in decimal or, after $, in hexadecimal: #283 and #$2713 each give
    // one character, while #55357#56832 is a surrogate pair (0xD83D 0xDE00) that together makes
    // U+1F600. The bytes C3 B7 are the same division sign in UTF-8 as #247.
    const QByteArray components = "\xEF\xBB\xBFobject F: THandlerForm\r\n"
                                  "  Caption = 'T'#283'lesa ' +\r\n"
                                  "    #$2713\r\n"
                                  "  object L: TLabel\r\n"
                                  "    Caption = #247' \xC3\xB7 '#55357#56832\r\n"
                                  "  end\r\n"
                                  "  object P: TRadioPanel\r\n"
                                  "    Lines = (\r\n"
                                  "      'Z'#225'kladn'#237\r\n"
                                  "      'd\xC3\xA9j\xC3\xA0')\r\n"
                                  "  end\r\n"
                                  "end\r\n";
    THandlerForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.Load(&form, components);
    // The + joins the second line to the first, so one string comes out.
    EXPECT_EQ(form.Caption(), QStringLiteral("T\u011Blesa \u2713"));
    auto* label = form.findChild<TLabel*>(QStringLiteral("L"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("\u00F7 \u00F7 \U0001F600"));
    auto* panel = form.findChild<TRadioPanel*>(QStringLiteral("P"));
    ASSERT_NE(panel, nullptr);
    // Each string in the parentheses is one line of the list, whether its letters came from codes
    // or from UTF-8.
    EXPECT_EQ(panel->Lines(), (QStringList{QStringLiteral("Z\u00E1kladn\u00ED"),
                                           QStringLiteral("d\u00E9j\u00E0")}));
}

TEST(DescriptionLoader, ALoadGoesAsFarAsItCanAndTellsWhatItBuiltAndWhatStoppedIt)
{
    struct Case {
        const char* name;
        QByteArray body;
        bool document; // the text parsed
        bool built;    // every component was made and set
        // 0 stands for a fault that belongs to no line of the text, such as a creation handler
        // that throws.
        int line;      // of the fault; -1: none
        const char* why;
    } cases[] = {
        {"loads", " object A: TLabel\n end\n", true, true, -1, ""},
        {"does not parse", " object A: TLabel\n  Caption = 'open\n end\n", false, false, 3,
         "unterminated string"},
        {"stops at its second component",
         " object A: TLabel\n end\n object B: TLabel\n  Nonsense = 1\n end\n", true, false, 5,
         "unknown property"},
        {"fails at its start", " OnCreate = FormCreate\n object A: TLabel\n end\n", true, true, 0,
         "the start failed"},
    };
    for (const Case& c : cases) {
        // One form class serves all rows: its handler throws, but it runs in the one row that ties
        // it with OnCreate.
        TFailingForm form;
        TDescriptionLoader loader;
        loader.RegisterClasses(BoardClasses());
        const QByteArray text = "object F: TFailingForm\n" + c.body + "end\n";
        // TryLoad returns the outcome where Load would throw: the document if the text parsed, how
        // far the building came, and the fault.
        const DescriptionLoad load = loader.TryLoad(&form, text, QStringLiteral("case.desc"));
        EXPECT_EQ(bool(load.document), c.document) << c.name;
        // A start that fails leaves built true, because the components were made and set before
        // the creation handler ran; Loaded is false all the same.
        EXPECT_EQ(load.built, c.built) << c.name;
        EXPECT_EQ(load.Loaded(), c.line < 0) << c.name;
        // What came before the fault was built and stays.
        if (c.document) {
            // A is described first, so it exists even where the second component stopped the load.
            EXPECT_TRUE(form.findChild<TLabel*>(QStringLiteral("A"))) << c.name;
        }
        if (c.line < 0) {
            EXPECT_FALSE(load.exception) << c.name;
            // ThrowFault may be called without asking first: with no fault it does nothing.
            EXPECT_NO_THROW(load.ThrowFault()) << c.name;
            continue;
        }
        ASSERT_TRUE(load.fault) << c.name;
        EXPECT_EQ(load.fault->Line(), c.line) << c.name;
        // The name given to TryLoad, also where the fault has no line.
        EXPECT_EQ(load.fault->Source(), QStringLiteral("case.desc")) << c.name;
        EXPECT_TRUE(load.fault->Message().contains(QLatin1String(c.why)))
            << c.name << ": " << load.fault->Message().toStdString();
        // Thrown again as it was met: a fault of the start keeps its own class.
        if (c.line == 0)
            EXPECT_THROW(load.ThrowFault(), EInvalidCast) << c.name;
        else
            EXPECT_THROW(load.ThrowFault(), EDescriptionError) << c.name;
        // A second form is needed, as the first may already hold A and a name may exist once. Load
        // has to throw the same class as ThrowFault did above.
        TFailingForm again;
        if (c.line == 0)
            EXPECT_THROW(loader.Load(&again, text), EInvalidCast) << c.name;
        else
            EXPECT_THROW(loader.Load(&again, text), EDescriptionError) << c.name;
    }
}

// A fault's message says what is wrong and no more; its file and line come as data, and
// the located text puts them before it once, as FILE:LINE: message.
TEST(DescriptionLoader, AFaultsMessageLeavesItsFileAndLineToTheLocatedText)
{
    const struct {
        const char* what;
        const char* body; // inside the form, whose object stands on line 1
        int line;
        const char* message;
    } cases[] = {
        {"a fault of the text", " object C: TBoardHighlight\n  Title = 'unterminated\n end", 3,
         "unterminated string"},
        {"an unknown property", " object C: TBoardHighlight\n  Left = 1\n  Colour = 5\n end", 4,
         "Component 'C' (TBoardHighlight), property 'Colour': unknown property"},
        {"a picture that cannot be read",
         " object I: TImage\n  Picture = TJPEGImage ':/no/such.jpg'\n end", 3,
         "Component 'I' (TImage), property 'Picture': cannot read ':/no/such.jpg'"},
        {"a handler the form lacks", " object J: TThreeJumper\n\n  OnClick = Clicke\n end", 4,
         "Component 'J' (TThreeJumper), property 'OnClick': the form has no handler 'Clicke'"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Digits in the path, as a line number would be, must not be taken for one.
    const QString path = dir.filePath(QStringLiteral("board 12.desc"));
    // Catches the word 'line' and a number between colons, two ways a line number could slip into
    // the message.
    const QRegularExpression aLine(QStringLiteral("\\bline\\b|:[0-9]+:"));
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        const QByteArray text = QByteArray("object F: THandlerForm\n") + c.body + "\nend\n";
        // One path is written anew for each row, and Truncate keeps a shorter text from ending in
        // the rest of a longer one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
        // The loader opens the file itself, so the buffered bytes have to reach it first.
        file.close();
        THandlerForm form;
        try {
            loader.LoadFromFile(&form, path);
            ADD_FAILURE() << "loaded without error";
        } catch (const EDescriptionError& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
            EXPECT_FALSE(error.Message().contains(aLine)) << error.Message().toStdString();
            // The file's name has to stay out of the message as its line does; otherwise Located
            // would show it twice.
            EXPECT_FALSE(error.Message().contains(QLatin1String("board 12")));
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.Source(), path);
            EXPECT_EQ(error.Located(),
                      QStringLiteral("%1:%2: %3").arg(path).arg(c.line).arg(c.message));
        }
    }
    // Whatever the file's name and the message hold, they come through as they are.
    EXPECT_EQ(LocatedMessage(QStringLiteral("odd %1 name.desc"), 7, QStringLiteral("a %2 here")),
              QStringLiteral("odd %1 name.desc:7: a %2 here"));
}

TEST(DescriptionLoader, ADescriptionFileOverTheLimitIsRefusedWithoutReadingItAll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // resize gives the file its length without writing it out; the content reads as zeros, which
    // is enough where just the size counts. An empty path tells that the file could not be made.
    auto fileOf = [&](qint64 size) {
        const QString path = dir.filePath(QStringLiteral("%1.desc").arg(size));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) return QString();
        return path;
    };
    const qint64 limit = TDescriptionLoader::MaxDescriptionBytes;
    // The pair lies on both sides of the border: 1024 KiB, or 1048576 bytes, may be read, one byte
    // more may not.
    const QString atLimit = fileOf(limit), overLimit = fileOf(limit + 1);
    ASSERT_FALSE(atLimit.isEmpty());
    ASSERT_FALSE(overLimit.isEmpty());
    EXPECT_EQ(TDescriptionLoader::ReadDescription(atLimit).size(), limit);

    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    // A device that never ends is read up to the limit and no further.
    for (const QString& path : {overLimit, QStringLiteral("/dev/zero")}) {
        // /dev/zero reports no length of its own, so asking for the size first is not enough; the
        // reading itself must stop.
        SCOPED_TRACE(path.toStdString());
        TForm form;
        QElapsedTimer timer;
        timer.start();
        try {
            loader.LoadFromFile(&form, path);
            ADD_FAILURE() << "loaded without error";
        } catch (const EDescriptionError& error) {
            EXPECT_EQ(error.Message(),
                      QStringLiteral("The board description is larger than 1024 KiB"));
            EXPECT_EQ(error.Source(), path);
            // 0, as the fault is the size of the whole file and not one of its lines.
            EXPECT_EQ(error.Line(), 0);
        }
        // Generous for a slow machine; it catches a reader that goes on well past the limit before
        // it complains.
        EXPECT_LT(timer.elapsed(), 5000);
    }
}

TEST(DescriptionLoader, AskingEventsReturnTheHandlersTextAndPassItsFlagBack)
{
    // Ties both events by the names of slots whose signatures, return type included, match the
    // events'.
    const auto form = LoadHandlerForm(" object S: TSetupSupporter\n"
                                      "  OnGetCardString = CardString\n"
                                      "  OnGetCalibString = CalibString\n"
                                      " end");
    auto* supporter = form->findChild<TSetupSupporter*>(QStringLiteral("S"));
    ASSERT_TRUE(supporter);
    ASSERT_TRUE(supporter->OnGetCardString().Assigned());
    ASSERT_TRUE(supporter->OnGetCalibString().Assigned());

    PCI_COMMON_CONFIG record{};
    record.DeviceID = 0x1a2b;
    // The event is called here with the supporter itself as sender; what the handler returns comes
    // back to the caller.
    EXPECT_EQ(supporter->OnGetCardString()(supporter, &record), QStringLiteral("card 1a2b"));
    // Starts true, so that channel 1 can show a flag left alone and channel 2 a flag cleared.
    bool itsAllBad = true;
    EXPECT_EQ(supporter->OnGetCalibString()(supporter, 1, itsAllBad), QStringLiteral("reading 1"));
    EXPECT_TRUE(itsAllBad);
    EXPECT_EQ(supporter->OnGetCalibString()(supporter, 2, itsAllBad), QStringLiteral("reading 2"));
    EXPECT_FALSE(itsAllBad);
    // One entry for each call in order, so no event was passed on twice or to the wrong handler.
    EXPECT_EQ(form->Calls, QStringList({QStringLiteral("S Card 1a2b"), QStringLiteral("S Calib 1"),
                                        QStringLiteral("S Calib 2")}));
}

TEST(DescriptionLoader, AFieldOfTheFormWithoutItsComponentNamesBoth)
{
    const struct {
        const char* what;
        const char* components;
        std::vector<const char*> expected;
    } cases[] = {
        {"no component of the field's name",
         " object Panel: TRadioPanel\n end",
         {"Component 'F' (TFieldForm)", "field 'Circle' (TBoardHighlight)",
          "no component named 'Circle'"}},
        {"the name spelt otherwise",
         " object circle: TBoardHighlight\n end\n object Panel: TRadioPanel\n end",
         {"field 'Circle' (TBoardHighlight)", "no component named 'Circle'"}},
        {"a component of another class",
         " object Panel: TRadioPanel\n end\n object Circle: TRadioPanel\n end",
         {"Component 'F' (TFieldForm)", "field 'Circle' (TBoardHighlight)",
          "'Circle' is a TRadioPanel, not a TBoardHighlight", "test.desc:5: "}},
    };
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both fields start null, and each case gives Panel but no fitting Circle, so Circle is
        // the field at fault.
        TFieldForm form;
        std::string error = "loaded without error";
        try {
            loader.Load(&form, QByteArray("object F: TFieldForm\n OnCreate = FormCreate\n") +
                                   c.components + "\nend\n");
        } catch (EDescriptionError& e) {
            e.SetSource(QStringLiteral("test.desc"));
            error = e.Located().toStdString();
        }
        for (const char* part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << "gave: " << error;
        // The fields are checked before the creation handler runs, so a form that lacks a
        // component does not get as far as its handler.
        EXPECT_FALSE(form.Created);
    }
}

TEST(DescriptionLoader, TheMainWindowWithoutItsComponentsIsRefused)
{
    const std::string error = LoadError<TMainForm>("object MainForm: TMainForm\nend\n");
    EXPECT_NE(error.find("Component 'MainForm' (TMainForm), field 'MainMenu1' (TMainMenu): no "
                         "component named 'MainMenu1'"),
              std::string::npos)
        << error;
}

TEST(DescriptionLoader, TheFormsFieldsHoldTheirComponentsWhenTheCreationEventRuns)
{
    // The circle lies two levels down and is described after the panel's field.
    TFieldForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.Load(&form, "object F: TFieldForm\n OnCreate = FormCreate\n"
                       " object Panel: TRadioPanel\n end\n"
                       " object B: TBoardImage\n  object Circle: TBoardHighlight\n  end\n end\n"
                       "end\n");
    EXPECT_EQ(form.Panel, form.findChild<TRadioPanel*>(QStringLiteral("Panel")));
    EXPECT_EQ(form.Circle, form.findChild<TBoardHighlight*>(QStringLiteral("Circle")));
    // Needed beside the comparison above, which would also hold if the field and findChild were
    // both null.
    EXPECT_NE(form.Circle, nullptr);
    EXPECT_TRUE(form.Created);
    EXPECT_TRUE(form.FilledAtCreation);
}

TEST(DescriptionLoader, TheRootMustBeTheFormsOwnClass)
{
    // LoadError makes a plain TForm unless told otherwise, so the class named in the text and that
    // of the form differ.
    const std::string error = LoadError("object F: TMainForm\nend\n");
    EXPECT_NE(error.find("TForm"), std::string::npos) << error;
}

TEST(DescriptionLoader, ReferencesResolveAfterEveryComponentExists)
{
    // First names a circle that is described after the board image's own properties.
    const QByteArray text =
        "object F: TForm\n"
        " object B: TBoardImage\n  First = Later\n  object Later: TBoardHighlight\n  end\n end\n"
        "end\n";
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.Load(&form, text);
    auto* board = form.findChild<TBoardImage*>(QStringLiteral("B"));
    ASSERT_NE(board, nullptr);
    // The property holds a pointer to the circle; had names been resolved line by line, Later
    // would not have existed when First was read.
    EXPECT_EQ(board->First(), form.findChild<TBoardHighlight*>(QStringLiteral("Later")));
}

TEST(DescriptionLoader, EveryBooleanPropertyReadsTheSameSpellings)
{
    const struct {
        const char* className;
        const char* property;
        // The casts are unchecked and hold because each row reads the class it names in className.
        // Visible is read with isHidden, since a form that is not shown has no visible children.
        std::function<bool(QWidget*)> read;
    } properties[] = {
        // Properties every control has, and properties of a class's own.
        {"TButton", "Visible", [](QWidget* w) { return !w->isHidden(); }},
        {"TButton", "Enabled", [](QWidget* w) { return w->isEnabled(); }},
        {"TButton", "TabStop", [](QWidget* w) { return TabOrder::TabStop(w); }},
        {"TButton", "Cancel", [](QWidget* w) { return static_cast<TButton*>(w)->Cancel(); }},
        {"TLabel", "AutoSize", [](QWidget* w) { return static_cast<TLabel*>(w)->AutoSize(); }},
        {"TBoardImage", "Stretch",
         [](QWidget* w) { return static_cast<TBoardImage*>(w)->Stretch(); }},
        {"TRadioButton", "TabStop",
         [](QWidget* w) { return static_cast<TRadioButton*>(w)->TabStop(); }},
    };
    const struct {
        const char* text;
        // Both values are tried because one of them is what the property has by default and would
        // pass even if the line were ignored.
        bool value;
    } spellings[] = {{"True", true}, {"true", true}, {"False", false}, {"false", false}};
    for (const auto& p : properties) {
        for (const auto& spelling : spellings) {
            SCOPED_TRACE(std::string(p.className) + "." + p.property + " = " + spelling.text);
            // Seven properties by four spellings make 28 forms, each loaded from scratch so that
            // no value carries over.
            const auto form = LoadHandlerForm(QByteArray("object C: ") + p.className + "\n " +
                                              p.property + " = " + spelling.text + "\nend");
            auto* control = form->findChild<QWidget*>(QStringLiteral("C"));
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(p.read(control), spelling.value);
        }
    }
}

// A board image and a jumper with every property and event they publish.
const QByteArray PublishedComponents = R"(
object Menu1: TPopupMenu
  object Zoom1: TMenuItem
    Caption = 'Zoom'
  end
end
object B: TBoardImage
  Left = 10
  Top = 10
  Width = 200
  Height = 150
  CenterOnForm = False
  AutoSize = False
  Constraints.MinWidth = 120
  Constraints.MinHeight = 90
  Constraints.MaxWidth = 300
  Constraints.MaxHeight = 250
  Enabled = True
  ParentShowHint = False
  PopupMenu = Menu1
  ShowHint = true
  Visible = true
  OnClick = Clicked
  OnDblClick = DoubleClicked
  OnMouseDown = Down
  OnMouseMove = Moved
  OnMouseUp = Up
end
object J: TThreeJumper
  Left = 250
  Top = 10
  Constraints.MinHeight = 24
  Constraints.MaxWidth = 40
  Enabled = True
  ParentShowHint = False
  ShowHint = False
  Visible = True
  OnClick = Clicked
  OnMouseDown = Down
  OnMouseMove = Moved
  OnMouseUp = Up
end
)";

// Loads the board image and the jumper, shows them and gives the tests a cleared log. The two
// pointers belong to the form and are valid as long as it is.
class PublishedEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer may still rest where the last test left it; under the new window it could
        // send moves of its own.
        MovePointerAway();
        form = LoadHandlerForm(PublishedComponents);
        board = form->findChild<TBoardImage*>(QStringLiteral("B"));
        jumper = form->findChild<TThreeJumper*>(QStringLiteral("J"));
        ASSERT_TRUE(board && jumper);
        form->move(0, 0);
        // The sizes leave a gap: the board image ends at x = 210 and the jumper starts at 250. A
        // release at x = 230 is therefore outside both but inside the window.
        form->SetClientSize(400, 300);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Drops whatever was logged while the window came up.
        form->Calls.clear();
    }
    void TearDown() override
    {
        // The form goes first, so that moving the pointer away no longer reaches handlers that log
        // into it.
        form.reset();
        MovePointerAway();
    }

    std::unique_ptr<THandlerForm> form;
    TBoardImage* board = nullptr;
    TThreeJumper* jumper = nullptr;
};

TEST_F(PublishedEvents, ConstraintsLimitTheSizeFromTheDescriptionOn)
{
    EXPECT_EQ(board->size(), QSize(200, 150));
    // Each side is limited by itself: 50 rises to the minimum 120 and 400 falls to the maximum
    // 250.
    board->resize(50, 400);
    EXPECT_EQ(board->size(), QSize(120, 250));
    board->resize(500, 60);
    EXPECT_EQ(board->size(), QSize(300, 90));
    // The jumper's own size, 43 x 18, lies outside its limits already.
    EXPECT_EQ(jumper->size(), QSize(40, 24));
}

TEST_F(PublishedEvents, MouseEventsReachTheirHandlersWithTheControlAsSender)
{
    enum Action { Click, DoubleClick, PressAndReleaseOutside, Move };
    const struct {
        const char* what;
        QWidget* control;
        Action action;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        // The row for a double click shows the order: Click comes between press and release,
        // DblClick before the second press, and the second release brings no further Click.
        QStringList calls;
    } rows[] = {
        {"a click on the board image",
         board,
         Click,
         Qt::LeftButton,
         {},
         {"B Down 1 0 20,30", "B Click", "B Up 1 0 20,30"}},
        {"a double click on the board image",
         board,
         DoubleClick,
         Qt::LeftButton,
         {},
         {"B Down 1 0 20,30", "B Click", "B Up 1 0 20,30", "B DblClick", "B Down 1 0 20,30",
          "B Up 1 0 20,30"}},
        {"a press on the board image released outside it",
         board,
         PressAndReleaseOutside,
         Qt::LeftButton,
         {},
         {"B Down 1 0 20,30", "B Move 1 0 220,30", "B Up 1 0 220,30"}},
        {"the pointer moving over the board image",
         board,
         Move,
         Qt::NoButton,
         {},
         {"B Move 0 0 20,30"}},
        {"a right click on the jumper is no click",
         jumper,
         Click,
         Qt::RightButton,
         {},
         {"J Down 2 0 5,6", "J Up 2 0 5,6"}},
        {"the pointer moving over the jumper", jumper, Move, Qt::NoButton, {}, {"J Move 0 0 5,6"}},
        {"a click on the jumper with Shift held",
         jumper,
         Click,
         Qt::LeftButton,
         Qt::ShiftModifier,
         {"J Down 1 33554432 5,6", "J Click", "J Up 1 33554432 5,6"}},
    };
    // The events go to the window and not to the control, so Qt itself finds the control under the
    // point and sends a drag to the one that was pressed. The handle exists once the form was
    // shown.
    QWindow* window = form->windowHandle();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QPoint local = row.control == board ? QPoint(20, 30) : QPoint(5, 6);
        // Places on the board image are 10 more each way on the form: 20, 30 becomes 30, 40.
        const QPoint at = row.control->mapTo(form.get(), local);
        MovePointerAway();
        // The pointer comes to the spot first, as a user's does before pressing.
        if (row.action != Move) MovePointerTo(row.control, local);
        // Has to follow the pointer's arrival, which logs a Move that is not part of the row.
        form->Calls.clear();
        switch (row.action) {
        case Click:
            QTest::mouseClick(window, row.button, row.keys, at);
            break;
        case DoubleClick:
            QTest::mouseDClick(window, row.button, row.keys, at);
            break;
        case PressAndReleaseOutside:
            QTest::mousePress(window, row.button, row.keys, at);
            // 200 to the right of 20 is 220 on a board image 200 wide. The control that took the
            // press still gets the move and the release, but no Click.
            QTest::mouseRelease(window, row.button, row.keys, at + QPoint(200, 0));
            break;
        case Move:
            // A row for a move did not bring the pointer in before the switch, so this arrival is
            // the one Move it expects.
            MovePointerTo(row.control, local);
            break;
        }
        // Waiting for the count alone lets a failed row end after 1000 ms and still print both
        // lists below.
        EXPECT_TRUE(WaitUntil([&] { return form->Calls.size() >= row.calls.size(); }, 1000));
        EXPECT_EQ(form->Calls, row.calls);
    }
    // The one left click moved the cap on before OnClick ran.
    EXPECT_EQ(jumper->JumperState(), TThreeJumper::jsLeft);
}

TEST_F(PublishedEvents, ADoubleClickHandlerMayDestroyItsControl)
{
    // Becomes null when the board image is destroyed, which a plain pointer would not show.
    const QPointer<TBoardImage> target = board;
    int downs = 0;
    // The control is deleted while its own event is still being handled; the code that called the
    // handler must not touch it afterwards.
    board->SetOnDblClick(TNotifyEvent([](QObject* sender) { delete sender; }));
    board->SetOnMouseDown(
        TMouseEvent([&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; }));
    const QPoint at = board->mapTo(form.get(), QPoint(20, 30));
    MovePointerTo(board, QPoint(20, 30));
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(WaitUntil([&] { return target.isNull(); }, 1000));
    // The first press came down; the double click's own press went with the panel.
    EXPECT_EQ(downs, 1);
    // The fixture's pointer would dangle from here on.
    board = nullptr;
}

TEST_F(PublishedEvents, ARightClickOpensThePopupMenuOfTheBoardImage)
{
    auto* menu = form->findChild<TPopupMenu*>(QStringLiteral("Menu1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(board->PopupMenu(), menu);
    ASSERT_EQ(menu->Count(), 1);
    EXPECT_EQ(menu->Items(0)->Caption(), QStringLiteral("Zoom"));

    const QPoint at = board->mapTo(form.get(), QPoint(30, 40));
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
    // The menu may not be up yet when the click returns, so the event loop gets time to open it.
    ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    // The item of the description is itself the action shown, not a copy with the same caption.
    EXPECT_EQ(shown->actions(), QList<QAction*>{menu->Items(0)});
    // The menu opens with its corner at the click, given in screen coordinates.
    EXPECT_EQ(shown->pos(), board->mapToGlobal(QPoint(30, 40)));
    // Left open, the menu would still hold the mouse and keyboard when the form is torn down.
    shown->close();
}

TEST(DescriptionLoader, FocusFollowsTabOrderAndSkipsControlsThatAreNoTabStops)
{
    // P holds buttons given out of order; Q comes first at the form's level.
    const auto form = LoadHandlerForm(R"(
object P: TRadioPanel
  Visible = True
  Left = 0
  Top = 0
  Width = 300
  Height = 100
  object A: TButton
    Left = 0
    Caption = 'A'
    TabOrder = 2
  end
  object Bn: TButton
    Left = 80
    Caption = 'B'
    TabOrder = 0
  end
  object Skip: TButton
    Left = 160
    Caption = 'Skip'
    TabStop = False
    TabOrder = 1
  end
  object Lbl: TLabel
    Top = 40
    Caption = 'Label'
  end
  object Cn: TButton
    Top = 60
    Caption = 'C'
  end
end
object Q: TRadioPanel
  Visible = True
  Left = 0
  Top = 120
  Width = 300
  Height = 40
  TabOrder = 0
  object D: TButton
    Caption = 'D'
  end
end)");
    form->move(0, 0);
    form->SetClientSize(320, 180);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The window may become active before a control has the focus, and the lines below dereference
    // the focused one.
    ASSERT_TRUE(WaitUntil([] { return QApplication::focusWidget() != nullptr; }));

    QStringList chain{QApplication::focusWidget()->objectName()};
    // Q has TabOrder 0, so its D comes first. In P the order is Bn (0), Skip (1), A (2), then Cn,
    // which has no TabOrder; Skip is no tab stop and is passed over. The fourth Tab goes round to
    // D.
    for (int i = 0; i < 4; ++i) {
        // The key goes to the control focused at that moment, asked for anew in each turn.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(chain, (QStringList{"D", "Bn", "A", "Cn", "D"}));

    // A control that is no tab stop still takes the focus from a click, and Tab goes on
    // from its place; a label never takes it.
    auto* skip = form->findChild<QWidget*>(QStringLiteral("Skip"));
    QTest::mouseClick(skip, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), skip);
    QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("Lbl")), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), skip);
    // Skip stands between Bn (0) and A (2), so Tab from it reaches A, and going back from A passes
    // over Skip to Bn.
    QTest::keyClick(skip, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("A"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Bn"));

    // A panel moved into another window, as a circle's popup takes its panel, keeps the
    // order of its controls there.
    TForm other;
    auto* panel = form->findChild<QWidget*>(QStringLiteral("P"));
    // setParent hides the widget, hence the show below, and hands P and its buttons to the other
    // window, which now destroys them.
    panel->setParent(other.Client());
    panel->show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() != nullptr; }));
    QStringList moved{QApplication::focusWidget()->objectName()};
    // Three controls of P can be reached, so the third Tab is back at Bn; D stayed in the first
    // window.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        moved << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(moved, (QStringList{"Bn", "A", "Cn", "Bn"}));
}

TEST(DescriptionLoader, AlignedControlsShareOutTheirParentAfterEveryResize)
{
    // Aligned in an order that mixes the kinds; T3 is hidden and takes no room.
    const auto form = LoadHandlerForm(R"(
object Host: TRadioPanel
  Visible = True
  Width = 300
  Height = 200
  object T1: TRadioPanel
    Visible = True
    Align = alTop
    Height = 20
  end
  object L1: TRadioPanel
    Visible = True
    Width = 30
    Align = alLeft
  end
  object B1: TRadioPanel
    Visible = True
    Align = alBottom
    Height = 25
  end
  object C1: TRadioPanel
    Visible = True
    Align = alClient
  end
  object R1: TRadioPanel
    Visible = True
    Align = alRight
    Width = 40
  end
  object T2: TRadioPanel
    Visible = True
    Height = 10
    Align = alTop
  end
  object T3: TRadioPanel
    Height = 5
    Align = alTop
  end
  object R2: TRadioPanel
    Visible = True
    Align = alRight
    Width = 15
  end
end)");
    auto* host = form->findChild<QWidget*>(QStringLiteral("Host"));
    auto at = [&](const char* name) {
        // Relative to the parent, here the host. A name that is missing would be a null pointer,
        // so names must match the description.
        return form->findChild<QWidget*>(QLatin1String(name))->geometry();
    };
    // Tops and the bottom come before the sides, and the sides before the client, whatever the
    // order described: in the text T2 follows L1, and C1 precedes R1. Among controls of one kind
    // the earlier one lies further out.
    const struct {
        const char* control;
        // At 400 x 300 the tops take 20 + 10 and the bottom 25, which leaves 245 in height for the
        // sides and the client. L1 takes 30 on the left, R1 40 and R2 15 on the right, so C1 is
        // 400 - 85 = 315 wide. At 250 x 120 the same sums give 65 and 165.
        QRect at400x300, at250x120;
    } cases[] = {
        {"T1", {0, 0, 400, 20}, {0, 0, 250, 20}},
        {"T2", {0, 20, 400, 10}, {0, 20, 250, 10}},
        {"B1", {0, 275, 400, 25}, {0, 95, 250, 25}},
        {"L1", {0, 30, 30, 245}, {0, 30, 30, 65}},
        {"R1", {360, 30, 40, 245}, {210, 30, 40, 65}},
        {"R2", {345, 30, 15, 245}, {195, 30, 15, 65}},
        {"C1", {30, 30, 315, 245}, {30, 30, 165, 65}},
    };
    form->move(0, 0);
    form->SetClientSize(420, 320);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    host->resize(400, 300);
    for (const auto& c : cases)
        EXPECT_EQ(at(c.control), c.at400x300) << c.control;
    // Shrinking after growing shows that each control keeps its own thickness and is not scaled
    // from the last layout.
    host->resize(250, 120);
    for (const auto& c : cases)
        EXPECT_EQ(at(c.control), c.at250x120) << c.control;

    // Showing the hidden one, or resizing an aligned one, shares the area out again.
    form->findChild<QWidget*>(QStringLiteral("T3"))->show();
    // T3 comes below T1 and T2 with its own height of 5, which moves C1 down from 30 to 35 and
    // cuts its height from 65 to 60.
    EXPECT_EQ(at("T3"), QRect(0, 30, 250, 5));
    EXPECT_EQ(at("C1"), QRect(30, 35, 165, 60));
    // Of the new size the width 50 is kept and the height 10 is not, since a left-aligned control
    // fills the height left over. C1 gives up the 20 pixels: 165 becomes 145.
    form->findChild<QWidget*>(QStringLiteral("L1"))->resize(50, 10);
    EXPECT_EQ(at("L1"), QRect(0, 35, 50, 60));
    EXPECT_EQ(at("C1"), QRect(50, 35, 145, 60));
}

} // namespace

#include "tst_DescriptionLoader.moc"
