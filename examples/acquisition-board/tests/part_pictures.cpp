// part-pictures: pictures of the acquisition board's settings popups, made from its
// built-in description on the offscreen screen, one PNG a circle, at the pixel ratio
// QT_SCALE_FACTOR gives. The reference shows the panels at ratio 1.
//
//   part-pictures [--popup] OUTDIR      writes OUTDIR/<part>.png (three-pin-jumper,
//                                       two-pin-jumper, rotary-switch, dip-switch): the
//                                       panel of the circle that holds the part, or with
//                                       --popup its whole popup window
//   part-pictures --compare DIR         exits 1 unless each panel's picture equals
//                                       DIR/<part>.png pixel for pixel
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TMainForm.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <memory>

namespace {

// The circles whose panels hold the parts, and the pictures' names.
struct Shown {
    const char* circle;
    const char* picture;
};
const Shown Circles[] = {{"RangeHighlight", "three-pin-jumper"},
                         {"InterruptHighlight", "two-pin-jumper"},
                         {"GainHighlight", "rotary-switch"},
                         {"AddressHighlight", "dip-switch"}};

QImage Picture(TBoardHighlight* circle, bool wholePopup)
{
    circle->ShowPopup();
    TPopupForm* popup = circle->PopupWindow();
    if (!popup) return {};
    QElapsedTimer waited;
    waited.start();
    while (!popup->isVisible() && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QWidget* shown = wholePopup ? static_cast<QWidget*>(popup) : circle->RadioPanel();
    QImage image = shown ? shown->grab().toImage() : QImage();
    popup->hide();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool compare = args.size() == 2 && args[0] == QLatin1String("--compare");
    const bool wholePopup = args.size() == 2 && args[0] == QLatin1String("--popup");
    if (!(args.size() == 1 || compare || wholePopup) || args.last().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: part-pictures [--popup] OUTDIR | --compare DIR\n");
        return 2;
    }
    const QDir dir(args.last());
    if (!compare && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "part-pictures: cannot make %s\n", qPrintable(dir.path()));
        return 1;
    }

    const std::unique_ptr<TMainForm> form(TMainForm::Create());
    // Nothing but the board and its popups: the supporter's windows are not wanted here.
    TApplication::Instance()->SetOnIdle(nullptr);
    form->show();

    int differing = 0;
    for (const Shown& shown : Circles) {
        const char* name = shown.circle;
        auto* circle = form->findChild<TBoardHighlight*>(QLatin1String(name));
        const QImage image = circle ? Picture(circle, wholePopup) : QImage();
        if (image.isNull()) {
            std::fprintf(stderr, "part-pictures: no picture of %s\n", name);
            return 1;
        }
        const QString file = dir.filePath(QLatin1String(shown.picture) + QLatin1String(".png"));
        if (compare) {
            const QImage expected(file);
            const QImage got = image.convertToFormat(QImage::Format_RGB32);
            if (expected.isNull() || expected.convertToFormat(QImage::Format_RGB32) != got) {
                std::fprintf(stderr,
                             "part-pictures: %s differs from %s; make it anew with "
                             "part-pictures %s\n",
                             name, qPrintable(file), qPrintable(dir.path()));
                ++differing;
            }
        } else if (!image.save(file)) {
            std::fprintf(stderr, "part-pictures: cannot write %s\n", qPrintable(file));
            return 1;
        } else {
            std::printf("%s: %dx%d\n", qPrintable(file), image.width(), image.height());
        }
    }
    return differing ? 1 : 0;
}
