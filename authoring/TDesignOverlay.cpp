#include "TDesignOverlay.h"

#include "DescriptionEdit.h"
#include "LayoutCheck.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDipSwitch.h"
#include "TForm.h"
#include "TRadioPanel.h"
#include "TRotarySwitch.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QSet>
#include <QShortcut>

#include <algorithm>
#include <iterator>

namespace {

// How far from a circle's edge a press still takes the edge.
constexpr int EdgeGrip = 4;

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

QRect TDesignOverlay::PhotographRect() const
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
            .intersected(PhotographRect());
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
    for (const PlannedPopup& popup : m_popups) {
        TRadioPanel* panel = popup.circle ? popup.circle->RadioPanel() : nullptr;
        const QRect frame = FromScreen(popup.frame);
        if (panel && frame.contains(pos))
            return {Drag::MovingPopup, panel, {}, frame, FromScreen(popup.wanted)};
    }
    if (PhotographRect().contains(pos))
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
    if (m_drag != Drag::None)
        m_dragRect = DraggedRect(pos);
    else
        setCursor(CursorFor(GripAt(pos)));
    update();
}

void TDesignOverlay::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_pointer.reset();
    update();
}

void TDesignOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None) return;
    const QRect after = DraggedRect(event->position().toPoint());
    const Drag drag = m_drag;
    QWidget* dragged = m_dragged;
    // A popup kept on the screen opens away from where its panel's numbers ask it to:
    // the numbers are moved so that it opens where it was dropped.
    const QRect before = drag == Drag::MovingPopup ? m_popupWanted : m_startRect;
    SetDrag(Drag::None);
    if (drag == Drag::Marking) {
        if (!after.isEmpty()) CopyMarked(after.translated(-BoardOrigin()));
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
    // The movement is added to the numbers the file writes, not to where the widget
    // stands: anchors and centring move widgets away from their numbers.
    auto base = [&](const QString& property, int standing) {
        return m_edit->IntegerOf(component, property).value_or(standing);
    };
    // A panel carried by its popup lies at the popup's top left; its place is the one
    // it had on the main window.
    auto* panel = qobject_cast<TRadioPanel*>(component);
    const QPoint standing = panel ? panel->MainWindowPlace() : component->pos();
    const QPoint moved = after.topLeft() - before.topLeft();
    const QSize grown = after.size() - before.size();
    QList<DescriptionEdit::Integer> values;
    if (moved.x())
        values.append(
            {QStringLiteral("Left"), base(QStringLiteral("Left"), standing.x()) + moved.x()});
    if (moved.y())
        values.append(
            {QStringLiteral("Top"), base(QStringLiteral("Top"), standing.y()) + moved.y()});
    if (sized && grown.width())
        values.append({QStringLiteral("Width"),
                       base(QStringLiteral("Width"), component->width()) + grown.width()});
    if (sized && grown.height())
        values.append({QStringLiteral("Height"),
                       base(QStringLiteral("Height"), component->height()) + grown.height()});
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

QRect TDesignOverlay::DrawLabel(QPainter& painter, const QPoint& at, const QString& text,
                                const QColor& colour) const
{
    const QRect box =
        painter.fontMetrics().boundingRect(QRect(at, QSize(1000, 1000)), Qt::AlignLeft, text);
    const QRect filled = box.adjusted(-2, 0, 2, 0);
    painter.fillRect(filled, colour);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(box, Qt::AlignLeft, text);
    return filled;
}

void TDesignOverlay::DrawParts(QPainter& painter, const QList<PlannedPart>& parts,
                               const QRect& frame, const QRect& caption, const QColor& colour) const
{
    if (parts.isEmpty()) return;
    painter.save();
    painter.setFont(SmallFont(painter.font()));
    const QFontMetrics metrics = painter.fontMetrics();
    // A part under the caption is outlined around it: the caption stays whole.
    painter.setClipRegion(QRegion(rect()).subtracted(caption));
    QList<QRect> taken{caption};
    for (const PlannedPart& part : parts)
        taken.append(part.rect.translated(frame.topLeft()));
    for (const PlannedPart& part : parts) {
        const QRect r = part.rect.translated(frame.topLeft());
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        // The name goes against the outline, above it, else below it, else right of it:
        // the first place inside the frame that covers neither the caption nor another
        // part or name; where there is none, the first that covers nothing, else above.
        const QSize size =
            metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft, part.label).size() +
            QSize(4, 0);
        const QRect places[] = {
            QRect(r.topLeft() - QPoint(0, size.height()), size),
            QRect(r.bottomLeft() + QPoint(0, 1), size),
            QRect(r.topRight() + QPoint(1, 0), size),
        };
        auto free = [&](const QRect& place) {
            return std::none_of(taken.begin(), taken.end(),
                                [&](const QRect& t) { return t.intersects(place); });
        };
        const QRect* chosen =
            std::find_if(std::begin(places), std::end(places),
                         [&](const QRect& p) { return frame.contains(p) && free(p); });
        if (chosen == std::end(places))
            chosen = std::find_if(std::begin(places), std::end(places), free);
        if (chosen == std::end(places)) chosen = places;
        taken.append(DrawLabel(painter, chosen->topLeft() + QPoint(2, 0), part.label, colour));
    }
    painter.restore();
}

void TDesignOverlay::paintEvent(QPaintEvent*)
{
    if (!m_board) return;
    QPainter painter(this);
    const Colours colours(palette());
    const QPoint origin = BoardOrigin();
    const int lineHeight = painter.fontMetrics().height();

    for (const TBoardHighlight* circle : Circles()) {
        if (circle->isHidden()) continue;
        const bool dragged = circle == m_dragged;
        const QRect r = dragged ? m_dragRect : RectOf(circle);
        painter.setPen(QPen(colours.circle, dragged ? 2 : 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        QString label = circle->objectName() + QLatin1Char(' ') + KindName(circle);
        if (dragged) label += QLatin1Char('\n') + Numbers(r.translated(-origin)).trimmed();
        DrawLabel(painter, r.topLeft() - QPoint(0, lineHeight), label, colours.circle);
    }
    for (const PlannedPopup& popup : m_popups) {
        if (!popup.circle) continue;
        const QWidget* panel = popup.circle->RadioPanel();
        const QRect frame = panel && panel == m_dragged ? m_dragRect : FromScreen(popup.frame);
        painter.setPen(QPen(colours.popup, 2, Qt::DashLine));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        const QRect caption = DrawLabel(painter, frame.topLeft() + QPoint(4, 4),
                                        popup.circle->PopupCaption(), colours.popup);
        DrawParts(painter, popup.parts, frame, caption, colours.popup);
    }

    // What the checker warns about, over everything else, each message below its circle.
    QHash<const QWidget*, int> messagesBelow;
    for (const LayoutWarning& warning : m_warnings) {
        if (!warning.subject) continue;
        const QRect r = RectOf(warning.subject);
        painter.setPen(QPen(colours.warning, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        int& below = messagesBelow[warning.subject];
        DrawLabel(painter, r.bottomLeft() + QPoint(0, 2 + below * lineHeight), warning.message,
                  colours.warning);
        ++below;
    }

    if (m_drag == Drag::Marking && !m_dragRect.isEmpty()) {
        painter.setPen(QPen(colours.circle, 1, Qt::DashLine));
        painter.drawRect(m_dragRect.adjusted(0, 0, -1, -1));
        DrawLabel(painter, m_dragRect.bottomLeft() + QPoint(0, 4),
                  Numbers(m_dragRect.translated(-origin)).trimmed(), colours.circle);
    }
    if (m_pointer && PhotographRect().contains(*m_pointer)) {
        const QPoint p = *m_pointer - origin;
        DrawLabel(painter, *m_pointer + QPoint(14, 14),
                  QStringLiteral("%1, %2").arg(p.x()).arg(p.y()), colours.circle);
    }
}
