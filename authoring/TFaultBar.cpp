#include "TFaultBar.h"

#include "TForm.h"

#include <QEvent>

namespace {

// Dark red with white text reads as a fault on the white or grey of any board.
const QColor FaultBackground(0xA3, 0x16, 0x16);
const QColor FaultText(0xFF, 0xFF, 0xFF);

} // namespace

TFaultBar::TFaultBar(TForm* form)
    : QLabel(form)
    , m_client(form->Client())
{
    setObjectName(QStringLiteral("FaultBar"));
    // A message may hold '<' and '&' from the description itself.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setWordWrap(true);
    setMargin(6);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, FaultBackground);
    colours.setColor(QPalette::WindowText, FaultText);
    colours.setColor(QPalette::Text, FaultText);
    setPalette(colours);
    hide();
    // The client area is the main window's central widget; the bar follows its place and
    // width without taking part in the window's layout.
    m_client->installEventFilter(this);
}

void TFaultBar::ShowFault(const QString& text)
{
    setText(text);
    Place();
    show();
    raise();
}

bool TFaultBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        Place();
    return QLabel::eventFilter(watched, event);
}

void TFaultBar::Place()
{
    if (!m_client) return;
    const QRect client = m_client->geometry();
    setGeometry(client.x(), client.y(), client.width(), heightForWidth(client.width()));
}
