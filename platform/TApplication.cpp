#include "TApplication.h"

#include "Errors.h"
#include "FontMap.h"
#include "MessageBox.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // What the program's windows and message boxes are laid out for, whatever the
    // desktop's own font: also the default of every text document, so that no other
    // face is loaded for text that never shows in it.
    setFont(DefaultFormFont());
    // aboutToBlock fires when the dispatcher has nothing left to do: that is idle.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TApplication::DoIdle);
}

TApplication::~TApplication() = default;

TApplication* TApplication::Instance()
{
    return qobject_cast<TApplication*>(qApp);
}

void TApplication::SetOnIdle(TIdleEvent handler)
{
    m_onIdle = std::move(handler);
}

void TApplication::DoIdle()
{
    if (m_inIdle || !m_onIdle) return;
    m_inIdle = true;
    bool done = true;
    // Copy first: the handler may clear or replace the slot while it runs.
    TIdleEvent handler = m_onIdle;
    try {
        handler(this, done);
    } catch (const std::exception& error) {
        ShowException(this, error);
    }
    m_inIdle = false;
    if (!done && m_onIdle) QTimer::singleShot(0, this, [] {});
}

void TApplication::ShowException(QObject* /*sender*/, const std::exception& error)
{
    QString message = QString::fromUtf8(error.what());
    if (!message.isEmpty() && !message.endsWith(QLatin1Char('.'))) message += QLatin1Char('.');
    ApplicationMessageBox(
        message, applicationDisplayName().isEmpty() ? applicationName() : applicationDisplayName(),
        MB_OK | MB_ICONERROR);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(receiver, error);
    } catch (...) {
        ShowException(receiver, Exception(tr("Unknown exception")));
    }
    return false;
}
