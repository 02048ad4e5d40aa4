/*
 * Keeps an auto-sized label's bounds in step with its caption and font: construction, SetCaption,
 * SetAutoSize and font changes all end in AdjustBounds, which measures the text.
 */
#include "TLabel.h"

#include "Anchoring.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    // Markup in a caption is shown literally, so the width measured from the raw text matches what
    // is drawn.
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

QSize TLabel::sizeHint() const
{
    if (!m_autoSize) return QLabel::sizeHint();
    return {width(), QFontMetrics(font()).height()};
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
    // A label aligned to the top or bottom takes its parent's width, whatever its text's.
    const Vcl::TAlign align = Anchoring::Align(this);
    const bool fullWidth = align == Vcl::alTop || align == Vcl::alBottom;
    // A top-aligned label 300 wide with a 40-wide caption stays 300; unaligned it shrinks to 40.
    resize(fullWidth ? width() : fm.horizontalAdvance(text()), fm.height());
}
