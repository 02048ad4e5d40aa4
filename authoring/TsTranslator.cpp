#include "TsTranslator.h"

TsTranslator::TsTranslator(TsCatalogue catalogue, QObject* parent)
    : QTranslator(parent)
    , m_catalogue(std::move(catalogue))
{
}

QString TsTranslator::translate(const char* context, const char* sourceText,
                                const char* disambiguation, int) const
{
    return m_catalogue.Translation(QByteArray(context), TsCatalogue::FromUtf8(sourceText),
                                   TsCatalogue::FromUtf8(disambiguation));
}

// Compiled here rather than with the library's other meta-objects, so that a program that
// links the library without checking descriptions carries none of the checker's code.
#include "moc_TsTranslator.cpp"
