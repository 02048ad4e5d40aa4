#pragma once
// Public header of the board makers' kit.
//
// A text label. With AutoSize (the default) it takes the size of its caption: the width of
// its text and the height of a line of its font.

#include <QLabel>

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE SetCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
public:
    Q_INVOKABLE explicit TLabel(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    // With AutoSize, the size AutoSize gives the label: its text's height, and the width
    // of its text (or, aligned to the top or bottom, the width its parent gives it).
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void AdjustBounds();
    bool m_autoSize = true;
};
