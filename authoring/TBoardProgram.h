#pragma once
// Public header of the board makers' kit.
//
// A board's setup program: its command line, the language of its texts (Translations.h),
// its main window made from the board description, and, for a description opened from a
// file, the window made anew each time the file or a picture it uses is saved. A board's
// main() is one call:
//
//   return TBoardProgram::Run(argc, argv, {QStringLiteral("Setup"), QStringLiteral(SETUP_VERSION),
//                                          QStringLiteral(SETUP_APP_ID), QStringLiteral("Setup"),
//                                          [] { return new TMainForm; }, BoardClasses()});
//
//   PROGRAM [--description FILE] [--design] [--help] [--version]
//
// Without --description the program shows the description built into it as ":/board.desc",
// and a fault in it is a message box and exit status 1. With it, the program shows FILE,
// looking for each picture named as a resource (":/assets/board.jpg") beside FILE first
// (assets/board.jpg in FILE's folder); a fault in FILE never ends the program: the last
// board that loaded stays, and a bar across the top of the window shows the fault as
// FILE:LINE: message until a save mends it. A wrong command line is exit status 2.
//
// A rebuilt main window takes the place and state of the one before; popups that were
// pinned open again, pinned, where a circle of the same name is still there; the help
// window, which a supporter opens by itself at start-up, does not open again.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DescriptionDocument;
class DescriptionWatcher;
struct DescriptionLoad;
class QMetaObject;
class TFaultBar;
class TForm;
Q_MOC_INCLUDE("TForm.h")

struct BoardProgramTarget {
    // The application's name, which --version prints before the version.
    QString name;
    QString version;
    // The desktop's id of the program, matching its installed desktop entry.
    QString desktopFileName;
    // The caption of the message box for a fault in the built-in description.
    QString errorCaption;
    // Makes an empty main window of the board, the class its description's root names.
    std::function<TForm*()> makeForm;
    // The classes the board's description may name.
    QList<const QMetaObject*> classes;
};

class TBoardProgram : public QObject {
    Q_OBJECT
public:
    // The built-in description's resource.
    static constexpr const char* BuiltInDescription = ":/board.desc";

    explicit TBoardProgram(BoardProgramTarget board, QObject* parent = nullptr);
    // Deletes the main window.
    ~TBoardProgram() override;

    // The whole program: chooses the display platform, makes the application object,
    // reads the command line and runs the main window. Returns the exit status.
    static int Run(int argc, char** argv, const BoardProgramTarget& board);

    // Makes and shows the main window from the built-in description. Throws the loader's
    // EDescriptionError (or another Exception of the start-up) when it does not load.
    void OpenBuiltIn();
    // Makes and shows the main window from a description file and follows the file from
    // then on. Never throws for a fault in the file: the window opens empty, with the
    // fault bar.
    void OpenFile(const QString& path);

    // The file followed; empty for the built-in description.
    QString DescriptionFile() const { return m_file; }
    // The application's main window now; it is replaced at every rebuild.
    TForm* MainForm() const { return m_form; }
    // The description the main window was loaded from; null for the empty window.
    std::shared_ptr<const DescriptionDocument> Document() const { return m_document; }

    // Builds the main window anew from the description now, as a save does. A fault
    // shows in the bar and leaves the window as it is.
    void ReloadNow();

    // Design mode: the design overlay (TDesignOverlay) lies over the board, to see and
    // place circles and popups. Off unless --design; F12 in the main window switches it.
    bool DesignMode() const { return m_designMode; }
    void SetDesignMode(bool on);

    // Shows the text in the bar across the top of the main window, or hides the bar.
    // A rebuild that loads clears it.
    void ShowFault(const QString& text);
    void ClearFault();
    QString Fault() const { return m_fault; }

signals:
    // A new main window was shown: at start-up (the empty one too, when the file has a
    // fault) and after each rebuild from the description. The old one goes afterwards.
    void Rebuilt(TForm* form);
    void DesignModeChanged(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads the description into a new main window, which it returns; null, with the
    // fault in load, when it does not load.
    TForm* Load(DescriptionLoad& load) const;
    // Puts the new main window, loaded from the document or empty without one, in the
    // place of the old one, which goes.
    void TakeOver(TForm* form, std::shared_ptr<const DescriptionDocument> document);
    void ReopenPinned();
    // Lays the design overlay over each board image of the main window in design mode,
    // and hides it otherwise.
    void ShowOverlays();

    BoardProgramTarget m_board;
    QString m_file;
    QPointer<TForm> m_form;
    std::shared_ptr<const DescriptionDocument> m_document;
    // The main window a rebuild replaced, until it has gone.
    QPointer<TForm> m_retired;
    bool m_loaded = false;
    QPointer<TFaultBar> m_bar;
    QString m_fault;
    bool m_designMode = false;
    // The circles whose popups open again once the new window has painted them.
    QStringList m_pinned;
    QPointer<DescriptionWatcher> m_watcher;
};
