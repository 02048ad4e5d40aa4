// Building the three looks of the board's six circles, as a circle's first paint does (copy
// the surface under the circle, tint the copy), against copying the same number of bytes.

#include "BenchSupport.h"
#include "FigureTable.h"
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

void BM_LooksBuild(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Circle& c : Circles()) {
            const int maxX = c.Surface.width() - 1, maxY = c.Surface.height() - 1;
            for (int look = 0; look < 3; ++look) {
                QImage buffer = c.Surface.copy();
                TBoardHighlight::TintEllipse(buffer, maxX, maxY, c.Weights[look], c.Color,
                                             look == 1);
                benchmark::DoNotOptimize(buffer.constBits());
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * LookBytes());
}
BENCHMARK(BM_LooksBuild)->Unit(benchmark::kMicrosecond);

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
    if (!medians.Has("BM_LooksBuild") || !medians.Has("BM_LooksMemcpy")) return 0;
    PrintFigureHeader();
    PrintFigure({"looks: 3 looks x 6 circles vs memcpy", medians.Seconds("BM_LooksBuild") * 1e3,
                 medians.Seconds("BM_LooksMemcpy") * 1e3, "ms"});
    return 0;
}
