/*
 * Builds a help window at a small fixed design size, then enlarges it once for the screen height,
 * letting the anchors carry the controls along. Its text is a rich-text string assembled by
 * HelpDocument, which touches no widget; SetHelpDocument parses such a string into the view. The
 * first showing centres the window over the main form and scrolls the text to the top. The Start
 * button hides the window and sends a start event to a board image on the main form.
 */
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

// The order matters: controls get their design places first, the client area is fitted to them,
// anchors are set, and the scaling comes last. Scaling before the anchors were set would enlarge
// the window around controls still at their design size.
THelpForm::THelpForm(QWidget* owner, int screenHeight)
    : TForm(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    SetCaption(QStringLiteral("Help"));

    HelpLabel = new TLabel(Client());
    HelpLabel->setObjectName(QStringLiteral("HelpLabel"));
    QFont labelFont(MapFontFamily(QStringLiteral("Arial")));
    labelFont.setPointSize(12);
    labelFont.setBold(true);
    HelpLabel->setFont(labelFont);
    HelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    HelpLabel->SetCaption(QStringLiteral("How to use this program"));
    Anchoring::SetAlign(HelpLabel, Vcl::alTop);

    HelpRich = new QTextEdit(Client());
    HelpRich->setObjectName(QStringLiteral("HelpRich"));
    HelpRich->setGeometry(0, 24, 305, 73);
    HelpRich->setReadOnly(true);
    HelpRich->setLineWrapMode(QTextEdit::WidgetWidth);
    HelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HelpRich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette richPalette = HelpRich->palette();
    // A very dark green, against which the document's white, yellow, blue and red text stands out.
    richPalette.setColor(QPalette::Base, ColorToQColor(RGBToColor(0, 32, 0)));
    HelpRich->setPalette(richPalette);

    CloseButton = MakeButton(Client(), "CloseButton", QStringLiteral("Close"));
    StartButton = MakeButton(Client(), "StartButton", QStringLiteral("Start"));
    StartButton->SetOnClick(
        TNotifyEvent([this](QObject* sender) { StartButtonClick(sender); }, this));

    SetClientWidth(HelpRich->width());
    FitClientToControls();
    // Leaves 8 more pixels of height than the fit arrived at.
    SetClientHeight(ClientHeight() + 8);

    Anchoring::SetAnchors(HelpRich, Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    const int halfButton = Div(CloseButton->width(), 2);
    // The buttons are centred on one third and two thirds of the client width. For a client 305
    // wide and buttons 73 wide, half a button is 36, so Close starts at 101 - 36 = 65 and Start at
    // 203 - 36 = 167.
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

// Builds the whole document as one outer group. The colour table starts directly with white, so
// \cf0 is white, \cf1 yellow, \cf2 blue and \cf3 red. Each coloured or enlarged phrase sits in its
// own braces, so the body's white 12-point type (\fs24 counts half points) returns after it.
QString THelpForm::HelpDocument(const QString& companyName, const QString& cardName, bool bSeries,
                                bool multiPort, bool cardsListed)
{
    // The names are the board program's text, not rich text: a backslash or a brace in
    // them must not take the document apart.
    const QString company = RtfReader::Escape(companyName);
    const QString card = RtfReader::Escape(cardName);
    const QString crlf = QStringLiteral("\r\n");

    QString rtf;
    rtf += QLatin1String(
        R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
        R"({\colortbl\red255\green255\blue255;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
        R"(\viewkind4\uc1\pard\f0\fs24\cf0)");
    // The line break ends the control word \cf0 and prints nothing. Without it, a company name
    // starting with a digit would be read as part of the colour number.
    rtf += crlf;
    rtf += company;
    rtf += QLatin1Char(' ');
    rtf += card;
    if (bSeries) rtf += QLatin1String(" Series");
    // Here and below, the break after \par keeps the next paragraph's first word from being read
    // as part of the control word.
    rtf += QLatin1String(R"( Setup Program\par\par)") + crlf;
    rtf += QLatin1String(
               R"(This program will help you configure the option jumpers and settings associated )"
               R"(with this product. You should have the product in-hand when first using this )"
               R"(program.\par\par)") +
           crlf;
    rtf += QLatin1String(R"({\cf1\fs32\b Yellow circles} provide information on configuring )"
                         R"(jumpers and switches.\par\par)") +
           crlf;
    rtf += QLatin1String(R"({\cf2\fs32\b Blue circles} are informational only. They provide )"
                         R"(information on standard and optional features of the product )"
                         R"(family.\par\par)") +
           crlf;
    rtf += QLatin1String(
        R"({\cf3\fs32\b Red circles} handle calibration and types of configuration that require )"
        R"(actually controlling the hardware device. Run this setup program again once the card )"
        R"(is installed. )");
    rtf +=
        QLatin1String(R"(Repeat the {\cf1 setup circles} (using the same settings) to configure )"
                      R"(this program, then perform the {\cf3 calibration circles}.\par\par)") +
        crlf;
    rtf += QLatin1String(
               R"({\fs32\b General Tips:} Recommended monitor resolution for this setup program )"
               R"(is 1280x960 or larger. On a lower resolution the screen will get crowded )"
               R"(quickly. On a higher resolution you will probably want to resize these screens )"
               R"(larger.\par\par)") +
           crlf;
    rtf += QLatin1String(
        R"(Mouse over the highlight circles to see configuration or information popups for )"
        R"({\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to )"
        R"(make its popup remain on-screen. )");
    rtf += QLatin1String(R"(You can have all or as many of these popups onscreen at the same time )"
                         R"(as you desire.\par\par)") +
           crlf;
    if (multiPort) {
        // Of the two spaces after \emdash the first only ends the control word; the second is
        // printed.
        rtf += QLatin1String(
            R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the )"
            R"(configuration options for each port are handled identically; )");
        rtf += QLatin1String(R"(this program only shows the setup once, but you need to perform )"
                             R"(this setup for each group of options on your device.\par\par)") +
               crlf;
    }
    if (cardsListed) {
        rtf += QLatin1String("To see a list of ");
        rtf += card;
        rtf += QLatin1String(" cards installed, click \"Display ");
        rtf += card;
        rtf += QLatin1String(R"( Cards Installed" under the File menu.\par\par)") + crlf;
    }
    // Closes the group opened by the header, so it must come last whichever optional paragraphs
    // were added.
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
