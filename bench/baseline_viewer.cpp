// The start-up baseline: a maximised Qt window showing the board photograph in a QLabel,
// built with the same flags as the program. It tells the start-up harness when its first
// frame is on the screen, checked as the program's probe checks its own.

#include "ReadyReport.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace {

class ViewerApplication : public QApplication {
public:
    using QApplication::QApplication;

    void Watch(QLabel* label) { m_label = label; }

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && receiver == m_label) m_painted = true;
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        if (m_depth == 0 && m_painted && !m_reported) {
            ReportReady("frame");
            m_reported = true;
        }
        return result;
    }

private:
    QPointer<QLabel> m_label;
    int m_depth = 0;
    bool m_painted = false;
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    ViewerApplication app(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("Setup"));
    label.setAlignment(Qt::AlignCenter);
    label.setPixmap(QPixmap(QStringLiteral(":/assets/board.jpg")));
    app.Watch(&label);
    label.showMaximized();
    return app.exec();
}
