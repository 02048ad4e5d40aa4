// The setup program, started exactly as its own main starts it, that also tells the start-up
// harness when the first complete frame is on the screen ("frame": the window at its
// maximised size, the photograph, the title line and every circle painted, and with them the
// kind menus built, with the board image at its final, centred place), when the supporter has built
// its windows on the first idle ("built") and when the help window has opened by itself ("help");
// and, to show where the time goes, when main starts ("main"), when the main window is made
// ("created") and shown ("shown"). Each is checked after an event has been handled to its end,
// painting and flushing included.

#include "Errors.h"
#include "MessageBox.h"
#include "ReadyReport.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TLabel.h"
#include "TMainForm.h"
#include "TSetupSupporter.h"

#include <QAbstractEventDispatcher>
#include <QPointer>

#include <memory>

namespace {

class ProbeApplication : public TApplication {
public:
    using TApplication::TApplication;

    void Watch(TMainForm* form)
    {
        // The supporter builds its windows from the dispatcher's aboutToBlock, outside any
        // event; this connection comes after the application's own, so it sees the result.
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] {
                    if (!m_builtReported) Check();
                });
        m_form = form;
        m_board = form->BoardImage1;
        for (TBoardHighlight* circle : form->BoardImage1->findChildren<TBoardHighlight*>())
            m_circles.append(circle);
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool boardPaint = event->type() == QEvent::Paint && receiver == m_board;
        const QPoint before = boardPaint ? m_board->pos() : QPoint();
        ++m_depth;
        const bool result = TApplication::notify(receiver, event);
        --m_depth;
        // The board image centres itself during a paint and then paints again at its new
        // place; a paint that leaves it where it was is at its final place for this size.
        if (receiver == m_form && event->type() == QEvent::Resize)
            m_boardSettled = m_titlePainted = false;
        if (boardPaint && m_board && m_board->pos() == before) m_boardSettled = true;
        if (event->type() == QEvent::Paint && receiver == Title()) m_titlePainted = true;
        if (m_depth == 0 && m_stage != Stage::Done) Check();
        return result;
    }

private:
    enum class Stage { Frame, Help, Done };

    const TSetupSupporter* Supporter() const
    {
        return m_form ? static_cast<TSetupSupporter*>(m_form->SetSup) : nullptr;
    }

    const QObject* Title() const
    {
        const TSetupSupporter* supporter = Supporter();
        return supporter ? supporter->HeaderLabel() : nullptr;
    }

    void Check()
    {
        const TSetupSupporter* supporter = Supporter();
        if (!m_builtReported && supporter && supporter->HelpForm()) {
            ReportReady("built");
            m_builtReported = true;
        }
        if (m_stage == Stage::Frame) {
            if (!m_boardSettled || !m_titlePainted) return;
            for (const QPointer<TBoardHighlight>& circle : m_circles)
                if (circle && !circle->FirstPaintDone()) return;
            if (!m_maximised.Confirm(m_form)) return;
            ReportReady("frame");
            m_stage = Stage::Help;
        }
        if (m_stage == Stage::Help) {
            if (!supporter || !supporter->HelpForm() || !supporter->HelpForm()->isVisible()) return;
            ReportReady("help");
            m_stage = Stage::Done;
        }
    }

    QPointer<TMainForm> m_form;
    QPointer<TBoardImage> m_board;
    QList<QPointer<TBoardHighlight>> m_circles;
    int m_depth = 0;
    bool m_boardSettled = false;
    bool m_titlePainted = false;
    bool m_builtReported = false;
    MaximisedCheck m_maximised;
    Stage m_stage = Stage::Frame;
};

} // namespace

int main(int argc, char** argv)
{
    ReportReady("main");
    ProbeApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Setup"));
    std::unique_ptr<TMainForm> form;
    try {
        form.reset(TMainForm::Create());
    } catch (const Exception& error) {
        ApplicationMessageBox(error.Message(), QStringLiteral("Setup"), MB_OK | MB_ICONERROR);
        return 1;
    }
    ReportReady("created");
    app.SetMainForm(form.get());
    app.Watch(form.get());
    form->ShowForm();
    ReportReady("shown");
    return app.exec();
}
