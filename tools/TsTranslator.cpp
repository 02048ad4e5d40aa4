/*
 * Answers Qt's translation lookups from a catalogue the translator holds itself.
 */
#include "TsTranslator.h"

TsTranslator::TsTranslator(TsCatalogue catalogue, QObject* parent)
    : QTranslator(parent)
    , m_catalogue(std::move(catalogue))
{
}

// The plural count goes unused, so every count gets the same text.
QString TsTranslator::translate(const char* context, const char* sourceText,
                                const char* disambiguation, int) const
{
    return m_catalogue.Translation(QByteArray(context), QString::fromUtf8(sourceText),
                                   QString::fromUtf8(disambiguation));
}
