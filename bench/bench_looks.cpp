// Building the three looks of the board's six circles, as a circle's first paint does (copy
// the surface under the circle, tint the copy), against copying the same number of bytes;
// and the same with the faster tint of TintCandidates, after checking that it gives
// TintEllipse's pixels bit for bit.

#include "BenchSupport.h"
#include "FigureTable.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TMainForm.h"
#include "TintCandidates.h"

#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Circle {
    QImage Surface; // the photograph under the circle
    float Weights[3];
    TColor Color;
};

std::vector<Circle>& Circles()
{
    static std::vector<Circle> circles;
    return circles;
}

qsizetype LookBytes()
{
    qsizetype bytes = 0;
    for (const Circle& c : Circles())
        bytes += 3 * c.Surface.sizeInBytes();
    return bytes;
}

// The circles of the program's own board description, each with the surface its first
// paint would copy.
void LoadCircles()
{
    std::unique_ptr<TMainForm> form(TMainForm::Create());
    for (TBoardHighlight* circle : form->BoardImage1->findChildren<TBoardHighlight*>()) {
        Circle c;
        c.Surface = form->BoardImage1->SurfaceUnder(circle);
        c.Weights[0] = circle->RestWeight();
        c.Weights[1] = circle->ActiveWeight();
        c.Weights[2] = circle->OpenWeight();
        c.Color = circle->TintColor();
        Circles().push_back(c);
        std::printf("circle %-18s %3d x %3d  kind %d\n", qPrintable(circle->objectName()),
                    circle->width(), circle->height(), int(circle->HighlightType()));
    }
}

using TintFunction = void (*)(QImage&, int, int, float, TColor, bool);

void BM_Looks(benchmark::State& state, TintFunction tint)
{
    for (auto _ : state) {
        for (const Circle& c : Circles()) {
            const int maxX = c.Surface.width() - 1, maxY = c.Surface.height() - 1;
            for (int look = 0; look < 3; ++look) {
                QImage buffer = c.Surface.copy();
                tint(buffer, maxX, maxY, c.Weights[look], c.Color, look == 1);
                benchmark::DoNotOptimize(buffer.constBits());
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * LookBytes());
}
BENCHMARK_CAPTURE(BM_Looks, TintEllipse, &TBoardHighlight::TintEllipse)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Looks, Sse2, &TintCandidates::Sse2)->Unit(benchmark::kMicrosecond);

void BM_LooksMemcpy(benchmark::State& state)
{
    const size_t bytes = size_t(LookBytes());
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * qsizetype(bytes));
}
BENCHMARK(BM_LooksMemcpy)->Unit(benchmark::kMicrosecond);

struct Kind {
    float Weights[3];
    TColor Color;
};

// The parameters of the three kinds, as the circle's own setter gives them.
std::vector<Kind> Kinds()
{
    std::vector<Kind> kinds;
    TBoardHighlight circle;
    for (auto type : {TBoardHighlight::htOptions, TBoardHighlight::htSettings,
                      TBoardHighlight::htCalibration}) {
        circle.SetHighlightType(type);
        kinds.push_back({{circle.RestWeight(), circle.ActiveWeight(), circle.OpenWeight()},
                         circle.TintColor()});
    }
    return kinds;
}

// Tints copies of the base with TintEllipse and with the candidate in all three looks of
// every kind; counts the looks whose pixels differ in any byte, the fourth included.
int CountDifferences(const QImage& base, TintFunction candidate, const std::vector<Kind>& kinds)
{
    int differences = 0;
    const int maxX = base.width() - 1, maxY = base.height() - 1;
    for (const Kind& kind : kinds) {
        for (int look = 0; look < 3; ++look) {
            QImage expected = base.copy(), actual = base.copy();
            TBoardHighlight::TintEllipse(expected, maxX, maxY, kind.Weights[look], kind.Color,
                                         look == 1);
            candidate(actual, maxX, maxY, kind.Weights[look], kind.Color, look == 1);
            for (int y = 0; y < base.height(); ++y)
                if (std::memcmp(expected.constScanLine(y), actual.constScanLine(y),
                                size_t(base.width()) * 4) != 0) {
                    ++differences;
                    break;
                }
        }
    }
    return differences;
}

// Checks a candidate on the photograph under each circle of the board, and on random pixels
// (any fourth byte) at every size from 2 × 2 to 48 × 48 and at the circles' sizes.
bool Identical(const char* name, TintFunction candidate)
{
    const std::vector<Kind> kinds = Kinds();
    int looks = 0, differences = 0;
    for (const Circle& c : Circles()) {
        differences += CountDifferences(c.Surface, candidate, kinds);
        looks += 9;
    }
    QRandomGenerator random(8);
    std::vector<QSize> sizes;
    for (int w = 2; w <= 48; ++w)
        for (int h = 2; h <= 48; ++h)
            sizes.emplace_back(w, h);
    for (const Circle& c : Circles())
        sizes.push_back(c.Surface.size());
    for (const QSize& size : sizes) {
        QImage base(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            random.fillRange(reinterpret_cast<quint32*>(base.scanLine(y)), size.width());
        differences += CountDifferences(base, candidate, kinds);
        looks += 9;
    }
    std::printf("%s: %d of %d looks differ from TintEllipse\n", name, differences, looks);
    return differences == 0;
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatform();
    TApplication app(argc, argv);
    LoadCircles();
    std::printf("three looks of %zu circles: %lld bytes\n", Circles().size(),
                static_cast<long long>(LookBytes()));

    const bool sse2Same = Identical("Sse2", &TintCandidates::Sse2);

    Medians medians;
    if (!RunBenchmarks(argc, argv, medians)) return 1;
    const char* memcpyName = "BM_LooksMemcpy";
    if (!medians.Has(memcpyName)) return 0;
    PrintFigureHeader();
    // CPU time: on a shared machine the wall clock also counts other processes' turns.
    const double copy = medians.CpuSeconds(memcpyName) * 1e3;
    struct Row {
        const char* Benchmark;
        const char* Figure;
        bool Same;
    };
    for (const Row& row :
         {Row{"BM_Looks/TintEllipse", "looks: TintEllipse vs memcpy (CPU)", true},
          Row{"BM_Looks/Sse2", "looks: Sse2 candidate vs memcpy (CPU)", sse2Same}}) {
        if (!medians.Has(row.Benchmark)) continue;
        if (!row.Same) {
            std::printf("FIGURE | %-44s | gives other pixels than TintEllipse: not timed\n",
                        row.Figure);
            continue;
        }
        PrintFigure({row.Figure, medians.CpuSeconds(row.Benchmark) * 1e3, copy, "ms"});
    }
    return 0;
}
