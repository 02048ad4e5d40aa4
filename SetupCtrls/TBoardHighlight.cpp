#include "TBoardHighlight.h"

#include "Anchoring.h"
#include "TBoardHighlightAccessible.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "TMenuItem.h"
#include "TPopupForm.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <cmath>

namespace {

struct KindParameters {
    TColor color;
    float rest, active, open;
};

KindParameters ParametersOf(THighlightType kind)
{
    switch (kind) {
    case TBoardHighlight::htOptions:
        return {0x00FF0000, 0.25f, 1.0f, 0.5f};
    case TBoardHighlight::htCalibration:
        return {0x000000FF, 0.5f, 1.0f, 0.75f};
    default:
        return {0x0000FFFF, 0.5f, 1.0f, 0.75f};
    }
}

bool IsClass(const QObject* o, const char* className)
{
    return o && qstrcmp(o->metaObject()->className(), className) == 0;
}

// Components are named stem + the smallest number n >= 1 that the owner has not used.
QString FreeName(QObject* owner, const QString& stem)
{
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (!owner->findChild<QObject*>(name)) return name;
    }
}

// A fixed stem for titles that give no identifier, so a name never is a bare number.
const QString EmptyStem = QStringLiteral("Item");

// What a child covers on a parent that is no board image: the parent's own drawing
// under the child's rectangle, then every sibling that lies below the child.
QImage SurfaceUnder(const QWidget* child)
{
    QWidget* parent = child->parentWidget();
    QImage surface(child->size(), QImage::Format_RGB32);
    surface.fill(parent->palette().color(QPalette::Window));
    QPainter painter(&surface);
    // render() puts the top left corner of the region it draws at the offset given.
    const QRegion under = QRegion(child->geometry()) & parent->rect();
    if (!under.isEmpty())
        parent->render(&painter, under.boundingRect().topLeft() - child->pos(), under,
                       QWidget::DrawWindowBackground);
    for (QObject* o : parent->children()) {
        if (o == child) break;
        auto* sibling = qobject_cast<QWidget*>(o);
        if (!sibling || sibling->isHidden() || sibling->isWindow() ||
            !sibling->geometry().intersects(child->geometry()))
            continue;
        sibling->render(&painter, sibling->pos() - child->pos(), QRegion(),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return surface;
}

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

// ---- Looks ----

void TBoardHighlight::SetHighlightType(THighlightType kind)
{
    if (kind == m_kind) return;
    m_kind = kind;
    const KindParameters p = ParametersOf(kind);
    m_tintColor = p.color;
    m_restWeight = p.rest;
    m_activeWeight = p.active;
    m_openWeight = p.open;
    static const char* const descriptions[] = {
        "Information circle: a standard or optional feature of the board",
        "Settings circle: a jumper or switch to set up",
        "Calibration circle: calibration that drives the board"};
    setAccessibleDescription(QString::fromLatin1(descriptions[kind]));
    InvalidateLooks();
}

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

void TBoardHighlight::TintEllipse(QImage& raster, int maxX, int maxY, float weight, TColor color,
                                  bool whiteCore)
{
    // Every step is a 32-bit float rounded as it is computed; only the final blend is
    // formed in double. The build forbids contraction into fused multiply-adds here.
    const float sx = 2.0f / static_cast<float>(maxX);
    const float sy = 2.0f / static_cast<float>(maxY);
    const double colour[3] = {double((color >> 16) & 0xFF), double((color >> 8) & 0xFF),
                              double(color & 0xFF)};
    for (int y = 0; y <= maxY; ++y) {
        uchar* pixel = raster.scanLine(y);
        const float v = static_cast<float>(y) * sy - 1.0f;
        const float v2 = v * v;
        for (int x = 0; x <= maxX; ++x, pixel += 4) {
            const float u = static_cast<float>(x) * sx - 1.0f;
            const float d2 = u * u + v2;
            if (d2 >= 1.0f) continue;
            float a;
            if (d2 < 0.5929) {
                a = 0.16f;
            } else {
                const float d = std::sqrt(d2);
                a = 1.0f - std::fabs(d - 0.875f) * 8.0f;
                if (whiteCore) {
                    a = 2.0f * a;
                    if (a > 1.0f) {
                        pixel[0] = pixel[1] = pixel[2] = 255;
                        pixel[3] = 0;
                        a = 2.0f - a;
                    }
                }
            }
            const float l = a * weight;
            const float m = 1.0f - l;
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<uchar>(
                    std::nearbyint(double(pixel[c]) * double(m) + colour[c] * double(l)));
        }
    }
}

void TBoardHighlight::BuildBuffers()
{
    // A circle too large to keep three pictures of shows nothing rather than
    // exhausting memory; no board comes near this size.
    constexpr int MaxLookSide = 4096;
    m_restBuffer = m_activeBuffer = m_openBuffer = QImage();
    if (width() > MaxLookSide || height() > MaxLookSide || width() < 1 || height() < 1) return;
    QImage surface;
    if (auto* board = qobject_cast<TBoardImage*>(parentWidget()))
        surface = board->SurfaceUnder(this);
    else if (parentWidget())
        surface = SurfaceUnder(this);
    if (surface.isNull()) return;
    if (surface.format() != QImage::Format_RGB32)
        surface = surface.convertToFormat(QImage::Format_RGB32);
    m_restBuffer = surface.copy();
    m_activeBuffer = surface.copy();
    m_openBuffer = surface.copy();
    // A circle under 2 pixels either way shows the photograph untinted.
    if (width() < 2 || height() < 2) return;
    TintEllipse(m_restBuffer, width() - 1, height() - 1, m_restWeight, m_tintColor, false);
    TintEllipse(m_activeBuffer, width() - 1, height() - 1, m_activeWeight, m_tintColor, true);
    TintEllipse(m_openBuffer, width() - 1, height() - 1, m_openWeight, m_tintColor, false);
}

const QImage& TBoardHighlight::CurrentLook() const
{
    if (m_isOpen && m_isPopupActive) return m_activeBuffer;
    if (m_isOpen || m_isPopupActive) return m_openBuffer;
    return m_restBuffer;
}

void TBoardHighlight::paintEvent(QPaintEvent*)
{
    if (m_looksStale) {
        m_looksStale = false;
        BuildBuffers();
    }
    if (!m_firstPaintDone) {
        if (auto* board = qobject_cast<TBoardImage*>(parentWidget());
            board && IsClass(board, "TBoardImage")) {
            m_boardMenu = board->Menu();
            RegisterMenuItem();
        } else {
            m_boardMenu = nullptr;
        }
        m_firstPaintDone = true;
    }
    if (CurrentLook().isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, CurrentLook());
}

// ---- Behaviour ----

bool TBoardHighlight::IsLinkedTo(const TBoardHighlight* other) const
{
    return IsClass(other, "TBoardHighlight") && other->m_title == m_title &&
           other->m_kind == m_kind;
}

QList<TBoardHighlight*> TBoardHighlight::LinkedCircles() const
{
    QList<TBoardHighlight*> result;
    QWidget* parent = parentWidget();
    if (!IsClass(parent, "TBoardImage")) return result;
    for (QObject* o : parent->children())
        if (auto* circle = qobject_cast<TBoardHighlight*>(o); circle && IsLinkedTo(circle))
            result << circle;
    return result;
}

void TBoardHighlight::enterEvent(QEnterEvent*)
{
    MouseEnter(0);
}

void TBoardHighlight::leaveEvent(QEvent*)
{
    MouseLeave(0);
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

void TBoardHighlight::MouseEnter(int wParam)
{
    if (m_isOpen) return;
    m_isOpen = true;
    update();
    if (m_createPopup) ShowPopup();
    if (wParam == 1) return;
    // Walk with guarded pointers: showing a popup can restack the circles.
    for (const QPointer<TBoardHighlight>& circle : LinkedCircles())
        if (circle) circle->MouseEnter(1);
}

void TBoardHighlight::MouseLeave(int wParam)
{
    if (!m_isOpen) return;
    if (m_popupWindow && !m_isPinned) {
        const QPoint p = QCursor::pos() - QPoint(m_popupWindow->Left(), m_popupWindow->Top());
        const bool inside = m_popupWindow->isVisible() && p.x() >= 0 && p.y() >= 0 &&
                            p.x() < m_popupWindow->Width() && p.y() < m_popupWindow->Height();
        if (inside) {
            m_popupWindow->SetCloseOnLeave(true);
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
    if (wParam == 1) return;
    for (const QPointer<TBoardHighlight>& circle : LinkedCircles())
        if (circle) circle->MouseLeave(1);
}

bool TBoardHighlight::LinkedPopupShown() const
{
    for (TBoardHighlight* circle : LinkedCircles())
        if (circle->m_popupWindow && circle->m_popupWindow->isVisible()) return true;
    return false;
}

void TBoardHighlight::Click()
{
    m_onClick(this);
    // A click can come without an entry before it: the popup was closed from the
    // keyboard or the menu while the pointer rested on the circle. Open it as the
    // entry would have, so that pinning never marks a hidden popup.
    if (!m_isOpen) MouseEnter(0);
    Pin();
}

void TBoardHighlight::Pin()
{
    if (m_popupWindow && m_popupWindow->isVisible()) {
        m_isPinned = true;
        SetMenuCheck(true);
    }
    for (const QPointer<TBoardHighlight>& circle : LinkedCircles())
        if (circle) circle->PinAndFocus();
    UpdateAccessibleState();
}

void TBoardHighlight::PinAndFocus()
{
    if (!m_popupWindow || !m_popupWindow->isVisible()) return;
    m_isPinned = true;
    SetMenuCheck(true);
    m_popupWindow->raise();
    m_popupWindow->activateWindow();
    UpdateAccessibleState();
}

void TBoardHighlight::ClearOpen()
{
    m_isOpen = false;
    update();
    UpdateAccessibleState();
}

void TBoardHighlight::SetPopupActive(bool active, bool propagate)
{
    m_isPopupActive = active;
    raise();
    update();
    if (!propagate) return;
    QWidget* parent = parentWidget();
    if (!IsClass(parent, "TBoardImage")) return;
    // Raising moves a circle to the end of the list: the next control slides into
    // its place, and the raised one lies past the shortened range.
    int count = int(parent->children().size());
    for (int index = 0; index < count;) {
        auto* circle = qobject_cast<TBoardHighlight*>(parent->children().at(index));
        if (circle && circle != this && IsLinkedTo(circle)) {
            circle->SetPopupActive(active, false);
            --count;
        } else {
            ++index;
        }
    }
}

void TBoardHighlight::PopupClosed()
{
    SetMenuCheck(false);
    if (m_popupWindow) m_popupWindow->SetCloseOnLeave(false);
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
            if (!IsClass(circle, "TBoardHighlight") || circle == this ||
                circle->m_radioPanel != panel)
                continue;
            // A panel belongs to one feature: only a linked circle may carry it too.
            if (circle->m_title != m_title || circle->m_kind != m_kind) return;
        }
    }
    m_radioPanel = panel;
}

// ---- Popup window ----

void TBoardHighlight::ShowPopup()
{
    if (m_popupWindow) {
        if (!m_popupWindow->isVisible()) m_isPinned = false;
        m_popupWindow->show();
        m_popupWindow->raise();
        m_popupWindow->activateWindow();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TForm*>(w);
        if (form && form->Caption() == m_popupCaption && form->Tag() == int(m_kind)) return;
    }

    auto* popup = new TPopupForm(this);
    m_popupWindow = popup;
    popup->setObjectName(QString());
    m_isPinned = false;
    const QMargins frame = popup->FrameMargins();

    TRadioPanel* panel = m_radioPanel;
    int memoHeight = 58, panelLeft = 0, panelTop = 0;
    if (panel) {
        memoHeight = panel->MemoHeight();
        popup->SetOnActivate(panel->OnActivate());
        popup->SetOnDeactivate(panel->OnDeactivate());
        panelLeft = panel->x();
        panelTop = panel->y();
        popup->SetClientSize(panel->width(), panel->height() + 32 + memoHeight + 19);
        panel->MoveIntoPopup(popup->Client());
    } else {
        popup->SetClientSize(194 - frame.left() - frame.right(),
                             141 - frame.top() - frame.bottom());
    }
    popup->SetCaption(m_popupCaption);
    const int outerWidth = qMax(194, popup->Width());
    const int outerHeight = qMax(122, popup->Height());
    popup->SetClientSize(outerWidth - frame.left() - frame.right(),
                         outerHeight - frame.top() - frame.bottom());
    popup->setMinimumSize(popup->size());
    popup->SetTag(int(m_kind));

    QWidget* board = parentWidget();
    int dx = 0, dy = 0;
    if (auto* image = qobject_cast<TBoardImage*>(board); image && IsClass(image, "TBoardImage")) {
        dx = image->DesignLeft() - panelLeft;
        dy = image->DesignTop() - panelTop;
    }
    if (!panel) {
        dx = 0;
        dy = board ? -(board->height() + 38) : 0;
    }
    int left = (board ? board->x() : 0) - dx;
    int top = (board ? board->y() : 0) - dy;
    popup->SetOnClose(TNotifyEvent([this](QObject*) { PopupClosed(); }, this));

    QWidget* client = popup->Client();
    const int cw = popup->ClientWidth(), ch = popup->ClientHeight();
    popup->PopupStatus = new QStatusBar(client);
    popup->PopupStatus->setObjectName(QStringLiteral("PopupStatus"));
    popup->PopupStatus->setSizeGripEnabled(false);
    popup->PopupStatus->setGeometry(0, ch - 19, cw, 19);
    Anchoring::SetAnchors(popup->PopupStatus, Vcl::akLeft | Vcl::akRight | Vcl::akBottom);

    auto makeButton = [&](const char* name, const QString& caption, int x, Vcl::TAnchors anchors,
                          void (TBoardHighlight::*handler)()) {
        auto* button = new TButton(client);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setGeometry(x, ch - 44, 58, 25);
        Anchoring::SetAnchors(button, anchors);
        button->SetOnClick(TNotifyEvent([this, handler](QObject*) { (this->*handler)(); }, this));
        return button;
    };
    makeButton("PreviousButton", QStringLiteral("Previous"), 6, Vcl::akLeft | Vcl::akBottom,
               &TBoardHighlight::PreviousClick);
    makeButton("NextButton", QStringLiteral("Next"), (cw - 58) / 2, Vcl::akBottom,
               &TBoardHighlight::NextClick);
    TButton* done = makeButton("DoneButton", QStringLiteral("Done"), cw - 64,
                               Vcl::akRight | Vcl::akBottom, &TBoardHighlight::DoneClick);

    auto* memo = new QPlainTextEdit(client);
    memo->setObjectName(QStringLiteral("StatusMemo"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setGeometry(6, done->y() - 6 - memoHeight, cw - 12, memoHeight);
    if (panel) memo->setPlainText(panel->Lines().join(QLatin1Char('\n')));
    Anchoring::SetAnchors(memo, Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    if (left < 0)
        left = 0;
    else if (left + outerWidth > screenSize.width())
        left = screenSize.width() - outerWidth;
    if (top < 0)
        top = 0;
    else if (top + outerHeight > screenSize.height())
        top = screenSize.height() - outerHeight;
    popup->MoveTo(left, top);

    popup->show();
    popup->raise();
    popup->activateWindow();
    if (panel)
        panel->setFocus();
    else
        done->setFocus();
}

void TBoardHighlight::DoneClick()
{
    if (m_popupWindow) m_popupWindow->close();
}

// ---- Menus of the kinds ----

QString TBoardHighlight::KindCaption(THighlightType kind)
{
    switch (kind) {
    case htOptions:
        return QStringLiteral("&Options");
    case htCalibration:
        return QStringLiteral("&Calibration");
    default:
        return QStringLiteral("&Settings");
    }
}

TMenuItem* TBoardHighlight::MakeFeatureItem(QObject* owner)
{
    auto* item = new TMenuItem(owner);
    item->setObjectName(FreeName(owner, m_nameStem.isEmpty() ? EmptyStem : m_nameStem));
    item->SetCaption(m_title);
    item->SetOnClick(TNotifyEvent([this](QObject* sender) { MenuItemClick(sender); }, this));
    return item;
}

void TBoardHighlight::RegisterMenuItem()
{
    TMainMenu* menu = m_boardMenu;
    if (!menu) return;
    QObject* owner = menu->parent() ? menu->parent() : menu;
    const QString caption = KindCaption(m_kind);
    const int count = menu->Count();
    for (int i = 0; i < count; ++i) {
        TMenuItem* kindMenu = menu->Items(i);
        if (kindMenu->Caption() != caption) continue;
        for (int j = 0; j < kindMenu->Count(); ++j)
            if (kindMenu->Items(j)->Caption() == m_title) return;
        if (!m_title.isEmpty()) kindMenu->Add(MakeFeatureItem(owner));
        return;
    }

    static const QStringList settingsFollowers = {
        QStringLiteral("&Calibration"), QStringLiteral("&Options"), QStringLiteral("&Help")};
    static const QStringList calibrationFollowers = {QStringLiteral("&Options"),
                                                     QStringLiteral("&Help")};
    static const QStringList optionsFollowers = {QStringLiteral("&Help")};
    const QStringList& followers = m_kind == htSettings      ? settingsFollowers
                                   : m_kind == htCalibration ? calibrationFollowers
                                                             : optionsFollowers;
    static const char* const stems[] = {"Options", "Settings", "Calibration"};
    auto* kindMenu = new TMenuItem(owner);
    kindMenu->setObjectName(FreeName(owner, QString::fromLatin1(stems[m_kind])));
    kindMenu->SetCaption(caption);
    int place = count;
    for (int i = 0; i < count; ++i) {
        if (followers.contains(menu->Items(i)->Caption())) {
            place = i;
            break;
        }
    }
    if (!m_title.isEmpty()) kindMenu->Add(MakeFeatureItem(owner));
    menu->Insert(place, kindMenu);
}

TMenuItem* TBoardHighlight::FindOwnItem(int* position) const
{
    TMainMenu* menu = m_boardMenu;
    if (!menu) return nullptr;
    const QString caption = KindCaption(m_kind);
    for (int i = 0; i < menu->Count(); ++i) {
        TMenuItem* kindMenu = menu->Items(i);
        if (kindMenu->Caption() != caption) continue;
        for (int j = 0; j < kindMenu->Count(); ++j) {
            TMenuItem* item = kindMenu->Items(j);
            if (item && item->Caption() == m_title) {
                if (position) *position = j;
                return item;
            }
        }
    }
    return nullptr;
}

void TBoardHighlight::SetMenuCheck(bool checked)
{
    if (TMenuItem* item = FindOwnItem()) item->SetChecked(checked);
}

void TBoardHighlight::MenuItemClick(QObject* sender)
{
    auto* item = qobject_cast<TMenuItem*>(sender);
    if (IsClass(sender, "TMenuItem") && item->isChecked()) {
        if (m_popupWindow) {
            m_popupWindow->close();
            return;
        }
        for (const QPointer<TBoardHighlight>& circle : LinkedCircles())
            if (circle && circle->m_popupWindow) circle->MenuItemClick(sender);
        return;
    }
    MouseEnter(0);
    Pin();
    MouseLeave(0);
}

void TBoardHighlight::StepTo(int direction)
{
    int p = 0;
    TMenuItem* own = FindOwnItem(&p);
    if (!own) return;
    TMenuItem* kindMenu = own->Parent();
    const int c = kindMenu->Count();
    const int target = direction < 0 ? (p == 0 ? c - 1 : p - 1) : (p == c - 1 ? 0 : p + 1);
    const QPointer<TMenuItem> next = kindMenu->Items(target);
    if (m_popupWindow) m_popupWindow->close();
    if (next) next->OnClick()(this);
}

void TBoardHighlight::PreviousClick()
{
    StepTo(-1);
}

void TBoardHighlight::NextClick()
{
    StepTo(+1);
}
