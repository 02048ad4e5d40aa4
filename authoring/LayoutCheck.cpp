#include "LayoutCheck.h"

#include "ClassName.h"
#include "DescriptionDocument.h"
#include "NearestName.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDipSwitch.h"
#include "TForm.h"
#include "TPicture.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TRotarySwitch.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// The caption belongs to the window manager: what it keeps for its close button and its
// margins is not known here. This is a fair allowance for the usual ones.
constexpr int CaptionReserve = 36;

QString Place(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

QString Area(const QRect& r)
{
    return QStringLiteral("%1 x %2 at %3").arg(r.width()).arg(r.height()).arg(Place(r.topLeft()));
}

struct MemoFit {
    int needed = 0;
    int shown = 0;
};

// The height the text takes in a popup's memo of that size, and the height the memo
// shows, measured as the memo lays its text out: wrapped at the width its frame, its
// scroll bar (always there) and the document's margins leave.
MemoFit MeasureMemo(const QString& text, const QFont& font, QSize memo)
{
    QPlainTextEdit probe; // never shown: only its frame, scroll bar and margins are read
    probe.setFont(font);
    const int frame = probe.frameWidth();
    const int bar =
        probe.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, probe.verticalScrollBar());
    const qreal margin = probe.document()->documentMargin();
    const qreal lineWidth = qMax(qreal(1), memo.width() - 2 * frame - bar - 2 * margin);
    QTextOption option;
    option.setWrapMode(probe.wordWrapMode());
    qreal height = 2 * margin;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            height += line.height();
        }
        layout.endLayout();
    }
    return {int(std::ceil(height)), memo.height() - 2 * frame};
}

class Checker {
public:
    Checker(const TForm& form, const DescriptionDocument* document, QSize screen)
        : m_form(form)
        , m_screen(screen)
        , m_document(document)
    {
        m_circles = form.findChildren<TBoardHighlight*>();
        std::stable_sort(m_circles.begin(), m_circles.end(),
                         [this](const TBoardHighlight* a, const TBoardHighlight* b) {
                             return Line(a) < Line(b);
                         });
    }

    QList<LayoutWarning> Run()
    {
        Overlaps sized;
        for (const TBoardHighlight* circle : m_circles) {
            if (!CheckSize(circle)) continue;
            CheckOnPhotograph(circle);
            CheckOverlaps(circle, sized);
            sized.Add(circle);
        }
        CheckPanelsCarriedTwice();
        CheckLinkedPanels();
        CheckBoardChildren();
        CheckPhotographsFit();
        CheckPhotographProportions();
        CheckPartSizes();
        QSet<QString> popups;
        for (const TBoardHighlight* circle : m_circles) {
            if (!circle->CreatePopup()) continue;
            CheckEmptyPopup(circle);
            // A panel the description names but the circle was refused: the popup it
            // would show is not known.
            if (Property(circle, "RadioPanel") && !circle->RadioPanel()) continue;
            // Linked circles with one panel open one popup: it is checked once.
            const QString popup = IsExactly<TBoardImage>(circle->parentWidget())
                                      ? LinkedGroup(circle) + QLatin1Char(' ') +
                                            QString::number(quintptr(circle->RadioPanel()), 16)
                                      : QString::number(quintptr(circle), 16);
            if (popups.contains(popup)) continue;
            popups.insert(popup);
            CheckPopup(circle);
        }
        std::stable_sort(
            m_warnings.begin(), m_warnings.end(),
            [](const LayoutWarning& a, const LayoutWarning& b) { return a.line < b.line; });
        return m_warnings;
    }

    QRect PlannedFrame(const TBoardHighlight* circle) const
    {
        return TPopupForm::KeptOnScreen(WantedFrame(circle), QRect(QPoint(0, 0), m_screen));
    }

private:
    const Description::Property* Property(const QObject* component, const char* name) const
    {
        return m_document ? m_document->PropertyOf(component, QLatin1String(name)) : nullptr;
    }
    int Line(const QObject* component) const
    {
        return m_document ? m_document->LineOf(component) : 0;
    }
    int Line(const QObject* component, const char* property) const
    {
        return m_document ? m_document->LineOf(component, QLatin1String(property)) : 0;
    }

    void Warn(int line, const TBoardHighlight* subject, const QString& message)
    {
        m_warnings.append({line, message, subject});
    }

    // What linked circles share: their board, their kind and their title.
    static QString LinkedGroup(const TBoardHighlight* circle)
    {
        return QString::number(quintptr(circle->parentWidget()), 16) + QLatin1Char(' ') +
               QString::number(circle->HighlightType()) + QLatin1Char(' ') + circle->Title();
    }

    static bool SameBoard(const TBoardHighlight* a, const TBoardHighlight* b)
    {
        return a->parentWidget() == b->parentWidget() && IsExactly<TBoardImage>(a->parentWidget());
    }

    bool CheckSize(const TBoardHighlight* circle)
    {
        bool sized = true;
        for (const char* side : {"Width", "Height"}) {
            // The control keeps no size below nothing: the described number tells more.
            const Description::Property* p = Property(circle, side);
            const qint64 size =
                p && p->value.kind == Description::Value::Integer
                    ? p->value.integer
                    : (qstrcmp(side, "Width") == 0 ? circle->width() : circle->height());
            if (size > 0) continue;
            sized = false;
            Warn(Line(circle, side), circle,
                 QStringLiteral("Circle '%1': %2 is %3: the circle can be neither seen nor "
                                "entered")
                     .arg(circle->objectName(), QLatin1String(side))
                     .arg(size));
        }
        return sized;
    }

    void CheckOnPhotograph(const TBoardHighlight* circle)
    {
        auto* board = qobject_cast<const TBoardImage*>(circle->parentWidget());
        if (!board || !board->Picture()->HasGraphic()) return;
        const QRect photograph = board->DrawingRect();
        const QRect area = circle->geometry();
        if (photograph.contains(area)) return;
        const bool sideways = area.left() < photograph.left() || area.right() > photograph.right();
        Warn(Line(circle, sideways ? "Left" : "Top"), circle,
             QStringLiteral("Circle '%1' lies %2 off the photograph of '%3': the circle is %4, "
                            "the photograph %5")
                 .arg(circle->objectName(),
                      photograph.intersects(area) ? QStringLiteral("partly")
                                                  : QStringLiteral("wholly"),
                      board->objectName(), Area(area), Area(photograph)));
    }

    // The circles checked so far, by the cells of a grid over their parents that they
    // cover: a circle is compared with those that share a cell, not with every other.
    class Overlaps {
    public:
        void Add(const TBoardHighlight* circle)
        {
            const int index = int(m_circles.size());
            m_circles << circle;
            if (!ForCells(circle, [&](const QString& cell) { m_cells[cell] << index; }))
                m_large << index;
        }
        // The circles added before that may overlap the circle, in the order they came.
        QList<const TBoardHighlight*> Near(const TBoardHighlight* circle) const
        {
            QList<int> indices = m_large;
            if (!ForCells(circle, [&](const QString& cell) { indices += m_cells.value(cell); }))
                for (int i = 0; i < m_circles.size(); ++i)
                    indices << i;
            std::sort(indices.begin(), indices.end());
            indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
            QList<const TBoardHighlight*> near;
            for (int i : indices)
                near << m_circles[i];
            return near;
        }

    private:
        static constexpr int Cell = 64, MostCells = 256;
        // Calls each with every cell the circle covers; false, calling it for none, for a
        // circle of more than MostCells cells, which is compared with every other.
        template <class F> static bool ForCells(const TBoardHighlight* circle, F each)
        {
            const QRect r = circle->geometry();
            const qint64 x0 = FloorDiv(r.left()), x1 = FloorDiv(r.right());
            const qint64 y0 = FloorDiv(r.top()), y1 = FloorDiv(r.bottom());
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > MostCells) return false;
            const QString parent = QString::number(quintptr(circle->parentWidget()), 16);
            for (qint64 y = y0; y <= y1; ++y)
                for (qint64 x = x0; x <= x1; ++x)
                    each(QStringLiteral("%1 %2 %3").arg(parent).arg(x).arg(y));
            return true;
        }
        static qint64 FloorDiv(qint64 v) { return v >= 0 ? v / Cell : -((-v + Cell - 1) / Cell); }

        QList<const TBoardHighlight*> m_circles;
        QList<int> m_large;
        QHash<QString, QList<int>> m_cells;
    };

    void CheckOverlaps(const TBoardHighlight* circle, const Overlaps& earlier)
    {
        for (const TBoardHighlight* other : earlier.Near(circle)) {
            if (other->parentWidget() != circle->parentWidget() ||
                !other->geometry().intersects(circle->geometry()))
                continue;
            // Linked circles open one popup whichever the pointer is on.
            if (circle->IsLinkedTo(other) && SameBoard(circle, other)) continue;
            Warn(Line(circle), circle,
                 QStringLiteral("Circle '%1' overlaps circle '%2' (line %3): where they "
                                "overlap, the pointer on one opens the other")
                     .arg(circle->objectName(), other->objectName())
                     .arg(Line(other)));
        }
    }

    // Read from the description: the second circle's panel is refused when it is set, so
    // the built circle no longer tells which panel it was given.
    // A part drawn smaller than its pieces need: the pins run together, the levers cannot be
    // told apart, the dial has no room for its labels. The sizes are those of the upright
    // drawing, in pixels.
    void CheckPartSizes()
    {
        for (const QWidget* part : m_form.findChildren<QWidget*>()) {
            QSize upright = part->size();
            const int orientation = part->property("Orientation").toInt();
            if (orientation == 2 || orientation == 3) upright.transpose();
            QSize needed;
            QString what;
            if (const auto* block = qobject_cast<const TDipSwitch*>(part)) {
                if (!block->Caption().isEmpty() || block->ValueEdit())
                    upright.rheight() -= part->fontMetrics().height();
                needed = QSize(4 + 4 * block->Switches(), 16);
                what = QStringLiteral("its %1 levers").arg(block->Switches());
            } else if (qobject_cast<const TRotarySwitch*>(part)) {
                needed = QSize(24, 24);
                what = QStringLiteral("its dial and labels");
            } else if (qobject_cast<const TTwoJumper*>(part) ||
                       qobject_cast<const TThreeJumper*>(part)) {
                needed = QSize(qobject_cast<const TTwoJumper*>(part) ? 12 : 16, 8);
                what = QStringLiteral("its pins");
            } else {
                continue;
            }
            if (upright.width() >= needed.width() && upright.height() >= needed.height()) continue;
            // In the description's own numbers: an upright part's width is its Height.
            const bool turned = orientation == 2 || orientation == 3;
            const char* blamed = (upright.width() < needed.width()) != turned ? "Width" : "Height";
            const int line = Line(part, blamed) ? Line(part, blamed) : Line(part);
            Warn(line, CircleCarrying(part),
                 QStringLiteral("The drawing of '%1' (%2) needs at least %3 x %4 pixels for %5, "
                                "and its drawing is %6 x %7: it cannot show them")
                     .arg(part->objectName(), QLatin1String(part->metaObject()->className()))
                     .arg(needed.width())
                     .arg(needed.height())
                     .arg(what)
                     .arg(upright.width())
                     .arg(upright.height()));
        }
    }

    // The circle whose popup carries the control, to point at on the board.
    const TBoardHighlight* CircleCarrying(const QWidget* control) const
    {
        for (const TBoardHighlight* circle : m_circles)
            if (circle->RadioPanel() && circle->RadioPanel()->isAncestorOf(control)) return circle;
        return nullptr;
    }

    void CheckPanelsCarriedTwice()
    {
        QHash<QString, const TBoardHighlight*> carriers;
        for (const TBoardHighlight* circle : m_circles) {
            const Description::Property* p = Property(circle, "RadioPanel");
            if (!p || p->value.text.isEmpty()) continue;
            const TBoardHighlight* first = carriers.value(p->value.text);
            if (!first) {
                carriers.insert(p->value.text, circle);
                continue;
            }
            if (circle->IsLinkedTo(first) && SameBoard(circle, first)) continue;
            Warn(p->line, circle,
                 QStringLiteral("Circle '%1' carries panel '%2', which circle '%3' (line %4) "
                                "carries already: a panel moves into one popup for good, and "
                                "only circles with the same Title and HighlightType share it")
                     .arg(circle->objectName(), p->value.text, first->objectName())
                     .arg(Line(first)));
        }
    }

    // Linked circles open one popup between them, made with the panel of the one entered
    // first: a second panel among them is never shown where the first is, and they share
    // one menu item.
    void CheckLinkedPanels()
    {
        // The first circle of each linked group (one board, kind and title) that names a
        // panel, and the panel's name.
        QHash<QString, std::pair<const TBoardHighlight*, QString>> first;
        for (const TBoardHighlight* circle : m_circles) {
            const Description::Property* p = Property(circle, "RadioPanel");
            if (!p || p->value.text.isEmpty() || !IsExactly<TBoardImage>(circle->parentWidget()))
                continue;
            const QString group = LinkedGroup(circle);
            const auto found = first.constFind(group);
            if (found == first.cend()) {
                first.insert(group, {circle, p->value.text});
                continue;
            }
            const auto& [carrier, panel] = *found;
            if (panel == p->value.text) continue;
            Warn(p->line, circle,
                 QStringLiteral("Circle '%1' has the Title and HighlightType of circle '%2' "
                                "(line %3) but panel '%4', not its panel '%5': linked "
                                "circles open one popup and have one menu item, so one of "
                                "the two panels is never shown; give them one panel, or "
                                "another Title")
                     .arg(circle->objectName(), carrier->objectName())
                     .arg(Line(carrier))
                     .arg(p->value.text, panel));
        }
    }

    // A board image holds its circles and nothing else: a control placed there is drawn as
    // a box over the photograph and is in no popup; a circle placed elsewhere is not drawn
    // over a photograph and enters no kind menu.
    void CheckBoardChildren()
    {
        for (const TBoardImage* board : m_form.findChildren<TBoardImage*>()) {
            if (!IsExactly<TBoardImage>(board)) continue;
            for (const QObject* child : board->children()) {
                const auto* control = qobject_cast<const QWidget*>(child);
                if (!control || control->isWindow() || IsExactly<TBoardHighlight>(control) ||
                    !Line(control))
                    continue;
                m_warnings.append(
                    {Line(control),
                     QStringLiteral("'%1' (%2) is placed on board image '%3', where only "
                                    "circles belong: it shows as a box over the photograph and "
                                    "in no popup; place it on a panel")
                         .arg(control->objectName(),
                              QLatin1String(control->metaObject()->className()),
                              board->objectName()),
                     control});
            }
        }
        for (const TBoardHighlight* circle : m_circles) {
            const QWidget* parent = circle->parentWidget();
            if (IsExactly<TBoardImage>(parent)) continue;
            Warn(Line(circle), circle,
                 QStringLiteral("Circle '%1' is placed on %2, not on a board image: only a "
                                "circle on a board image is drawn over the photograph and "
                                "listed in its kind's menu")
                     .arg(circle->objectName(), Named(parent)));
        }
    }

    // A control as a message names it: "'Panel1' (TRadioPanel)"; a form's client area is
    // the form.
    static QString Named(const QWidget* control)
    {
        if (!control) return QStringLiteral("no control");
        const QWidget* shown = FormOfClient(control) ? FormOfClient(control) : control;
        return QStringLiteral("'%1' (%2)")
            .arg(shown->objectName(), QLatin1String(shown->metaObject()->className()));
    }

    // A stretching board image draws its photograph over its whole area: where the two
    // have other proportions, the photograph is distorted, and every circle placed on it
    // by eye with it.
    void CheckPhotographProportions()
    {
        for (const TBoardImage* board : m_form.findChildren<TBoardImage*>()) {
            const TPicture* picture = board->Picture();
            if (!board->Stretch() || !picture->HasGraphic() || picture->Width() <= 0 ||
                picture->Height() <= 0)
                continue;
            const QSize area = board->DesignSize();
            if (area.isEmpty()) continue;
            // The photograph's width drawn over its width at its own proportions, less one:
            // worked out in whole numbers, so that 27.5 % reads 28 %.
            const qint64 drawn = qint64(area.width()) * picture->Height();
            const qint64 own = qint64(area.height()) * picture->Width();
            const double distortion = double(drawn - own) / double(own);
            // Within a pixel in a hundred: what rounding a photograph's size gives.
            if (std::abs(distortion) <= 0.01) continue;
            const int height =
                int(std::lround(double(area.width()) * picture->Height() / picture->Width()));
            m_warnings.append(
                {Line(board, "Picture"),
                 QStringLiteral("The photograph of '%1' is %2 x %3 and its board image %4 x %5: "
                                "stretched over it, the photograph is drawn %6 % too %7; a board "
                                "image of %4 x %8 keeps its proportions")
                     .arg(board->objectName())
                     .arg(picture->Width())
                     .arg(picture->Height())
                     .arg(area.width())
                     .arg(area.height())
                     .arg(int(std::lround(std::abs(distortion) * 100)))
                     .arg(distortion > 0 ? QStringLiteral("wide") : QStringLiteral("narrow"))
                     .arg(height),
                 nullptr});
        }
    }

    void CheckEmptyPopup(const TBoardHighlight* circle)
    {
        if (circle->RadioPanel() || Property(circle, "RadioPanel")) return;
        // A linked circle that names a panel counts as its carrier even when the panel
        // is not set (yet): a form built up to a fault has no references set.
        const TBoardHighlight* carrier = nullptr;
        for (const QPointer<TBoardHighlight>& linked : circle->LinkedCircles())
            if (linked && !carrier && (linked->RadioPanel() || Property(linked, "RadioPanel")))
                carrier = linked;
        if (!carrier) {
            // A circle meant to share a popup most often misses it by a slip in its title.
            QStringList titles;
            for (const TBoardHighlight* other : m_circles)
                if (other != circle && other->HighlightType() == circle->HighlightType() &&
                    (other->RadioPanel() || Property(other, "RadioPanel")) &&
                    !titles.contains(other->Title()))
                    titles << other->Title();
            const QString nearest = NearestName(circle->Title(), titles);
            Warn(Line(circle), circle,
                 QStringLiteral("Circle '%1' has no RadioPanel, and no circle of its Title and "
                                "HighlightType has one: its popup will be empty%2")
                     .arg(circle->objectName(),
                          nearest.isEmpty()
                              ? QString()
                              : QStringLiteral("; did you mean the Title '%1'?").arg(nearest)));
            return;
        }
        Warn(Line(circle), circle,
             QStringLiteral("Circle '%1' has no RadioPanel: it shares its popup with circle "
                            "'%2' (line %3), and entered first it makes that popup empty")
                 .arg(circle->objectName(), carrier->objectName())
                 .arg(Line(carrier)));
    }

    // A photograph larger than the window the screen gives it: a stretching board image is
    // drawn scaled down to fit, every circle with it; another is cut off at the window.
    void CheckPhotographsFit()
    {
        for (const TBoardImage* board : m_form.findChildren<TBoardImage*>()) {
            if (!board->Picture()->HasGraphic()) continue;
            const QSize room = RoomOnScreen(board);
            const QSize drawn = board->Stretch() ? board->size() : board->DrawingRect().size();
            if (!room.isValid() ||
                (drawn.width() <= room.width() && drawn.height() <= room.height()))
                continue;
            const double scale = std::min(double(room.width()) / drawn.width(),
                                          double(room.height()) / drawn.height());
            const QString fit =
                board->Stretch()
                    ? QStringLiteral("it is drawn scaled down to %1 %, its circles with it")
                          .arg(int(scale * 100))
                    : QStringLiteral("it is cut off there");
            m_warnings.append(
                {Line(board, "Picture"),
                 QStringLiteral("The photograph of '%1' is drawn %2 x %3 and does not fit the "
                                "%4 x %5 room a %6 x %7 screen gives it: %8; a photograph of at "
                                "most %4 x %5 shows as described")
                     .arg(board->objectName())
                     .arg(drawn.width())
                     .arg(drawn.height())
                     .arg(room.width())
                     .arg(room.height())
                     .arg(m_screen.width())
                     .arg(m_screen.height())
                     .arg(fit),
                 nullptr});
        }
    }

    // The client area a board image's parent has on the screen checked for: a form's
    // window less its frame and menu bar, or the parent's own size.
    QSize ClientOnScreen(const TBoardImage* board) const
    {
        const QWidget* parent = board->parentWidget();
        const TForm* form = FormOfClient(parent);
        if (!form) return parent ? parent->size() : QSize();
        const QSize outer = OuterSizeOnScreen(parent);
        const QMargins frame = TForm::ExpectedFrameMargins();
        const int menu = form->menuWidget() ? form->menuWidget()->sizeHint().height() : 0;
        return {outer.width() - frame.left() - frame.right(),
                outer.height() - frame.top() - frame.bottom() - menu};
    }

    // Where a board image can lie whole on the screen checked for: its parent's client area
    // in the window, less as much again as the frame and menu bar take when it centres
    // itself by the window's outer size.
    QSize RoomOnScreen(const TBoardImage* board) const
    {
        const QSize client = ClientOnScreen(board);
        if (!FormOfClient(board->parentWidget()) || !board->CenterOnForm()) return client;
        return client * 2 - OuterSizeOnScreen(board->parentWidget());
    }

    // The size a board image is drawn at on the screen checked for: a stretching one
    // shrinks to fit as it does in the program.
    QSize FittedOnScreen(const TBoardImage* board) const
    {
        const QWidget* parent = board->parentWidget();
        const QSize outer = FormOfClient(parent) ? OuterSizeOnScreen(parent) : QSize();
        const double scale = board->FitScaleIn(ClientOnScreen(board), outer);
        return TBoardImage::ScaledRect(QRect(QPoint(), board->DesignSize()), scale).size();
    }

    // The outer size of a form's window on the screen: one that fills the screen
    // (maximised, or aligned to the client area) takes all of it.
    QSize OuterSizeOnScreen(const QWidget* parent) const
    {
        if (const TForm* form = FormOfClient(parent)) {
            if (form->WindowState() == Vcl::wsMaximized || form->Align() == Vcl::alClient)
                return m_screen;
            return {form->Width(), form->Height()};
        }
        return parent ? parent->size() : QSize();
    }

    // The frame the circle's popup asks for with the board image fitted and centred on
    // the screen checked for, as TBoardImage's paint puts it.
    QRect WantedFrame(const TBoardHighlight* circle) const
    {
        auto* board = qobject_cast<const TBoardImage*>(circle->parentWidget());
        if (!IsExactly<TBoardImage>(board)) return circle->WantedPopupFrame();
        const QPoint design =
            board->PositionSaved() ? QPoint(board->DesignLeft(), board->DesignTop()) : board->pos();
        QPoint place = board->pos();
        const QSize outer = OuterSizeOnScreen(board->parentWidget());
        const QSize drawn = FittedOnScreen(board);
        if (board->CenterOnForm() && outer.isValid())
            place =
                QPoint((outer.width() - drawn.width()) / 2, (outer.height() - drawn.height()) / 2);
        return circle->WantedPopupFrame(place, design);
    }

    void CheckPopup(const TBoardHighlight* circle)
    {
        const TRadioPanel* panel = circle->RadioPanel();
        const QString name = circle->objectName();
        const QString carrying = panel ? QStringLiteral("with panel '%1'").arg(panel->objectName())
                                       : QStringLiteral("without a panel");
        const QRect wanted = WantedFrame(circle);
        const QRect kept = PlannedFrame(circle);
        if (kept != wanted) {
            const int line =
                panel ? Line(panel, kept.x() != wanted.x() ? "Left" : "Top") : Line(circle);
            Warn(line, circle,
                 QStringLiteral(
                     "The popup of circle '%1' (%2) is %3 and does not fit on the %4 x %5 "
                     "screen: it opens moved to %6")
                     .arg(name, carrying, Area(wanted))
                     .arg(m_screen.width())
                     .arg(m_screen.height())
                     .arg(Place(kept.topLeft())));
        }

        const QMargins frame = TForm::ExpectedFrameMargins();
        const int clientWidth = wanted.width() - frame.left() - frame.right();
        if (panel) {
            // The memo spans the client area but for 6 pixels at each side.
            const MemoFit fit =
                MeasureMemo(panel->Lines().join(QLatin1Char('\n')), circle->window()->font(),
                            QSize(clientWidth - 12, panel->MemoHeight()));
            if (fit.needed > fit.shown)
                Warn(Line(panel, "Lines"), circle,
                     QStringLiteral("The text of panel '%1' (popup of circle '%2') needs %3 "
                                    "pixels of height at the popup's width, and its memo shows "
                                    "%4 (MemoHeight %5): it has to be scrolled")
                         .arg(panel->objectName(), name)
                         .arg(fit.needed)
                         .arg(fit.shown)
                         .arg(panel->MemoHeight()));
        }

        const QString caption = circle->PopupCaption();
        const int titleWidth = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont))
                                   .horizontalAdvance(caption);
        const int captionWidth = clientWidth - CaptionReserve;
        if (titleWidth > captionWidth)
            Warn(Line(circle, "Title"), circle,
                 QStringLiteral("The title of circle '%1' ('%2') is %3 pixels wide, and the "
                                "caption of its %4-pixel-wide popup shows about %5")
                     .arg(name, caption)
                     .arg(titleWidth)
                     .arg(wanted.width())
                     .arg(captionWidth));
    }

    const TForm& m_form;
    QSize m_screen;
    const DescriptionDocument* m_document;
    QList<TBoardHighlight*> m_circles;
    QList<LayoutWarning> m_warnings;
};

} // namespace

QList<LayoutWarning> CheckLayout(const TForm& form, const DescriptionDocument* document,
                                 QSize screen)
{
    return Checker(form, document, screen).Run();
}

QRect CheckedPopupFrame(const TForm& form, const TBoardHighlight& circle, QSize screen)
{
    return Checker(form, nullptr, screen).PlannedFrame(&circle);
}
