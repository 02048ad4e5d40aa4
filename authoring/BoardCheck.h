#pragma once
// Public header of the board makers' kit.
//
// The checker of a board description: loads a description file into the board's main
// window the way the program does with --description FILE, with the board's classes and
// the same pictures (those beside the file where they lie there, else the built-in ones),
// without showing a window, tells whether it would load, and warns about layout
// mistakes that load but break the guide (LayoutCheck.h).
//
//   board-check [--strict] [--screen WxH] FILE.desc...
//   board-check --update-translations LANG [FILE.desc]
//   board-check --export-html PAGE.html [FILE.desc]
//
// Prints "FILE:LINE: message" for a fault (the loader's own words), "FILE:LINE: warning:
// message" for each warning, and "FILE: ok" for a description that loads without one.
// After a fault, the warnings at lines before it are printed too. Exits 0 when every
// file loads (1 with --strict when a file has a warning), 1 when one does not, 2 on a
// wrong command line. --screen sets the screen the popups must fit (1280x1024).
//
// Menu items of one menu that share an accelerator letter are warned about, and the
// layout and accelerator checks run again in each language that has a catalogue beside
// the description (translations/board_LANG.ts), the warnings then starting "[LANG] ".
//
// --update-translations writes the catalogue of a language for the description (the
// board's own when no file is given): translations/board_LANG.ts beside it, kept up to
// date as TsCatalogue.h says, for Qt Linguist; the board's build compiles it.

#include <QList>
#include <QSize>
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
    // The board's own description in its source folder, for --update-translations.
    QString description;
};

// What the checker finds in one file: its fault (empty when it loads, line 0 when the
// fault has none) and its layout warnings, in the order of their lines.
struct BoardCheckReport {
    struct Finding {
        int line = 0;
        QString message;
    };
    Finding fault;
    QList<Finding> warnings;
};

// The fault and the warnings of the description in the file, for a screen of that size.
BoardCheckReport CheckBoard(const BoardCheckTarget& board, const QString& path,
                            QSize screen = QSize(1280, 1024));

// The fault of the description in the file, or an empty string when it loads.
QString CheckBoardDescription(const BoardCheckTarget& board, const QString& path);

// The catalogues beside a description, by language: translations/board_LANG.ts.
QStringList TranslationLanguages(const QString& descriptionPath);
QString TranslationCatalogue(const QString& descriptionPath, const QString& language);

// Writes or updates the catalogue of the language for the description; prints what it
// did to out and a fault to err; 0 when it wrote the catalogue, 1 when it could not.
int UpdateTranslations(const BoardCheckTarget& board, const QString& descriptionPath,
                       const QString& language, QTextStream& out, QTextStream& err);

// The whole checker program; main() of a board's checker calls it.
int RunBoardCheck(int argc, char** argv, const BoardCheckTarget& board);
