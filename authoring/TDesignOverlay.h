#pragma once
// A design aid laid over a board image, for the board maker. It draws each circle
// outlined with its name and kind, where each popup will open on this screen with each
// drawn part (jumper, DIP switch, rotary switch) of its panel outlined and named where
// the popup will show it, and the pointer's place in the numbers a description uses
// (photograph pixels from the board image's top left, as a circle's Left and Top are,
// however far the board is shrunk to fit the window); what the layout check warns about
// is drawn in red with its message. The texts are laid out so that none covers another
// and all stay in the window (OverlayLabels): captions of popups that open at one place
// stand one under the other, and the popup under the pointer is drawn solid.
// With it a board maker places things by dragging:
//   - dragging on the empty photograph marks a rectangle and copies its Left, Top,
//     Width and Height lines to the clipboard, in photograph pixels;
//   - dragging a circle moves it; dragging its edge or corner sizes it;
//   - dragging a popup's rectangle (or its caption, where several share a place) moves
//     where it opens (its panel's Left and Top).
// On release the new numbers are written into the description file the board was
// loaded from, whose document the overlay is given (DescriptionEdit), and Placed() tells
// the program to load it again. A circle's numbers are the photograph pixels nearest to
// where it was dropped: loaded again, the board draws it there. A popup opens at its own
// size whatever the board's scale, so its panel's numbers move as far as it was dragged.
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
    // A text as it is drawn: its box, filled with the colour, in the overlay's coordinates.
    struct Label {
        QRect box;
        QString text;
        QColor colour;
        bool small = false;                 // a part's name
        bool wrapped = false;               // a warning, wrapped to the box's width
        const TRadioPanel* popup = nullptr; // a popup's caption: a press on it moves the popup
        bool onTop = false;                 // follows the pointer: drawn over everything else
    };

    TForm* Form() const;
    QPoint BoardOrigin() const;
    QRect RectOf(const QWidget* widget) const;
    QRect DrawnPhotograph() const;
    QList<TBoardHighlight*> Circles() const;
    QRect FromScreen(const QRect& rect) const;
    QRect FrameOf(const PlannedPopup& popup) const;
    // The board as drawn (in the overlay's coordinates) in the description's numbers:
    // photograph pixels from the board image's top left, each edge to the nearest.
    double FitScale() const;
    int ToDescription(int drawn) const;
    QPoint DescriptionPoint(const QPoint& drawn) const;
    QRect DescriptionRect(const QRect& drawn) const;
    // The numbers a circle moved (or sized) from one rectangle to the other gets, and
    // those the panel of a popup dropped at a frame gets (its Left and Top; wanted is
    // where they ask it to open now).
    QRect CircleNumbers(const QWidget* circle, const QRect& before, const QRect& after,
                        bool sized) const;
    QPoint PanelNumbers(const TRadioPanel* panel, const QRect& wanted, const QRect& dropped) const;
    qint64 NumberOf(const QWidget* component, const char* property, int standing) const;
    Qt::Edges EdgesAt(const QRect& rect, const QPoint& pos) const;
    Grip GripAt(const QPoint& pos) const;
    Grip PopupGrip(const PlannedPopup& popup) const;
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
    // Every text the overlay shows, laid out: what stays put first (circles' names,
    // popups' captions, parts' names, warnings), then what follows the pointer (a dragged
    // circle or popup with its numbers, a marked rectangle, the pointer's place).
    QList<Label> Labels() const;
    void DrawLabel(QPainter& painter, const Label& label) const;
    void DrawPopup(QPainter& painter, const PlannedPopup& popup) const;

    QPointer<TBoardImage> m_board;
    std::shared_ptr<const DescriptionDocument> m_document;
    std::shared_ptr<DescriptionEdit> m_edit;
    Drag m_drag = Drag::None;
    QPointer<QWidget> m_dragged;      // the circle, or the popup's panel
    QPointer<QWidget> m_hoveredPopup; // the panel of the popup a press would grab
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
