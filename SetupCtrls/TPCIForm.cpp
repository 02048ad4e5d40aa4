/*
 * Builds the base memo window with Close centred on the unfitted width, then sets bold 10-point
 * type.
 */
#include "TPCIForm.h"

#include "FontMap.h"

#include <QPlainTextEdit>

TPCIForm::TPCIForm(QWidget* owner)
    : TMemoForm(owner, QStringLiteral("PCIMemo"), CentredOnWindow)
{
    QFont memoFont(MapFontFamily(QStringLiteral("Arial")));
    memoFont.setPointSize(10);
    memoFont.setBold(true);
    PCIMemo->setFont(memoFont);
}
