#pragma once
// The layout mistakes of a board that loads without a fault but breaks the guide: a
// circle off the photograph or without a size, circles that overlap, a popup that will
// be empty or will carry a panel another circle carries too, a popup that has to be
// moved to fit the screen, a memo whose text needs its scroll bar, a title longer than
// the popup's caption shows. The check reads a loaded form as the program would show
// it on a screen of the given size: a board image that centres itself is taken where
// it centres itself in the window that fills that screen (or keeps its described size).
// Lines come from the description the form was loaded from (its document, as the load
// returned it); without one, as for a form made in code, the warnings have line 0.
// A photograph larger than the room that screen gives it is warned about too.

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class DescriptionDocument;
class TForm;

struct LayoutWarning {
    // The line of the property at fault (a circle's Left when it lies off the photograph
    // sideways, a panel's Lines when its text scrolls) or else of the component.
    int line = 0;
    // Names the components and what is wrong, without the line.
    QString message;
    // The control to point at on the board: a circle, or a control placed on a board image
    // in a circle's stead; none for a photograph too large for the screen or out of
    // proportion.
    QPointer<const QWidget> subject;
};

// The warnings about the form's circles and their popups, in the order of their lines.
QList<LayoutWarning> CheckLayout(const TForm& form, const DescriptionDocument* document,
                                 QSize screen = QSize(1280, 1024));

class TBoardHighlight;
// Where the checker has the circle's popup open on a screen of the given size, as an outer
// frame kept on the screen: the form filling the screen as the program shows it, its
// board images fitted and centred there as they draw themselves. The program opens it
// there too (TBoardHighlight::PlannedPopupFrame on such a screen).
QRect CheckedPopupFrame(const TForm& form, const TBoardHighlight& circle,
                        QSize screen = QSize(1280, 1024));
