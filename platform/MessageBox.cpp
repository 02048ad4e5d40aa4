/*
 * Turns a flag word into a QMessageBox by reading its low hex digits one at a time: the first
 * selects the buttons, the second the icon and the third the default button. The box is then
 * answered either by the responder or by the user through exec(). Both ways end in the same code,
 * which translates the clicked button into its ID.
 */
#include "MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

MessageBoxResponder& Responder()
{
    // Built on the first call, so it exists whenever a caller reaches it, whatever the order of
    // static initialisation.
    static MessageBoxResponder responder;
    return responder;
}

struct ButtonSet {
    QList<QMessageBox::StandardButton> buttons;
    int escapeId;
};

ButtonSet ButtonsFor(unsigned flags)
{
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, QMessageBox::Cancel}, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, IDCANCEL};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, IDCANCEL};
    case MB_YESNO:
        return {{QMessageBox::Yes, QMessageBox::No}, IDNO};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, QMessageBox::Cancel}, IDCANCEL};
    default:
        return {{QMessageBox::Ok}, IDOK};
    }
}

int IdFor(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Abort:
        return IDABORT;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Ignore:
        return IDIGNORE;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

QMessageBox::Icon IconFor(unsigned flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

void SetMessageBoxResponder(MessageBoxResponder responder)
{
    Responder() = std::move(responder);
}

int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags)
{
    QMessageBox box(IconFor(flags), caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    if (flags & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);

    const ButtonSet set = ButtonsFor(flags);
    for (QMessageBox::StandardButton b : set.buttons)
        box.addButton(b);
    // MB_DEFBUTTON2 (0x100) gives index 1, the second button. An index past the end of the set,
    // such as 2 for Yes and No, sets no default here and leaves the choice to Qt.
    const int defaultIndex = (flags & 0xF00) >> 8;
    if (defaultIndex < set.buttons.size()) box.setDefaultButton(set.buttons[defaultIndex]);

    if (Responder()) {
        Responder()(box, flags);
    } else {
        if (flags & MB_SETFOREGROUND) {
            // Raising and activating need a visible window, so the box is shown before exec()
            // starts its loop.
            box.show();
            box.raise();
            box.activateWindow();
        }
        box.exec();
    }
    QAbstractButton* pressed = box.clickedButton();
    if (!pressed) return set.escapeId;
    return IdFor(box.standardButton(pressed));
}
