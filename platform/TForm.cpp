#include "TForm.h"

#include "Anchoring.h"
#include "FontMap.h"
#include "TApplication.h"
#include "TButton.h"
#include "TMainMenu.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TForm::TForm(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    // Not the desktop's font: what a form is laid out for is its own default font.
    setFont(DefaultFormFont());
    m_client = new QWidget(this);
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
    SetColor(clBtnFace);
    resize(320, 240);
    m_restoreWatch.setInterval(100);
    connect(&m_restoreWatch, &QTimer::timeout, this, &TForm::FollowRestore);
}

QMargins TForm::FrameMargins() const
{
    QMargins margins;
    if (QWindow* w = windowHandle()) margins = w->frameMargins();
    if (margins.isNull() && !isVisible() && !isMaximized()) margins = ExpectedFrameMargins(this);
    return margins;
}

QMargins TForm::ExpectedFrameMargins(const TForm* window)
{
    const auto* main = qobject_cast<const TForm*>(
        TApplication::Instance() ? TApplication::Instance()->MainForm() : nullptr);
    if (main && main != window && main->isVisible() && main->windowHandle())
        return main->windowHandle()->frameMargins();
    return {};
}

int TForm::Left() const
{
    if (QWindow* w = windowHandle()) return w->geometry().x() - w->frameMargins().left();
    return frameGeometry().x();
}

int TForm::Top() const
{
    if (QWindow* w = windowHandle()) return w->geometry().y() - w->frameMargins().top();
    return frameGeometry().y();
}

void TForm::MoveTo(int left, int top)
{
    // Before the platform window exists, a move asks the window manager to put the
    // frame there; afterwards the window has to be told that explicitly.
    if (!testAttribute(Qt::WA_WState_Created))
        move(left, top);
    else
        windowHandle()->setFramePosition(QPoint(left, top));
}

int TForm::Width() const
{
    const QMargins m = FrameMargins();
    return width() + m.left() + m.right();
}

int TForm::Height() const
{
    const QMargins m = FrameMargins();
    return height() + m.top() + m.bottom();
}

void TForm::SetWidth(int w)
{
    const QMargins m = FrameMargins();
    resize(qMax(0, w - m.left() - m.right()), height());
}

void TForm::SetHeight(int h)
{
    const QMargins m = FrameMargins();
    resize(width(), qMax(0, h - m.top() - m.bottom()));
}

QSize TForm::ExtraSize() const
{
    // The menu bar sits inside the window but outside the client area.
    int menuHeight = 0;
    if (QMenuBar* bar = qobject_cast<QMenuBar*>(menuWidget()))
        menuHeight = bar->sizeHint().height();
    return {0, menuHeight};
}

void TForm::SetClientWidth(int w)
{
    SetClientSize(w, ClientHeight());
}

void TForm::SetClientHeight(int h)
{
    SetClientSize(ClientWidth(), h);
}

void TForm::SetClientSize(int w, int h)
{
    const QSize extra = ExtraSize();
    resize(w + extra.width(), h + extra.height());
    // A hidden window gets its resize event only when shown; lay out the client now.
    m_client->resize(w, h);
    Anchoring::Apply(m_client);
}

void TForm::SetColor(TColor color)
{
    m_color = color;
    QPalette p = m_client->palette();
    p.setColor(QPalette::Window, ColorToQColor(color));
    m_client->setPalette(p);
}

void TForm::SetWindowState(Vcl::TWindowState state)
{
    m_windowState = state;
}

void TForm::SetMenu(TMainMenu* menu)
{
    if (menu == m_menu) return;
    m_menu = menu;
    if (menu) menu->AttachTo(menuBar());
}

void TForm::DoCreate()
{
    m_onCreate(this);
}

void TForm::FillWorkArea()
{
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameMargins();
    MoveTo(area.x(), area.y());
    resize(qMax(0, area.width() - frame.left() - frame.right()),
           qMax(0, area.height() - frame.top() - frame.bottom()));
}

void TForm::ShowForm()
{
    // The bounds the window comes back to when it is restored are set before it is
    // shown: a maximised window keeps them as its normal geometry.
    if (m_align == Vcl::alClient && isWindow()) FillWorkArea();
    switch (m_windowState) {
    case Vcl::wsMaximized:
        showMaximized();
        break;
    case Vcl::wsMinimized:
        showMinimized();
        break;
    default:
        show();
        break;
    }
}

void TForm::FitClientToControls()
{
    QRect united;
    const auto children = m_client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* c : children)
        if (!c->isHidden() && !c->isWindow())
            united = united.isNull() ? c->geometry() : united.united(c->geometry());
    if (united.isNull()) return;
    for (QWidget* c : children)
        if (!c->isHidden() && !c->isWindow()) c->move(c->pos() - united.topLeft());
    SetClientSize(united.width(), united.height());
}

bool TForm::PressCancelButton()
{
    for (TButton* b : m_client->findChildren<TButton*>()) {
        if (b->Cancel() && b->isEnabled() && !b->isHidden()) {
            b->click();
            return true;
        }
    }
    return false;
}

void TForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_align != Vcl::alClient || !isWindow())
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Restored from maximised: the window manager puts back the bounds it saved, which
    // were set before the frame was known, and sends its new frame sizes only some time
    // after the state. Fill the work area until the frame stands on it.
    if ((change->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        windowState() == Qt::WindowNoState) {
        m_restoreTries = 20;
        m_restoreWatch.start();
    }
}

void TForm::FollowRestore()
{
    const QScreen* screen = this->screen();
    if (windowState() != Qt::WindowNoState || !screen || --m_restoreTries < 0) {
        m_restoreWatch.stop();
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect frame(Left(), Top(), Width(), Height());
    if (frame == area) {
        m_restoreWatch.stop();
        return;
    }
    if (frame.size() != area.size()) {
        FillWorkArea();
        m_frameRequest = area.topLeft();
        return;
    }
    // The size holds and the place does not: this window manager takes a requested
    // place as the client area's. Ask for a place off by as much as the frame missed.
    m_frameRequest += area.topLeft() - frame.topLeft();
    windowHandle()->setFramePosition(m_frameRequest);
}

void TForm::closeEvent(QCloseEvent* event)
{
    m_onClose(this);
    QMainWindow::closeEvent(event);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        PressCancelButton())
        return;
    QMainWindow::keyPressEvent(event);
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        m_onActivate(this);
    else if (event->type() == QEvent::WindowDeactivate)
        m_onDeactivate(this);
    return QMainWindow::event(event);
}

TForm* FormOfClient(const QWidget* widget)
{
    if (!widget) return nullptr;
    auto* form = qobject_cast<TForm*>(widget->parentWidget());
    return form && form->Client() == widget ? form : nullptr;
}

QSize ParentOuterSize(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    if (!parent) return {};
    if (TForm* form = FormOfClient(parent)) return {form->Width(), form->Height()};
    return parent->size();
}
