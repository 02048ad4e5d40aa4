#pragma once
// Public header of the board makers' kit.
//
// The application object: the message loop, one idle-event slot, the main form and
// the standard exception report.

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Called each time the event queue has run empty. Sender is the application;
    // Done starts true, and a handler that clears it is called again at once.
    using TIdleEvent = std::function<void(QObject* sender, bool& done)>;

    TApplication(int& argc, char** argv);
    ~TApplication() override;

    static TApplication* Instance();

    // The one idle slot; a handler may replace or clear it from inside its call.
    void SetOnIdle(TIdleEvent handler);
    bool HasOnIdle() const { return static_cast<bool>(m_onIdle); }

    QWidget* MainForm() const { return m_mainForm; }
    void SetMainForm(QWidget* form) { m_mainForm = form; }

    // The standard exception report: a modal box with the exception's message.
    void ShowException(QObject* sender, const std::exception& error);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs the idle handler once if the queue is empty; the loop calls it by itself.
    void DoIdle();

private:
    TIdleEvent m_onIdle;
    QPointer<QWidget> m_mainForm;
    bool m_inIdle = false;
};
