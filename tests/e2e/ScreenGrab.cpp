// Reads the whole X screen for the end-to-end test.
//   screengrab <file.png>             saves a picture of the screen as PNG, kept to look at
//                                      when a step failed
//   screengrab --pixels X Y W H       prints the colours of a screen rectangle, one pixel a
//                                      line as "x y rrggbb", rows top to bottom
// The test places the pointer by what it sees on the screen, not by asking the program.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int PrintPixels(QScreen* screen, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return 2;
    const QImage image =
        screen->grabWindow(0, x, y, w, h).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return 1;
    for (int row = 0; row < image.height(); ++row)
        for (int col = 0; col < image.width(); ++col)
            std::printf("%d %d %06x\n", x + col, y + row, image.pixel(col, row) & 0xFFFFFFu);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    if (argc == 6 && std::strcmp(argv[1], "--pixels") == 0)
        return PrintPixels(screen, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                           std::atoi(argv[5]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: screengrab <file.png> | screengrab --pixels X Y W H\n");
        return 2;
    }
    return screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
