#pragma once
// Public header of the board makers' kit.
//
// A top-level window. Left, Top, Width and Height are the outer frame; the client
// area is the central widget, below the menu bar. Controls of the form are children
// of Client(). Escape presses the first button of the form that has its Cancel flag.

#include "Colors.h"
#include "Events.h"
#include "VclTypes.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "TMainMenu.h"

class TForm : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(Vcl::TWindowState WindowState READ WindowState WRITE SetWindowState)
    Q_PROPERTY(Vcl::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(int PixelsPerInch MEMBER m_pixelsPerInch)
    Q_PROPERTY(int TextHeight MEMBER m_textHeight)
    Q_PROPERTY(bool OldCreateOrder MEMBER m_oldCreateOrder)
    Q_PROPERTY(TNotifyEvent OnCreate READ OnCreate WRITE SetOnCreate)
    Q_PROPERTY(TNotifyEvent OnClose READ OnClose WRITE SetOnClose)
    Q_PROPERTY(TNotifyEvent OnActivate READ OnActivate WRITE SetOnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate READ OnDeactivate WRITE SetOnDeactivate)
public:
    Q_INVOKABLE explicit TForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

    // The client area: every control of the form lies on it.
    QWidget* Client() const { return m_client; }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // The outer frame, caption and border included.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left) { MoveTo(left, Top()); }
    void SetTop(int top) { MoveTo(Left(), top); }
    // Puts the frame's top left corner (not the client area's) at the given place.
    void MoveTo(int left, int top);
    void SetWidth(int width);
    void SetHeight(int height);

    int ClientWidth() const { return m_client->width(); }
    int ClientHeight() const { return m_client->height(); }
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    void SetClientSize(int width, int height);

    // The frame's sizes on each side. Until the window manager has framed the
    // window they are not known; the main form's frame stands in for them then.
    QMargins FrameMargins() const;
    // The frame a window gets that the window manager has not framed yet: the main
    // form's, while it is shown, or none. `window` is left out of the stand-ins.
    static QMargins ExpectedFrameMargins(const TForm* window = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    Vcl::TWindowState WindowState() const { return m_windowState; }
    void SetWindowState(Vcl::TWindowState state);
    // A top-level window aligned to the client area (alClient) fills the desktop's
    // work area whenever it is not maximised: its own bounds are overridden.
    Vcl::TAlign Align() const { return m_align; }
    void SetAlign(Vcl::TAlign align) { m_align = align; }

    TMainMenu* Menu() const { return m_menu; }
    void SetMenu(TMainMenu* menu);

    TNotifyEvent OnCreate() const { return m_onCreate; }
    void SetOnCreate(const TNotifyEvent& e) { m_onCreate = e; }
    TNotifyEvent OnClose() const { return m_onClose; }
    void SetOnClose(const TNotifyEvent& e) { m_onClose = e; }
    TNotifyEvent OnActivate() const { return m_onActivate; }
    void SetOnActivate(const TNotifyEvent& e) { m_onActivate = e; }
    TNotifyEvent OnDeactivate() const { return m_onDeactivate; }
    void SetOnDeactivate(const TNotifyEvent& e) { m_onDeactivate = e; }

    // Called by the description loader once every component exists and every
    // reference is resolved, before the creation event.
    virtual void Loaded() {}

    // Runs the creation event; the description loader calls it once everything is set.
    virtual void DoCreate();

    // Shows the form in its window state.
    void ShowForm();

    // Moves the visible controls together so that their union starts at the client
    // origin, and makes the client area exactly that union.
    void FitClientToControls();

    // Presses the first button of the form, in creation order, whose Cancel flag is set.
    bool PressCancelButton();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize ExtraSize() const;
    void FillWorkArea();
    void FollowRestore();

    QWidget* m_client = nullptr;
    TColor m_color = clBtnFace;
    int m_tag = 0;
    Vcl::TWindowState m_windowState = Vcl::wsNormal;
    Vcl::TAlign m_align = Vcl::alNone;
    QPointer<TMainMenu> m_menu;
    int m_pixelsPerInch = 96;
    int m_textHeight = 13;
    bool m_oldCreateOrder = false;
    TNotifyEvent m_onCreate, m_onClose, m_onActivate, m_onDeactivate;
    QTimer m_restoreWatch;
    int m_restoreTries = 0;
    QPoint m_frameRequest;
};

// The form whose client area is the given widget, or null.
TForm* FormOfClient(const QWidget* widget);

// A control's parent's outer size: for a form's client area, the whole form with its
// frame, caption and menu bar; otherwise the parent widget's size.
QSize ParentOuterSize(const QWidget* control);
