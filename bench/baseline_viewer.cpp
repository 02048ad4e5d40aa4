// The start-up baseline: a maximised Qt window showing the board photograph in a QLabel,
// built with the same flags as the program. It tells the start-up harness when its first
// frame at the maximised size is on the screen, checked as the program's probe checks its
// own. With --menu-bar the window also has a menu bar with two menus, the least text a
// program can show: it shows what loading fonts adds to a start-up.

#include "ReadyReport.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>

namespace {

class ViewerApplication : public QApplication {
public:
    using QApplication::QApplication;

    void Watch(QLabel* label) { m_label = label; }

    bool notify(QObject* receiver, QEvent* event) override
    {
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        if (m_label && receiver == m_label->window() && event->type() == QEvent::Resize)
            m_painted = false;
        if (m_label && receiver == m_label && event->type() == QEvent::Paint &&
            Maximised(m_label->window()))
            m_painted = true;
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
    const bool menuBar = app.arguments().contains(QStringLiteral("--menu-bar"));
    QMainWindow window;
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap(QStringLiteral(":/assets/board.jpg")));
    QWidget* shown = label;
    if (menuBar) {
        window.setWindowTitle(QStringLiteral("Setup"));
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.menuBar()->addMenu(QStringLiteral("&Help"));
        window.setCentralWidget(label);
        shown = &window;
    } else {
        label->setWindowTitle(QStringLiteral("Setup"));
    }
    app.Watch(label);
    shown->showMaximized();
    const int result = app.exec();
    if (!menuBar) delete label;
    return result;
}
