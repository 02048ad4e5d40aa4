#include "TMemoForm.h"

#include "Anchoring.h"
#include "IntMath.h"
#include "TButton.h"

#include <QPlainTextEdit>
#include <QTextDocument>

TMemoForm::TMemoForm(QWidget* owner, const QString& memoName, CloseButtonPlace place)
    : TForm(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    SetWidth(320);
    SetHeight(240);

    m_memo = new QPlainTextEdit(Client());
    m_memo->setObjectName(memoName);
    m_memo->setGeometry(8, 8, 305, 89);
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    constexpr int ButtonWidth = 73;
    CloseButton = new TButton(Client());
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setText(tr("Close"));
    CloseButton->setGeometry(Div(Width() - ButtonWidth, 2), 105, ButtonWidth, 25);
    CloseButton->SetCancel(true);

    FitClientToControls();
    Anchoring::SetAnchors(m_memo, Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    if (place == CentredOnClient)
        CloseButton->move(Div(ClientWidth() - ButtonWidth, 2), CloseButton->y());
    Anchoring::SetAnchors(CloseButton, Vcl::akBottom);
}

void TMemoForm::SetMemoText(const QString& text)
{
    // Filling the document leaves the view's cursor after the text, and any move of that
    // cursor lays the text out; it goes back to the start when the window is first shown,
    // before the memo scrolls to it.
    m_memo->document()->setPlainText(text);
    m_memo->document()->setModified(false);
    m_cursorToStart = true;
}

void TMemoForm::setVisible(bool visible)
{
    if (visible && m_cursorToStart) {
        m_cursorToStart = false;
        m_memo->moveCursor(QTextCursor::Start);
    }
    TForm::setVisible(visible);
}
