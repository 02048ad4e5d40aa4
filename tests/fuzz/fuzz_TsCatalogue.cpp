// Feeds arbitrary bytes to the catalogue reader as a board's catalogue of translations, and
// brings what it reads up to date with texts made from it, as the checker's
// --update-translations does: some of its own texts stay, once or twice, others go, and a
// new one is made of any code units the input holds. The catalogue written must read back
// as the same messages, and a second update of what was read must write the same bytes.

#include "DescriptionTexts.h"
#include "TsCatalogue.h"

#include <QCryptographicHash>
#include <cstdint>
#include <cstdlib>

namespace {

const QString CataloguePath = QStringLiteral("translations/board_de.ts");

[[noreturn]] void Fault(const char* what, const QString& detail = {})
{
    qFatal("catalogue: %s %s", what, qPrintable(detail));
    std::abort();
}

// A text made of the last bytes of the input taken as UTF-16 code units, up to 12 of them.
QString CodeUnits(const QByteArray& bytes)
{
    QString text;
    for (qsizetype i = bytes.size() - 2; i >= 0 && text.size() < 12; i -= 2)
        text += QChar(char16_t(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8));
    return text;
}

// The description's texts: of the catalogue's, those the input's hash keeps (a few twice,
// as linked circles give one text twice), then the new one; none a catalogue cannot carry,
// as the checker refuses them.
QList<Description::Text> Texts(const TsCatalogue& catalogue, const QByteArray& bytes)
{
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    QList<Description::Text> texts;
    auto add = [&texts](const Description::Text& text) {
        if (TsCatalogue::Uncarried(text.source, TsCatalogue::Place::Text).isEmpty())
            texts.append(text);
    };
    const QList<TsCatalogue::Message>& messages = catalogue.Messages();
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const int pick = (quint8(hash[i % hash.size()]) >> (2 * (i / hash.size() % 4))) & 3;
        if (pick == 0) continue;
        const TsCatalogue::Message& m = messages[i];
        const int line = int(texts.size()) + 1;
        add({m.context, m.source, m.comment, QStringLiteral("C%1").arg(i % 3), line});
        if (pick == 3) add({m.context, m.source, m.comment, QStringLiteral("D%1").arg(i), line});
    }
    add({"TLabel", CodeUnits(bytes), QStringLiteral("Caption"), QStringLiteral("Odd"),
         int(texts.size()) + 1});
    return texts;
}

// The first message that differs, field by field, for the report of a fault.
QString Difference(const QList<TsCatalogue::Message>& a, const QList<TsCatalogue::Message>& b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 messages, then %2").arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        const TsCatalogue::Message &x = a[i], &y = b[i];
        if (x == y) continue;
        QStringList fields;
        if (x.context != y.context)
            fields << QStringLiteral("context %1 then %2")
                          .arg(QString::fromLatin1(x.context.toHex(' ')),
                               QString::fromLatin1(y.context.toHex(' ')));
        if (x.source != y.source) fields << QStringLiteral("source");
        if (x.comment != y.comment) fields << QStringLiteral("comment");
        if (x.extraComment != y.extraComment) fields << QStringLiteral("extracomment");
        if (x.translatorComment != y.translatorComment)
            fields << QStringLiteral("translatorcomment");
        if (x.translation != y.translation) fields << QStringLiteral("translation");
        if (x.type != y.type) fields << QStringLiteral("type");
        if (x.locations != y.locations) fields << QStringLiteral("locations");
        if (x.attributes != y.attributes) fields << QStringLiteral("attributes");
        if (x.translationAttributes != y.translationAttributes)
            fields << QStringLiteral("translation's attributes");
        if (x.translationXml != y.translationXml) fields << QStringLiteral("translation's markup");
        if (x.markup != y.markup) fields << QStringLiteral("markup");
        return QStringLiteral("message %1 ('%2'): %3")
            .arg(i)
            .arg(x.source, fields.join(QLatin1String(", ")));
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TsCatalogue catalogue(QStringLiteral("de"));
    QString error;
    if (!catalogue.ReadXml(bytes, CataloguePath, &error)) {
        if (!error.startsWith(CataloguePath + QLatin1Char(':')))
            Fault("a refusal without its place:", error);
        if (!catalogue.Messages().isEmpty()) Fault("a refused catalogue keeps messages");
        return 0;
    }

    const QList<Description::Text> texts = Texts(catalogue, bytes);
    // The path of the description as the catalogue names it, with the characters an
    // attribute keeps only as references.
    const QString description = QStringLiteral("../Main\tForm\r\n.desc").left(8 + bytes.size() % 9);
    const TsCatalogue::Counts counts = catalogue.Update(texts, description);
    const qsizetype active =
        std::count_if(catalogue.Messages().begin(), catalogue.Messages().end(),
                      [](const TsCatalogue::Message& m) { return m.IsActive(); });
    if (counts.kept + counts.added != active) Fault("the counts do not add up");
    const QByteArray written = catalogue.ToXml();

    TsCatalogue again(QStringLiteral("fr"));
    if (!again.ReadXml(written, CataloguePath, &error))
        Fault("the kit cannot read what it wrote:",
              error + QLatin1Char('\n') + QString::fromUtf8(written));
    if (again.Language() != catalogue.Language()) Fault("the language changed:", again.Language());
    if (again.Messages() != catalogue.Messages())
        Fault("the messages read back are not those written:",
              Difference(catalogue.Messages(), again.Messages()) + QLatin1Char('\n') +
                  QString::fromUtf8(written));
    again.Update(texts, description);
    if (again.ToXml() != written)
        Fault("a second update changed the catalogue:", QString::fromUtf8(written));
    return 0;
}
