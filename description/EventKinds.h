#pragma once
// The events a board description can bind to a handler of its form. Each kind knows
// its event type, the handler's return and argument types, and how to make an event
// that calls the handler. The notify and mouse events are known from the start; a
// component that publishes an event of another type registers it, once, before a
// description that sets it is loaded (RegisterEventKind<TMyEvent>()).

#include "Events.h"

#include <QList>
#include <QMetaMethod>
#include <QMetaType>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <type_traits>

struct EventKind {
    QMetaType type;
    QMetaType result;           // void for a procedure
    QList<QMetaType> arguments; // a reference argument as the type it refers to
    QList<bool> byReference;    // which arguments the handler takes by reference
    QVariant (*bind)(QObject* form, const QMetaMethod& handler);
};

// The kind of the given event type, or null when no such event is known.
const EventKind* FindEventKind(QMetaType type);

// Whether the handler takes exactly the event's arguments and returns its result.
bool HandlerFits(const EventKind& kind, const QMetaMethod& handler);

// The arguments as a handler declares them: "QObject*, uchar, bool&".
QString ArgumentList(const EventKind& kind);
QString ArgumentList(const QMetaMethod& handler);

void AddEventKind(const EventKind& kind);

template <typename Signature> struct EventKindOf;

template <typename R, typename... Args> struct EventKindOf<R(Args...)> {
    static EventKind Make()
    {
        using Event = TEvent<R(Args...)>;
        return {QMetaType::fromType<Event>(),
                QMetaType::fromType<R>(),
                {QMetaType::fromType<std::remove_cvref_t<Args>>()...},
                {IsOutArgument<Args>...},
                [](QObject* form, const QMetaMethod& handler) {
                    const QPointer<QObject> guard(form);
                    const int index = handler.methodIndex();
                    // Called through the meta-object's own dispatch, which passes every
                    // argument by address, so a handler's reference arguments reach the
                    // caller's variables.
                    return QVariant::fromValue(Event(
                        [guard, index](Args... args) -> R {
                            if constexpr (std::is_void_v<R>) {
                                void* argv[] = {nullptr, ToVoid(std::addressof(args))...};
                                if (guard)
                                    QMetaObject::metacall(
                                        guard.data(), QMetaObject::InvokeMetaMethod, index, argv);
                            } else {
                                R result{};
                                void* argv[] = {&result, ToVoid(std::addressof(args))...};
                                if (guard)
                                    QMetaObject::metacall(
                                        guard.data(), QMetaObject::InvokeMetaMethod, index, argv);
                                return result;
                            }
                        },
                        guard.data()));
                }};
    }

private:
    template <typename T>
    static constexpr bool IsOutArgument =
        std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

    template <typename T> static void* ToVoid(T* p)
    {
        return const_cast<void*>(static_cast<const void*>(p));
    }
};

template <typename Event> struct EventSignature;
template <typename Signature> struct EventSignature<TEvent<Signature>> {
    using Type = Signature;
};

// Makes an event type bindable by descriptions. Calling it again does nothing.
template <typename Event> void RegisterEventKind()
{
    static const bool registered =
        (AddEventKind(EventKindOf<typename EventSignature<Event>::Type>::Make()), true);
    (void)registered;
}
