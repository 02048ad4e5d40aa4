// The hover: the pointer enters a circle, its popup is shown (made first, at the circle's
// first hover), painted and activated, and the circle is repainted in its active look; then
// the pointer leaves, the popup is hidden and the circle is repainted at rest.
//
// The baseline is a bare tool window with the popup's controls (status bar, three buttons,
// read-only memo with the panel's text, sized as the popup) shown when the pointer enters a
// plain widget of the same main window and hidden when it leaves: the same pointer events
// and the same place in the event loop, without anything of the program's own.
//
// Later hovers and leaving alternate with the baseline's show and hide, and their figures are
// the medians of every single sample, which drift far less than separate runs do.
//
// The first hover of a popup of parts (PartsOnlyBoard.desc: an 8-way DIP switch, a rotary
// switch and two jumpers) is set against the first hover of the shipped board's power popup,
// each in a fresh main window, in pairs one right after the other; the figure is the ratio of
// the medians of all the pairs. The same parts with the 22 controls they are linked with
// (PartsBoard.desc: check boxes, radio buttons and an edit field) are reported alike.
//
// With --cold=program or --cold=baseline the program measures only the first hovers of a
// fresh process and prints them; the ordinary run starts itself that way --cold-runs=N
// times each (7 unless given; 0 skips), since a process has only one cold first hover.

#include "BenchSupport.h"
#include "FigureTable.h"
#include "KitClasses.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDescriptionLoader.h"
#include "TMainForm.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Counts the events of the process, and the paints and activations of each window, and
// remembers the look each circle painted last. It sees every event, so it costs the program
// and the baseline alike.
class EventWatch : public QObject {
public:
    qint64 Events() const { return m_events; }
    int Paints(const QWidget* window) const { return m_paints.value(window); }
    int Activations(const QWidget* window) const { return m_activations.value(window); }
    // The look the circle's last paint showed: the resting one, or the active one (open
    // with its popup active).
    bool LastPaintActive(const TBoardHighlight* circle) const { return m_looks.value(circle) == 3; }
    bool LastPaintResting(const TBoardHighlight* circle) const
    {
        return m_looks.value(circle, -1) == 0;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        ++m_events;
        const QEvent::Type type = event->type();
        if ((type != QEvent::Paint && type != QEvent::WindowActivate) || !receiver->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        if (type == QEvent::WindowActivate) {
            if (widget->isWindow()) ++m_activations[widget];
            return false;
        }
        ++m_paints[widget->window()];
        if (auto* circle = qobject_cast<TBoardHighlight*>(widget))
            m_looks[circle] = (circle->IsOpen() ? 1 : 0) | (circle->IsPopupActive() ? 2 : 0);
        return false;
    }

private:
    qint64 m_events = 0;
    QHash<const QWidget*, int> m_paints;
    QHash<const QWidget*, int> m_activations;
    QHash<const QWidget*, int> m_looks;
};

EventWatch* Watch()
{
    static EventWatch* watch = [] {
        auto* w = new EventWatch;
        qApp->installEventFilter(w);
        return w;
    }();
    return watch;
}

// The clock hovers are timed by. The offscreen platform does all its work in this thread, so
// there the thread's CPU time is the whole cost of a hover and, unlike the wall clock, leaves
// out the time other processes take on a shared machine. A real display server works in a
// process of its own, so there only the wall clock tells the latency.
double HoverClock()
{
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    return offscreen ? ThreadCpuNow() : Now();
}

// Moves the pointer and waits until the condition holds and the event queue has run dry, so
// that nothing the move set off is left over for the next measurement. Returns the seconds
// from the move, or -1 on timeout.
double MoveAndWait(const QPoint& global, const std::function<bool()>& done)
{
    const double start = HoverClock();
    QCursor::setPos(global);
    if (!SpinUntil(done)) return -1;
    for (;;) {
        const qint64 before = Watch()->Events();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (Watch()->Events() == before) break;
    }
    return HoverClock() - start;
}

const TBoardImage* BoardOf(const TForm* form)
{
    return form->findChild<TBoardImage*>(QStringLiteral("BoardImage1"));
}

QList<TBoardHighlight*> CirclesOf(const TForm* form)
{
    return BoardOf(form)->findChildren<TBoardHighlight*>(QString(), Qt::FindDirectChildrenOnly);
}

QPoint Centre(const QWidget* widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

// The baseline window: the popup's controls for one radio panel, laid out as the popup lays
// them out, without the panel itself. Like a popup it belongs to the main window.
class BareToolWindow : public QWidget {
public:
    BareToolWindow(QWidget* owner, const TRadioPanel* panel)
        : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    {
        const int memoHeight = panel->MemoHeight();
        const int cw = std::max(panel->width(), 190);
        const int ch = panel->height() + 32 + memoHeight + 19;
        setWindowTitle(panel->objectName());
        setGeometry(900, 100, cw, ch);
        auto* status = new QStatusBar(this);
        status->setSizeGripEnabled(false);
        status->setGeometry(0, ch - 19, cw, 19);
        const char* captions[] = {"Previous", "Next", "Done"};
        const int lefts[] = {6, (cw - 58) / 2, cw - 64};
        for (int i = 0; i < 3; ++i) {
            m_done = new QPushButton(QString::fromLatin1(captions[i]), this);
            m_done->setGeometry(lefts[i], ch - 44, 58, 25);
        }
        auto* memo = new QPlainTextEdit(this);
        memo->setReadOnly(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setGeometry(6, ch - 44 - 6 - memoHeight, cw - 12, memoHeight);
        memo->setPlainText(panel->Lines().join(QLatin1Char('\n')));
    }

    void ShowAndActivate()
    {
        show();
        raise();
        activateWindow();
        m_done->setFocus();
    }

private:
    QPushButton* m_done = nullptr;
};

// A plain widget of the main window that shows a bare tool window while the pointer is on
// it, as a circle shows its popup.
class BareTrigger : public QWidget {
public:
    using Source = std::function<BareToolWindow*()>;

    explicit BareTrigger(QWidget* parent)
        : QWidget(parent)
    {
        setGeometry(parent->width() - 60, parent->height() - 60, 40, 40);
        show();
    }

    void SetSource(Source source) { m_source = std::move(source); }
    BareToolWindow* Shown() const { return m_shown; }

protected:
    void enterEvent(QEnterEvent*) override
    {
        m_shown = m_source ? m_source() : nullptr;
        if (m_shown) m_shown->ShowAndActivate();
    }

    void leaveEvent(QEvent*) override
    {
        if (m_shown) m_shown->hide();
    }

private:
    Source m_source;
    QPointer<BareToolWindow> m_shown;
};

// A point of the main window off every circle, off the trigger and off every other window.
QPoint AwayPoint(const TForm* form)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    auto free = [&](const QPoint& p) {
        for (const QWidget* w : windows)
            if (w != form && w->isVisible() && w->frameGeometry().contains(p)) return false;
        const QWidget* under = QApplication::widgetAt(p);
        return form->frameGeometry().contains(p) && under && under->window() == form &&
               !qobject_cast<const TBoardHighlight*>(under) &&
               !dynamic_cast<const BareTrigger*>(under);
    };
    const TBoardImage* image = BoardOf(form);
    const QRect board(image->mapToGlobal(QPoint()), image->size());
    for (const QPoint& p : {board.center(), board.topLeft() + QPoint(300, 20),
                            board.bottomLeft() + QPoint(300, -20), QPoint(20, 1000)})
        if (free(p)) return p;
    return QPoint(20, 1000);
}

// Enters the circle; the seconds until its popup is shown, painted and active and the
// circle is painted in the active look.
double Enter(TBoardHighlight* circle)
{
    EventWatch* watch = Watch();
    const int circlePaints = watch->Paints(circle->window());
    const QPointer<TPopupForm> before = circle->PopupWindow();
    const int popupPaints = before ? watch->Paints(before) : 0;
    const int activations = before ? watch->Activations(before) : 0;
    const double seconds = MoveAndWait(Centre(circle), [&] {
        TPopupForm* popup = circle->PopupWindow();
        return popup && popup->isVisible() && watch->Paints(popup) > popupPaints &&
               watch->Activations(popup) > activations &&
               watch->Paints(circle->window()) > circlePaints && watch->LastPaintActive(circle);
    });
    if (seconds < 0)
        std::fprintf(stderr, "Hover of %s did not finish\n", qPrintable(circle->objectName()));
    return seconds;
}

// Leaves the circle to a free spot of the main window; the seconds until its popup is
// hidden and the circle is painted at rest.
double Leave(TForm* form, TBoardHighlight* circle)
{
    EventWatch* watch = Watch();
    const int circlePaints = watch->Paints(form);
    const double seconds = MoveAndWait(AwayPoint(form), [&] {
        TPopupForm* popup = circle->PopupWindow();
        return (!popup || !popup->isVisible()) && watch->Paints(form) > circlePaints &&
               watch->LastPaintResting(circle);
    });
    if (seconds < 0)
        std::fprintf(stderr, "Leaving %s did not finish\n", qPrintable(circle->objectName()));
    return seconds;
}

// Enters the trigger; the seconds until the bare window it shows is painted and active.
double EnterBare(BareTrigger* trigger)
{
    EventWatch* watch = Watch();
    QHash<const QWidget*, std::pair<int, int>> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        before[w] = {watch->Paints(w), watch->Activations(w)};
    return MoveAndWait(Centre(trigger), [&] {
        const BareToolWindow* w = trigger->Shown();
        return w && w->isVisible() && watch->Paints(w) > before.value(w).first &&
               watch->Activations(w) > before.value(w).second;
    });
}

// Leaves the trigger; the seconds until the bare window is hidden.
double LeaveBare(TForm* form, BareTrigger* trigger)
{
    return MoveAndWait(AwayPoint(form),
                       [&] { return !trigger->Shown() || !trigger->Shown()->isVisible(); });
}

// Shows the form maximised as the program's main window; whether every circle had its first
// paint.
bool ShowPainted(TForm* form)
{
    TApplication::Instance()->SetMainForm(form);
    form->ShowForm();
    return WaitUntil([form] {
        for (TBoardHighlight* c : CirclesOf(form))
            if (!c->FirstPaintDone()) return false;
        return true;
    });
}

// The program's main window, shown maximised, with every circle painted and the help
// window opened by itself and closed again, as a user finds it before the first hover.
std::unique_ptr<TForm> OpenBoard()
{
    std::unique_ptr<TMainForm> form(TMainForm::Create());
    TMainForm* f = form.get();
    const bool painted = ShowPainted(f);
    const bool help = WaitUntil(
        [f] { return f->SetSup && f->SetSup->HelpForm() && f->SetSup->HelpForm()->isVisible(); });
    if (!painted || !help) {
        std::fprintf(stderr, "The board did not come up (circles %d, help window %d)\n", painted,
                     help);
        std::exit(1);
    }
    f->SetSup->HelpForm()->hide();
    WaitUntil([] { return false; }, 50);
    return form;
}

// A board of a popup of parts, loaded from its description with the kit's classes and shown
// as the program shows its main window.
std::unique_ptr<TForm> OpenPartsBoard(const QString& description)
{
    auto form = std::make_unique<TForm>();
    TDescriptionLoader loader;
    loader.RegisterClasses(KitClasses());
    const DescriptionLoad load = loader.TryLoadFromFile(form.get(), description);
    if (!load.Loaded()) {
        std::fprintf(stderr, "%s\n", qPrintable(load.fault->Located()));
        std::exit(1);
    }
    if (!ShowPainted(form.get())) {
        std::fprintf(stderr, "The parts board did not come up\n");
        std::exit(1);
    }
    WaitUntil([] { return false; }, 50);
    return form;
}

// The one board on the screen. The offscreen platform gives the pointer to the first window
// under it, so two main windows at once would take each other's hovers.
class Board {
public:
    // A board whose circles have never been hovered, with a trigger that makes a new bare
    // window for each circle's panel in turn.
    static TForm* Fresh()
    {
        Board& b = Instance();
        Close();
        b.m_form = OpenBoard();
        b.m_trigger = new BareTrigger(b.m_form->Client());
        b.m_trigger->SetSource([&b] {
            const QList<TBoardHighlight*> circles = CirclesOf(b.m_form.get());
            b.m_nextBare = (b.m_nextBare + 1) % int(circles.size());
            return new BareToolWindow(b.m_form.get(), circles[b.m_nextBare]->RadioPanel());
        });
        b.m_warm = false;
        return b.m_form.get();
    }

    // A board of a popup of parts, never hovered; it has no trigger.
    static TForm* FreshParts(const QString& description)
    {
        Board& b = Instance();
        Close();
        b.m_form = OpenPartsBoard(description);
        b.m_warm = false;
        return b.m_form.get();
    }

    // A board on which every circle has been hovered once, so every popup exists, and whose
    // trigger shows one ready bare window per circle in turn. There are as many bare windows
    // as popups: the offscreen platform keeps a hidden window focused, so showing one window
    // again and again would never activate it, and popups take turns too.
    static TForm* Warm()
    {
        Board& b = Instance();
        if (!b.m_form || !b.m_trigger) Fresh();
        if (!b.m_warm) {
            for (TBoardHighlight* c : CirclesOf(b.m_form.get())) {
                Enter(c);
                Leave(b.m_form.get(), c);
            }
            auto windows = std::make_shared<std::vector<QPointer<BareToolWindow>>>();
            for (TBoardHighlight* c : CirclesOf(b.m_form.get()))
                windows->push_back(new BareToolWindow(b.m_form.get(), c->RadioPanel()));
            b.m_trigger->SetSource([&b, windows] {
                b.m_nextBare = (b.m_nextBare + 1) % int(windows->size());
                return windows->at(b.m_nextBare).data();
            });
            for (size_t i = 0; i < windows->size(); ++i) {
                EnterBare(b.m_trigger);
                LeaveBare(b.m_form.get(), b.m_trigger);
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
        b.m_nextCircle = (b.m_nextCircle + 1) % int(circles.size());
        return circles[b.m_nextCircle];
    }

    static BareTrigger* Trigger() { return Instance().m_trigger; }

    static void Close()
    {
        Instance().m_form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private:
    static Board& Instance()
    {
        static Board board;
        return board;
    }

    std::unique_ptr<TForm> m_form;
    QPointer<BareTrigger> m_trigger;
    bool m_warm = false;
    int m_nextCircle = 0;
    int m_nextBare = 0;
};

void Record(benchmark::State& state, double seconds)
{
    if (seconds < 0)
        state.SkipWithError("the hover did not finish");
    else
        state.SetIterationTime(seconds);
}

// Every single hover and leave of the paired runs, in seconds: the program's and the
// baseline's alternate, so whatever else the machine does falls on both alike.
struct PairedSamples {
    std::vector<double> Enter, Leave, BareEnter, BareLeave;
};

PairedSamples& Paired()
{
    static PairedSamples samples;
    return samples;
}

// A later hover and leave of the next circle, then a show and hide of the next bare window.
// Google Benchmark's own table shows the circle's hover; the figures are the medians of all
// the single samples.
void BM_HoverPaired(benchmark::State& state)
{
    TForm* form = Board::Warm();
    PairedSamples& samples = Paired();
    for (auto _ : state) {
        TBoardHighlight* circle = Board::NextCircle();
        const double enter = Enter(circle);
        const double leave = Leave(form, circle);
        const double bareEnter = EnterBare(Board::Trigger());
        const double bareLeave = LeaveBare(form, Board::Trigger());
        Record(state, enter);
        if (enter < 0 || leave < 0 || bareEnter < 0 || bareLeave < 0) continue;
        samples.Enter.push_back(enter);
        samples.Leave.push_back(leave);
        samples.BareEnter.push_back(bareEnter);
        samples.BareLeave.push_back(bareLeave);
    }
}
BENCHMARK(BM_HoverPaired)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_HoverFirst(benchmark::State& state)
{
    for (auto _ : state) {
        TForm* form = Board::Fresh();
        TBoardHighlight* circle = CirclesOf(form).at(int(state.range(0)));
        Record(state, Enter(circle));
        Leave(form, circle);
    }
}
BENCHMARK(BM_HoverFirst)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1);

void BM_BareFirstShow(benchmark::State& state)
{
    for (auto _ : state) {
        TForm* form = Board::Fresh();
        Record(state, EnterBare(Board::Trigger()));
        LeaveBare(form, Board::Trigger());
    }
}
BENCHMARK(BM_BareFirstShow)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);

// Every first hover of the popup full of parts, each paired with a first hover of the power
// popup made right before or after it, in seconds.
struct FirstHoverPairs {
    std::vector<double> Parts, Power;
};

// The popups of parts: the parts alone, and with their controls.
const QString PartsOnly = QStringLiteral(":/bench/PartsOnlyBoard.desc");
const QString PartsLinked = QStringLiteral(":/bench/PartsBoard.desc");

FirstHoverPairs& PartsPairs(const QString& description)
{
    static FirstHoverPairs only, linked;
    return description == PartsOnly ? only : linked;
}

// The first hover of a circle of a fresh board: the power circle of the shipped board or the
// circle of a popup of parts (description).
double FirstHoverOf(bool parts, const QString& description)
{
    TForm* form = parts ? Board::FreshParts(description) : Board::Fresh();
    auto* circle = form->findChild<TBoardHighlight*>(parts ? QStringLiteral("PartsHighlight")
                                                           : QStringLiteral("PowerHighlight"));
    const double seconds = Enter(circle);
    Leave(form, circle);
    return seconds;
}

// The first hover of the popup full of parts, then of the power popup, and the other way round
// the next time, so that whatever else the machine does falls on both alike. Google
// Benchmark's own table shows the parts popup's hover; the figure is the ratio of the medians
// of all the pairs.
void PartsHoverFirst(benchmark::State& state, const QString& description)
{
    FirstHoverPairs& pairs = PartsPairs(description);
    for (auto _ : state) {
        const bool partsFirst = pairs.Parts.size() % 2 == 0;
        const double first = FirstHoverOf(partsFirst, description);
        const double second = FirstHoverOf(!partsFirst, description);
        const double parts = partsFirst ? first : second;
        const double power = partsFirst ? second : first;
        Record(state, parts);
        if (parts < 0 || power < 0) continue;
        pairs.Parts.push_back(parts);
        pairs.Power.push_back(power);
    }
}
void BM_PartsHoverFirst(benchmark::State& state)
{
    PartsHoverFirst(state, PartsOnly);
}
BENCHMARK(BM_PartsHoverFirst)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2);

void BM_LinkedPartsHoverFirst(benchmark::State& state)
{
    PartsHoverFirst(state, PartsLinked);
}
BENCHMARK(BM_LinkedPartsHoverFirst)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2);

// A fresh process: the first hover of each circle, or the first bare window, in ms.
int RunCold(const QString& what)
{
    TForm* form = Board::Fresh();
    std::vector<double> ms;
    if (what == QLatin1String("program")) {
        for (TBoardHighlight* circle : CirclesOf(form)) {
            ms.push_back(Enter(circle) * 1e3);
            Leave(form, circle);
        }
    } else {
        ms.push_back(EnterBare(Board::Trigger()) * 1e3);
        LeaveBare(form, Board::Trigger());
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
        child.start(
            QCoreApplication::applicationFilePath(),
            {ofProgram ? QStringLiteral("--cold=program") : QStringLiteral("--cold=baseline")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) continue;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("COLD")) continue;
            std::vector<double> ms;
            for (const QByteArray& field : line.mid(5).split(' '))
                ms.push_back(field.toDouble());
            const double worst = *std::max_element(ms.begin(), ms.end());
            (ofProgram ? program : baseline).push_back(worst);
            std::printf("cold run: %s %s\n", ofProgram ? "program " : "baseline",
                        line.constData() + 5);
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
    int coldRuns = 7;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--cold="))) return RunCold(arg.mid(7));
        if (arg.startsWith(QLatin1String("--cold-runs=")))
            coldRuns = arg.mid(12).toInt();
        else
            rest.push_back(argv[i]);
    }
    const auto [coldProgram, coldBaseline] =
        coldRuns > 0 ? MeasureCold(coldRuns) : std::pair<double, double>(-1, -1);

    // Hovers vary more from one repetition to the next than the other figures do.
    std::string repetitions = "--benchmark_repetitions=15";
    if (std::none_of(rest.begin(), rest.end(), [](const char* a) {
            return std::string(a).rfind("--benchmark_repetitions", 0) == 0;
        }))
        rest.push_back(repetitions.data());
    Medians medians;
    const bool ran = RunBenchmarks(int(rest.size()), rest.data(), medians);
    Board::Close();
    if (!ran) return 1;
    std::vector<double> first;
    for (int i = 0; i < 6; ++i)
        if (medians.Has("BM_HoverFirst/" + std::to_string(i)))
            first.push_back(medians.Seconds("BM_HoverFirst/" + std::to_string(i)));
    PrintFigureHeader();
    const PairedSamples& paired = Paired();
    if (!paired.Enter.empty())
        PrintFigure({"hover: later hovers vs bare tool window", Median(paired.Enter) * 1e3,
                     Median(paired.BareEnter) * 1e3, "ms", Figure::RatioAtMost, 1.5});
    if (!first.empty() && medians.Has("BM_BareFirstShow"))
        PrintFigure({"hover: first hover, slowest circle (warm)",
                     *std::max_element(first.begin(), first.end()) * 1e3,
                     medians.Seconds("BM_BareFirstShow") * 1e3, "ms", Figure::ValueAtMost, 16.7});
    const FirstHoverPairs& parts = PartsPairs(PartsOnly);
    if (!parts.Parts.empty())
        PrintFigure({"hover: first hover, parts vs power popup", Median(parts.Parts) * 1e3,
                     Median(parts.Power) * 1e3, "ms", Figure::RatioAtMost, 1.5});
    const FirstHoverPairs& linked = PartsPairs(PartsLinked);
    if (!linked.Parts.empty())
        PrintFigure({"hover: first hover, parts+controls vs power", Median(linked.Parts) * 1e3,
                     Median(linked.Power) * 1e3, "ms"});
    if (coldProgram > 0 && coldBaseline > 0)
        PrintFigure({"hover: first hover in a fresh process (cold)", coldProgram, coldBaseline,
                     "ms", Figure::ValueAtMost, 16.7});
    if (!paired.Leave.empty())
        PrintFigure({"hover: leaving vs bare tool window", Median(paired.Leave) * 1e3,
                     Median(paired.BareLeave) * 1e3, "ms"});
    return 0;
}
