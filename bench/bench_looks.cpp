// Building the three looks of the board's six circles, as a circle's first paint does
// (copy the surface under the circle, tint the copies), against copying the same number
// of bytes.

#include "BenchSupport.h"
#include "FigureTable.h"
#include "HighlightKinds.h"
#include "HighlightLooks.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TMainForm.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Circle {
    QImage Surface; // the photograph under the circle
    int Kind;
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
        Circles().push_back({circle->SurfaceUnder(), circle->HighlightType()});
        std::printf("circle %-18s %3d x %3d  kind %d\n", qPrintable(circle->objectName()),
                    circle->width(), circle->height(), int(circle->HighlightType()));
    }
}

void BM_Looks(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Circle& c : Circles()) {
            const HighlightKindTraits& kind = KindTraits(c.Kind);
            HighlightLooks looks;
            looks.Build(c.Surface, kind.Color, kind.RestWeight, kind.ActiveWeight, kind.OpenWeight);
            benchmark::DoNotOptimize(looks.Image(HighlightLooks::Open).constBits());
        }
    }
    state.SetBytesProcessed(state.iterations() * LookBytes());
}
BENCHMARK(BM_Looks)->Unit(benchmark::kMicrosecond);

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

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatform();
    TApplication app(argc, argv);
    LoadCircles();
    std::printf("three looks of %zu circles: %lld bytes\n", Circles().size(),
                static_cast<long long>(LookBytes()));

    Medians medians;
    if (!RunBenchmarks(argc, argv, medians)) return 1;
    const char* memcpyName = "BM_LooksMemcpy";
    if (!medians.Has(memcpyName) || !medians.Has("BM_Looks")) return 0;
    PrintFigureHeader();
    // CPU time: on a shared machine the wall clock also counts other processes' turns.
    PrintFigure({"looks: build vs memcpy (CPU)", medians.CpuSeconds("BM_Looks") * 1e3,
                 medians.CpuSeconds(memcpyName) * 1e3, "ms"});
    return 0;
}
