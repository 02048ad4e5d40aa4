#pragma once
// A bar across the top of a main window's client area that shows what is wrong with the
// board description the window follows, as "FILE:LINE: message". It lies over the client
// area and is never part of its layout, so showing or hiding it moves nothing on the
// board. Its text is selectable, to be copied into an editor or a report.

#include <QLabel>
#include <QPointer>

class TForm;

class TFaultBar : public QLabel {
    Q_OBJECT
public:
    // Made hidden, over the form's client area; the form owns it.
    explicit TFaultBar(TForm* form);

    // Shows the text across the top of the client area, wrapped to its width.
    void ShowFault(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    QPointer<QWidget> m_client;
};
