// The framework's exception classes. Every exception the library raises derives from
// vcl::Exception, which carries the message the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message)
    {
    }
    std::string Message() const { return what(); }
};

// A string or template that does not convert: bad numbers, bad format templates.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Arithmetic faults of the math functions.
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EInvalidOp : public EMathError {
public:
    using EMathError::EMathError;
};
class EZeroDivide : public EMathError {
public:
    using EMathError::EMathError;
};
class EOverflow : public EMathError {
public:
    using EMathError::EMathError;
};

// An index or value outside what a list or property accepts.
class EListError : public Exception {
public:
    using Exception::Exception;
};
class EStringListError : public EListError {
public:
    using EListError::EListError;
};
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// Component and form-file errors.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};
// Form-file and class-registry errors.
class EFilerError : public Exception {
public:
    using Exception::Exception;
};
// A class name the class registry does not know.
class EClassNotFound : public EFilerError {
public:
    using EFilerError::EFilerError;
};
// A form file that cannot be written (for example a value with no text form).
class EWriteError : public EFilerError {
public:
    using EFilerError::EFilerError;
};
// Malformed or inconsistent form-file text; the message names line and column.
class EReadError : public EFilerError {
public:
    EReadError(const std::string& message, int line, int column)
        : EFilerError(message)
        , line_(line)
        , column_(column)
    {
    }
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    int line_;
    int column_;
};

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};
class EThread : public Exception {
public:
    using Exception::Exception;
};

} // namespace vcl
