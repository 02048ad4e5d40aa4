#pragma once
// The help window of the setup supporter: "How to use this program" above the
// formatted help text, with a Close button and a Start button that begins the tour of
// the board at its first circle. It stays on top, opens centred over the main window
// the first time it is shown and stays where the user leaves it afterwards. It is laid
// out for a screen of the given height and follows the user's resizing.

#include "TForm.h"

#include <QSize>

class QTextEdit;
class TButton;
class TLabel;

class THelpForm : public TForm {
    Q_OBJECT
public:
    // Builds the window hidden, with an empty text, scaled for a screen of
    // screenHeight pixels.
    explicit THelpForm(QWidget* owner = nullptr, int screenHeight = PrimaryScreenHeight());

    // The help text, in rich text, made from the supporter's texts and switches.
    static QString HelpDocument(const QString& companyName, const QString& cardName, bool bSeries,
                                bool multiPort, bool cardsListed);

    // Shows the rich-text document in HelpRich.
    void SetHelpDocument(const QString& rtf);

    // The client size the window takes on a screen of screenHeight pixels: scaled by
    // screenHeight / 300, never shrunk.
    static QSize ScaledClientSize(QSize clientSize, int screenHeight);
    static int PrimaryScreenHeight();

    // Hides the window, then starts the tour on the first board image of the main window.
    Q_INVOKABLE void StartButtonClick(QObject* sender);

    void setVisible(bool visible) override;

    QTextEdit* HelpRich = nullptr;
    TLabel* HelpLabel = nullptr;
    TButton* CloseButton = nullptr;
    TButton* StartButton = nullptr;

private:
    void PlaceOverMainForm();

    bool m_placed = false;
};
