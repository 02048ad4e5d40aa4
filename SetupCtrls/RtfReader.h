#pragma once
// A small rich-text (RTF) reader that turns a document into a QTextDocument, for text
// views that show formatted help.
//
// What it renders:
// - text as Windows-1252 bytes; CR and LF in the source are ignored;
// - paragraphs: \par ends one (each paragraph is one block), \pard is accepted;
// - character formatting, saved and restored by every {...} group: \plain, \f N
//   (family from the font table, mapped to an installed font by MapFontFamily),
//   \fs N (half points), \cf N (from the colour table; an index the table lacks is
//   ignored, an entry without colour words means the view's default colour), \b, \i,
//   \ul and \ulnone, each with 0 to switch off;
// - the font table, the colour table and \deff N (the font used when none is named);
// - special characters: \line, \tab, \emdash, \endash, \emspace, \enspace, \bullet,
//   \lquote, \rquote, \ldblquote, \rdblquote, \'hh, \u N (followed by the \uc N
//   fallback characters, which are skipped), \\, \{, \}, \~, \-, \_;
// - everything else is skipped: unknown control words, {\* ...} groups and groups
//   whose contents are not text (info, stylesheet, pictures, headers, footers, ...).
//
// Malformed input never fails: unbalanced braces, truncated control words, huge
// numbers and very deep nesting are read as far as they make sense. Groups nested
// deeper than 1000 keep their text but cannot change the formatting. The time taken
// grows linearly with the input.

#include <QByteArray>
#include <QString>

class QTextDocument;

class RtfReader {
public:
    // Clears `document` and fills it with the contents of the rich-text `rtf`.
    static void Read(const QByteArray& rtf, QTextDocument& document);

    // Returns `text` as rich text that Read shows exactly as written: \, { and } are
    // escaped, tabs and line breaks become \tab and \line, other control characters
    // are left out, and every character outside 7-bit ASCII becomes \uN? (characters
    // beyond U+FFFF as a surrogate pair). The result assumes one fallback character
    // per \u (\uc1, the default).
    static QString Escape(const QString& text);
};
