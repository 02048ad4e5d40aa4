#pragma once
// Public header of the board makers' kit.
//
// An event is a piece of code together with the object it belongs to. It counts as
// assigned when its code is set; once its receiver is destroyed it is never called.

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <functional>

template <typename Signature> class TEvent;

template <typename R, typename... Args> class TEvent<R(Args...)> {
public:
    TEvent() = default;
    TEvent(std::function<R(Args...)> code, QObject* receiver = nullptr)
        : m_code(std::move(code))
        , m_receiver(receiver)
        , m_hasReceiver(receiver != nullptr)
    {
    }

    bool Assigned() const { return static_cast<bool>(m_code); }

    // Calls the code unless it is unassigned or its receiver has gone; then the
    // result is a default value.
    R operator()(Args... args) const
    {
        if (!m_code || (m_hasReceiver && !m_receiver)) return R();
        return m_code(std::forward<Args>(args)...);
    }

    bool operator==(const TEvent& other) const
    {
        // Events compare equal only when both are unassigned; two pieces of code
        // cannot be compared, so a setter always stores an assigned event.
        return !Assigned() && !other.Assigned() && m_receiver == other.m_receiver;
    }

private:
    std::function<R(Args...)> m_code;
    QPointer<QObject> m_receiver;
    bool m_hasReceiver = false;
};

using TNotifyEvent = TEvent<void(QObject*)>;
Q_DECLARE_METATYPE(TNotifyEvent)
