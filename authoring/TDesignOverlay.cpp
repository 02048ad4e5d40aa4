#include "TDesignOverlay.h"

#include "DescriptionEdit.h"
#include "LayoutCheck.h"
#include "OverlayLabels.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDipSwitch.h"
#include "TForm.h"
#include "TRadioPanel.h"
#include "TRotarySwitch.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace {

// How far from a circle's edge a press still takes the edge.
constexpr int EdgeGrip = 4;
// A warning is wrapped to this many average characters, or to the window if narrower.
constexpr int WarningColumns = 48;

std::shared_ptr<DescriptionEdit>& LastEdit()
{
    // A placement makes the program load the board again, which makes a new form and a
    // new overlay: the undo stack lives on with the file's edit, not with the overlay.
    static std::shared_ptr<DescriptionEdit> edit;
    return edit;
}

// The overlay's colours, taken from the scheme in one place; a warning is always red.
struct Colours {
    QColor circle, popup, warning;
    explicit Colours(const QPalette& palette)
        : circle(palette.color(QPalette::Highlight))
        , popup(palette.color(QPalette::Link))
        , warning(Qt::red)
    {
    }
};

QString KindName(const TBoardHighlight* circle)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<TBoardHighlight::THighlightType>().valueToKey(circle->HighlightType()));
}

// The parts of the kit that draw themselves on a panel: what a popup's frame outlines.
bool IsDrawnPart(const QObject* object)
{
    return qobject_cast<const TThreeJumper*>(object) || qobject_cast<const TTwoJumper*>(object) ||
           qobject_cast<const TDipSwitch*>(object) || qobject_cast<const TRotarySwitch*>(object);
}

// A part's name and its class without the kit's T: "GainSwitch RotarySwitch".
QString PartLabel(const QWidget* part)
{
    QString kind = QString::fromLatin1(part->metaObject()->className());
    if (kind.startsWith(QLatin1Char('T'))) kind.remove(0, 1);
    return part->objectName().isEmpty() ? kind : part->objectName() + QLatin1Char(' ') + kind;
}

// Parts' names are set smaller than the captions they sit under, and no smaller than
// stays legible.
QFont SmallFont(QFont font)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(9, font.pixelSize() * 4 / 5));
    else
        font.setPointSizeF(qMax(7.0, font.pointSizeF() * 0.8));
    return font;
}

QString Numbers(const QRect& r)
{
    return QStringLiteral("Left = %1\nTop = %2\nWidth = %3\nHeight = %4\n")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height());
}

} // namespace

TDesignOverlay::TDesignOverlay(TBoardImage* board,
                               std::shared_ptr<const DescriptionDocument> document)
    : QWidget(board->parentWidget() ? board->parentWidget() : board)
    , m_board(board)
    , m_document(std::move(document))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    if (m_document) {
        std::shared_ptr<DescriptionEdit>& last = LastEdit();
        if (!last || !last->Follow(m_document))
            last = std::make_shared<DescriptionEdit>(m_document);
        m_edit = last;
    }
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    undo->setContext(Qt::WindowShortcut);
    connect(undo, &QShortcut::activated, this, [this] { Undo(); });
    parentWidget()->installEventFilter(this);
    board->installEventFilter(this);
    connect(board, &QObject::destroyed, this, &QObject::deleteLater);
    FitToParent();
    show();
}

TDesignOverlay::~TDesignOverlay() = default;

TForm* TDesignOverlay::Form() const
{
    return m_board ? qobject_cast<TForm*>(m_board->window()) : nullptr;
}

TBoardImage* TDesignOverlay::Board() const
{
    return m_board;
}

void TDesignOverlay::FitToParent()
{
    setGeometry(parentWidget()->rect());
    raise();
}

void TDesignOverlay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FitToParent();
    Survey();
}

void TDesignOverlay::Survey()
{
    const TForm* form = Form();
    const QScreen* screen = m_board ? m_board->screen() : nullptr;
    m_warnings = form && screen ? CheckLayout(*form, m_document.get(), screen->size())
                                : QList<LayoutWarning>();
    m_popups.clear();
    // Linked circles share one popup, made once for its caption and kind.
    QSet<std::pair<QString, int>> seen;
    for (TBoardHighlight* circle : Circles()) {
        const std::pair<QString, int> popup(circle->PopupCaption(), circle->HighlightType());
        if (circle->isHidden() || !circle->CreatePopup() || seen.contains(popup)) continue;
        seen.insert(popup);
        const QRect frame = circle->PlannedPopupFrame();
        m_popups.append({circle, frame, circle->WantedPopupFrame(), PartsOf(circle, frame)});
    }
    update();
}

QList<TDesignOverlay::PlannedPart> TDesignOverlay::PartsOf(const TBoardHighlight* circle,
                                                           const QRect& frame)
{
    const TRadioPanel* panel = circle->RadioPanel();
    if (!panel) return {};
    // A panel moves into its popup at the client area's top left: inside the frame the
    // popup's size was planned with until it is made, where it lies once it is.
    QPoint origin;
    if (panel->InPopup()) {
        origin = panel->mapToGlobal(QPoint()) - frame.topLeft();
    } else {
        const QMargins margins = TForm::ExpectedFrameMargins();
        origin = QPoint(margins.left(), margins.top());
    }
    QList<PlannedPart> parts;
    for (const QWidget* part : panel->findChildren<QWidget*>()) {
        if (!IsDrawnPart(part) || !part->isVisibleTo(panel)) continue;
        parts.append({PartLabel(part), QRect(origin + part->mapTo(panel, QPoint()), part->size())});
    }
    return parts;
}

bool TDesignOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) FitToParent();
    // The board image centres itself at each paint: what is drawn over it follows. The
    // kind of event is asked first: while the board is being destroyed it is a plain
    // QWidget, which the board's QPointer must not be read as.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == m_board)
        Survey();
    return QWidget::eventFilter(watched, event);
}

QPoint TDesignOverlay::BoardOrigin() const
{
    return m_board ? mapFromGlobal(m_board->mapToGlobal(QPoint())) : QPoint();
}

QRect TDesignOverlay::RectOf(const QWidget* widget) const
{
    return {mapFromGlobal(widget->mapToGlobal(QPoint())), widget->size()};
}

QRect TDesignOverlay::DrawnPhotograph() const
{
    if (!m_board) return {};
    // A board image without a picture yet is marked on as a whole.
    const QRect drawn = m_board->DrawingRect();
    return (drawn.isEmpty() ? m_board->rect() : drawn).translated(BoardOrigin());
}

QList<TBoardHighlight*> TDesignOverlay::Circles() const
{
    if (!m_board) return {};
    return m_board->findChildren<TBoardHighlight*>(Qt::FindDirectChildrenOnly);
}

QRect TDesignOverlay::FromScreen(const QRect& rect) const
{
    return {mapFromGlobal(rect.topLeft()), rect.size()};
}

QRect TDesignOverlay::FrameOf(const PlannedPopup& popup) const
{
    const QWidget* panel = popup.circle ? popup.circle->RadioPanel() : nullptr;
    return panel && panel == m_dragged ? m_dragRect : FromScreen(popup.frame);
}

double TDesignOverlay::FitScale() const
{
    return m_board ? m_board->FitScale() : 1.0;
}

int TDesignOverlay::ToDescription(int drawn) const
{
    return int(std::lround(drawn / FitScale()));
}

QPoint TDesignOverlay::DescriptionPoint(const QPoint& drawn) const
{
    const QPoint p = drawn - BoardOrigin();
    return {ToDescription(p.x()), ToDescription(p.y())};
}

QRect TDesignOverlay::DescriptionRect(const QRect& drawn) const
{
    const QPoint topLeft = DescriptionPoint(drawn.topLeft());
    const QPoint end = DescriptionPoint(drawn.topLeft() + QPoint(drawn.width(), drawn.height()));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

qint64 TDesignOverlay::NumberOf(const QWidget* component, const char* property, int standing) const
{
    const std::optional<qint64> written =
        m_edit ? m_edit->IntegerOf(component, QLatin1String(property)) : std::nullopt;
    return written.value_or(standing);
}

QRect TDesignOverlay::CircleNumbers(const QWidget* circle, const QRect& before, const QRect& after,
                                    bool sized) const
{
    const QRect was = DescriptionRect(before), now = DescriptionRect(after);
    const QRect written(
        int(NumberOf(circle, "Left", was.x())), int(NumberOf(circle, "Top", was.y())),
        int(NumberOf(circle, "Width", was.width())), int(NumberOf(circle, "Height", was.height())));
    // Where the file's numbers draw the circle where it stands, an edge dragged goes to
    // the photograph pixel nearest to where it was dropped. Anchors move a circle away
    // from its numbers: then the movement, in photograph pixels, is added to them. An
    // edge not dragged keeps its number.
    const bool exact = TBoardImage::ScaledRect(written, FitScale()) == circle->geometry();
    auto edge = [&](int drawnBefore, int drawnAfter, int wasAt, int nowAt, int writtenAt) {
        if (drawnAfter == drawnBefore) return writtenAt;
        return exact ? nowAt : writtenAt + nowAt - wasAt;
    };
    auto end = [](const QRect& r) { return r.topLeft() + QPoint(r.width(), r.height()); };
    const int left = edge(before.x(), after.x(), was.x(), now.x(), written.x());
    const int top = edge(before.y(), after.y(), was.y(), now.y(), written.y());
    if (!sized) return {left, top, written.width(), written.height()};
    const int right =
        edge(end(before).x(), end(after).x(), end(was).x(), end(now).x(), end(written).x());
    const int bottom =
        edge(end(before).y(), end(after).y(), end(was).y(), end(now).y(), end(written).y());
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

QPoint TDesignOverlay::PanelNumbers(const TRadioPanel* panel, const QRect& wanted,
                                    const QRect& dropped) const
{
    // A popup opens at its own size, not scaled with the board: its panel's numbers move
    // as far as it was dragged on the screen. A popup kept on the screen opens away from
    // where its panel's numbers ask it to: they are moved so that it opens where it was
    // dropped. A panel carried by its popup lies at the popup's top left; its place is
    // the one it had on the main window.
    const QPoint standing = panel->MainWindowPlace();
    const QPoint moved = dropped.topLeft() - wanted.topLeft();
    return {int(NumberOf(panel, "Left", standing.x())) + moved.x(),
            int(NumberOf(panel, "Top", standing.y())) + moved.y()};
}

Qt::Edges TDesignOverlay::EdgesAt(const QRect& rect, const QPoint& pos) const
{
    Qt::Edges edges;
    if (qAbs(pos.x() - rect.left()) <= EdgeGrip) edges |= Qt::LeftEdge;
    if (qAbs(pos.x() - (rect.right() + 1)) <= EdgeGrip) edges |= Qt::RightEdge;
    if (qAbs(pos.y() - rect.top()) <= EdgeGrip) edges |= Qt::TopEdge;
    if (qAbs(pos.y() - (rect.bottom() + 1)) <= EdgeGrip) edges |= Qt::BottomEdge;
    // A circle too small to tell its edges from its middle is moved, not sized.
    if (rect.width() <= 3 * EdgeGrip) edges &= ~(Qt::LeftEdge | Qt::RightEdge);
    if (rect.height() <= 3 * EdgeGrip) edges &= ~(Qt::TopEdge | Qt::BottomEdge);
    return edges;
}

QRect TDesignOverlay::DraggedRect(const QPoint& pos) const
{
    const QPoint d = pos - m_pressed;
    switch (m_drag) {
    case Drag::None:
        return {};
    case Drag::Marking:
        return QRect(QPoint(qMin(pos.x(), m_pressed.x()), qMin(pos.y(), m_pressed.y())),
                     QSize(qAbs(d.x()), qAbs(d.y())))
            .intersected(DrawnPhotograph());
    case Drag::Moving:
    case Drag::MovingPopup:
        return m_startRect.translated(d);
    case Drag::Sizing:
        break;
    }
    // An edge stops one pixel short of the opposite one: a circle never turns inside out.
    QRect r = m_startRect;
    if (m_edges & Qt::LeftEdge) r.setLeft(qMin(r.left() + d.x(), r.right()));
    if (m_edges & Qt::RightEdge) r.setRight(qMax(r.right() + d.x(), r.left()));
    if (m_edges & Qt::TopEdge) r.setTop(qMin(r.top() + d.y(), r.bottom()));
    if (m_edges & Qt::BottomEdge) r.setBottom(qMax(r.bottom() + d.y(), r.top()));
    return r;
}

void TDesignOverlay::SetDrag(Drag drag)
{
    if (drag == m_drag) return;
    m_drag = drag;
    if (drag == Drag::None) {
        m_dragged = nullptr;
        m_edges = {};
        m_dragRect = m_startRect = {};
    }
    update();
}

bool TDesignOverlay::CanPlace()
{
    QString why;
    if (!m_edit)
        why = QStringLiteral("The board was not loaded from a description: placements cannot "
                             "be written back.");
    else
        why = m_edit->CannotEdit();
    if (why.isEmpty()) return true;
    emit Refused(why);
    return false;
}

TDesignOverlay::Grip TDesignOverlay::PopupGrip(const PlannedPopup& popup) const
{
    TRadioPanel* panel = popup.circle ? popup.circle->RadioPanel() : nullptr;
    if (!panel) return {};
    return {Drag::MovingPopup, panel, {}, FromScreen(popup.frame), FromScreen(popup.wanted)};
}

TDesignOverlay::Grip TDesignOverlay::GripAt(const QPoint& pos) const
{
    if (!m_board) return {};
    const QList<TBoardHighlight*> circles = Circles();
    // The last child is drawn on top: it takes the press.
    for (auto c = circles.rbegin(); c != circles.rend(); ++c) {
        TBoardHighlight* circle = *c;
        if (circle->isHidden()) continue;
        const QRect r = RectOf(circle);
        if (!r.adjusted(-EdgeGrip, -EdgeGrip, EdgeGrip, EdgeGrip).contains(pos)) continue;
        const Qt::Edges edges = EdgesAt(r, pos);
        return {edges ? Drag::Sizing : Drag::Moving, circle, edges, r, {}};
    }
    // Of popups that open at one place, the one whose caption is pressed is taken.
    for (const Label& label : Labels()) {
        if (!label.popup || !label.box.contains(pos)) continue;
        for (const PlannedPopup& popup : m_popups)
            if (popup.circle && popup.circle->RadioPanel() == label.popup) return PopupGrip(popup);
    }
    for (const PlannedPopup& popup : m_popups)
        if (FromScreen(popup.frame).contains(pos))
            if (const Grip grip = PopupGrip(popup); grip.target) return grip;
    if (DrawnPhotograph().contains(pos))
        return {Drag::Marking, nullptr, {}, QRect(pos, QSize()), {}};
    return {};
}

Qt::CursorShape TDesignOverlay::CursorFor(const Grip& grip)
{
    switch (grip.drag) {
    case Drag::None:
        return Qt::ArrowCursor;
    case Drag::Marking:
        return Qt::CrossCursor;
    case Drag::Moving:
    case Drag::MovingPopup:
        return Qt::SizeAllCursor;
    case Drag::Sizing:
        break;
    }
    const Qt::Edges e = grip.edges;
    if (e == (Qt::LeftEdge | Qt::TopEdge) || e == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (e == (Qt::RightEdge | Qt::TopEdge) || e == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    return e & (Qt::LeftEdge | Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

void TDesignOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_drag != Drag::None) return;
    const QPoint pos = event->position().toPoint();
    const Grip grip = GripAt(pos);
    if (grip.drag == Drag::None) return;
    // Marking only copies numbers; everything else writes the file.
    if (grip.drag != Drag::Marking && !CanPlace()) return;
    m_pressed = pos;
    m_dragged = grip.target;
    m_edges = grip.edges;
    m_startRect = m_dragRect = grip.rect;
    m_popupWanted = grip.wanted;
    SetDrag(grip.drag);
}

void TDesignOverlay::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    m_pointer = pos;
    if (m_drag != Drag::None) {
        m_dragRect = DraggedRect(pos);
    } else {
        const Grip grip = GripAt(pos);
        setCursor(CursorFor(grip));
        m_hoveredPopup = grip.drag == Drag::MovingPopup ? grip.target : nullptr;
    }
    update();
}

void TDesignOverlay::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_pointer.reset();
    m_hoveredPopup = nullptr;
    update();
}

void TDesignOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None) return;
    const QRect after = DraggedRect(event->position().toPoint());
    const Drag drag = m_drag;
    QWidget* dragged = m_dragged;
    const QRect before = drag == Drag::MovingPopup ? m_popupWanted : m_startRect;
    SetDrag(Drag::None);
    if (drag == Drag::Marking) {
        if (!after.isEmpty()) CopyMarked(DescriptionRect(after));
    } else if (dragged) {
        Place(dragged, before, after, drag == Drag::Sizing);
    }
}

void TDesignOverlay::CopyMarked(const QRect& marked)
{
    QGuiApplication::clipboard()->setText(Numbers(marked));
}

void TDesignOverlay::Place(QWidget* component, const QRect& before, const QRect& after, bool sized)
{
    auto* panel = qobject_cast<TRadioPanel*>(component);
    const QRect numbers = panel ? QRect(PanelNumbers(panel, before, after), QSize())
                                : CircleNumbers(component, before, after, sized);
    // Only what the drag changed on the screen is written.
    const QPoint moved = after.topLeft() - before.topLeft();
    const QSize grown = after.size() - before.size();
    QList<DescriptionEdit::Integer> values;
    if (moved.x()) values.append({QStringLiteral("Left"), numbers.x()});
    if (moved.y()) values.append({QStringLiteral("Top"), numbers.y()});
    if (sized && grown.width()) values.append({QStringLiteral("Width"), numbers.width()});
    if (sized && grown.height()) values.append({QStringLiteral("Height"), numbers.height()});
    if (values.isEmpty()) return;
    if (const QString refused = m_edit->Place(component, values); !refused.isEmpty()) {
        emit Refused(refused);
        return;
    }
    // Until the program loads the file again, the board shows what the file now says.
    // A popup made already stays where it is until then.
    m_shownBefore.emplace_back(component, component->geometry());
    if (qobject_cast<TBoardHighlight*>(component))
        component->setGeometry(QRect(component->pos() + moved, component->size() + grown));
    else if (panel && !panel->InPopup())
        panel->move(panel->pos() + moved);
    Survey();
    emit Placed(m_edit->File());
}

bool TDesignOverlay::Undo()
{
    if (!CanPlace()) return false;
    if (const QString refused = m_edit->Undo(); !refused.isEmpty()) {
        emit Refused(refused);
        return false;
    }
    // Placements made before the program loaded the board again have no widget here.
    if (!m_shownBefore.empty()) {
        const auto [widget, geometry] = m_shownBefore.back();
        m_shownBefore.pop_back();
        if (widget) widget->setGeometry(geometry);
        Survey();
    }
    emit Placed(m_edit->File());
    return true;
}

QList<TDesignOverlay::Label> TDesignOverlay::Labels() const
{
    QList<Label> labels;
    if (!m_board) return labels;
    const Colours colours(palette());
    const QFontMetrics metrics(font());
    const QFontMetrics small(SmallFont(font()));
    const QRect area = rect();
    OverlayLabels layout(area);
    bool onTop = false;
    auto label = [&](const QString& text, const QColor& colour, const QSize& size) {
        return Label{QRect(QPoint(), size), text, colour, false, false, nullptr, onTop};
    };
    auto add = [&](Label label, const QList<QPoint>& places, const QList<QRect>& avoid = {},
                   const QRect& within = {}) {
        label.box = layout.Place(label.box.size(), places, avoid, within);
        if (!label.box.isEmpty()) labels.append(label);
        return label.box;
    };
    auto dragged = [&](const PlannedPopup& popup) {
        return m_dragged && popup.circle && popup.circle->RadioPanel() == m_dragged;
    };

    // What the names and messages keep clear of where they can: the circles where they
    // stand and the parts of the popups.
    QList<QRect> drawn;
    const TBoardHighlight* pointed = nullptr;
    for (const TBoardHighlight* circle : Circles()) {
        if (circle->isHidden()) continue;
        drawn.append(circle == m_dragged ? m_startRect : RectOf(circle));
        if (m_drag == Drag::None && m_pointer && drawn.last().contains(*m_pointer))
            pointed = circle;
    }
    for (const PlannedPopup& popup : m_popups)
        for (const PlannedPart& part : popup.parts)
            if (!dragged(popup))
                drawn.append(part.rect.translated(FromScreen(popup.frame).topLeft()));

    QHash<const QWidget*, QRect> named; // where each circle's name went
    for (const TBoardHighlight* circle : Circles()) {
        if (circle->isHidden() || circle == m_dragged) continue;
        const QString text = circle->objectName() + QLatin1Char(' ') + KindName(circle);
        const QSize size = OverlayLabels::BoxFor(metrics, text);
        named.insert(circle, add(label(text, colours.circle, size),
                                 OverlayLabels::Beside(RectOf(circle), size, 0), drawn));
    }

    // A popup's caption stands at its frame's top left, as much of it as the window
    // shows; the captions of popups that open at one place go one under the other.
    auto caption = [&](const PlannedPopup& popup) {
        const QRect shown = FrameOf(popup).intersected(area);
        const QString text = popup.circle->PopupCaption();
        const QSize size = OverlayLabels::BoxFor(metrics, text);
        if (shown.isEmpty() || size.isEmpty()) return;
        QList<QPoint> places;
        for (int y = shown.top() + 4; y + size.height() <= shown.bottom() + 1; y += size.height())
            places.append({shown.left() + 2, y});
        if (places.isEmpty()) places.append(shown.topLeft());
        Label caption = label(text, colours.popup, size);
        caption.popup = popup.circle->RadioPanel();
        add(caption, places, {}, shown);
    };
    // A part's name goes against its outline, inside its popup's frame where it can, clear
    // of the popup's other parts.
    auto parts = [&](const PlannedPopup& popup) {
        const QRect frame = FrameOf(popup);
        QList<QRect> outlines;
        for (const PlannedPart& part : popup.parts)
            outlines.append(part.rect.translated(frame.topLeft()));
        for (int i = 0; i < popup.parts.size(); ++i) {
            if (!outlines[i].intersects(area)) continue;
            const QSize size = OverlayLabels::BoxFor(small, popup.parts[i].label);
            const QRect& r = outlines[i];
            Label name = label(popup.parts[i].label, colours.popup, size);
            name.small = true;
            add(name,
                {{r.left(), r.top() - size.height()},
                 {r.left(), r.top() + r.height()},
                 {r.left() + r.width(), r.top()},
                 {r.left() - size.width(), r.top()}},
                outlines, frame);
        }
    };

    // What the checker warns about goes next to its circle, wrapped, where there is room
    // for it clear of what is drawn; else its first words go there, and the whole of it
    // shows while the pointer is on the circle. A warning about no circle stands at the
    // window's top.
    const int wrap =
        std::max(8 * metrics.averageCharWidth(),
                 std::min(metrics.averageCharWidth() * WarningColumns, area.width() - 8));
    auto whole = [&](const LayoutWarning& warning) {
        Label message = label(warning.message, colours.warning,
                              OverlayLabels::BoxFor(metrics, warning.message, wrap));
        message.wrapped = true;
        return message;
    };
    QList<const LayoutWarning*> cut;
    for (const LayoutWarning& warning : m_warnings) {
        Label message = whole(warning);
        if (!warning.subject) {
            add(message, {area.topLeft() + QPoint(4, 4)});
            continue;
        }
        if (warning.subject->isHidden()) continue;
        const QRect subject = RectOf(warning.subject);
        const QRect name = named.value(warning.subject);
        message.box = layout.PlaceClear(
            message.box.size(), OverlayLabels::Hanging(subject, name, message.box.size()), drawn);
        if (!message.box.isNull()) {
            labels.append(message);
            continue;
        }
        const QString start = metrics.elidedText(warning.message, Qt::ElideRight,
                                                 metrics.averageCharWidth() * WarningColumns / 2);
        const QSize size = OverlayLabels::BoxFor(metrics, start);
        add(label(start, colours.warning, size), OverlayLabels::Hanging(subject, name, size),
            drawn);
        cut.append(&warning);
    }

    // The popups' captions and parts' names take the room the circles' texts leave.
    for (const PlannedPopup& popup : m_popups)
        if (popup.circle && !dragged(popup)) caption(popup);
    for (const PlannedPopup& popup : m_popups)
        if (popup.circle && !dragged(popup)) parts(popup);

    // What follows the pointer comes last, over the rest, clear of it where there is room.
    onTop = true;
    for (const LayoutWarning* warning : cut) {
        if (warning->subject != pointed) continue;
        const Label message = whole(*warning);
        add(message,
            OverlayLabels::Hanging(RectOf(pointed), named.value(pointed), message.box.size()),
            drawn);
    }
    if (m_drag == Drag::Moving || m_drag == Drag::Sizing) {
        const QString text =
            m_dragged->objectName() + QLatin1Char(' ') +
            KindName(qobject_cast<const TBoardHighlight*>(m_dragged.data())) + QLatin1Char('\n') +
            Numbers(CircleNumbers(m_dragged, m_startRect, m_dragRect, m_drag == Drag::Sizing))
                .trimmed();
        const QSize size = OverlayLabels::BoxFor(metrics, text);
        add(label(text, colours.circle, size), OverlayLabels::Beside(m_dragRect, size, 0));
    }
    for (const PlannedPopup& popup : m_popups) {
        if (!dragged(popup)) continue;
        caption(popup);
        parts(popup);
        // The panel's numbers go beside the frame, clear of its parts.
        const QPoint place = PanelNumbers(popup.circle->RadioPanel(), m_popupWanted, m_dragRect);
        const QString text = QStringLiteral("Left = %1, Top = %2").arg(place.x()).arg(place.y());
        const QSize size = OverlayLabels::BoxFor(metrics, text);
        QList<QRect> outlines;
        for (const PlannedPart& part : popup.parts)
            outlines.append(part.rect.translated(m_dragRect.topLeft()));
        add(label(text, colours.popup, size), OverlayLabels::Beside(m_dragRect, size, 2), outlines);
    }
    if (m_drag == Drag::Marking && !m_dragRect.isEmpty()) {
        const QString text = Numbers(DescriptionRect(m_dragRect)).trimmed();
        add(label(text, colours.circle, OverlayLabels::BoxFor(metrics, text)),
            OverlayLabels::Beside(m_dragRect, OverlayLabels::BoxFor(metrics, text), 4));
    }
    if (m_pointer && DrawnPhotograph().contains(*m_pointer)) {
        const QPoint p = DescriptionPoint(*m_pointer);
        const QString text = QStringLiteral("%1, %2").arg(p.x()).arg(p.y());
        const QSize size = OverlayLabels::BoxFor(metrics, text);
        const QPoint at = *m_pointer;
        add(label(text, colours.circle, size),
            {at + QPoint(12, 14), at + QPoint(-12 - size.width(), 14),
             at - QPoint(-12, 4 + size.height()),
             at - QPoint(12 + size.width(), 4 + size.height())});
    }
    return labels;
}

void TDesignOverlay::DrawLabel(QPainter& painter, const Label& label) const
{
    painter.save();
    if (label.small) painter.setFont(SmallFont(painter.font()));
    painter.fillRect(label.box, label.colour);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(label.box.adjusted(OverlayLabels::Pad, 0, -OverlayLabels::Pad, 0),
                     OverlayLabels::TextFlags(label.wrapped), label.text);
    painter.restore();
}

void TDesignOverlay::DrawPopup(QPainter& painter, const PlannedPopup& popup) const
{
    const QColor colour = Colours(palette()).popup;
    const QWidget* panel = popup.circle->RadioPanel();
    const QRect frame = FrameOf(popup);
    // The popup a press would take, or being dragged, is drawn solid: where several open
    // at one place, it tells which is which.
    const bool held = panel && (panel == m_dragged || panel == m_hoveredPopup);
    painter.setPen(QPen(colour, 2, held ? Qt::SolidLine : Qt::DashLine));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(colour, 1));
    for (const PlannedPart& part : popup.parts)
        painter.drawRect(part.rect.translated(frame.topLeft()).adjusted(0, 0, -1, -1));
}

void TDesignOverlay::paintEvent(QPaintEvent*)
{
    if (!m_board) return;
    QPainter painter(this);
    const Colours colours(palette());
    painter.setBrush(Qt::NoBrush);
    const QList<Label> labels = Labels();
    auto drawLabels = [&](bool onTop) {
        for (const Label& label : labels)
            if (label.onTop == onTop) DrawLabel(painter, label);
    };

    // What stands still, its texts over its outlines; then what is in hand, over it all.
    const QWidget* dragged = m_dragged;
    for (const TBoardHighlight* circle : Circles()) {
        if (circle->isHidden() || circle == dragged) continue;
        painter.setPen(QPen(colours.circle, 1));
        painter.drawRect(RectOf(circle).adjusted(0, 0, -1, -1));
    }
    for (const PlannedPopup& popup : m_popups)
        if (popup.circle && (!dragged || popup.circle->RadioPanel() != dragged))
            DrawPopup(painter, popup);
    for (const LayoutWarning& warning : m_warnings) {
        if (!warning.subject || warning.subject->isHidden()) continue;
        painter.setPen(QPen(colours.warning, 2));
        painter.drawRect(RectOf(warning.subject).adjusted(0, 0, -1, -1));
    }
    drawLabels(false);

    if (m_drag == Drag::Moving || m_drag == Drag::Sizing) {
        painter.setPen(QPen(colours.circle, 2));
        painter.drawRect(m_dragRect.adjusted(0, 0, -1, -1));
    }
    for (const PlannedPopup& popup : m_popups)
        if (dragged && popup.circle && popup.circle->RadioPanel() == dragged)
            DrawPopup(painter, popup);
    if (m_drag == Drag::Marking && !m_dragRect.isEmpty()) {
        painter.setPen(QPen(colours.circle, 1, Qt::DashLine));
        painter.drawRect(m_dragRect.adjusted(0, 0, -1, -1));
    }
    drawLabels(true);
}
