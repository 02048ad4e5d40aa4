#pragma once
// A translator that reads a Qt Linguist catalogue (.ts) as it stands, so that the
// checker sees a maker's translations before lrelease has compiled them.

#include "TsCatalogue.h"

#include <QTranslator>

class TsTranslator : public QTranslator {
    Q_OBJECT
public:
    explicit TsTranslator(TsCatalogue catalogue, QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return m_catalogue.Messages().isEmpty(); }

private:
    TsCatalogue m_catalogue;
};
