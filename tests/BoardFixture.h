#pragma once
// A shown form loaded from a board description, with helpers that move the real
// (offscreen) pointer and click through real events.

#include "TBoardHighlight.h"
#include "TForm.h"
#include "TMainForm.h"
#include "TPopupForm.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class DescriptionDocument;
class TMenuItem;

// The test board shown at 700 x 500, read from the resource or from a copy of it, with
// every class of the kit; the description it was loaded from goes to document where one
// is given.
std::unique_ptr<TForm>
LoadTestBoard(const QString& path = QStringLiteral(":/data/TestBoard.desc"),
              std::shared_ptr<const DescriptionDocument>* document = nullptr);

// Closes the product board: the supporter's idle handler is unhooked (it stays hooked
// until the first idle, and must not outlive the form), the application forgets its
// main window, then the form goes.
struct CloseProductBoard {
    void operator()(TMainForm* form) const;
};
using ShownProductBoard = std::unique_ptr<TMainForm, CloseProductBoard>;

// The product board made from the built-in description as the application's main
// window, shown at 1000 x 750 at the screen's origin with every circle painted once.
// beforeShow runs before the first idle, which is when the supporter reads its own
// settings. Returns null, with the failure recorded, when the window or its circles do
// not come up.
ShownProductBoard LoadProductBoard(const std::function<void(TMainForm&)>& beforeShow = {});

// Moves the pointer to a point on the screen; the platform sends enter, leave and
// move events as a real pointer would.
void MovePointer(const QPoint& global);
void MovePointerTo(QWidget* widget, const QPoint& local);
void MovePointerTo(QWidget* widget);
// Moves the pointer to an empty spot of the screen, outside every window.
void MovePointerAway();
void ClickAt(QWidget* widget, const QPoint& local);
void ClickAt(QWidget* widget);

// Waits until every circle of the form has had its first paint.
bool WaitForCircles(QWidget* form);

// The item of a top-level menu with the given captions, or null.
TMenuItem* MenuItem(QObject* form, const QString& menuCaption, const QString& itemCaption);
