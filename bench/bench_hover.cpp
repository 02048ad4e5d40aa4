// The hover: the pointer enters a circle, and its popup is shown (made first, at the first
// hover) and painted, and the circle is repainted in its active look; then the pointer
// leaves, the popup is hidden and the circle is repainted at rest. The baseline is a bare
// tool window with the popup's controls (status bar, three buttons, read-only memo) shown
// and hidden the same way.
//
// With --cold=program or --cold=baseline the program measures only the very first hovers of
// a fresh process (or the very first tool window) and prints them; the ordinary run starts
// itself that way several times, since a process has only one cold first hover.

#include "BenchSupport.h"
#include "FigureTable.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TMainForm.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"

#include <QCursor>
#include <QHash>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Counts the paints of each window and remembers the look each circle painted last. It
// watches every event of the process, so it costs the program and the baseline alike.
class PaintWatch : public QObject {
public:
    int Paints(const QWidget* window) const { return m_paints.value(window); }
    const QImage* LastLook(const TBoardHighlight* circle) const { return m_looks.value(circle); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !receiver->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(receiver);
        ++m_paints[widget->window()];
        if (auto* circle = qobject_cast<TBoardHighlight*>(widget))
            m_looks[circle] = &circle->CurrentLook();
        return false;
    }

private:
    QHash<const QWidget*, int> m_paints;
    QHash<const QWidget*, const QImage*> m_looks;
};

PaintWatch* Watch()
{
    static PaintWatch* watch = [] {
        auto* w = new PaintWatch;
        qApp->installEventFilter(w);
        return w;
    }();
    return watch;
}

QList<TBoardHighlight*> CirclesOf(const TMainForm* form)
{
    return form->BoardImage1->findChildren<TBoardHighlight*>(QString(), Qt::FindDirectChildrenOnly);
}

// The program's main window, shown maximised, with every circle painted and the help
// window opened by itself and closed again, as a user finds it before the first hover.
std::unique_ptr<TMainForm> OpenBoard()
{
    std::unique_ptr<TMainForm> form(TMainForm::Create());
    TApplication::Instance()->SetMainForm(form.get());
    form->ShowForm();
    TMainForm* f = form.get();
    const bool painted = WaitUntil([f] {
        for (TBoardHighlight* c : CirclesOf(f))
            if (!c->FirstPaintDone()) return false;
        return true;
    });
    const bool help = WaitUntil([f] { return f->SetSup && f->SetSup->HelpForm() &&
                                             f->SetSup->HelpForm()->isVisible(); });
    if (!painted || !help) {
        std::fprintf(stderr, "The board did not come up (circles %d, help window %d)\n", painted,
                     help);
        std::exit(1);
    }
    f->SetSup->HelpForm()->hide();
    WaitUntil([] { return false; }, 50);
    return form;
}

void CloseBoard(std::unique_ptr<TMainForm>& form)
{
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QPoint Centre(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

// A point of the main window off every circle and off every popup that is shown.
QPoint AwayPoint(const TMainForm* form)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    auto free = [&](const QPoint& p) {
        for (const TBoardHighlight* c : CirclesOf(form))
            if (QRect(c->mapToGlobal(QPoint()), c->size()).contains(p)) return false;
        for (const QWidget* w : windows)
            if (w != form && w->isVisible() && w->frameGeometry().contains(p)) return false;
        return form->frameGeometry().contains(p);
    };
    const QRect board(form->BoardImage1->mapToGlobal(QPoint()), form->BoardImage1->size());
    for (const QPoint& p : {board.center(), board.topLeft() + QPoint(300, 20),
                            board.bottomLeft() + QPoint(300, -20), QPoint(20, 1000),
                            QPoint(1260, 1000)})
        if (free(p)) return p;
    return QPoint(20, 1000);
}

void MovePointer(const QPoint& global) { QCursor::setPos(global); }

// Enters the circle; returns the seconds until its popup is shown and painted and the circle
// is painted in the active look.
double Enter(TBoardHighlight* circle)
{
    PaintWatch* watch = Watch();
    const int circlePaints = watch->Paints(circle->window());
    const int popupPaints = circle->PopupWindow() ? watch->Paints(circle->PopupWindow()) : 0;
    const double start = Now();
    MovePointer(Centre(circle));
    const bool done = SpinUntil([&] {
        TPopupForm* popup = circle->PopupWindow();
        return popup && popup->isVisible() && watch->Paints(popup) > popupPaints &&
               watch->Paints(circle->window()) > circlePaints &&
               watch->LastLook(circle) == &circle->ActiveBuffer();
    });
    const double seconds = Now() - start;
    if (!done) std::fprintf(stderr, "Hover of %s did not finish\n", qPrintable(circle->objectName()));
    return done ? seconds : -1;
}

// Leaves the circle to a free spot of the main window; returns the seconds until its popup
// is hidden and the circle is painted at rest.
double Leave(TMainForm* form, TBoardHighlight* circle)
{
    PaintWatch* watch = Watch();
    const int circlePaints = watch->Paints(form);
    const QPoint away = AwayPoint(form);
    const double start = Now();
    MovePointer(away);
    const bool done = SpinUntil([&] {
        TPopupForm* popup = circle->PopupWindow();
        return (!popup || !popup->isVisible()) && watch->Paints(form) > circlePaints &&
               watch->LastLook(circle) == &circle->RestBuffer();
    });
    const double seconds = Now() - start;
    if (!done) std::fprintf(stderr, "Leaving %s did not finish\n", qPrintable(circle->objectName()));
    return done ? seconds : -1;
}

// The one board on the screen. The offscreen platform gives the pointer to the first window
// under it, so two main windows at once would take each other's hovers.
class Board {
public:
    // A board whose circles have never been hovered.
    static TMainForm* Fresh()
    {
        Board& b = Instance();
        CloseBoard(b.m_form);
        b.m_form = OpenBoard();
        b.m_warm = false;
        return b.m_form.get();
    }

    // A board on which every circle has been hovered once, so every popup exists.
    static TMainForm* Warm()
    {
        Board& b = Instance();
        if (!b.m_form) b.m_form = OpenBoard();
        if (!b.m_warm) {
            for (TBoardHighlight* c : CirclesOf(b.m_form.get())) {
                Enter(c);
                Leave(b.m_form.get(), c);
            }
            b.m_warm = true;
        }
        return b.m_form.get();
    }

    // The circles of the warm board in turn.
    static TBoardHighlight* NextCircle()
    {
        Board& b = Instance();
        const QList<TBoardHighlight*> circles = CirclesOf(Warm());
        b.m_next = (b.m_next + 1) % int(circles.size());
        return circles[b.m_next];
    }

    static void Close() { CloseBoard(Instance().m_form); }

private:
    static Board& Instance()
    {
        static Board board;
        return board;
    }

    std::unique_ptr<TMainForm> m_form;
    bool m_warm = false;
    int m_next = 0;
};

void Record(benchmark::State& state, double seconds)
{
    if (seconds < 0) state.SkipWithError("the hover did not finish");
    else state.SetIterationTime(seconds);
}

void BM_HoverLater(benchmark::State& state)
{
    TMainForm* form = Board::Warm();
    for (auto _ : state) {
        TBoardHighlight* circle = Board::NextCircle();
        Record(state, Enter(circle));
        Leave(form, circle);
    }
}
BENCHMARK(BM_HoverLater)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_HoverLeave(benchmark::State& state)
{
    TMainForm* form = Board::Warm();
    for (auto _ : state) {
        TBoardHighlight* circle = Board::NextCircle();
        Enter(circle);
        Record(state, Leave(form, circle));
    }
}
BENCHMARK(BM_HoverLeave)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_HoverFirst(benchmark::State& state)
{
    for (auto _ : state) {
        TMainForm* form = Board::Fresh();
        TBoardHighlight* circle = CirclesOf(form).at(int(state.range(0)));
        MovePointer(AwayPoint(form));
        QCoreApplication::processEvents();
        Record(state, Enter(circle));
        Leave(form, circle);
    }
}
BENCHMARK(BM_HoverFirst)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1);

// The baseline: a tool window with the popup's controls and nothing of the program's.
class BareToolWindow : public QWidget {
public:
    BareToolWindow()
        : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
    {
        setWindowTitle(QStringLiteral("External Power"));
        setGeometry(900, 100, 242, 118);
        auto* status = new QStatusBar(this);
        status->setSizeGripEnabled(false);
        status->setGeometry(0, 99, 242, 19);
        const char* captions[] = {"Previous", "Next", "Done"};
        const int lefts[] = {6, 92, 178};
        QPushButton* done = nullptr;
        for (int i = 0; i < 3; ++i) {
            done = new QPushButton(QString::fromLatin1(captions[i]), this);
            done->setGeometry(lefts[i], 74, 58, 25);
        }
        auto* memo = new QPlainTextEdit(this);
        memo->setReadOnly(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setGeometry(6, 10, 230, 58);
        memo->setPlainText(QStringLiteral(
            "You may have purchased an optional external power supply adaptor with this board "
            "for higher current applications."));
        m_focus = done;
    }

    // Shows the window; returns the seconds until it is painted and active.
    double Show()
    {
        const int paints = Watch()->Paints(this);
        const double start = Now();
        show();
        raise();
        activateWindow();
        m_focus->setFocus();
        const bool done =
            SpinUntil([&] { return Watch()->Paints(this) > paints && isActiveWindow(); });
        return done ? Now() - start : -1;
    }

    // Hides the window; returns the seconds until it has lost the activation.
    double HideWindow()
    {
        const double start = Now();
        hide();
        const bool done = SpinUntil([&] { return !isActiveWindow(); });
        QCoreApplication::processEvents();
        return done ? Now() - start : -1;
    }

private:
    QWidget* m_focus = nullptr;
};

// Shown and hidden over the program's main window, as a popup is.
BareToolWindow& Bare()
{
    Board::Warm();
    static BareToolWindow* window = [] {
        auto* w = new BareToolWindow;
        w->Show();
        w->HideWindow();
        return w;
    }();
    return *window;
}

void BM_BareShow(benchmark::State& state)
{
    BareToolWindow& window = Bare();
    for (auto _ : state) {
        Record(state, window.Show());
        window.HideWindow();
    }
}
BENCHMARK(BM_BareShow)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_BareHide(benchmark::State& state)
{
    BareToolWindow& window = Bare();
    for (auto _ : state) {
        window.Show();
        Record(state, window.HideWindow());
    }
}
BENCHMARK(BM_BareHide)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);

double MakeAndShowBare()
{
    const double start = Now();
    auto window = std::make_unique<BareToolWindow>();
    const double shown = window->Show();
    const double seconds = shown < 0 ? -1 : Now() - start;
    window.reset();
    QCoreApplication::processEvents();
    return seconds;
}

void BM_BareFirstShow(benchmark::State& state)
{
    Bare();
    for (auto _ : state)
        Record(state, MakeAndShowBare());
}
BENCHMARK(BM_BareFirstShow)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6);

// A fresh process: the first hover of each circle, or the first bare tool window, in ms.
int RunCold(const QString& what)
{
    TMainForm* form = Board::Fresh();
    std::vector<double> ms;
    if (what == QLatin1String("program")) {
        for (TBoardHighlight* circle : CirclesOf(form)) {
            MovePointer(AwayPoint(form));
            QCoreApplication::processEvents();
            ms.push_back(Enter(circle) * 1e3);
            Leave(form, circle);
        }
    } else {
        ms.push_back(MakeAndShowBare() * 1e3);
    }
    std::printf("COLD");
    for (double m : ms)
        std::printf(" %.4f", m);
    std::printf("\n");
    Board::Close();
    return std::any_of(ms.begin(), ms.end(), [](double m) { return m < 0; }) ? 1 : 0;
}

double Median(std::vector<double> values)
{
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Starts this program with --cold several times, alternating program and baseline; returns
// the medians of the slowest first hover and of the first bare window, in ms.
std::pair<double, double> MeasureCold(int runs)
{
    std::vector<double> program, baseline;
    for (int i = 0; i < runs * 2; ++i) {
        const bool ofProgram = (i % 2 == 0) == (i / 2 % 2 == 0);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {ofProgram ? QStringLiteral("--cold=program") : QStringLiteral("--cold=baseline")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) continue;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("COLD")) continue;
            std::vector<double> ms;
            for (const QByteArray& field : line.mid(5).split(' '))
                ms.push_back(field.toDouble());
            const double worst = *std::max_element(ms.begin(), ms.end());
            (ofProgram ? program : baseline).push_back(worst);
            std::printf("cold run: %s %s\n", ofProgram ? "program " : "baseline", line.constData() + 5);
        }
    }
    return {Median(program), Median(baseline)};
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatform();
    QuietPlatformNoise();
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Setup"));
    Watch();
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--cold="))) return RunCold(arg.mid(7));
    }
    std::fflush(stdout);
    const auto [coldProgram, coldBaseline] = MeasureCold(7);

    Medians medians;
    const bool ran = RunBenchmarks(argc, argv, medians);
    Board::Close();
    if (!ran) return 1;
    std::vector<double> first;
    for (int i = 0; i < 6; ++i)
        if (medians.Has("BM_HoverFirst/" + std::to_string(i)))
            first.push_back(medians.Seconds("BM_HoverFirst/" + std::to_string(i)));
    PrintFigureHeader();
    if (medians.Has("BM_HoverLater") && medians.Has("BM_BareShow"))
        PrintFigure({"hover: later hovers vs bare tool window show",
                     medians.Seconds("BM_HoverLater") * 1e3, medians.Seconds("BM_BareShow") * 1e3,
                     "ms", Figure::RatioAtMost, 1.5});
    if (!first.empty() && medians.Has("BM_BareFirstShow"))
        PrintFigure({"hover: first hover, slowest circle (warm)",
                     *std::max_element(first.begin(), first.end()) * 1e3,
                     medians.Seconds("BM_BareFirstShow") * 1e3, "ms", Figure::ValueAtMost, 16.7});
    if (coldProgram > 0 && coldBaseline > 0)
        PrintFigure({"hover: first hover in a fresh process (cold)", coldProgram, coldBaseline,
                     "ms", Figure::ValueAtMost, 16.7});
    if (medians.Has("BM_HoverLeave") && medians.Has("BM_BareHide"))
        PrintFigure({"hover: leaving vs bare tool window hide",
                     medians.Seconds("BM_HoverLeave") * 1e3, medians.Seconds("BM_BareHide") * 1e3,
                     "ms"});
    return 0;
}
