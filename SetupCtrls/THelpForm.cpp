#include "THelpForm.h"

#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "Anchoring.h"
#include "FontMap.h"
#include "IntMath.h"
#include "RtfReader.h"
#include "TApplication.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "TLabel.h"
#include "TSetupSupporter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>

namespace {

TButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new TButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->SetCancel(true);
    // The left edge of 0 is provisional: the constructor moves each button across later and keeps
    // this top.
    button->setGeometry(0, 105, 73, 25);
    return button;
}

} // namespace

THelpForm::THelpForm(QWidget* owner, int screenHeight)
    : TForm(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    SetCaption(tr("Help"));

    HelpLabel = new TLabel(Client());
    HelpLabel->setObjectName(QStringLiteral("HelpLabel"));
    QFont labelFont(MapFontFamily(QStringLiteral("Arial")));
    labelFont.setPointSize(12);
    labelFont.setBold(true);
    HelpLabel->setFont(labelFont);
    HelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Aligned before its caption is set, so that the caption is not measured for a width the
    // label does not keep.
    Anchoring::SetAlign(HelpLabel, Vcl::alTop);
    HelpLabel->SetCaption(tr("How to use this program"));

    HelpRich = new QTextEdit(Client());
    HelpRich->setObjectName(QStringLiteral("HelpRich"));
    HelpRich->setGeometry(0, 24, 305, 73);
    HelpRich->setReadOnly(true);
    HelpRich->setLineWrapMode(QTextEdit::WidgetWidth);
    HelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HelpRich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette richPalette = HelpRich->palette();
    richPalette.setColor(QPalette::Base, ColorToQColor(RGBToColor(0, 32, 0)));
    HelpRich->setPalette(richPalette);

    CloseButton = MakeButton(Client(), "CloseButton", tr("Close"));
    StartButton = MakeButton(Client(), "StartButton", tr("Start"));
    StartButton->SetOnClick(
        TNotifyEvent([this](QObject* sender) { StartButtonClick(sender); }, this));

    SetClientWidth(HelpRich->width());
    FitClientToControls();
    SetClientHeight(ClientHeight() + 8);

    Anchoring::SetAnchors(HelpRich, Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    const int halfButton = Div(CloseButton->width(), 2);
    CloseButton->move(Div(ClientWidth(), 3) - halfButton, CloseButton->y());
    Anchoring::SetAnchors(CloseButton, Vcl::akBottom);
    StartButton->move(Div(2 * ClientWidth(), 3) - halfButton, StartButton->y());
    Anchoring::SetAnchors(StartButton, Vcl::akBottom);

    const QSize scaled = ScaledClientSize({ClientWidth(), ClientHeight()}, screenHeight);
    SetClientWidth(scaled.width());
    SetClientHeight(scaled.height());
}

int THelpForm::PrimaryScreenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the height is 0, which ScaledClientSize turns into a factor of 1.
    return screen ? screen->geometry().height() : 0;
}

QSize THelpForm::ScaledClientSize(QSize clientSize, int screenHeight)
{
    // A height of 1080 gives 3.6, so a width of 305 becomes 1098; heights under 300, zero
    // included, leave the size as it is.
    double factor = screenHeight / 300.0;
    if (factor < 1) factor = 1;
    return {RoundEven(clientSize.width() * factor), RoundEven(clientSize.height() * factor)};
}

QString THelpForm::HelpDocument(const QString& companyName, const QString& cardName, bool bSeries,
                                bool multiPort, bool cardsListed)
{
    // The names are the board program's text, not rich text: a backslash or a brace in
    // them must not take the document apart. So are the translations: the markup stays
    // here, and a paragraph's coloured and bold words come in through its placeholders.
    const QString company = RtfReader::Escape(companyName);
    const QString card = RtfReader::Escape(cardName);
    const QString crlf = QStringLiteral("\r\n");
    const QString paragraph = QLatin1String(R"(\par\par)") + crlf;
    const auto text = [](const QString& translated) { return RtfReader::Escape(translated); };
    const auto styled = [](const char* style, const QString& translated) {
        return QLatin1Char('{') + QLatin1String(style) + QLatin1Char(' ') +
               RtfReader::Escape(translated) + QLatin1Char('}');
    };
    const char* const heading = R"(\fs32\b)";

    QString rtf;
    rtf += QLatin1String(
        R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
        R"({\colortbl\red255\green255\blue255;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
        R"(\viewkind4\uc1\pard\f0\fs24\cf0)");
    rtf += crlf;
    //: %1 is the maker's name, %2 the card's.
    rtf += (bSeries ? text(tr("%1 %2 Series Setup Program")) : text(tr("%1 %2 Setup Program")))
               .arg(company, card) +
           paragraph;
    rtf += text(tr("This program will help you configure the option jumpers and settings "
                   "associated with this product. You should have the product in-hand when first "
                   "using this program.")) +
           paragraph;
    //: %1 is "Yellow circles", drawn yellow and bold.
    rtf += text(tr("%1 provide information on configuring jumpers and switches."))
               .arg(styled(R"(\cf1\fs32\b)", tr("Yellow circles"))) +
           paragraph;
    //: %1 is "Blue circles", drawn blue and bold.
    rtf += text(tr("%1 are informational only. They provide information on standard and optional "
                   "features of the product family."))
               .arg(styled(R"(\cf2\fs32\b)", tr("Blue circles"))) +
           paragraph;
    //: %1 is "Red circles", drawn red and bold; %2 "setup circles", yellow; %3
    //: "calibration circles", red.
    rtf += text(tr("%1 handle calibration and types of configuration that require actually "
                   "controlling the hardware device. Run this setup program again once the card "
                   "is installed. Repeat the %2 (using the same settings) to configure this "
                   "program, then perform the %3."))
               .arg(styled(R"(\cf3\fs32\b)", tr("Red circles")),
                    styled(R"(\cf1)", tr("setup circles")),
                    styled(R"(\cf3)", tr("calibration circles"))) +
           paragraph;
    //: %1 is "General Tips:", drawn bold.
    rtf += text(tr("%1 Recommended monitor resolution for this setup program is 1280x960 or "
                   "larger. On a lower resolution the screen will get crowded quickly. On a "
                   "higher resolution you will probably want to resize these screens larger."))
               .arg(styled(heading, tr("General Tips:"))) +
           paragraph;
    //: %1, %2 and %3 are the kinds of circle, drawn yellow, blue and red.
    rtf += text(tr("Mouse over the highlight circles to see configuration or information popups "
                   "for %1, %2, and %3. Click a highlight circle to make its popup remain "
                   "on-screen. You can have all or as many of these popups onscreen at the same "
                   "time as you desire."))
               .arg(styled(R"(\cf1)", tr("setup")), styled(R"(\cf2)", tr("features")),
                    styled(R"(\cf3)", tr("calibration"))) +
           paragraph;
    if (multiPort) {
        //: %1 is "Note:", drawn bold; %2 is a dash.
        rtf += text(tr("%1 Make sure to set the jumpers for each option group %2 the "
                       "configuration options for each port are handled identically; this "
                       "program only shows the setup once, but you need to perform this setup "
                       "for each group of options on your device."))
                   .arg(styled(heading, tr("Note:")), QLatin1String(R"(\emdash )")) +
               paragraph;
    }
    if (cardsListed) {
        //: %1 is the card's name, %2 the caption of the item of the File menu that lists them.
        rtf += text(tr("To see a list of %1 cards installed, click \"%2\" under the File menu."))
                   .arg(card, text(TSetupSupporter::DisplayCardsCaption(cardName))) +
               paragraph;
    }
    rtf += QLatin1Char('}');
    return rtf;
}

void THelpForm::SetHelpDocument(const QString& rtf)
{
    RtfReader::Read(rtf.toUtf8(), *HelpRich->document());
    // Reading moved the view's cursor to the end of the text; the reader starts at the top.
    HelpRich->moveCursor(QTextCursor::Start);
}

void THelpForm::setVisible(bool visible)
{
    // Kept in a local because m_placed changes before the second test. Calls that hide the window
    // do not use up the first placement.
    const bool first = visible && !m_placed;
    if (first) {
        m_placed = true;
        // Done before the base class shows the window, so that it does not appear elsewhere and
        // then jump.
        PlaceOverMainForm();
    }
    TForm::setVisible(visible);
    if (first) {
        // The text is laid out for its final width only once shown, which can leave it
        // scrolled; the reader starts at the title.
        QTimer::singleShot(0, HelpRich, [rich = QPointer<QTextEdit>(HelpRich)] {
            if (rich) rich->verticalScrollBar()->setValue(0);
        });
    }
}

void THelpForm::PlaceOverMainForm()
{
    const TApplication* app = TApplication::Instance();
    const QWidget* main = app ? app->MainForm() : nullptr;
    // Without a main form the owner serves instead; with neither, the window stays where it is.
    if (!main) main = parentWidget();
    if (!main) return;
    QRect outer = main->frameGeometry();
    if (const auto* form = qobject_cast<const TForm*>(main))
        outer = QRect(form->Left(), form->Top(), form->Width(), form->Height());
    const int left = outer.x() + Div(outer.width() - Width(), 2);
    const int top = outer.y() + Div(outer.height() - Height(), 2);
    // A help window larger than the main form can centre to a negative position: a form at 100,
    // 800 wide, under a window 1220 wide gives 100 - 210 = -110, which becomes 0. Only the left
    // and top are kept on the screen, so the caption stays reachable.
    MoveTo(qMax(0, left), qMax(0, top));
}

void THelpForm::StartButtonClick(QObject*)
{
    setVisible(false);
    const TApplication* app = TApplication::Instance();
    QWidget* main = app ? app->MainForm() : nullptr;
    if (!main) return;
    const TForm* form = qobject_cast<TForm*>(main);
    const QWidget* surface = form ? form->Client() : main;
    // Only direct children of the client area are searched, so a board image nested deeper is not
    // found, and the click then just hides the window.
    for (QObject* child : surface->children()) {
        if (auto* board = qobject_cast<TBoardImage*>(child)) {
            QEvent start(BoardImageStartEvent);
            // sendEvent delivers at once and takes no ownership, so the event can live on the
            // stack; a posted event could not.
            QCoreApplication::sendEvent(board, &start);
            return;
        }
    }
}
