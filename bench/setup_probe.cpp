// The setup program, started exactly as its own main starts it, that also tells the start-up
// harness when the first complete frame is on the screen (the photograph and every circle
// painted, and with them the kind menus built, with the board image at its final, centred
// place) and when the help window has opened by itself. Both are checked after an event
// has been handled to its end, painting and flushing included.

#include "Errors.h"
#include "MessageBox.h"
#include "ReadyReport.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TMainForm.h"
#include "TSetupSupporter.h"

#include <QPointer>

#include <memory>

namespace {

class ProbeApplication : public TApplication {
public:
    using TApplication::TApplication;

    void Watch(TMainForm* form)
    {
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
        // The board image centres itself during a paint and paints again at its new place.
        if (boardPaint && m_board && m_board->pos() == before) m_boardSettled = true;
        if (m_depth == 0 && m_stage != Stage::Done) Check();
        return result;
    }

private:
    enum class Stage { Frame, Help, Done };

    void Check()
    {
        if (m_stage == Stage::Frame) {
            if (!m_boardSettled) return;
            for (const QPointer<TBoardHighlight>& circle : m_circles)
                if (circle && !circle->FirstPaintDone()) return;
            ReportReady("frame");
            m_stage = Stage::Help;
        }
        if (m_stage == Stage::Help) {
            const TSetupSupporter* supporter = m_form ? m_form->SetSup.data() : nullptr;
            if (!supporter || !supporter->HelpForm() || !supporter->HelpForm()->isVisible())
                return;
            ReportReady("help");
            m_stage = Stage::Done;
        }
    }

    QPointer<TMainForm> m_form;
    QPointer<TBoardImage> m_board;
    QList<QPointer<TBoardHighlight>> m_circles;
    int m_depth = 0;
    bool m_boardSettled = false;
    Stage m_stage = Stage::Frame;
};

} // namespace

int main(int argc, char** argv)
{
    ProbeApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Setup"));
    std::unique_ptr<TMainForm> form;
    try {
        form.reset(TMainForm::Create());
    } catch (const Exception& error) {
        ApplicationMessageBox(error.Message(), QStringLiteral("Setup"), MB_OK | MB_ICONERROR);
        return 1;
    }
    app.SetMainForm(form.get());
    app.Watch(form.get());
    form->ShowForm();
    return app.exec();
}
