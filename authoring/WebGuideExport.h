#pragma once
// The board's guide as one web page that opens anywhere, from a file, with no network: the
// description is loaded as the program loads it, and what the program would show is
// written into a single HTML file: the photograph (and its sharper copy), each circle's
// three looks made by the program's own HighlightLooks code (lossless: WebP where Qt's
// plugin for it is installed, else PNG), every popup's panel
// with its controls at their described places, the kind menus in the order the tour walks,
// the title line, the help and support texts, and the texts of every language the board or
// the program has a catalogue for. The page's HTML, CSS and script are files of their own
// (authoring/web/), built in as resources and inlined, with a Content-Security-Policy that
// admits only those inlined scripts and styles (by their hashes) and data: pictures.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QTextStream;
struct BoardCheckTarget;

class WebGuideExport {
public:
    // Loads the description and writes the page to outPath. A description that does not
    // load is told as FILE:LINE: message on err and nothing is written. 0 when written.
    static int Run(const BoardCheckTarget& board, const QString& descriptionPath,
                   const QString& outPath, QTextStream& out, QTextStream& err);

    // What the page shows, as the page's script reads it; a null object (with the fault
    // in *fault) when the description does not load.
    static QJsonObject GuideData(const BoardCheckTarget& board, const QString& descriptionPath,
                                 QString* fault);

    // The whole page around the data: the built-in HTML with the CSS, the script and the
    // data put in, and the policy with their hashes.
    static QByteArray Page(const QJsonObject& data);

    // The help text as the page shows it: the body of the document's HTML with only
    // paragraphs, spans, line breaks and bold, italic and underline kept, and of the
    // attributes only style, without any url( in it.
    static QString SanitisedHtml(const QString& html);
};
