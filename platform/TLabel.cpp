/*
 * Keeps the label as large as its text in the current font: construction, a new caption, switching
 * AutoSize and a font change all lead to AdjustBounds, which leaves the size alone while AutoSize
 * is off.
 */
#include "TLabel.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    AdjustBounds();
}

void TLabel::SetCaption(const QString& caption)
{
    if (caption == text()) return;
    setText(caption);
    AdjustBounds();
}

void TLabel::SetAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize) return;
    m_autoSize = autoSize;
    AdjustBounds();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) AdjustBounds();
}

void TLabel::AdjustBounds()
{
    if (!m_autoSize) return;
    const QFontMetrics fm(font());
    resize(fm.horizontalAdvance(text()), fm.height());
}
