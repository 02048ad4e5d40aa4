// How the description checker grows with the circles: CheckBoard, as `board-check FILE`
// runs it, on boards of 500 and 2,000 circles, each a run of its own alternating with the
// other, medians of 5. The figure is the larger board's time against the smaller's: a
// checker linear in circles gives 4x, the goal allows 5x.
//
// The boards: the 600 x 510 photograph with the circles on a grid over it, in features of
// one, two and five linked circles of the three kinds, each feature with a panel of its own
// placed where its popup fits the screen.

#include "BoardCheck.h"
#include "FigureTable.h"
#include "KitClasses.h"
#include "TApplication.h"
#include "TForm.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QByteArray Board(int circles)
{
    constexpr int Width = 600, Height = 510, Columns = 50;
    const int rows = (circles + Columns - 1) / Columns;
    const int cellW = Width / Columns, cellH = Height / rows;
    static const char* const Kinds[] = {"htOptions", "htSettings", "htCalibration"};
    static const int Sizes[] = {5, 2, 1, 1, 1};
    QByteArray text = "object F: TForm\n  WindowState = wsMaximized\n"
                      "  object Board: TBoardImage\n    Left = 150\n    Top = 98\n"
                      "    Picture = TJPEGImage ':/assets/board.jpg'\n    Stretch = True\n";
    QByteArray panels;
    int feature = 0, left = 0, size = 0;
    for (int i = 0; i < circles; ++i) {
        if (left == 0) {
            ++feature;
            left = Sizes[size];
            size = (size + 1) % 5;
            panels += QStringLiteral("  object Panel%1: TRadioPanel\n    Left = 760\n    Top = "
                                     "98\n    Width = 220\n    Height = 9\n    BevelOuter = "
                                     "bvNone\n    Lines = (\n      'Feature %1.')\n  end\n")
                          .arg(feature)
                          .toUtf8();
        }
        --left;
        text += QStringLiteral("    object Circle%1: TBoardHighlight\n      Left = %2\n      Top "
                               "= %3\n      Width = %4\n      Height = %5\n      HighlightType "
                               "= %6\n      RadioPanel = Panel%7\n      Title = 'Feature "
                               "%7'\n    end\n")
                    .arg(i + 1)
                    .arg((i % Columns) * cellW)
                    .arg((i / Columns) * cellH)
                    .arg(cellW - 2)
                    .arg(cellH - 2)
                    .arg(QLatin1String(Kinds[feature % 3]))
                    .arg(feature)
                    .toUtf8();
    }
    return text + "  end\n" + panels + "end\n";
}

// Seconds of one check of the file, as the checker's main runs it.
double CheckOnce(const QString& path)
{
    const BoardCheckTarget board{[] { return new TForm; }, KitClasses(), QString()};
    QElapsedTimer timer;
    timer.start();
    const BoardCheckReport report = CheckBoard(board, path);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!report.fault.message.isEmpty())
        std::fprintf(stderr, "bench_check: %s:%d: %s\n", qPrintable(path), report.fault.line,
                     qPrintable(report.fault.message));
    return seconds;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("500.desc"));
    const QString large = dir.filePath(QStringLiteral("2000.desc"));
    for (const auto& [path, circles] : {std::pair{small, 500}, std::pair{large, 2000}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Board(circles)) < 0 || !file.flush()) {
            std::fprintf(stderr, "bench_check: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::vector<double> smallRuns, largeRuns;
    CheckOnce(small); // warms the fonts and the picture cache up
    for (int run = 0; run < 5; ++run) {
        smallRuns.push_back(CheckOnce(small));
        largeRuns.push_back(CheckOnce(large));
    }
    PrintFigureHeader();
    PrintFigure({"checker, 2,000 circles against 500", Median(largeRuns) * 1000,
                 Median(smallRuns) * 1000, "ms", Figure::RatioAtMost, 5.0});
    return 0;
}
