#pragma once
// Public header of the board makers' kit.
//
// The setup supporter: the frame around the board view. It is placed on the main
// window (its owner) and builds nothing until the first idle, when AppIdle unhooks
// itself and builds, in one pass and from the properties as they are then: the title
// line across the top of the main window, the help window, the technical-support
// window and, where a board program assigns OnGetCardString, a File-menu item with a
// window listing the maker's cards recorded in the registry. A 100 ms timer opens the
// help window shortly after the build and paces a calibration run; it runs only while
// one of the two is pending, so an idle program uses no time.
//
// The windows and the title label belong to the main window and die with it.

#include "Events.h"
#include "PciCommonConfig.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPlainTextEdit;
class RegistryStore;
class TButton;
class TForm;
class THelpForm;
class TLabel;
class TMenuItem;
class TPCIForm;
class TTechForm;
class QWidget;

// Asked once for each registry record of one of the maker's cards: the line to list
// for it, or an empty string to list nothing. PCC is valid only during the call.
using TPCIEvent = TEvent<QString(QObject* sender, const PCI_COMMON_CONFIG* PCC)>;
// Asked once for each channel at every calibration tick: the channel's status text.
// Clearing ItsAllBad says that at least this channel works.
using TCalibEvent = TEvent<QString(QObject* sender, uchar channel, bool& itsAllBad)>;
Q_DECLARE_METATYPE(TPCIEvent)
Q_DECLARE_METATYPE(TCalibEvent)

// One display of a calibration run. Each link may go away while the run goes on; a
// link that has gone is passed over.
struct TChannelDisplay {
    // Line n shows channel n.
    QPointer<QPlainTextEdit> LineList;
    // Turned back into a Start button when a run ends (with ChangeButtons).
    QPointer<TButton> RunButton;
    // Hidden at every tick.
    QPointer<QWidget> HideOnTick;
};

class TSetupSupporter : public QObject {
    Q_OBJECT
    // The maker's name, in the help title line and in the support text.
    Q_PROPERTY(QString CompanyName MEMBER m_companyName)
    // The card name is CardNameB while UseCardNameB is set, else CardNameA.
    Q_PROPERTY(QString CardNameA MEMBER m_cardNameA)
    Q_PROPERTY(QString CardNameB MEMBER m_cardNameB)
    Q_PROPERTY(bool UseCardNameB MEMBER m_useCardNameB)
    // When and how to call the maker, inserted into the support text.
    Q_PROPERTY(QString CallHow MEMBER m_callHow)
    // Adds the note on repeated option groups to the help text.
    Q_PROPERTY(bool MultiPort MEMBER m_multiPort)
    // Channels read at each calibration tick.
    Q_PROPERTY(uchar Channels MEMBER m_channels)
    // At the end of a run, turn the displays' buttons back into Start buttons.
    Q_PROPERTY(bool ChangeButtons MEMBER m_changeButtons)
    // Appends " Series" to the card name in the titles.
    Q_PROPERTY(bool bSeries MEMBER m_bSeries)
    Q_PROPERTY(TNotifyEvent OnBeginCalib READ OnBeginCalib WRITE SetOnBeginCalib)
    Q_PROPERTY(TNotifyEvent OnStopButtonClick READ OnStopButtonClick WRITE SetOnStopButtonClick)
    Q_PROPERTY(TNotifyEvent OnStartButtonClick READ OnStartButtonClick WRITE SetOnStartButtonClick)
    Q_PROPERTY(TPCIEvent OnGetCardString READ OnGetCardString WRITE SetOnGetCardString)
    Q_PROPERTY(TCalibEvent OnGetCalibString READ OnGetCalibString WRITE SetOnGetCalibString)
public:
    using RegistryStoreFactory = std::function<std::unique_ptr<RegistryStore>()>;

    // The registry key and values the maker's PCI driver writes, and where its driver
    // package may install them as a registry export file on systems without a registry.
    static constexpr const char* ParametersKey = "Software\\HALDEX\\Velkor\\Parameters";
    static constexpr const char* RegistryExportPath = "/etc/haldex/velkor/parameters.reg";
    // The store of this system: the maker's export file where one is installed, else on
    // Linux the kernel's list of PCI functions (CreateSystemRegistryStore).
    static std::unique_ptr<RegistryStore> SystemStore();
    static constexpr uint16_t MakerVendorId = 0x5A6B;
    // The room offered for the records is count × 64 bytes, but no more than this (262,144
    // records): far beyond any machine's functions, it only keeps a corrupt count from
    // asking for gigabytes. Every whole record read is looked at, wherever the maker's
    // cards stand among them.
    static constexpr qint64 MaxCardDataBytes = 16 * 1024 * 1024;

    // The caption of the item of the File menu that shows the installed cards; the help
    // text names it.
    static QString DisplayCardsCaption(const QString& cardName);
    // Whether a top-level menu's caption is that of the File menu, which the item goes in:
    // "&File", or its translation in the program's language.
    static bool IsFileMenuCaption(const QString& caption);

    Q_INVOKABLE explicit TSetupSupporter(QObject* owner = nullptr);
    ~TSetupSupporter() override;

    // Called at the start of every calibration tick. Setting it re-evaluates the timer.
    TNotifyEvent OnBeginCalib() const { return m_onBeginCalib; }
    void SetOnBeginCalib(const TNotifyEvent& e);
    // Stored for the board program; never called here.
    TNotifyEvent OnStopButtonClick() const { return m_onStopButtonClick; }
    void SetOnStopButtonClick(const TNotifyEvent& e) { m_onStopButtonClick = e; }
    // Given to the displays' buttons when a run ends (with ChangeButtons).
    TNotifyEvent OnStartButtonClick() const { return m_onStartButtonClick; }
    void SetOnStartButtonClick(const TNotifyEvent& e) { m_onStartButtonClick = e; }
    // Assigning it before the build adds the installed-cards window and menu item.
    TPCIEvent OnGetCardString() const { return m_onGetCardString; }
    void SetOnGetCardString(const TPCIEvent& e) { m_onGetCardString = e; }
    TCalibEvent OnGetCalibString() const { return m_onGetCalibString; }
    void SetOnGetCalibString(const TCalibEvent& e) { m_onGetCalibString = e; }

    // Where the installed cards are read from; the system registry unless set.
    void SetRegistryStoreFactory(RegistryStoreFactory factory);

    // The idle handler the main window installs: clears the idle slot, then builds.
    void AppIdle(QObject* sender, bool& done);

    // The one-time build; AppIdle calls it.
    void BuildWindows();

    // Runs the timer exactly while the help window or a calibration run is pending.
    // Throws EOutOfResources when no timer can be had.
    void UpdateTimer();

    // One timer message: the pending help window, else one calibration tick.
    void TimerTick();

    // Whether the build opens the help window by itself shortly afterwards; on unless
    // turned off before the build. A program that rebuilds its main window in place,
    // while the user is already at work, turns it off.
    void SetOpensHelp(bool opens) { m_opensHelp = opens; }

    bool Calibrating() const { return m_calibrating; }
    void SetCalibrating(bool value);
    bool HelpPending() const { return m_helpPending; }
    bool TimerRunning() const { return m_timerId != 0; }

    // Calibration run: register the displays, then SetCalibrating(true) starts ticking.
    // At most 256 displays; throws Exception beyond.
    void AddChannelDisplay(QPlainTextEdit* lineList, TButton* runButton, QWidget* hideOnTick);
    void ClearChannelDisplays() { m_channelDisplays.clear(); }
    const std::vector<TChannelDisplay>& ChannelDisplays() const { return m_channelDisplays; }

    // Writes "Channel <n><tab><text>" into line n of every display.
    void WriteChannelLine(uchar channel, const QString& text);
    // Ends the run; with ChangeButtons the displays' buttons become Start buttons.
    void StopCalibration(QObject* sender);

    // Close button handler of the supporter's windows: hides the sender's window.
    // Throws EInvalidCast unless sender is a widget.
    void CloseWindowClick(QObject* sender);
    // DisplayPCI menu item handler: shows the installed-cards window.
    void DisplayPCIClick(QObject* sender);

    // What the build made; null before it (PCIForm also without OnGetCardString).
    TForm* HelpForm() const;
    TForm* TechForm() const;
    TForm* PCIForm() const;
    TLabel* HeaderLabel() const;
    TMenuItem* DisplayPCI() const;

protected:
    // Starts the periodic timer; returns its id, 0 when none can be had.
    virtual int StartTimer(int intervalMs);
    void timerEvent(QTimerEvent* event) override;

private:
    TForm* MainWindow() const;
    QString CardName() const;
    TNotifyEvent CloseHandler();
    bool ListInstalledCards(TForm* mainWindow, const QString& cardName);
    void CalibrationTick();

    QString m_companyName, m_cardNameA, m_cardNameB, m_callHow;
    bool m_useCardNameB = false;
    bool m_multiPort = false;
    uchar m_channels = 8;
    bool m_changeButtons = true;
    bool m_bSeries = true;

    TNotifyEvent m_onBeginCalib, m_onStopButtonClick, m_onStartButtonClick;
    TPCIEvent m_onGetCardString;
    TCalibEvent m_onGetCalibString;
    RegistryStoreFactory m_storeFactory;

    bool m_opensHelp = true;
    bool m_helpPending = false;
    bool m_calibrating = false;
    int m_timerId = 0;

    QPointer<TLabel> m_headerLabel;
    QPointer<THelpForm> m_helpForm;
    QPointer<TTechForm> m_techForm;
    QPointer<TPCIForm> m_pciForm;
    QPointer<TMenuItem> m_displayPCI;
    std::vector<TChannelDisplay> m_channelDisplays;
};
