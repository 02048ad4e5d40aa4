// Tells the end-to-end test whether the screen shows a given title line, by the columns
// that hold ink: the title's font sets where each letter and each gap between words
// falls, so two different titles differ in many columns even where they are equally wide.
//
//   example-title-match SCREEN.png X Y W H TEXT
//
// Compares the dark columns of the rectangle (X, Y, W, H) of the screenshot with those of
// TEXT drawn in the supporter's title font, both counted from their leftmost dark column.
// A pixel is dark when each of its colour channels is below 0x80. Prints the number of
// columns that differ; exits 0 when at most MaxDiffering do, 1 when more do, 2 on a
// wrong command line or an unreadable screenshot.

#include "FontMap.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Antialiasing may still tint an edge column one way on the screen and the other way here.
constexpr int MaxDiffering = 6;

bool Dark(QRgb p)
{
    return qRed(p) < 0x80 && qGreen(p) < 0x80 && qBlue(p) < 0x80;
}

// Which columns of the image hold a dark pixel, from the first that does.
std::vector<bool> InkColumns(const QImage& image)
{
    std::vector<bool> columns;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            ink = Dark(image.pixel(x, y));
        if (ink || !columns.empty()) columns.push_back(ink);
    }
    while (!columns.empty() && !columns.back())
        columns.pop_back();
    return columns;
}

QImage Rendered(const QString& text, qreal shift)
{
    // The title line's font (TSetupSupporter's HeaderLabel).
    QFont font(MapFontFamily(QStringLiteral("Arial")));
    font.setPointSize(18);
    font.setBold(true);
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 40, metrics.height() + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(20 + shift, 10 + metrics.ascent()), text);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s SCREEN.png X Y W H TEXT\n", argv[0]);
        return 2;
    }
    const QImage screen(QString::fromLocal8Bit(argv[1]));
    if (screen.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 2;
    }
    const QRect band(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                     std::atoi(argv[5]));
    const std::vector<bool> shown = InkColumns(screen.copy(band));
    // The label centres the text, so it may start at a fraction of a pixel, which changes
    // how its edges are tinted: the best of eight starting fractions counts.
    size_t differing = SIZE_MAX;
    for (int eighth = 0; eighth < 8; ++eighth) {
        const std::vector<bool> wanted =
            InkColumns(Rendered(QString::fromUtf8(argv[6]), eighth / 8.0));
        size_t n = 0;
        for (size_t x = 0; x < std::max(shown.size(), wanted.size()); ++x)
            if ((x < shown.size() && shown[x]) != (x < wanted.size() && wanted[x])) ++n;
        differing = std::min(differing, n);
    }
    std::printf("%zu\n", differing);
    return differing <= size_t(MaxDiffering) ? 0 : 1;
}
