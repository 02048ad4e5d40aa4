#pragma once
// The platform's error classes. Every error carries the message shown to the user by
// the application's exception report.

#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};

// A system resource (a timer, for instance) could not be had.
class EOutOfResources : public Exception {
    using Exception::Exception;
};

// A picture file could not be read or is too large, its stream could not be decoded, or
// its graphic class is unknown.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

// A registry value is missing, of the wrong type or too large.
class ERegistryException : public Exception {
    using Exception::Exception;
};

// A board description names something that does not exist or cannot be set. It carries
// where the fault lies as data: the line (0 when it has none, as for an unreadable
// file) and the file or resource it was read from (empty until the loader knows it).
class EDescriptionError : public Exception {
public:
    explicit EDescriptionError(const QString& message, int line = 0)
        : Exception(message)
        , m_line(line)
    {
    }
    int Line() const { return m_line; }
    QString Source() const { return m_source; }
    void SetSource(const QString& source) { m_source = source; }
    // "SOURCE:LINE: message", the form editors jump from; "SOURCE: message" without a
    // line, and the bare message without a source.
    QString Located() const
    {
        if (m_source.isEmpty()) return Message();
        if (m_line <= 0) return QStringLiteral("%1: %2").arg(m_source, Message());
        return QStringLiteral("%1:%2: %3").arg(m_source).arg(m_line).arg(Message());
    }

private:
    int m_line = 0;
    QString m_source;
};

// A component refuses a value of one of its properties, or a combination of values
// that cannot work together. It names the property; the loader, which knows where the
// value was written, adds the component and the line.
class EPropertyError : public EDescriptionError {
public:
    EPropertyError(const QString& property, const QString& what)
        : EDescriptionError(QStringLiteral("property '%1': %2").arg(property, what))
        , m_property(property)
        , m_what(what)
    {
    }
    QString Property() const { return m_property; }
    QString What() const { return m_what; }

private:
    QString m_property;
    QString m_what;
};

// A sender was not of the class an event handler requires.
class EInvalidCast : public Exception {
    using Exception::Exception;
};
