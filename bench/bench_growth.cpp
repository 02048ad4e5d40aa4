// How the program grows with its board: boards of 6, 60 and 600 circles on photographs of
// 600 x 510, 1920 x 1080 and 4000 x 3000 pixels, made at run time from the kit's own classes
// through the description loader, each measured in a process of its own (so that its peak
// memory is its own) and shown maximised on the offscreen 1280 x 1024 screen:
//
//   - the first complete frame from the process's start (wall clock and CPU time), the board
//     image and every circle painted, and the peak resident memory then;
//   - the first hover of a circle (its popup made) and a later hover (popup shown again),
//     on a circle of its own and on a circle of a linked group of five;
//   - a Next step from a pinned popup to the next item of its kind menu;
//   - opening a kind menu (shown and painted).
//
//   bench_growth [--runs N] [--keep DIR]      all cases, N processes each (5), interleaved
//   bench_growth --case CIRCLES W H PHOTO     one case in this process (what the runs start)
//   bench_growth --photo W H FILE             writes one such photograph and ends
//
// The photographs are painted by the asset tools' board painter, resampled to each size with
// a fine grain so that they compress as a camera's would, and written as the asset tools
// write the board photograph. The table gives each figure's median and the growth factor
// from one size to the next beside what it should be, and the goals of the largest
// photograph against the one before it (first frame and peak memory, 60 circles each).

#include "BenchSupport.h"
#include "BoardClasses.h"
#include "BoardPhoto.h"
#include "ImageFiles.h"
#include "KindMenus.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDescriptionLoader.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPopupForm.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Case {
    int Circles;
    int Width, Height;
};

// Every circle count on the shipped photograph's size, every photograph with 60 circles, and
// the largest of both together: the growth in circles, the growth in pixels, and the peak
// memory of the largest board.
const Case Cases[] = {
    {6, 600, 510},    {60, 600, 510},   {600, 600, 510},
    {60, 1920, 1080}, {60, 4000, 3000}, {600, 4000, 3000},
};

const char* const FigureNames[] = {"frame_ms",       "frame_cpu_ms",   "peak_mib",
                                   "first_hover_ms", "later_hover_ms", "later_hover_group5_ms",
                                   "next_step_ms",   "menu_open_ms",   "menu_items"};

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

double PeakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = status.readAll();
    const int at = int(text.indexOf("\nVmHWM:"));
    if (at < 0) return -1;
    return std::atof(text.constData() + at + 7) / 1024.0;
}

// ---- The photographs ----

// The board photograph resampled to width x height (bilinear), with a grain of a pixel's size
// so that the stream is as large as a camera's of that size would be.
void WritePhotograph(const std::string& path, int width, int height)
{
    using namespace assets;
    static const Raster source = paintBoardPhoto();
    static const std::vector<uint8_t> rgb = source.toRgb8();
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 3);
    const float sx = float(source.width - 1) / float(std::max(1, width - 1));
    const float sy = float(source.height - 1) / float(std::max(1, height - 1));
    for (int y = 0; y < height; ++y) {
        const float fy = float(y) * sy;
        const int y0 = int(fy), y1 = std::min(y0 + 1, source.height - 1);
        const float ty = fy - float(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = float(x) * sx;
            const int x0 = int(fx), x1 = std::min(x0 + 1, source.width - 1);
            const float tx = fx - float(x0);
            const float grain = hashSigned(x, y, 0x9e37u) * 6.0f;
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int px, int py) {
                    return float(rgb[(size_t(py) * size_t(source.width) + size_t(px)) * 3 + c]);
                };
                const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
                const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
                const float v = top + (bottom - top) * ty + grain;
                out[(size_t(y) * size_t(width) + size_t(x)) * 3 + c] =
                    uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
            }
        }
    }
    writeFile(path, encodeJpeg(out, width, height, 92));
}

// ---- The boards ----

// The circles lie on a grid of 30 x 20 cells over the photograph, as many cells used as
// there are circles, spread evenly; each circle is four fifths of its cell, so circles of
// every count have the same size and never overlap. Features come in runs of ten circles:
// a linked group of five, a linked group of two and three circles of their own; a feature's
// kind is the next of the three kinds, and each feature has a panel of its own.
QByteArray Description(const Case& c, const QString& photo)
{
    constexpr int Columns = 30, Rows = 20;
    const int cellW = c.Width / Columns, cellH = c.Height / Rows;
    const int circleW = cellW * 4 / 5, circleH = cellH * 4 / 5;
    static const char* const Kinds[] = {"htOptions", "htSettings", "htCalibration"};
    static const int Sizes[] = {5, 2, 1, 1, 1};
    QByteArray circles, panels;
    int feature = 0, left = 0, sizeIndex = 0;
    for (int i = 0; i < c.Circles; ++i) {
        if (left == 0) {
            ++feature;
            left = Sizes[sizeIndex];
            sizeIndex = (sizeIndex + 1) % 5;
            panels += QStringLiteral("  object Panel%1: TRadioPanel\n    Left = %2\n    Top = "
                                     "40\n    Width = 220\n    Height = 9\n    BevelOuter = "
                                     "bvNone\n    Lines = (\n      'Feature %1 of the board.')\n"
                                     "  end\n")
                          .arg(feature)
                          .arg(c.Width + 20)
                          .toUtf8();
        }
        --left;
        const int cell = int((long long)i * Columns * Rows / c.Circles);
        const int x = (cell % Columns) * cellW + (cellW - circleW) / 2;
        const int y = (cell / Columns) * cellH + (cellH - circleH) / 2;
        circles += QStringLiteral("    object Circle%1: TBoardHighlight\n      Left = %2\n      "
                                  "Top = %3\n      Width = %4\n      Height = %5\n      "
                                  "HighlightType = %6\n      RadioPanel = Panel%7\n      Title "
                                  "= 'Feature &%7'\n    end\n")
                       .arg(i + 1)
                       .arg(x)
                       .arg(y)
                       .arg(circleW)
                       .arg(circleH)
                       .arg(QLatin1String(Kinds[feature % 3]))
                       .arg(feature)
                       .toUtf8();
    }
    QByteArray text = QStringLiteral("object GrowthForm: TForm\n  Caption = 'Growth'\n  Color = "
                                     "16777215\n  Menu = MainMenu1\n  WindowState = "
                                     "wsMaximized\n  object BoardImage1: TBoardImage\n    Left = "
                                     "150\n    Top = 98\n    Width = %1\n    Height = %2\n    "
                                     "Menu = MainMenu1\n    AutoSize = False\n    Picture = "
                                     "TJPEGImage '%3'\n    Stretch = True\n")
                          .arg(c.Width)
                          .arg(c.Height)
                          .arg(photo)
                          .toUtf8();
    text += circles + "  end\n" + panels;
    text += "  object MainMenu1: TMainMenu\n    object File1: TMenuItem\n      Caption = "
            "'&File'\n      object Exit1: TMenuItem\n        Caption = '&Exit'\n      end\n    "
            "end\n  end\nend\n";
    return text;
}

// ---- One case, in this process ----

class GrowthApplication : public TApplication {
public:
    using TApplication::TApplication;

    void Watch(TForm* form, TBoardImage* board)
    {
        m_form = form;
        m_board = board;
        m_circles = board->findChildren<TBoardHighlight*>(QString(), Qt::FindDirectChildrenOnly);
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool boardPaint = m_board && receiver == m_board && event->type() == QEvent::Paint;
        const QPoint before = boardPaint ? m_board->pos() : QPoint();
        ++m_depth;
        const bool result = TApplication::notify(receiver, event);
        --m_depth;
        if (boardPaint && m_board->pos() == before) m_boardSettled = true;
        if (m_depth == 0 && m_frameMs < 0 && m_boardSettled && m_form && m_form->isMaximized()) {
            bool all = true;
            for (TBoardHighlight* circle : m_circles)
                if (!circle->FirstPaintDone()) {
                    all = false;
                    break;
                }
            if (all) {
                m_frameMs = double(MonotonicNs() - m_startNs) / 1e6;
                m_frameCpuMs = ProcessCpuMs();
                m_framePeak = PeakMiB();
            }
        }
        return result;
    }

    long long m_startNs = 0;
    double m_frameMs = -1, m_frameCpuMs = -1, m_framePeak = -1;

private:
    TForm* m_form = nullptr;
    TBoardImage* m_board = nullptr;
    QList<TBoardHighlight*> m_circles;
    int m_depth = 0;
    bool m_boardSettled = false;
};

// Runs the queue dry, so that nothing one step set off is left for the next.
void Drain()
{
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Moves the pointer and returns the thread's CPU milliseconds until the condition holds and
// the queue has run dry (the offscreen platform does all its work in this thread); -1 on
// timeout.
double TimedMove(const QPoint& global, const std::function<bool()>& done)
{
    const double start = ThreadCpuNow();
    QCursor::setPos(global);
    if (!SpinUntil(done)) return -1;
    Drain();
    return (ThreadCpuNow() - start) * 1e3;
}

double Median(std::vector<double> values)
{
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QPoint Centre(const QWidget* widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

bool PopupShown(const TBoardHighlight* circle)
{
    for (TBoardHighlight* linked : circle->LinkedCircles())
        if (linked && linked->PopupWindow() && linked->PopupWindow()->isVisible()) return true;
    return false;
}

int RunCase(int argc, char** argv)
{
    const long long startNs = std::atoll(qgetenv("GROWTH_START_NS").constData());
    const Case c{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    const QString photo = QString::fromLocal8Bit(argv[5]);
    UseOffscreenPlatform();
    GrowthApplication app(argc, argv);
    QuietPlatformNoise();
    app.m_startNs = startNs > 0 ? startNs : MonotonicNs();

    auto form = std::make_unique<TForm>();
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.Load(form.get(), Description(c, photo), QStringLiteral("growth"));
    auto* board = form->findChild<TBoardImage*>(QStringLiteral("BoardImage1"));
    app.Watch(form.get(), board);
    app.SetMainForm(form.get());
    form->ShowForm();
    if (!WaitUntil([&] { return app.m_frameMs >= 0; }, 60000)) {
        std::fprintf(stderr, "no complete frame\n");
        return 1;
    }
    Drain();

    const QList<TBoardHighlight*> circles =
        board->findChildren<TBoardHighlight*>(QString(), Qt::FindDirectChildrenOnly);
    // A spot of the main window with nothing on it: left of the board image.
    const QPoint away = form->mapToGlobal(QPoint(4, form->height() / 2));
    QCursor::setPos(away);
    Drain();
    // The last circle stands alone in its run of ten when there are at least ten; the first
    // is of a linked group of five.
    TBoardHighlight* single = circles.size() >= 10 ? circles[9] : circles.last();
    TBoardHighlight* grouped = circles.first();
    auto hover = [&](TBoardHighlight* circle) {
        const double t = TimedMove(Centre(circle), [&] { return PopupShown(circle); });
        TimedMove(away, [&] { return !PopupShown(circle); });
        return t;
    };
    const double firstHover = hover(single);
    hover(grouped);
    std::vector<double> later, laterGroup;
    for (int i = 0; i < 15; ++i) {
        later.push_back(hover(single));
        laterGroup.push_back(hover(grouped));
    }

    // Next steps: from the single circle's pinned popup through its kind menu.
    std::vector<double> steps;
    {
        const QPoint at = Centre(single);
        QCursor::setPos(at);
        SpinUntil([&] { return PopupShown(single); });
        single->Click();
        QCursor::setPos(away);
        Drain();
        TBoardHighlight* current = single;
        for (int i = 0; i < 9; ++i) {
            TPopupForm* popup = nullptr;
            for (TBoardHighlight* linked : current->LinkedCircles())
                if (linked && linked->PopupWindow() && linked->PopupWindow()->isVisible())
                    popup = linked->PopupWindow();
            if (!popup) break;
            auto* next = popup->findChild<QPushButton*>(QStringLiteral("NextButton"));
            if (!next) break;
            // The item Next opens: the next of the kind menu, wrapping around, which with a
            // single item is the circle's own.
            const QPointer<TMenuItem> target =
                KindMenus::Neighbour(form->Menu(), current->HighlightType(), current->Title(), +1);
            if (!target) break;
            const QString title = target->Caption();
            const double start = ThreadCpuNow();
            next->click();
            TBoardHighlight* opened = nullptr;
            SpinUntil([&] {
                for (TBoardHighlight* circle : circles)
                    if (circle->Title() == title && circle->IsPinned() && PopupShown(circle)) {
                        opened = circle;
                        return true;
                    }
                return false;
            });
            Drain();
            steps.push_back((ThreadCpuNow() - start) * 1e3);
            if (!opened) break;
            current = opened;
        }
    }

    // Opening the kind menu of the single circle: shown and painted, then closed.
    std::vector<double> menuOpen;
    int menuItems = 0;
    TMenuItem* kindMenu = nullptr;
    if (TMenuItem* item =
            KindMenus::FindItem(form->Menu(), single->HighlightType(), single->Title()))
        kindMenu = item->Parent();
    if (kindMenu && kindMenu->menu<QMenu*>()) {
        QMenu* menu = kindMenu->menu<QMenu*>();
        for (int i = 0; i < 9; ++i) {
            const double start = ThreadCpuNow();
            menu->popup(form->mapToGlobal(QPoint(10, 10)));
            SpinUntil([&] { return menu->isVisible(); });
            Drain();
            menuOpen.push_back((ThreadCpuNow() - start) * 1e3);
            menu->hide();
            Drain();
        }
        menuItems = kindMenu->Count();
    }

    std::printf("GROWTH %d %d %d", c.Circles, c.Width, c.Height);
    const double figures[] = {app.m_frameMs, app.m_frameCpuMs, app.m_framePeak,
                              firstHover,    Median(later),    Median(laterGroup),
                              Median(steps), Median(menuOpen), double(menuItems)};
    for (double f : figures)
        std::printf(" %.4f", f);
    std::printf("\n");
    app.SetMainForm(nullptr);
    return 0;
}

} // namespace

// ---- All cases, each in processes of its own ----

struct Growth {
    const char* Figure;
    int Index;          // into FigureNames
    const char* Should; // what the factor should be, for the circles' and the pixels' steps
};

int RunAll(int argc, char** argv)
{
    int runs = 5;
    QString keep;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
    }
    QTemporaryDir temporary;
    const QString dir = keep.isEmpty() ? temporary.path() : keep;
    QDir().mkpath(dir);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::map<std::pair<int, int>, QString> photos;
    for (const Case& c : Cases) {
        auto& path = photos[{c.Width, c.Height}];
        if (!path.isEmpty()) continue;
        path = QStringLiteral("%1/board-%2x%3.jpg").arg(dir).arg(c.Width).arg(c.Height);
        WritePhotograph(path.toStdString(), c.Width, c.Height);
        std::printf("photograph %s: %lld bytes\n", qPrintable(path), QFileInfo(path).size());
    }
    constexpr size_t FigureCount = std::size(FigureNames);
    std::map<int, std::vector<std::vector<double>>> samples; // by case, by figure
    const int caseCount = int(std::size(Cases));
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < caseCount; ++k) {
            const int index = (run + k) % caseCount;
            const Case& c = Cases[index];
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("GROWTH_START_NS"), QString::number(MonotonicNs()));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QString::fromLocal8Bit(argv[0]),
                        {QStringLiteral("--case"), QString::number(c.Circles),
                         QString::number(c.Width), QString::number(c.Height),
                         photos[{c.Width, c.Height}]});
            if (!child.waitForFinished(180000) || child.exitCode() != 0) {
                std::fprintf(stderr, "case %d circles %dx%d failed\n", c.Circles, c.Width,
                             c.Height);
                return 1;
            }
            const QList<QByteArray> fields =
                child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
            if (fields.size() != int(4 + FigureCount) || fields[0] != "GROWTH") return 1;
            auto& perFigure = samples[index];
            perFigure.resize(FigureCount);
            std::printf("run %d: %3d circles %4dx%-4d", run, c.Circles, c.Width, c.Height);
            for (size_t f = 0; f < FigureCount; ++f) {
                perFigure[f].push_back(fields[int(4 + f)].toDouble());
                std::printf(" %s %.2f", FigureNames[f], perFigure[f].back());
            }
            std::printf("\n");
        }
    }
    auto median = [&](int index, int figure) { return Median(samples[index][size_t(figure)]); };

    std::printf("\nMedians of %d processes each (times in ms, memory in MiB; hovers, steps and "
                "menus in the thread's CPU time):\n\n",
                runs);
    std::printf("| circles | photograph |");
    for (const char* name : FigureNames)
        std::printf(" %s |", name);
    std::printf("\n|---|---|");
    for (size_t f = 0; f < FigureCount; ++f)
        std::printf("---|");
    std::printf("\n");
    for (int k = 0; k < caseCount; ++k) {
        std::printf("| %d | %d x %d |", Cases[k].Circles, Cases[k].Width, Cases[k].Height);
        for (size_t f = 0; f < FigureCount; ++f)
            std::printf(" %.4g |", median(k, int(f)));
        std::printf("\n");
    }

    // Growth factors: circles 6 -> 60 -> 600 on 600 x 510 (cases 0, 1, 2); pixels 600 x 510
    // -> 1920 x 1080 -> 4000 x 3000 with 60 circles (cases 1, 3, 4).
    struct Step {
        const char* What;
        int From, To;
        double Size; // how much the board grew
        bool Pixels;
    };
    const Step steps[] = {
        {"circles 6 -> 60", 0, 1, 10, false},
        {"circles 60 -> 600", 1, 2, 10, false},
        {"pixels 0.31 -> 2.07 M", 1, 3, 1920.0 * 1080 / (600.0 * 510), true},
        {"pixels 2.07 -> 12 M", 3, 4, 4000.0 * 3000 / (1920.0 * 1080), true},
    };
    // What each figure should do as the board grows by a factor g: grow at most linearly
    // (<= g), stay flat (~1), or grow at most with its menu's items (<= the items' factor).
    enum Bound { Linear, Flat, WithItems, None };
    const Bound bounds[] = {Linear, Linear, Linear, Linear, Flat, Flat, WithItems, WithItems, None};
    std::printf("\nGrowth factor from one size to the next (what it should be):\n\n");
    std::printf("| step |");
    for (size_t f = 0; f + 1 < FigureCount; ++f)
        std::printf(" %s |", FigureNames[f]);
    std::printf("\n|---|");
    for (size_t f = 0; f + 1 < FigureCount; ++f)
        std::printf("---|");
    std::printf("\n");
    int faster = 0;
    for (const Step& step : steps) {
        std::printf("| %s |", step.What);
        const double items = median(step.To, int(FigureCount - 1)) /
                             std::max(1.0, median(step.From, int(FigureCount - 1)));
        for (size_t f = 0; f + 1 < FigureCount; ++f) {
            const double factor = median(step.To, int(f)) / median(step.From, int(f));
            double limit = step.Size;
            const char* should = "<= linear";
            char text[32];
            switch (bounds[f]) {
            case Linear:
                std::snprintf(text, sizeof text, "<= %.1f", step.Size);
                break;
            case Flat:
                // Flat in circles; in pixels a hover copies a look of the circle's own
                // pixels, which grow with the photograph.
                limit = step.Pixels ? step.Size : 1.0;
                std::snprintf(text, sizeof text, step.Pixels ? "<= %.1f" : "~1", limit);
                break;
            case WithItems:
                limit = std::max(1.0, items);
                std::snprintf(text, sizeof text, "<= %.1f", limit);
                break;
            case None:
                break;
            }
            should = text;
            // A quarter over the bound, or half over a flat one, is left to the noise of a
            // shared machine.
            const bool over = factor > limit * (limit == 1.0 ? 1.5 : 1.25);
            faster += over ? 1 : 0;
            std::printf(" %.2fx (%s)%s |", factor, should, over ? " FASTER" : "");
        }
        std::printf("\n");
    }
    std::printf("\n%s\n", faster ? "Some figures grow faster than they should (FASTER)."
                                 : "Every figure grows as it should.");

    // The photograph is decoded at the scale it is drawn at, so the largest photograph,
    // drawn at about the size of the one before it, should cost little more than it.
    struct Goal {
        const char* What;
        int Figure;
        const char* Unit;
        double Bound;
    };
    const Goal goals[] = {
        {"first complete frame", 0, "ms", 1.3},
        {"peak memory", 2, "MiB", 1.2},
    };
    std::printf("\nGoals, 60 circles, the 4000 x 3000 photograph against the 1920 x 1080 one:\n\n");
    for (const Goal& goal : goals) {
        const double large = median(4, goal.Figure), smaller = median(3, goal.Figure);
        const double ratio = large / smaller;
        std::printf("goal: %s: %.4g against %.4g %s: %.2fx (<= %.1f) %s\n", goal.What, large,
                    smaller, goal.Unit, ratio, goal.Bound, ratio <= goal.Bound ? "PASS" : "MISS");
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--case") == 0) return RunCase(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--photo") == 0) {
        WritePhotograph(argv[4], std::atoi(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    QCoreApplication app(argc, argv);
    return RunAll(argc, argv);
}
