#pragma once
// A shown form loaded from a board description, with helpers that move the real
// (offscreen) pointer and click through real events.

#include "TBoardHighlight.h"
#include "TForm.h"
#include "TPopupForm.h"

#include <QPoint>
#include <QString>
#include <memory>

class TMenuItem;

std::unique_ptr<TForm> LoadTestBoard();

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
