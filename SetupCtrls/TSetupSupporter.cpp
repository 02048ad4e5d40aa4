/*
 * Builds the frame around a setup program in one pass and then paces two kinds of later work with
 * a single timer. BuildWindows creates the heading, the help and support windows and, through
 * ListInstalledCards, the card list, whose result decides the wording of the heading. Two flags,
 * m_helpPending and m_calibrating, say whether a timer is needed; UpdateTimer turns them into a
 * running or stopped timer, so it has to follow a change to either. Each timer message goes to
 * TimerTick, which serves the pending help window first and a calibration tick otherwise. Windows,
 * buttons and displays are held through guarded pointers, which read as null once their object is
 * destroyed.
 */
#include "TSetupSupporter.h"

#include "Anchoring.h"
#include "DescriptionTexts.h"
#include "Errors.h"
#include "EventKinds.h"
#include "FontMap.h"
#include "MessageBox.h"
#include "RegistryStore.h"
#include "TApplication.h"
#include "TButton.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPCIForm.h"
#include "TTechForm.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimerEvent>
#include <algorithm>
#include <cstring>

namespace {

constexpr int TimerIntervalMs = 100;
constexpr size_t MaxChannelDisplays = 256;

// Replaces line `index` of the list, adding empty lines first where it is shorter.
void ReplaceLine(QPlainTextEdit& lines, int index, const QString& text)
{
    QTextDocument* document = lines.document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // A document has at least one block, so n starts at 1 or more. For index 3 in an empty list
    // the loop inserts at n = 1, 2 and 3, which leaves blocks 0 to 3.
    for (int n = document->blockCount(); n <= index; ++n)
        cursor.insertBlock();
    cursor = QTextCursor(document->findBlockByNumber(index));
    // Selecting from the start to the end of the block makes insertText replace the old text,
    // while the block itself stays and later lines keep their numbers. The text must be a single
    // line, as a line break in it would insert a block and shift the lines below.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

} // namespace

QString TSetupSupporter::DisplayCardsCaption(const QString& cardName)
{
    //: %1 is the card's name.
    return tr("Display %1 Cards Installed").arg(cardName);
}

bool TSetupSupporter::IsFileMenuCaption(const QString& caption)
{
    // The description's captions are translated by the board's catalogue; a board in the
    // program's language calls its File menu as the program does.
    const QString file = QStringLiteral("&File");
    return caption == file || caption == tr("&File");
}

std::unique_ptr<RegistryStore> TSetupSupporter::SystemStore()
{
    return CreateSystemRegistryStore(QString::fromLatin1(RegistryExportPath),
                                     QString::fromLatin1(ParametersKey));
}

TSetupSupporter::TSetupSupporter(QObject* owner)
    : QObject(owner)
    , m_storeFactory(&SystemStore)
{
    // A board description may bind these two to handlers of its main window.
    RegisterEventKind<TPCIEvent>();
    RegisterEventKind<TCalibEvent>();
}

TSetupSupporter::~TSetupSupporter()
{
    m_calibrating = false;
    if (m_timerId) killTimer(m_timerId);
    // Windows built without a main window have no other owner.
    const QList<QWidget*> built = {m_helpForm, m_techForm, m_pciForm};
    // A window already destroyed reads as null here, and one with a parent is left to that parent,
    // so no window is deleted twice.
    for (QWidget* window : built)
        if (window && !window->parent()) delete window;
}

// The three form accessors convert to TForm, which needs the complete window classes; the header
// only declares their names.
TForm* TSetupSupporter::HelpForm() const
{
    return m_helpForm;
}
TForm* TSetupSupporter::TechForm() const
{
    return m_techForm;
}
TForm* TSetupSupporter::PCIForm() const
{
    return m_pciForm;
}
TLabel* TSetupSupporter::HeaderLabel() const
{
    return m_headerLabel;
}
TMenuItem* TSetupSupporter::DisplayPCI() const
{
    return m_displayPCI;
}

void TSetupSupporter::SetOnBeginCalib(const TNotifyEvent& e)
{
    m_onBeginCalib = e;
    // During a run this replaces the timer, so the next tick comes a full interval after the
    // assignment.
    UpdateTimer();
}

void TSetupSupporter::SetRegistryStoreFactory(RegistryStoreFactory factory)
{
    // An empty factory brings back the system store, so ListInstalledCards can call m_storeFactory
    // without checking it.
    m_storeFactory = factory ? std::move(factory) : RegistryStoreFactory(&SystemStore);
}

void TSetupSupporter::AppIdle(QObject*, bool&)
{
    // The slot is cleared before the build, so an idle arriving during the build, or after one
    // that threw, doesn't create a second set of windows.
    if (TApplication* app = TApplication::Instance()) app->SetOnIdle(nullptr);
    BuildWindows();
}

TForm* TSetupSupporter::MainWindow() const
{
    const TApplication* app = TApplication::Instance();
    if (auto* form = qobject_cast<TForm*>(app ? app->MainForm() : nullptr)) return form;
    // Without a main form the owner is used if it is a form. If neither is, the result is null:
    // BuildWindows then makes no heading, and its windows have no parent, which leaves them to the
    // destructor.
    return qobject_cast<TForm*>(parent());
}

QString TSetupSupporter::CardName() const
{
    return m_useCardNameB ? m_cardNameB : m_cardNameA;
}

TNotifyEvent TSetupSupporter::CloseHandler()
{
    return TNotifyEvent([this](QObject* sender) { CloseWindowClick(sender); }, this);
}

void TSetupSupporter::BuildWindows()
{
    const QString cardName = CardName();
    TForm* main = MainWindow();

    if (main) {
        auto* label = new TLabel(main->Client());
        label->setObjectName(QStringLiteral("HeaderLabel"));
        QFont font(MapFontFamily(QStringLiteral("Arial")));
        font.setPointSize(18);
        font.setBold(true);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ColorToQColor(clBlack));
        label->setPalette(palette);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Anchoring::SetAlign(label, Vcl::alTop);
        // A label is drawn on its window's surface, beneath the window's panels.
        label->lower();
        label->show();
        m_headerLabel = label;
    }

    auto* help = new THelpForm(main);
    help->setObjectName(QStringLiteral("HelpForm"));
    // The help text is given the same condition that decides below whether the card list is built,
    // so the handler must be assigned before this point for the two to agree.
    help->SetHelpDocument(THelpForm::HelpDocument(m_companyName, cardName, m_bSeries, m_multiPort,
                                                  m_onGetCardString.Assigned()));
    help->CloseButton->SetOnClick(CloseHandler());
    m_helpForm = help;

    auto* tech = new TTechForm(main, m_companyName, m_callHow);
    tech->setObjectName(QStringLiteral("TechForm"));
    tech->CloseButton->SetOnClick(CloseHandler());
    m_techForm = tech;

    // With no handler nothing is looked up, and the heading is the normal one, as if a card had
    // been found.
    const bool found = m_onGetCardString.Assigned() ? ListInstalledCards(main, cardName) : true;

    QString title;
    if (found) {
        //: The heading of the main window; %1 is the card's name.
        title = (m_bSeries ? tr("%1 Series Setup Program") : tr("%1 Setup Program")).arg(cardName);
    } else {
        if (m_pciForm) m_pciForm->PCIMemo->setPlainText(tr("No Card Found In Registry"));
        //: The heading of the main window; %1 is the card's name.
        title = (m_bSeries ? tr("No %1 Series Card Found") : tr("No %1 Found")).arg(cardName);
    }
    if (m_headerLabel) {
        m_headerLabel->SetCaption(title);
        Anchoring::Apply(m_headerLabel->parentWidget());
    }

    // Set only once m_helpForm exists, because the next tick shows that window and clears the
    // flag.
    m_helpPending = m_opensHelp;
    UpdateTimer();
}

// Returns whether at least one line was listed. It is false when there is no store, the count is
// below 1, no record read carries the maker's id, or the handler gave an empty string for each one
// that does. The menu item and the window are made before the registry is read, so they exist in
// those cases too.
bool TSetupSupporter::ListInstalledCards(TForm* main, const QString& cardName)
{
    if (TMainMenu* menu = main ? main->Menu() : nullptr) {
        for (int i = 0; i < menu->Count(); ++i) {
            TMenuItem* file = menu->Items(i);
            if (!file || !IsFileMenuCaption(Description::SourceText(file, "Caption"))) continue;
            auto* item = new TMenuItem(file);
            item->setObjectName(QStringLiteral("DisplayPCI"));
            item->SetCaption(DisplayCardsCaption(cardName));
            item->SetOnClick(
                TNotifyEvent([this](QObject* sender) { DisplayPCIClick(sender); }, this));
            file->Insert(0, item);
            m_displayPCI = item;
            break;
        }
    }

    auto* form = new TPCIForm(main);
    form->setObjectName(QStringLiteral("PCIForm"));
    //: The caption of the window listing the cards; %1 is the card's name.
    form->SetCaption(tr("%1 Cards installed").arg(cardName));
    form->CloseButton->SetOnClick(CloseHandler());
    m_pciForm = form;
    form->setVisible(true);

    const std::unique_ptr<RegistryStore> store = m_storeFactory();
    if (!store) return false;
    store->OpenKey(QLatin1String(ParametersKey), true);
    int count = 0;
    try {
        count = store->ReadInteger(QStringLiteral("NumDevices"));
    } catch (const Exception&) {
        // An Exception from the read counts as no devices, so the build goes on and the heading
        // reports that no card was found.
        count = 0;
    }
    // The value may hold fewer records than the count says: only whole records that were
    // actually read are looked at, all of them, so that a card after the 64th function of
    // a large machine is listed too.
    QByteArray data;
    int records = 0;
    if (count > 0) {
        // Left uninitialised: a corrupt count can ask for the whole bound, but only the
        // bytes the value holds are ever written, and only whole records of them are read.
        data = QByteArray(qMin<qint64>(qint64(count) * sizeof(PCI_COMMON_CONFIG), MaxCardDataBytes),
                          Qt::Uninitialized);
        const int read =
            store->ReadBinaryData(QStringLiteral("PCICommonConfig"), data.data(), int(data.size()));
        // The division drops a partial record at the end: with a count of 3 and 150 bytes read,
        // 150 / 64 gives 2 records.
        records = std::min(count, read / int(sizeof(PCI_COMMON_CONFIG)));
    }
    store->CloseKey();

    if (count < 1) return false;
    // The lines go into the window at once: appended one by one, a corrupt list of a
    // quarter of a million cards would keep the window busy for seconds.
    QStringList lines;
    for (int i = 0; i < records; ++i) {
        PCI_COMMON_CONFIG record;
        // The bytes are copied into a local record because the array needn't be aligned for the
        // structure. The handler gets a pointer to this copy, which the next pass replaces.
        std::memcpy(&record, data.constData() + i * sizeof(PCI_COMMON_CONFIG), sizeof record);
        if (PciVendorId(record) != MakerVendorId) continue;
        const QString line = m_onGetCardString(this, &record);
        if (!line.isEmpty()) lines << line;
    }
    form->PCIMemo->setPlainText(lines.join(QLatin1Char('\n')));
    return !lines.isEmpty();
}

int TSetupSupporter::StartTimer(int intervalMs)
{
    return startTimer(intervalMs);
}

void TSetupSupporter::UpdateTimer()
{
    // The old timer goes first, so there is never more than one, and a call that still needs a
    // timer restarts the interval.
    if (m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    if (!m_calibrating && !m_helpPending) return;
    m_timerId = StartTimer(TimerIntervalMs);
    // The flags keep their values on this throw and m_timerId stays 0, so a later call tries
    // again.
    if (m_timerId == 0) throw EOutOfResources(QStringLiteral("Not enough timers available"));
}

void TSetupSupporter::timerEvent(QTimerEvent*)
{
    // Qt doesn't support exceptions leaving an event handler, so they are caught here and shown
    // through the application object if there is one.
    try {
        TimerTick();
    } catch (const std::exception& error) {
        if (TApplication* app = TApplication::Instance()) app->ShowException(this, error);
    }
}

void TSetupSupporter::TimerTick()
{
    if (m_helpPending) {
        if (m_helpForm) {
            m_helpForm->setVisible(true);
            m_helpForm->raise();
        }
        // Cleared even when the window is gone, or the timer would run on for it. UpdateTimer then
        // keeps a timer only if a calibration run is on, and its first tick comes an interval
        // later.
        m_helpPending = false;
        UpdateTimer();
        return;
    }
    CalibrationTick();
}

void TSetupSupporter::SetCalibrating(bool value)
{
    // Repeating the current value leaves the timer alone, so a second true doesn't delay the next
    // tick.
    if (value == m_calibrating) return;
    m_calibrating = value;
    UpdateTimer();
}

void TSetupSupporter::AddChannelDisplay(QPlainTextEdit* lineList, TButton* runButton,
                                        QWidget* hideOnTick)
{
    if (m_channelDisplays.size() >= MaxChannelDisplays)
        throw Exception(QStringLiteral("Too many channel displays"));
    // Any of the three links may be null, since each is checked before it is used.
    m_channelDisplays.push_back({lineList, runButton, hideOnTick});
}

void TSetupSupporter::WriteChannelLine(uchar channel, const QString& text)
{
    //: The start of a line of the calibration run; %1 is the channel's number.
    const QString line = tr("Channel %1").arg(int(channel)) + QLatin1Char('\t') + text;
    // The channel number is the line index, counted from 0: channel 2 with the text "OK" puts
    // "Channel 2", a tab and "OK" into the third line.
    for (const TChannelDisplay& display : m_channelDisplays)
        if (display.LineList) ReplaceLine(*display.LineList, channel, line);
}

void TSetupSupporter::StopCalibration(QObject*)
{
    if (m_changeButtons) {
        for (const TChannelDisplay& display : m_channelDisplays) {
            if (!display.RunButton) continue;
            display.RunButton->SetOnClick(m_onStartButtonClick);
            display.RunButton->setText(tr("Start"));
        }
    }
    // Changes nothing when CalibrationTick has already switched the run off; called during a run,
    // it stops the timer unless the help window is still pending.
    SetCalibrating(false);
}

void TSetupSupporter::CalibrationTick()
{
    m_onBeginCalib(this);
    if (!m_onGetCalibString.Assigned()) {
        // Switched off before the box opens, so no further tick can arrive and open another one
        // while it waits for an answer. StopCalibration afterwards only has the buttons left to
        // turn back.
        SetCalibrating(false);
        ApplicationMessageBox(tr("Error: calibration begun, but OnGetCalibString isn't assigned."),
                              tr("OnGetCalibString Not Assigned"),
                              MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
        StopCalibration(this);
        return;
    }
    for (const TChannelDisplay& display : m_channelDisplays)
        if (display.HideOnTick) display.HideOnTick->hide();

    // One flag is handed from channel to channel, so a single handler call that clears it keeps
    // the run going, and a later call must not set it again. With no channels nothing clears it,
    // and the tick ends as a total failure.
    bool itsAllBad = true;
    for (int channel = 0; channel < m_channels; ++channel) {
        const QString text = m_onGetCalibString(this, uchar(channel), itsAllBad);
        WriteChannelLine(uchar(channel), text);
    }
    if (!itsAllBad) return;

    SetCalibrating(false);
    const int answer = ApplicationMessageBox(
        tr("Total A/D failure. The card may not be installed, or it may be installed at a "
           "different base address."),
        tr("Total A/D failure"),
        MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
    // Retry starts the timer again and leaves the buttons as they are. Any other answer ends the
    // run, and Cancel is the default button.
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        StopCalibration(this);
}

void TSetupSupporter::CloseWindowClick(QObject* sender)
{
    auto* control = qobject_cast<QWidget*>(sender);
    if (!control) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    QWidget* parent = control->parentWidget();
    // When the button sits on a form's client widget, the form is what must be hidden, as hiding
    // the client alone would leave the window on the screen. The window is kept, so it can be
    // shown again later.
    if (TForm* form = FormOfClient(parent))
        form->setVisible(false);
    else if (parent)
        parent->setVisible(false);
}

void TSetupSupporter::DisplayPCIClick(QObject*)
{
    // The window may already have been destroyed together with the main window; the click then
    // does nothing.
    if (!m_pciForm) return;
    m_pciForm->setVisible(true);
    m_pciForm->raise();
}
