#pragma once
// The language a board program speaks. The program's own texts (buttons, the help window,
// the supporter's windows and message boxes) are English in the code and translated by
// catalogues built into the program as ":/i18n/setup_<lang>.qm"; a board may bring a
// catalogue of its own as ":/i18n/board_<lang>.qm".
//
// The language is the first of the locale's user-interface languages (for the desktop's
// locale: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, as Qt reads them) that the program
// or the board has a catalogue for, a regional variant falling back to its language
// (de_AT to de). English, C and POSIX stop the search: the texts stay as written. So does
// a list of languages none of which has a catalogue; then nothing is installed at all and
// every text, Qt's own included, is as on an English desktop.
//
// For the language chosen, three translators are installed, the later ones looked at
// first: Qt's own catalogue (qtbase_<lang>.qm, for the standard buttons of message
// boxes), the program's, then the board's, so that a board may word a program's text
// its own way.

#include <QLocale>
#include <QString>

class QCoreApplication;

// Installs the translators for the locale's language into the application, in place of
// those an earlier call installed. Returns the catalogues' language ("de"), or an empty
// string where the texts stay English. Texts already shown do not change: call it before
// the windows are made. The program's and the board's catalogues are looked for in
// `folder` (a test gives a folder of its own).
QString InstallTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system(),
                            const QString& folder = QStringLiteral(":/i18n"));
