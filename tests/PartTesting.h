#pragma once
// What the tests of the board parts (the jumpers, the rotary switch) share: their
// pixels as painted, a shown window that tells whether a part was repainted, and a
// collector of the first offending pixel of each kind of fault.

#include "Colors.h"
#include "TestSupport.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

inline QRgb Rgb(TColor color)
{
    return ColorToQColor(color).rgb() & 0xFFFFFF;
}

inline QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

inline QRgb Inverted(QRgb c)
{
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)) & 0xFFFFFF;
}

// The pixels the control paints, taken through its real paint event.
inline QImage Render(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A shown window holding a part and, beside it, a widget whose repaint marks the end of
// a repaint pass: the window paints every dirty widget in the same pass.
template <class Part> struct ShownPart {
    QWidget window;
    Part* part = new Part(&window);
    QWidget* sentinel = new QWidget(&window);
    PaintCounter* partPaints = new PaintCounter(part);
    PaintCounter* sentinelPaints = new PaintCounter(sentinel);

    ShownPart()
    {
        window.resize(200, 100);
        part->move(10, 10);
        sentinel->setGeometry(150, 10, 20, 20);
        window.show();
        EXPECT_TRUE(WaitUntil([&] { return partPaints->count > 0 && sentinelPaints->count > 0; }));
    }

    // Lets one full repaint pass happen and reports whether the part was painted in it.
    bool RepaintedAfter(const std::function<void()>& action)
    {
        partPaints->count = 0;
        sentinelPaints->count = 0;
        action();
        sentinel->update();
        EXPECT_TRUE(WaitUntil([&] { return sentinelPaints->count > 0; }));
        return partPaints->count > 0;
    }

    QPoint Centre() const { return part->rect().center(); }
    // A click as the window system delivers it to the part's window.
    void WindowClick(Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {},
                     bool doubleClick = false)
    {
        QWindow* handle = window.windowHandle();
        const QPoint pos = part->mapTo(&window, Centre());
        if (doubleClick)
            QTest::mouseDClick(handle, button, keys, pos);
        else
            QTest::mouseClick(handle, button, keys, pos);
    }
    // Gives the part the keyboard focus in the active window.
    bool Focus()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) return false;
        part->setFocus();
        return WaitUntil([&] { return part->hasFocus(); });
    }
};

// Collects the first offending pixel of each kind of fault.
class Faults {
public:
    void Check(bool ok, const char* what, int x, int y, QRgb seen)
    {
        if (ok || m_first.count(what)) return;
        m_first[what] = QStringLiteral("%1 at (%2, %3): seen #%4")
                            .arg(QLatin1String(what))
                            .arg(x)
                            .arg(y)
                            .arg(seen, 6, 16, QLatin1Char('0'))
                            .toStdString();
    }
    void Report() const
    {
        for (const auto& [what, message] : m_first)
            ADD_FAILURE() << message;
    }
    bool Any() const { return !m_first.empty(); }

private:
    std::map<std::string, std::string> m_first;
};
