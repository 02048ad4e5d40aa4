#pragma once
// A board's catalogue of translations in Qt Linguist's format (.ts), as lupdate keeps
// one: read, brought up to date with the texts of a description, and written back.
//
// Updating keeps the translation of every text still in the description (and of one
// that comes back), keeps a translated text that has gone with its mark, as Qt's lupdate
// does: vanished when it was finished, obsolete when it was not (lrelease leaves both out,
// Qt Linguist shows both as obsolete), so that it comes back finished or unfinished as it
// went; it drops one that has gone untranslated, and adds each new text as unfinished.
//
// Finished or unfinished is the catalogue's mark alone, whatever the text: a translation
// marked finished counts as finished also when it equals its source (a maker's name, a
// card's name, which are the same in every language) or is empty (the source is shown),
// and one marked unfinished counts as unfinished also when its source has no letter to
// translate. Contexts are written in the order of their names,
// their messages in the order of the description, the vanished ones after them, so
// that a second update of an unchanged description writes the same bytes.
//
// What is written reads back, in the kit and in lrelease, as what was read: a character
// XML cannot carry in a text (a control character but tab and line feed, a carriage
// return, U+FFFE, U+FFFF, half a surrogate pair) as Qt Linguist's <byte> element; a
// carriage return in a name, and a tab, line feed or carriage return in an attribute's
// value, as a character reference, which XML keeps as it is. The markup of Qt Linguist's
// that the kit does not use (length variants and numerus forms, old sources and comments,
// message ids, user data, extra-* elements, XML comments) is kept as it stood, each piece
// in its place among the elements the kit writes. A catalogue is read as UTF-8, as Qt
// Linguist writes one.

#include "DescriptionTexts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TsCatalogue {
public:
    struct Location {
        QString file;
        int line = 0;
        bool operator==(const Location&) const = default;
    };
    struct Attribute {
        QString name;
        QString value;
        bool operator==(const Attribute&) const = default;
    };
    // An element, comment or processing instruction of a message that the kit does not
    // read, as it stands in the file, and the element of the kit's it follows: -1 for none,
    // then location, source, comment, extracomment, translatorcomment and translation.
    struct Markup {
        int after = -1;
        QString xml;
        bool operator==(const Markup&) const = default;
    };
    struct Message {
        QByteArray context;
        QString source;
        QString comment;      // the disambiguation
        QString extraComment; // for the translator, from the description
        QString translatorComment;
        // As lrelease compiles it: length variants joined by U+009C, of numerus forms the
        // first.
        QString translation;
        QString type; // empty (finished), "unfinished", "vanished" or "obsolete"
        QList<Location> locations;
        QList<Attribute> attributes;            // the message's: id, numerus
        QList<Attribute> translationAttributes; // the translation's but its type: variants
        // The translation's content as it stands in the file where it is more than text
        // (length variants, numerus forms, a comment); empty where it is text.
        QString translationXml;
        QList<Markup> markup;

        bool operator==(const Message&) const = default;

        bool IsActive() const { return type.isEmpty() || type == QLatin1String("unfinished"); }
    };
    struct Counts {
        int kept = 0;
        int added = 0;
        int vanished = 0;
        int dropped = 0;
        int unfinished = 0; // of the active texts after the update, those marked so
    };

    explicit TsCatalogue(QString language = QString());

    // Reads a catalogue; false with a message "FILE:LINE: what" when the file is not
    // one. A file that does not exist reads as an empty catalogue.
    bool Read(const QString& path, QString* error);
    // Reads the text of a catalogue, telling a fault at the path given.
    bool ReadXml(const QByteArray& text, const QString& path, QString* error);
    // Writes the catalogue whole or leaves the file as it was; false with a message
    // "FILE: cannot be written: why" when it could not.
    bool Write(const QString& path, QString* error) const;
    QByteArray ToXml() const;

    // Brings the catalogue up to the description's texts; the locations name the
    // description by the given path, relative to the catalogue as lupdate writes it.
    Counts Update(const QList<Description::Text>& texts, const QString& descriptionPath);

    // Where a text is written into a catalogue: as a source, a translation or a comment, or
    // as a context's name or an attribute's value.
    enum class Place { Text, Name };
    // The first character of the text that a catalogue cannot carry there so that the kit
    // and lrelease read it back, with why ("U+0000, which ..."), or an empty string. A text may
    // hold any character but U+0000, which lrelease drops and which ends a text where the program
    // looks it up, and half a surrogate pair, which has no form in the UTF-8 a compiled catalogue
    // looks its texts up in. A name or an attribute may hold no control character but tab, line
    // feed and carriage return, nor U+FFFE, U+FFFF or half a surrogate pair: XML has no form for
    // them there.
    static QString Uncarried(QStringView text, Place place);

    // The text of UTF-8 as it is: a U+FEFF at its start is a character of a name or a text
    // here, not a byte order mark to leave out as QString::fromUtf8 does.
    static QString FromUtf8(QByteArrayView text);

    const QString& Language() const { return m_language; }
    const QList<Message>& Messages() const { return m_messages; }

    // The translation lrelease would compile for the text, or an empty string: finished
    // and unfinished translations that are not empty, as lrelease takes them by default.
    QString Translation(const QByteArray& context, const QString& source,
                        const QString& comment) const;

private:
    QString m_language;
    QList<Message> m_messages;
    // Kept as they stood: the <TS> element's attributes but its version and language, its
    // elements and comments other than contexts, and each context's other than its name
    // and messages.
    QList<Attribute> m_attributes;
    QStringList m_markup;
    QHash<QByteArray, QStringList> m_contextMarkup;
};
