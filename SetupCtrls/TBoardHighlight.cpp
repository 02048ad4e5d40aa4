#include "TBoardHighlight.h"

#include "Anchoring.h"
#include "ClassName.h"
#include "DescriptionError.h"
#include "HighlightKinds.h"
#include "KindMenus.h"
#include "PictureLimits.h"
#include "TBoardHighlightAccessible.h"
#include "TBoardImage.h"
#include "TMenuItem.h"
#include "TPopupForm.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

namespace {

// A popup without a panel opens this far below the circle's parent.
constexpr int BareBelowParent = 38;

} // namespace

TBoardHighlight::TBoardHighlight(QWidget* parent)
    : QWidget(parent)
{
    TBoardHighlightAccessible::Install();
    resize(65, 65);
    SetHighlightType(htSettings);
}

TBoardHighlight::~TBoardHighlight() = default;

TPopupForm* TBoardHighlight::PopupWindow() const
{
    return m_popupWindow;
}

Vcl::TAnchors TBoardHighlight::Anchors() const
{
    return Anchoring::Anchors(this);
}

void TBoardHighlight::SetAnchors(Vcl::TAnchors anchors)
{
    Anchoring::SetAnchors(this, anchors);
}

void TBoardHighlight::SetHighlightType(THighlightType kind)
{
    if (kind == m_kind) return;
    m_kind = kind;
    setAccessibleDescription(tr(KindTraits(kind).Description));
    InvalidateLooks();
}

void TBoardHighlight::SetTitle(const QString& title)
{
    if (title == m_title) return;
    m_title = title;
    m_popupCaption = QString(title).remove(QLatin1Char('&'));
    m_nameStem = MakeNameStem(title);
    setAccessibleName(m_popupCaption);
}

QString TBoardHighlight::MakeNameStem(const QString& title)
{
    auto isLetter = [](QChar c) {
        const ushort u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
    };
    auto isPart = [&](QChar c) {
        return isLetter(c) || (c.unicode() >= '0' && c.unicode() <= '9');
    };
    auto isIdentifier = [&](const QString& s) {
        if (s.isEmpty() || !isLetter(s[0])) return false;
        for (QChar c : s)
            if (!isPart(c)) return false;
        return true;
    };
    if (title.isEmpty() || isIdentifier(title)) return title;
    QString s = title;
    while (!s.isEmpty() && !isLetter(s[0]))
        s.remove(0, 1);
    for (int i = 1; i < s.size();) {
        if (isPart(s[i]))
            ++i;
        else
            s.remove(i, 1);
    }
    return s;
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* panel)
{
    if (panel == m_radioPanel) return;
    if (!panel) {
        m_radioPanel = nullptr;
        return;
    }
    if (QWidget* parent = parentWidget()) {
        for (QObject* o : parent->children()) {
            auto* circle = qobject_cast<TBoardHighlight*>(o);
            if (!IsExactly<TBoardHighlight>(circle) || circle == this ||
                circle->m_radioPanel != panel)
                continue;
            // A panel belongs to one feature: only a linked circle may carry it too.
            if (circle->m_title != m_title || circle->m_kind != m_kind) return;
        }
    }
    m_radioPanel = panel;
}

void TBoardHighlight::CheckDescription() const
{
    if (!m_radioPanel) return;
    // The popup takes the panel in as a child of its own, so the panel's contents end up
    // inside the circle. Walk up from the circle as the widgets will lie once the popups
    // are open: a panel some circle carries lies inside that circle. Reaching the
    // circle's own panel means the popup would carry the popup's own circle.
    // Only a panel can be carried, and most walks meet none: the window's circles are
    // gathered at the first panel met, so that checking every circle of a board stays
    // linear in its circles.
    QList<TBoardHighlight*> circles;
    bool gathered = false;
    auto carrierOf = [&](const QWidget* w) -> const TBoardHighlight* {
        if (!qobject_cast<const TRadioPanel*>(w)) return nullptr;
        if (!gathered) {
            circles = window()->findChildren<TBoardHighlight*>();
            gathered = true;
        }
        for (const TBoardHighlight* circle : circles)
            if (circle->m_radioPanel == w) return circle;
        return nullptr;
    };
    const TBoardHighlight* through = nullptr;
    QSet<const QWidget*> seen;
    for (const QWidget* w = this; w && !seen.contains(w);) {
        seen.insert(w);
        if (w == m_radioPanel) {
            const QString what =
                through ? QStringLiteral("the panel '%1' holds the circle '%2', whose popup "
                                         "carries this circle: the popup would carry itself")
                              .arg(m_radioPanel->objectName(), through->objectName())
                        : QStringLiteral("the panel '%1' holds this circle: the popup would "
                                         "carry itself")
                              .arg(m_radioPanel->objectName());
            throw EPropertyError(QStringLiteral("RadioPanel"), what);
        }
        const TBoardHighlight* carrier = w == this ? nullptr : carrierOf(w);
        if (carrier) through = carrier;
        w = carrier ? carrier : w->parentWidget();
    }
}

// ---- Looks ----

void TBoardHighlight::InvalidateLooks()
{
    m_looksStale = true;
    update();
}

void TBoardHighlight::resizeEvent(QResizeEvent*)
{
    InvalidateLooks();
}

void TBoardHighlight::moveEvent(QMoveEvent*)
{
    InvalidateLooks();
}

void TBoardHighlight::BuildLooks()
{
    m_looks.Clear();
    // The looks are pictures in device pixels, so that is where they are bounded: a circle
    // larger than any board has shows nothing rather than exhausting memory.
    const QSize device = size() * devicePixelRatioF();
    if (device.width() > PictureLimits::MaxLooksSide ||
        device.height() > PictureLimits::MaxLooksSide || width() < 1 || height() < 1)
        return;
    QImage surface = SurfaceUnder();
    if (surface.isNull()) return;
    const HighlightKindTraits& traits = KindTraits(m_kind);
    m_looks.Build(std::move(surface), traits.Color, traits.RestWeight, traits.ActiveWeight,
                  traits.OpenWeight);
}

QImage TBoardHighlight::SurfaceUnder() const
{
    const QWidget* parent = parentWidget();
    if (!parent) return {};
    // At the screen's pixel ratio, so that looks built from it are as sharp as what is
    // drawn there.
    const qreal ratio = devicePixelRatioF();
    QImage surface(size() * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    auto* board = qobject_cast<const TBoardImage*>(parent);
    // Where the circle reaches past its parent nothing is drawn and nothing of it shows, but
    // the looks are tinted from every pixel: it takes the parent's colour there. Under a
    // photograph that covers the whole circle every pixel comes from the photograph.
    if (!board || !board->PictureCovers(geometry(), ratio))
        surface.fill(board ? ColorToQColor(board->Color())
                           : parent->palette().color(QPalette::Window));
    QPainter painter(&surface);
    if (board) {
        painter.translate(-pos());
        board->DrawPicture(painter);
        painter.resetTransform();
    } else {
        // render() puts the top left corner of the region it draws at the offset given.
        const QRegion under = QRegion(geometry()) & parent->rect();
        if (!under.isEmpty())
            const_cast<QWidget*>(parent)->render(&painter, under.boundingRect().topLeft() - pos(),
                                                 under, QWidget::DrawWindowBackground);
    }
    for (QObject* o : parent->children()) {
        if (o == this) break;
        auto* sibling = qobject_cast<QWidget*>(o);
        if (!sibling || sibling->isHidden() || sibling->isWindow() ||
            !sibling->geometry().intersects(geometry()))
            continue;
        // A circle below shows its look, which is already built: its paint came first.
        if (auto* circle = qobject_cast<TBoardHighlight*>(sibling); circle && board) {
            if (!circle->CurrentLook().isNull())
                painter.drawImage(circle->pos() - pos(), circle->CurrentLook());
        } else {
            sibling->render(&painter, sibling->pos() - pos(), QRegion(),
                            QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
    }
    return surface;
}

const QImage& TBoardHighlight::CurrentLook() const
{
    const bool active = IsPopupActive();
    if (IsOpen() && active) return m_looks.Image(HighlightLooks::Active);
    if (IsOpen() || active) return m_looks.Image(HighlightLooks::Open);
    return m_looks.Image(HighlightLooks::Rest);
}

void TBoardHighlight::paintEvent(QPaintEvent*)
{
    // The looks are built from what the parent has just painted under the circle, and
    // the circle enters the menu of its kind, at its first paint.
    // Looks are built at the screen's pixel ratio; on another screen they are built anew.
    if (!m_looks.IsNull() &&
        m_looks.Image(HighlightLooks::Rest).devicePixelRatio() != devicePixelRatioF())
        m_looksStale = true;
    if (m_looksStale) {
        m_looksStale = false;
        BuildLooks();
    }
    if (!m_firstPaintDone) {
        auto* board = qobject_cast<TBoardImage*>(parentWidget());
        m_boardMenu = IsExactly<TBoardImage>(board) ? board->Menu() : nullptr;
        RegisterMenuItem();
        m_firstPaintDone = true;
    }
    if (CurrentLook().isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, CurrentLook());
}

// ---- The popup life ----
//
// Closed  --enter (the circle or a linked one)-->  Hovered (popup made or shown again)
// Hovered --leave to a point outside the popup-->  Closed
// Hovered --leave to a point inside the popup-->   Held (pinned, closes when left)
// Hovered --click, or its unchecked menu item-->   Pinned
// Held    --pointer outside the popup's frame-->   Closed
// any     --popup closed (Done, close box, menu, Previous/Next)-->  Closed

bool TBoardHighlight::IsLinkedTo(const TBoardHighlight* other) const
{
    return IsExactly<TBoardHighlight>(other) && other->m_title == m_title &&
           other->m_kind == m_kind;
}

QList<QPointer<TBoardHighlight>> TBoardHighlight::LinkedCircles() const
{
    // Guarded: a walk's messages can show a popup, and with it restack the circles.
    QList<QPointer<TBoardHighlight>> result;
    QWidget* parent = parentWidget();
    if (!IsExactly<TBoardImage>(parent)) return result;
    for (QObject* o : parent->children())
        if (auto* circle = qobject_cast<TBoardHighlight*>(o); circle && IsLinkedTo(circle))
            result << circle;
    return result;
}

bool TBoardHighlight::LinkedPopupShown() const
{
    for (const QPointer<TBoardHighlight>& circle : LinkedCircles())
        if (circle && circle->PopupShown()) return true;
    return false;
}

bool TBoardHighlight::IsPopupActive() const
{
    // Active when the active popup is the circle's own, or was made by a circle linked to
    // it, which shares it.
    for (const QPointer<TPopupForm>& popup : TPopupForm::ActivePopups()) {
        const TBoardHighlight* owner = popup ? popup->OwnerHighlight() : nullptr;
        if (!owner) continue;
        if (owner == this) return true;
        if (owner->parentWidget() == parentWidget() && IsExactly<TBoardImage>(parentWidget()) &&
            IsLinkedTo(owner))
            return true;
    }
    return false;
}

void TBoardHighlight::enterEvent(QEnterEvent*)
{
    MouseEnter(From::Own);
}

void TBoardHighlight::leaveEvent(QEvent*)
{
    MouseLeave(From::Own);
}

void TBoardHighlight::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void TBoardHighlight::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click) Click();
}

void TBoardHighlight::MouseEnter(From from)
{
    if (IsOpen()) return;
    SetLife(PopupLife::Hovered);
    if (m_createPopup) ShowPopup();
    if (from == From::LinkedCircle) return;
    for (const QPointer<TBoardHighlight>& circle : LinkedCircles())
        if (circle) circle->MouseEnter(From::LinkedCircle);
}

void TBoardHighlight::MouseLeave(From from)
{
    if (!IsOpen()) return;
    if (m_popupWindow && !IsPinned()) {
        const QPoint p = QCursor::pos() - QPoint(m_popupWindow->Left(), m_popupWindow->Top());
        const bool inside = m_popupWindow->isVisible() && p.x() >= 0 && p.y() >= 0 &&
                            p.x() < m_popupWindow->Width() && p.y() < m_popupWindow->Height();
        if (inside) {
            SetLife(PopupLife::Held);
            Pin();
        } else {
            m_popupWindow->close();
        }
    } else if (!m_popupWindow && !LinkedPopupShown()) {
        // No popup was made (CreatePopup is off, or the duplicate check stopped it)
        // and none of a linked circle holds the circle lit: only a popup's closing
        // would clear the lit look, so clear it here.
        ClearOpen();
    }
    if (from == From::LinkedCircle) return;
    for (const QPointer<TBoardHighlight>& circle : LinkedCircles())
        if (circle) circle->MouseLeave(From::LinkedCircle);
}

void TBoardHighlight::Click()
{
    m_onClick(this);
    // A click can come without an entry before it: the popup was closed from the
    // keyboard or the menu while the pointer rested on the circle. Open it as the
    // entry would have, so that pinning never marks a hidden popup.
    if (!IsOpen()) MouseEnter(From::Own);
    Pin();
}

void TBoardHighlight::PlayEntryClickAndExit()
{
    MouseEnter(From::Own);
    Click();
    MouseLeave(From::Own);
}

void TBoardHighlight::SetLife(PopupLife life)
{
    const bool wasOpen = IsOpen();
    const bool wasPinned = IsPinned();
    m_life = life;
    // Only the circle that made the popup speaks for it; a linked circle without one
    // leaves the popup and the shared menu item alone.
    if (m_popupWindow) {
        if (m_popupWindow->CloseOnLeave() != (life == PopupLife::Held))
            m_popupWindow->SetCloseOnLeave(life == PopupLife::Held);
        SetMenuCheck(IsPinned());
    }
    if (IsOpen() != wasOpen) update();
    if (IsOpen() != wasOpen || IsPinned() != wasPinned) UpdateAccessibleState();
}

TBoardHighlight::PopupLife TBoardHighlight::PinnedLife() const
{
    return m_life == PopupLife::Held ? PopupLife::Held : PopupLife::Pinned;
}

bool TBoardHighlight::PopupShown() const
{
    return m_popupWindow && m_popupWindow->isVisible();
}

void TBoardHighlight::Pin()
{
    if (PopupShown()) SetLife(PinnedLife());
    for (const QPointer<TBoardHighlight>& circle : LinkedCircles())
        if (circle) circle->PinAndFocus();
}

void TBoardHighlight::PinAndFocus()
{
    if (!PopupShown()) return;
    SetLife(PinnedLife());
    m_popupWindow->raise();
    m_popupWindow->activateWindow();
}

void TBoardHighlight::ClearOpen()
{
    SetLife(PopupLife::Closed);
}

void TBoardHighlight::PopupActivityChanged(bool propagate)
{
    raise();
    update();
    if (!propagate) return;
    QWidget* parent = parentWidget();
    if (!IsExactly<TBoardImage>(parent)) return;
    // Raising moves a circle to the end of the list: the next control slides into
    // its place, and the raised one lies past the shortened range.
    int count = int(parent->children().size());
    for (int index = 0; index < count;) {
        auto* circle = qobject_cast<TBoardHighlight*>(parent->children().at(index));
        if (circle && circle != this && IsLinkedTo(circle)) {
            circle->PopupActivityChanged(false);
            --count;
        } else {
            ++index;
        }
    }
}

void TBoardHighlight::PopupClosed()
{
    ClearOpen();
    for (const QPointer<TBoardHighlight>& circle : LinkedCircles())
        if (circle) circle->ClearOpen();
}

void TBoardHighlight::UpdateAccessibleState()
{
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    changed.checked = true;
    changed.expanded = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// ---- The popup window ----

void TBoardHighlight::ShowPopup()
{
    if (m_popupWindow) {
        // A popup shown again starts unpinned.
        if (!m_popupWindow->isVisible() && IsPinned()) SetLife(PopupLife::Hovered);
        m_popupWindow->show();
        m_popupWindow->raise();
        m_popupWindow->activateWindow();
        return;
    }
    if (PopupOfLinkedCircle()) return;

    auto* popup = new TPopupForm(this);
    m_popupWindow = popup;
    // Asked for before the popup takes the panel: its size is the panel's own then.
    const QPoint place = WantedPopupFrame().topLeft();
    popup->SetCaption(m_popupCaption);
    popup->TakePanel(m_radioPanel);
    popup->SetTag(int(m_kind));

    popup->SetOnClose(TNotifyEvent([this](QObject*) { PopupClosed(); }, this));
    connect(popup, &TPopupForm::PreviousClicked, this, &TBoardHighlight::PreviousClick);
    connect(popup, &TPopupForm::NextClicked, this, &TBoardHighlight::NextClick);
    connect(popup, &TPopupForm::DoneClicked, this, &TBoardHighlight::DoneClick);
    connect(popup, &TPopupForm::ActiveChanged, this, [this] { PopupActivityChanged(true); });
    popup->PlaceOnScreen(place.x(), place.y());
    popup->show();
    popup->raise();
    popup->activateWindow();
    popup->FocusFirst();
}

TForm* TBoardHighlight::PopupOfLinkedCircle() const
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TForm*>(w);
        if (form && form->Caption() == m_popupCaption && form->Tag() == int(m_kind)) return form;
    }
    return nullptr;
}

QRect TBoardHighlight::WantedPopupFrame(QPoint parentPlace, QPoint parentDesignPlace) const
{
    const QWidget* parent = parentWidget();
    QPoint place = parentPlace;
    if (!m_radioPanel)
        place += QPoint(0, parent ? parent->height() + BareBelowParent : 0);
    else if (IsExactly<TBoardImage>(parent))
        place += m_radioPanel->MainWindowPlace() - parentDesignPlace;
    // The popup is not made yet: its frame is the one a window not yet framed expects.
    return {place, TPopupForm::OuterSize(m_radioPanel, TForm::ExpectedFrameMargins())};
}

QRect TBoardHighlight::WantedPopupFrame() const
{
    const QWidget* parent = parentWidget();
    QPoint designPlace;
    if (auto* board = qobject_cast<const TBoardImage*>(parent); IsExactly<TBoardImage>(board))
        designPlace = QPoint(board->DesignLeft(), board->DesignTop());
    return WantedPopupFrame(parent ? parent->pos() : QPoint(), designPlace);
}

QRect TBoardHighlight::PlannedPopupFrame(const QRect& screenArea) const
{
    const TForm* made = m_popupWindow ? m_popupWindow.data() : PopupOfLinkedCircle();
    if (made) return {made->Left(), made->Top(), made->Width(), made->Height()};
    return TPopupForm::KeptOnScreen(WantedPopupFrame(), screenArea);
}

QRect TBoardHighlight::PlannedPopupFrame() const
{
    return PlannedPopupFrame(TPopupForm::ScreenArea());
}

void TBoardHighlight::DoneClick()
{
    if (m_popupWindow) m_popupWindow->close();
}

// ---- The menu of the circle's kind ----

void TBoardHighlight::RegisterMenuItem()
{
    KindMenus::Register(m_boardMenu, m_kind, m_title, m_nameStem,
                        TNotifyEvent([this](QObject* sender) { MenuItemClick(sender); }, this));
}

void TBoardHighlight::SetMenuCheck(bool checked)
{
    KindMenus::SetCheck(m_boardMenu, m_kind, m_title, checked);
}

void TBoardHighlight::MenuItemClick(QObject* sender)
{
    auto* item = qobject_cast<TMenuItem*>(sender);
    if (IsExactly<TMenuItem>(sender) && item->isChecked()) {
        if (m_popupWindow) {
            m_popupWindow->close();
            return;
        }
        for (const QPointer<TBoardHighlight>& circle : LinkedCircles())
            if (circle && circle->m_popupWindow) circle->MenuItemClick(sender);
        return;
    }
    MouseEnter(From::Own);
    Pin();
    MouseLeave(From::Own);
}

void TBoardHighlight::StepTo(int direction)
{
    const QPointer<TMenuItem> target =
        KindMenus::Neighbour(m_boardMenu, m_kind, m_title, direction);
    if (!target) return;
    if (m_popupWindow) m_popupWindow->close();
    if (target) target->OnClick()(this);
}

void TBoardHighlight::PreviousClick()
{
    StepTo(-1);
}

void TBoardHighlight::NextClick()
{
    StepTo(+1);
}
