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

#include "DescriptionTexts.h"

#include <QList>
#include <QString>

class TsCatalogue {
public:
    struct Location {
        QString file;
        int line = 0;
    };
    struct Message {
        QByteArray context;
        QString source;
        QString comment;      // the disambiguation
        QString extraComment; // for the translator, from the description
        QString translatorComment;
        QString translation;
        QString type; // empty (finished), "unfinished", "vanished" or "obsolete"
        QList<Location> locations;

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
    // Writes the catalogue whole or leaves the file as it was; false with a message
    // "FILE: cannot be written: why" when it could not.
    bool Write(const QString& path, QString* error) const;
    QByteArray ToXml() const;

    // Brings the catalogue up to the description's texts; the locations name the
    // description by the given path, relative to the catalogue as lupdate writes it.
    Counts Update(const QList<Description::Text>& texts, const QString& descriptionPath);

    const QString& Language() const { return m_language; }
    const QList<Message>& Messages() const { return m_messages; }

    // The translation lrelease would compile for the text, or an empty string: finished
    // and unfinished translations that are not empty, as lrelease takes them by default.
    QString Translation(const QByteArray& context, const QString& source,
                        const QString& comment) const;

private:
    QString m_language;
    QList<Message> m_messages;
};
