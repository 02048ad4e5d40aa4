#pragma once
// Public header of the board makers' kit.
//
// The errors of a board description: where a description names something that does not
// exist or cannot be set, or gives a value a component refuses.

#include "Errors.h"

// "SOURCE:LINE: message", the form editors and terminals jump from; "SOURCE: message"
// without a line (0 or less), and the bare message without a source. The one place a
// fault's location is written out, so that the checker, the fault bar and the terminal
// all tell it alike.
inline QString LocatedMessage(const QString& source, int line, const QString& message)
{
    if (source.isEmpty()) return message;
    if (line <= 0) return QStringLiteral("%1: %2").arg(source, message);
    return QStringLiteral("%1:%2: %3").arg(source, QString::number(line), message);
}

// A slip in a board description that does not stop the load: the line it lies at (0 when it
// has none) and what is wrong, without the line.
struct DescriptionWarning {
    int line = 0;
    QString message;
};

// A board description names something that does not exist or cannot be set. It carries
// where the fault lies as data, never in its message: the line (0 when it has none, as
// for an unreadable file) and the file or resource it was read from (empty until the
// loader knows it).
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
    // The message with its source and line before it, as LocatedMessage writes them.
    QString Located() const { return LocatedMessage(m_source, m_line, Message()); }

private:
    int m_line = 0;
    QString m_source;
};

// A component refuses a value of one of its properties, or a combination of values
// that cannot work together. It names the property; the loader, which knows where the
// value was written, adds the component and gives the error its line.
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
