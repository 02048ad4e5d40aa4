#pragma once
// A text label. With AutoSize (the default) it takes the size of its caption.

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

protected:
    void changeEvent(QEvent* event) override;

private:
    void AdjustBounds();
    bool m_autoSize = true;
};
