#include "TMemo.h"

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    resize(185, 89);
    setTabChangesFocus(true);
}

QStringList TMemo::Lines() const
{
    // An empty memo has no lines, not one empty line.
    const QString text = toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TMemo::SetLines(const QStringList& lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}

void TMemo::SetWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}
