// The start-up baselines, plain Qt programs built with the same flags as the program. Each
// tells the start-up harness when its first frame at the maximised size is on the screen,
// checked as the program's probe checks its own.
//
//   baseline_viewer                    a maximised QLabel with the board photograph
//   baseline_viewer --floor            the floor: the program's first frame without any of its
//                                      components (see below)
//   baseline_viewer --floor --decoder=qt|ours
//                                      how the floor decodes the photograph; ours by default
//
// The floor shows what the program's first frame shows: a maximised main window with the
// four-menu menu bar (and the items of each menu) in the window's font, the title line in its
// font across the top of a white client area and the photograph centred as the board image
// centres itself: in the window's outer size, frame and menu bar included. It decodes the
// photograph with the program's decoder unless told otherwise, so that the ratio shows what
// the program's components cost and not which decoder it uses (Qt's also loads an image
// format plugin, which the program never does).

#include "JpegDecoder.h"
#include "ReadyReport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

namespace {

const QString PhotographPath = QStringLiteral(":/assets/board.jpg");

// The board image keeps itself centred in the window's outer size and, when a paint finds
// it off that place, moves there and paints again: the same for the photograph here.
class CentredPhotograph : public QLabel {
public:
    using QLabel::QLabel;

    bool Settled() const { return m_settled; }
    void Unsettle() { m_settled = false; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QSize outer = window()->frameGeometry().size();
        const QPoint centred((outer.width() - width()) / 2, (outer.height() - height()) / 2);
        const bool moved = centred != pos();
        if (moved) {
            move(centred);
            update();
        }
        QLabel::paintEvent(event);
        if (!moved) m_settled = true;
    }

private:
    bool m_settled = false;
};

// The first frame is complete once every watched widget has painted, at its final place,
// since the window last changed its size, and the window is maximised, checked after an
// event has been handled to its end, painting and flushing included.
class ViewerApplication : public QApplication {
public:
    using QApplication::QApplication;

    void Watch(QWidget* window, QLabel* photograph, CentredPhotograph* centred, QLabel* title)
    {
        m_window = window;
        m_photograph = photograph;
        m_centred = centred;
        m_title = title;
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        if (m_window && receiver == m_window && event->type() == QEvent::Resize) {
            m_photographPainted = m_titlePainted = false;
            if (m_centred) m_centred->Unsettle();
        }
        if (event->type() == QEvent::Paint) {
            if (receiver == m_photograph) m_photographPainted = true;
            if (m_title && receiver == m_title) m_titlePainted = true;
        }
        if (m_depth == 0 && !m_reported && Complete()) {
            ReportReady("frame");
            m_reported = true;
        }
        return result;
    }

private:
    bool Complete()
    {
        if (!m_photographPainted) return false;
        if (m_centred && !m_centred->Settled()) return false;
        if (m_title && !m_titlePainted) return false;
        return m_maximised.Confirm(m_window);
    }

    QPointer<QWidget> m_window;
    QPointer<QLabel> m_photograph;
    QPointer<CentredPhotograph> m_centred;
    QPointer<QLabel> m_title;
    int m_depth = 0;
    bool m_photographPainted = false;
    bool m_titlePainted = false;
    bool m_reported = false;
    MaximisedCheck m_maximised;
};

// Keeps the title line a full-width band across the top of its parent, as high as its text.
class TitleBand : public QObject {
public:
    explicit TitleBand(QLabel* title)
        : QObject(title)
        , m_title(title)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_title->setGeometry(0, 0, static_cast<QWidget*>(watched)->width(),
                                 QFontMetrics(m_title->font()).height());
        return false;
    }

private:
    QLabel* m_title;
};

QPixmap Photograph(bool ourDecoder)
{
    if (!ourDecoder) return QPixmap(PhotographPath);
    QFile file(PhotographPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QPixmap::fromImage(JpegDecoder::Decode(file.readAll()));
}

// The menus as the program shows them once its circles have entered themselves.
void AddMenus(QMenuBar* bar)
{
    struct Menu {
        const char* Title;
        QStringList Items;
    };
    const Menu menus[] = {
        {"&File", {QStringLiteral("&Exit")}},
        {"&Settings", {QStringLiteral("&External Power")}},
        {"&Options",
         {QStringLiteral("&USB Connector"), QStringLiteral("&DC Power"),
          QStringLiteral("&LED Light"), QStringLiteral("&Sub USB Connector"),
          QStringLiteral("&68-pin Connector")}},
        {"&Help",
         {QStringLiteral("H&ow to use this program"), QStringLiteral("&Technical Support")}},
    };
    for (const Menu& m : menus) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(m.Title));
        for (const QString& item : m.Items)
            menu->addAction(item);
    }
}

int RunFloor(ViewerApplication& app, bool ourDecoder)
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Setup"));
    QFont windowFont(QStringLiteral("Liberation Sans"));
    windowFont.setPixelSize(11);
    window.setFont(windowFont);
    AddMenus(window.menuBar());

    auto* client = new QWidget;
    client->setAutoFillBackground(true);
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    client->setPalette(white);
    window.setCentralWidget(client);

    auto* title = new QLabel(QStringLiteral("USB-ZQ12-08 Series Setup Program"), client);
    title->setTextFormat(Qt::PlainText);
    QFont titleFont(QStringLiteral("Liberation Sans"));
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    QPalette black = title->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    title->setPalette(black);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* photograph = new CentredPhotograph(client);
    photograph->setPixmap(Photograph(ourDecoder));
    photograph->resize(photograph->pixmap().size());

    client->installEventFilter(new TitleBand(title));

    app.Watch(&window, photograph, photograph, title);
    // The program sets its normal bounds to the work area before it shows maximised.
    if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    ViewerApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.contains(QStringLiteral("--floor")))
        return RunFloor(app, !arguments.contains(QStringLiteral("--decoder=qt")));

    QLabel label;
    label.setAlignment(Qt::AlignCenter);
    label.setPixmap(QPixmap(PhotographPath));
    label.setWindowTitle(QStringLiteral("Setup"));
    app.Watch(&label, &label, nullptr, nullptr);
    label.showMaximized();
    return app.exec();
}
