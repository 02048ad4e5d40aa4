// The board description and its loader: the product board's values reach its
// components, and every kind of bad description fails with a message that names the
// component, the property and what is wrong.

#include "BoardClasses.h"
#include "Errors.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDescriptionLoader.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMainForm.h"
#include "TMenuItem.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"

#include <QFontMetrics>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ProductBoard : public ::testing::Test {
protected:
    void SetUp() override { form.reset(TMainForm::Create()); }
    std::unique_ptr<TMainForm> form;
};

TEST_F(ProductBoard, TheMainWindowTakesItsValues)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("MainForm"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Setup"));
    EXPECT_EQ(form->WindowState(), Vcl::wsMaximized);
    EXPECT_EQ(form->Color(), clWhite);
    EXPECT_EQ(form->Menu(), form->MainMenu1.data());
    EXPECT_EQ(form->font().pixelSize(), 11);
    // The layout was made for a font 13 pixels high; the metric-compatible free font
    // measures within a pixel of that.
    EXPECT_NEAR(QFontMetrics(form->font()).height(), 13, 1);
}

TEST_F(ProductBoard, EveryReferenceIsFilledByName)
{
    const QList<QObject*> references = {form->MainMenu1,
                                        form->File1,
                                        form->Help1,
                                        form->Howtousethisprogram1,
                                        form->Exit2,
                                        form->TechnicalSupport1,
                                        form->BoardImage1,
                                        form->PowerPanel,
                                        form->PowerHighlight,
                                        form->SetSup,
                                        form->BusPowerRadio,
                                        form->ExtPowerRadio,
                                        form->Image1,
                                        form->USBHighlight,
                                        form->USBPanel,
                                        form->BusPowerJumper,
                                        form->LedHighlight,
                                        form->LEDPanel,
                                        form->DCINHighlight,
                                        form->DCINPanel,
                                        form->Label1,
                                        form->Label2,
                                        form->SubUSBHighlight,
                                        form->SubUSBPanel,
                                        form->MainConnHighlight,
                                        form->MainConnPanel};
    for (int i = 0; i < references.size(); ++i)
        EXPECT_NE(references[i], nullptr) << i;
}

TEST_F(ProductBoard, TheBoardImageHoldsThePhotographAtItsDesignedPlace)
{
    TBoardImage* image = form->BoardImage1;
    EXPECT_EQ(image->geometry(), QRect(150, 98, 600, 510));
    EXPECT_EQ(image->Picture()->Width(), 600);
    EXPECT_EQ(image->Picture()->Height(), 510);
    EXPECT_EQ(image->Picture()->GraphicClass(), QStringLiteral("TJPEGImage"));
    EXPECT_TRUE(image->Stretch());
    EXPECT_FALSE(image->AutoSize());
    EXPECT_TRUE(image->CenterOnForm());
    EXPECT_DOUBLE_EQ(image->AspectRatio(), 0.85);
    EXPECT_TRUE(image->Opaque());
    EXPECT_EQ(image->First(), form->PowerHighlight.data());
    EXPECT_EQ(image->Menu(), form->MainMenu1.data());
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
        EXPECT_EQ(c.circle->parentWidget(), form->BoardImage1.data());
        EXPECT_EQ(c.circle->geometry(), c.rect);
        EXPECT_EQ(c.circle->HighlightType(), c.kind);
        EXPECT_EQ(c.circle->RadioPanel(), c.panel);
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
        EXPECT_TRUE(c.panel->isHidden());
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
    EXPECT_EQ(form->BusPowerJumper->parentWidget(), form->PowerPanel.data());
    EXPECT_EQ(form->BusPowerJumper->geometry(), QRect(48, 32, 43, 18));
    EXPECT_EQ(form->BusPowerJumper->JumperState(), TThreeJumper::jsRight);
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
    EXPECT_EQ(form->Help1->Items(0), form->Howtousethisprogram1.data());
    EXPECT_EQ(form->Howtousethisprogram1->Caption(), QStringLiteral("H&ow to use this program"));
    EXPECT_EQ(form->TechnicalSupport1->Caption(), QStringLiteral("&Technical Support"));
    EXPECT_EQ(form->SetSup->property("CompanyName").toString(), QStringLiteral("ORVEL"));
    EXPECT_EQ(form->SetSup->property("CardNameA").toString(), QStringLiteral("USB-ZQ12-08"));
    EXPECT_EQ(form->SetSup->property("Channels").toInt(), 4);
    EXPECT_TRUE(form->SetSup->property("ChangeButtons").toBool());
    EXPECT_TRUE(form->SetSup->property("bSeries").toBool());
    EXPECT_FALSE(form->SetSup->property("UseCardNameB").toBool());
}

std::string LoadError(const QByteArray& description)
{
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    try {
        loader.Load(&form, description);
    } catch (const EDescriptionError& error) {
        return error.what();
    }
    return "loaded without error";
}

TEST(DescriptionLoader, EveryKindOfBadDescriptionNamesWhatIsWrong)
{
    const struct {
        const char* body;
        std::vector<const char*> expected;
    } cases[] = {
        {"object X: TNoSuchClass\nend", {"'X'", "TNoSuchClass", "unknown class"}},
        {"object C: TBoardHighlight\n Colour = 5\nend", {"'C'", "'Colour'", "unknown property"}},
        {"object C: TBoardHighlight\n HighlightType = htPurple\nend",
         {"'C'", "'HighlightType'", "THighlightType"}},
        {"object C: TBoardHighlight\n RadioPanel = Nowhere\nend",
         {"'C'", "'RadioPanel'", "no component named 'Nowhere'"}},
        {"object P: TRadioPanel\nend\nobject C: TBoardHighlight\n Title = 'x'\nend\nobject B: "
         "TBoardImage\n First = P\nend",
         {"'B'", "'First'", "'P' is a TRadioPanel, not a TBoardHighlight"}},
        {"object R: TRadioButton\n OnClick = NoSuchHandler\nend",
         {"'R'", "'OnClick'", "no handler 'NoSuchHandler'"}},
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
         {"line 3", "unterminated string"}},
        {"object C: TBoardHighlight\nend\nobject C: TBoardHighlight\nend",
         {"'C'", "exists already"}},
        {"object C: TBoardHighlight\n", {"expected a property"}},
    };
    for (const auto& c : cases) {
        const QByteArray text = QByteArray("object F: TForm\n") + c.body + "\nend\n";
        const std::string error = LoadError(text);
        for (const char* part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << c.body << "\n  gave: " << error;
    }
}

TEST(DescriptionLoader, TheRootMustBeTheFormsOwnClass)
{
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
    EXPECT_EQ(board->First(), form.findChild<TBoardHighlight*>(QStringLiteral("Later")));
}

} // namespace
