#include "TPopupForm.h"

#include "Anchoring.h"
#include "TBoardHighlight.h"
#include "TButton.h"
#include "TRadioPanel.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>

TPopupForm::TPopupForm(TBoardHighlight* owner)
    : TForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ownerHighlight(owner)
{
    // A window inherits no font from its owner; the popup and the panel that moves
    // into it keep the font of the window the circle lies on.
    if (owner) setFont(owner->window()->font());
    // The frame (caption, border) belongs to the window manager: a pointer that
    // crosses only the frame gives the window no enter or leave at all. So while
    // the window is held, the pointer is watched until it is outside the frame.
    m_frameWatch.setInterval(50);
    connect(&m_frameWatch, &QTimer::timeout, this, [this] { CheckPointer(); });
}

TBoardHighlight* TPopupForm::OwnerHighlight() const
{
    return m_ownerHighlight;
}

void TPopupForm::TakePanel(TRadioPanel* panel)
{
    m_panel = panel;
    const QMargins frame = FrameMargins();
    const QSize outer = OuterSize(panel, frame);
    int memoHeight = DefaultMemoHeight;
    if (panel) {
        memoHeight = panel->MemoHeight();
        SetOnActivate(panel->OnActivate());
        SetOnDeactivate(panel->OnDeactivate());
        // The panel moves in at its own size first: its final anchors then stretch it
        // as the window grows to its smallest size.
        SetClientSize(panel->width(), panel->height() + memoHeight + BelowPanel);
        panel->MoveIntoPopup(Client());
    }
    SetClientSize(outer.width() - frame.left() - frame.right(),
                  outer.height() - frame.top() - frame.bottom());
    setMinimumSize(size());

    const int cw = ClientWidth(), ch = ClientHeight();
    m_status = new QStatusBar(Client());
    m_status->setObjectName(QStringLiteral("PopupStatus"));
    m_status->setSizeGripEnabled(false);
    m_status->setGeometry(0, ch - StatusHeight, cw, StatusHeight);
    Anchoring::SetAnchors(m_status, Vcl::akLeft | Vcl::akRight | Vcl::akBottom);

    MakeButton("PreviousButton", tr("Previous"), 6, Vcl::akLeft | Vcl::akBottom,
               &TPopupForm::PreviousClicked);
    MakeButton("NextButton", tr("Next"), (cw - ButtonWidth) / 2, Vcl::akBottom,
               &TPopupForm::NextClicked);
    m_done = MakeButton("DoneButton", tr("Done"), cw - ButtonWidth - 6,
                        Vcl::akRight | Vcl::akBottom, &TPopupForm::DoneClicked);

    auto* memo = new QPlainTextEdit(Client());
    memo->setObjectName(QStringLiteral("StatusMemo"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setGeometry(6, m_done->y() - 6 - memoHeight, cw - 12, memoHeight);
    // A copy: later changes of the panel's lines do not reach the memo.
    if (panel) memo->setPlainText(panel->Lines().join(QLatin1Char('\n')));
    Anchoring::SetAnchors(memo, Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
}

TButton* TPopupForm::MakeButton(const char* name, const QString& caption, int left,
                                Vcl::TAnchors anchors, void (TPopupForm::*clicked)())
{
    auto* button = new TButton(Client());
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setGeometry(left, ClientHeight() - ButtonsFromBottom, ButtonWidth, ButtonHeight);
    Anchoring::SetAnchors(button, anchors);
    button->SetOnClick(TNotifyEvent([this, clicked](QObject*) { emit(this->*clicked)(); }, this));
    return button;
}

QSize TPopupForm::OuterSize(const TRadioPanel* panel, const QMargins& frame)
{
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // A window's size never goes below nothing, however small the panel and its memo.
    const QSize client =
        panel ? QSize(panel->width(), panel->height() + panel->MemoHeight() + BelowPanel)
                    .expandedTo(QSize(0, 0))
              : (QSize(BareWidth, BareHeight) - frameSize).expandedTo(QSize(0, 0));
    return (client + frameSize).expandedTo(QSize(MinWidth, MinHeight));
}

QRect TPopupForm::ScreenArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return QRect(QPoint(0, 0), screen ? screen->geometry().size() : QSize(1024, 768));
}

QRect TPopupForm::KeptOnScreen(const QRect& frame, const QRect& area)
{
    auto keep = [](int at, int size, int first, int length) {
        if (at < first) return first;
        if (at + size > first + length) return first + length - size;
        return at;
    };
    return {keep(frame.x(), frame.width(), area.x(), area.width()),
            keep(frame.y(), frame.height(), area.y(), area.height()), frame.width(),
            frame.height()};
}

void TPopupForm::PlaceOnScreen(int left, int top)
{
    const QRect kept = KeptOnScreen(QRect(left, top, Width(), Height()), ScreenArea());
    MoveTo(kept.x(), kept.y());
}

void TPopupForm::FocusFirst()
{
    if (m_panel)
        m_panel->setFocus();
    else if (m_done)
        m_done->setFocus();
}

bool TPopupForm::PointerInside() const
{
    const QPoint p = QCursor::pos() - QPoint(Left(), Top());
    return p.x() >= 0 && p.y() >= 0 && p.x() < Width() && p.y() < Height();
}

void TPopupForm::SetCloseOnLeave(bool closeOnLeave)
{
    m_closeOnLeave = closeOnLeave;
    if (closeOnLeave && isVisible())
        m_frameWatch.start();
    else
        m_frameWatch.stop();
}

void TPopupForm::CheckPointer()
{
    if (!isVisible() || !m_closeOnLeave) {
        m_frameWatch.stop();
        return;
    }
    if (PointerInside()) return;
    m_frameWatch.stop();
    close();
}

namespace {

// Kept by the popups' activation, so that a circle asks the few active popups whether one
// is its own or its linked circles', instead of walking every circle at every paint.
QList<QPointer<TPopupForm>>& ActiveList()
{
    static QList<QPointer<TPopupForm>> popups;
    return popups;
}

} // namespace

const QList<QPointer<TPopupForm>>& TPopupForm::ActivePopups()
{
    return ActiveList();
}

void TPopupForm::SetActive(bool active)
{
    if (active == m_active) return;
    m_active = active;
    QList<QPointer<TPopupForm>>& popups = ActiveList();
    popups.removeIf([this](const QPointer<TPopupForm>& p) { return !p || p == this; });
    if (active) popups.append(this);
    emit ActiveChanged(active);
}

bool TPopupForm::event(QEvent* event)
{
    // A hidden window is never the active one. An activation asked for while the
    // window was shown can arrive after it has been hidden again; the window is then
    // still the active one when it is shown next, and no activation comes.
    switch (event->type()) {
    case QEvent::WindowActivate:
        SetActive(isVisible());
        break;
    case QEvent::WindowDeactivate:
        SetActive(false);
        break;
    case QEvent::Show:
        if (isActiveWindow()) SetActive(true);
        break;
    case QEvent::Hide:
        m_frameWatch.stop();
        SetActive(false);
        break;
    default:
        break;
    }
    return TForm::event(event);
}

void TPopupForm::leaveEvent(QEvent* event)
{
    TForm::leaveEvent(event);
    if (m_closeOnLeave && !PointerInside()) close();
}
