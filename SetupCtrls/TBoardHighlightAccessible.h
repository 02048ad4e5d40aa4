#pragma once
// How assistive technology sees a highlight circle: a checkable button named after
// the feature, described by its kind, checked while its popup is pinned open.

#include <QAccessibleWidget>

class TBoardHighlight;

class TBoardHighlightAccessible : public QAccessibleWidget {
public:
    explicit TBoardHighlightAccessible(TBoardHighlight* circle);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes every circle answer with this interface; safe to call more than once.
    static void Install();

private:
    TBoardHighlight* Circle() const;
};
