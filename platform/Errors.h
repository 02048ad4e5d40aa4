#pragma once
// Public header of the board makers' kit.
//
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

// A sender was not of the class an event handler requires.
class EInvalidCast : public Exception {
    using Exception::Exception;
};
