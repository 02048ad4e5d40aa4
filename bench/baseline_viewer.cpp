// The start-up baselines, plain Qt programs built with the same flags as the program. Each
// tells the start-up harness when its first frame at the maximised size is on the screen,
// checked as the program's probe checks its own.
//
//   baseline_viewer                    a maximised QLabel with the board photograph
//   baseline_viewer --floor            the floor: the program's first frame without any of its
//                                      components (see below)
//   baseline_viewer --floor --decoder=qt|ours
//                                      how the floor decodes the photograph; ours by default
//   baseline_viewer --floor --help-window
//                                      the floor, and 100 ms after its first frame a plain
//                                      window like the program's help window (see below)
//
// The floor shows what the program's first frame shows: a maximised main window with the
// four-menu menu bar (and the items of each menu) in the window's font, the title line in its
// font across the top of a white client area and the photograph centred as the board image
// centres itself: in the window's outer size, frame and menu bar included. It decodes the
// photograph with the program's decoder unless told otherwise, so that the ratio shows what
// the program's components cost and not which decoder it uses (Qt's also loads an image
// format plugin, which the program never does).
//
// The help window of --help-window shows what the program's help window shows, with plain Qt
// widgets: its size on this screen, stay-on-top and centred over the main window, the
// heading, the help text in its fonts and colours in a read-only text view with its scroll
// bar, and the two buttons. It is the part of the program's peak memory that the program's
// design opens by itself after the first frame, measured without any of its components.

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
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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

    // Called once the first frame has been reported.
    std::function<void()> AfterFrame;
    QPointer<QWidget> HelpWindow;

    bool notify(QObject* receiver, QEvent* event) override
    {
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        if (m_depth == 0 && m_reported && !m_helpReported && HelpWindow &&
            HelpWindow->isVisible()) {
            ReportReady("help");
            m_helpReported = true;
        }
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
            if (AfterFrame) AfterFrame();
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
    bool m_helpReported = false;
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

// The help text as the program shows it: 12-point DejaVu Sans (its Verdana) in white, the
// colour words and headings at 16 points, each paragraph followed by an empty one.
void FillHelpText(QTextEdit* view)
{
    const QColor white(255, 255, 255), yellow(255, 255, 64), blue(64, 64, 255), red(255, 64, 64);
    struct Run {
        const char* Text;
        QColor Colour;
        bool Heading;
    };
    const std::vector<std::vector<Run>> paragraphs = {
        {{"ORVEL USB-ZQ12-08 Series Setup Program", white, false}},
        {{"This program will help you configure the option jumpers and settings associated with "
          "this product. You should have the product in-hand when first using this program.",
          white, false}},
        {{"Yellow circles", yellow, true},
         {" provide information on configuring jumpers and switches.", white, false}},
        {{"Blue circles", blue, true},
         {" are informational only. They provide information on standard and optional features "
          "of the product family.",
          white, false}},
        {{"Red circles", red, true},
         {" handle calibration and types of configuration that require actually controlling the "
          "hardware device. Run this setup program again once the card is installed. Repeat the ",
          white, false},
         {"setup circles", yellow, false},
         {" (using the same settings) to configure this program, then perform the ", white, false},
         {"calibration circles", red, false},
         {".", white, false}},
        {{"General Tips:", white, true},
         {" Recommended monitor resolution for this setup program is 1280x960 or larger. On a "
          "lower resolution the screen will get crowded quickly. On a higher resolution you will "
          "probably want to resize these screens larger.",
          white, false}},
        {{"Mouse over the highlight circles to see configuration or information popups for ", white,
          false},
         {"setup", yellow, false},
         {", ", white, false},
         {"features", blue, false},
         {", and ", white, false},
         {"calibration", red, false},
         {". Click a highlight circle to make its popup remain on-screen. You can have all or as "
          "many of these popups onscreen at the same time as you desire.",
          white, false}},
    };
    QTextCursor cursor(view->document());
    bool first = true;
    for (const std::vector<Run>& paragraph : paragraphs) {
        if (!first) cursor.insertBlock();
        first = false;
        for (const Run& run : paragraph) {
            QTextCharFormat format;
            format.setFontFamilies({QStringLiteral("DejaVu Sans")});
            format.setFontPointSize(run.Heading ? 16 : 12);
            format.setFontWeight(run.Heading ? QFont::Bold : QFont::Normal);
            format.setForeground(run.Colour);
            cursor.insertText(QString::fromLatin1(run.Text), format);
        }
        cursor.insertBlock();
    }
    view->moveCursor(QTextCursor::Start);
}

QWidget* OpenHelpWindow(QWidget* mainWindow)
{
    auto* help = new QWidget(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint);
    help->setWindowTitle(QStringLiteral("Help"));
    help->setFont(mainWindow->font());
    const QScreen* screen = mainWindow->screen();
    const double factor = std::max(1.0, (screen ? screen->geometry().height() : 0) / 300.0);
    const int width = int(std::nearbyint(305 * factor));
    const int height = int(std::nearbyint(138 * factor));
    help->resize(width, height);

    auto* heading = new QLabel(QStringLiteral("How to use this program"), help);
    QFont headingFont(QStringLiteral("Liberation Sans"));
    headingFont.setPointSize(12);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    heading->setGeometry(0, 0, width, heading->sizeHint().height());

    auto* text = new QTextEdit(help);
    text->setGeometry(0, 24, width, height - 65);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette green = text->palette();
    green.setColor(QPalette::Base, QColor(0, 32, 0));
    text->setPalette(green);
    FillHelpText(text);

    auto mulDiv = [](int a, int b, int c) { return int(std::lround(double(a) * b / c)); };
    auto* close = new QPushButton(QStringLiteral("Close"), help);
    close->setGeometry(mulDiv(101, width, 305) - 36, height - 33, 73, 25);
    auto* start = new QPushButton(QStringLiteral("Start"), help);
    start->setGeometry(mulDiv(203, width, 305) - 36, height - 33, 73, 25);

    const QRect outer = mainWindow->frameGeometry();
    help->move(std::max(0, outer.x() + (outer.width() - width) / 2),
               std::max(0, outer.y() + (outer.height() - height) / 2));
    help->show();
    help->raise();
    return help;
}

int RunFloor(ViewerApplication& app, bool ourDecoder, bool helpWindow)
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
    if (helpWindow)
        app.AfterFrame = [&app, &window] {
            QTimer::singleShot(100, &window,
                               [&app, &window] { app.HelpWindow = OpenHelpWindow(&window); });
        };
    // The program sets its normal bounds to the work area before it shows maximised.
    if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    ReportReady("shown");
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    ReportReady("main");
    ViewerApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.contains(QStringLiteral("--floor")))
        return RunFloor(app, !arguments.contains(QStringLiteral("--decoder=qt")),
                        arguments.contains(QStringLiteral("--help-window")));

    QLabel label;
    label.setAlignment(Qt::AlignCenter);
    label.setPixmap(QPixmap(PhotographPath));
    label.setWindowTitle(QStringLiteral("Setup"));
    app.Watch(&label, &label, nullptr, nullptr);
    label.showMaximized();
    return app.exec();
}
