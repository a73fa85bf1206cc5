#pragma once

#include <stdexcept>
#include <string>

namespace gsp {

// Base of every exception the launcher raises. Carries only its message; the
// application's standard error box shows it with a full stop added.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text that looked like a number but does not fit a 32-bit signed integer.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& value)
        : Exception("'" + value + "' is not a valid integer value"), m_value(value) {}
    const std::string& Value() const { return m_value; }

private:
    std::string m_value;
};

// Reading or decoding a file failed; the message names the file and the reason.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

} // namespace gsp
