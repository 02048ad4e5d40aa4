#pragma once
// A design aid laid over a board image, for the board maker. It draws each circle
// outlined with its name and kind, where each popup will open on this screen with each
// drawn part (jumper, DIP switch, rotary switch) of its panel outlined and named where
// the popup will show it, and the pointer's place in the numbers a description uses
// (relative to the board image's top left, as a circle's Left and Top are); what the
// layout check warns about is drawn in red with its message. With it a board maker
// places things by dragging:
//   - dragging on the empty photograph marks a rectangle and copies its Left, Top,
//     Width and Height lines to the clipboard;
//   - dragging a circle moves it; dragging its edge or corner sizes it;
//   - dragging a popup's rectangle moves where it opens (its panel's Left and Top).
// On release the new numbers are written into the description file the board was
// loaded from, whose document the overlay is given (DescriptionEdit), and Placed() tells
// the program to load it again.
// Ctrl+Z undoes the last placement the same way. A board not loaded from a file (a
// built-in resource) shows the overlay, but placing is refused through Refused().
//
// The overlay is a sibling of the board image (a child of its parent), so the circles'
// looks, which copy what the board image draws under them, never contain it.

#include "LayoutCheck.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DescriptionDocument;
class DescriptionEdit;
class TBoardHighlight;
class TBoardImage;
class TForm;
class TRadioPanel;

class TDesignOverlay : public QWidget {
    Q_OBJECT
public:
    // Lays the overlay over the board and shows it. Hide and show it as any widget. The
    // document is the description the board's form was loaded from, as the load returned
    // it; without one the overlay shows line-less warnings and places nothing.
    TDesignOverlay(TBoardImage* board, std::shared_ptr<const DescriptionDocument> document);
    ~TDesignOverlay() override;

    TBoardImage* Board() const;

    // Undoes the last placement in the file, as Ctrl+Z does. Returns whether it did;
    // a refusal is reported through Refused().
    bool Undo();

signals:
    // The description file was written: load it again to see the placement.
    void Placed(const QString& file);
    // A placement or an undo was refused; the message says why.
    void Refused(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a press grabbed; one value for the drag's whole life.
    enum class Drag { None, Marking, Moving, Sizing, MovingPopup };
    // A drawn part of a popup's panel: its name and class, and where the popup will show
    // it, from the popup frame's top left.
    struct PlannedPart {
        QString label;
        QRect rect;
    };
    // Where a circle's popup will open, and where its panel's numbers ask it to open
    // before it is kept on the screen; in screen coordinates.
    struct PlannedPopup {
        QPointer<TBoardHighlight> circle;
        QRect frame;
        QRect wanted;
        QList<PlannedPart> parts;
    };
    // What a press at a point would grab.
    struct Grip {
        Drag drag = Drag::None;
        QWidget* target = nullptr; // the circle, or the popup's panel
        Qt::Edges edges;
        QRect rect;
        QRect wanted; // a popup: where its panel's numbers ask it to open
    };

    TForm* Form() const;
    QPoint BoardOrigin() const;
    QRect RectOf(const QWidget* widget) const;
    QRect PhotographRect() const;
    QList<TBoardHighlight*> Circles() const;
    QRect FromScreen(const QRect& rect) const;
    Qt::Edges EdgesAt(const QRect& rect, const QPoint& pos) const;
    Grip GripAt(const QPoint& pos) const;
    static Qt::CursorShape CursorFor(const Grip& grip);
    QRect DraggedRect(const QPoint& pos) const;
    void FitToParent();
    // Runs the layout check again for the screen the board is on, and plans the popups
    // again: paints and hovering read what it found.
    void Survey();
    void SetDrag(Drag drag);
    bool CanPlace();
    void Place(QWidget* component, const QRect& before, const QRect& after, bool sized);
    void CopyMarked(const QRect& marked);
    static QList<PlannedPart> PartsOf(const TBoardHighlight* circle, const QRect& frame);
    // Draws the text on a box of the colour, its top left at the point; returns the box.
    QRect DrawLabel(QPainter& painter, const QPoint& at, const QString& text,
                    const QColor& colour) const;
    void DrawParts(QPainter& painter, const QList<PlannedPart>& parts, const QRect& frame,
                   const QRect& caption, const QColor& colour) const;

    QPointer<TBoardImage> m_board;
    std::shared_ptr<const DescriptionDocument> m_document;
    std::shared_ptr<DescriptionEdit> m_edit;
    Drag m_drag = Drag::None;
    QPointer<QWidget> m_dragged; // the circle, or the popup's panel
    Qt::Edges m_edges;
    QPoint m_pressed;
    std::optional<QPoint> m_pointer; // while the pointer is over the overlay
    QRect m_startRect;
    QRect m_dragRect;
    QRect m_popupWanted; // where the dragged popup's numbers ask it to open
    // Where each placed widget stood before, for undo, the last placement last.
    std::vector<std::pair<QPointer<QWidget>, QRect>> m_shownBefore;
    QList<LayoutWarning> m_warnings;
    QList<PlannedPopup> m_popups;
};
