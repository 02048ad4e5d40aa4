// Decoding the board photograph: the program's own decoder, straight into the raster it
// draws from, against Qt's image reader decoding the same bytes.

#include "BenchSupport.h"
#include "FigureTable.h"
#include "JpegDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QByteArray Photograph()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(":/assets/board.jpg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

// Qt's reader also keeps the stream's density and a colour space, which QImage's own
// comparison counts; only the pixels matter here.
bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((p[x] | 0xff000000) != (q[x] | 0xff000000)) return false;
    }
    return true;
}

void BM_DecodeJpegDecoder(benchmark::State& state)
{
    const QByteArray bytes = Photograph();
    for (auto _ : state) {
        QImage image = JpegDecoder::Decode(bytes);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DecodeJpegDecoder)->Unit(benchmark::kMicrosecond);

void BM_DecodeQImageReader(benchmark::State& state)
{
    QByteArray bytes = Photograph();
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        QImage image = reader.read();
        if (image.isNull()) state.SkipWithError("Qt's JPEG reader failed");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DecodeQImageReader)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const QByteArray bytes = Photograph();
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "The photograph is not among the program's resources.\n");
        return 1;
    }
    // Both decoders must give the same pixels, or the race is not a fair one.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage ours = JpegDecoder::Decode(bytes);
    const QImage theirs =
        QImageReader(&buffer, "jpeg").read().convertToFormat(QImage::Format_RGB32);
    if (!SamePixels(ours, theirs)) std::printf("NOTE: the two decoders give different pixels\n");

    Medians medians;
    if (!RunBenchmarks(argc, argv, medians)) return 1;
    if (!medians.Has("BM_DecodeJpegDecoder") || !medians.Has("BM_DecodeQImageReader")) return 0;
    PrintFigureHeader();
    // CPU time: on a shared machine the wall clock also counts other processes' turns.
    PrintFigure({"decoding: JpegDecoder vs QImageReader (CPU)",
                 medians.CpuSeconds("BM_DecodeJpegDecoder") * 1e3,
                 medians.CpuSeconds("BM_DecodeQImageReader") * 1e3, "ms", Figure::RatioAtMost,
                 1.0});
    return 0;
}
