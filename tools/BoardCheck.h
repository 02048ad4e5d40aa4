#pragma once
// The checker of a board description: loads a description file into the board's main
// window the way the program does at start-up, with the board's classes and pictures,
// without showing a window, and tells whether it would load.
//
//   board-check FILE.desc...
//
// Prints "FILE:LINE: message" for a fault (the loader's own words), "FILE: ok" for a
// description that loads. Exits 0 when every file loads, 1 when one does not, 2 on a
// wrong command line.

#include <QList>
#include <QString>
#include <functional>

class QMetaObject;
class QTextStream;
class TForm;

struct BoardCheckTarget {
    // Makes an empty main window of the board, the class its description's root names.
    std::function<TForm*()> makeForm;
    // The classes the board's description may name.
    QList<const QMetaObject*> classes;
};

// The fault of the description in the file, or an empty string when it loads.
QString CheckBoardDescription(const BoardCheckTarget& board, const QString& path);

// The whole checker program; main() of a board's checker calls it.
int RunBoardCheck(int argc, char** argv, const BoardCheckTarget& board);
