#pragma once
// The application's message box: modal for the whole program, configured by the
// Windows message-box flags, returning the ID of the button pressed.

#include <QString>
#include <functional>

class QMessageBox;

enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON1 = 0x0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_SETFOREGROUND = 0x10000,
    MB_TOPMOST = 0x40000,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Shows a modal box with the given text, caption and flags and returns the ID of the
// pressed button; closing the box counts as Cancel (or as OK for a box with only OK).
int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags);

// Lets tests answer boxes: when set, the responder gets the fully configured box
// instead of the user and must press one of its buttons (or none, for closing it).
using MessageBoxResponder = std::function<void(QMessageBox& box, unsigned flags)>;
void SetMessageBoxResponder(MessageBoxResponder responder);
