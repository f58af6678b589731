#pragma once

#include <stdexcept>
#include <string>

namespace glyphscope {

// What kind of failure an engine or platform call reports. Callers tell failures apart by it
// (a decoder module hands it back across its boundary), and the window shows every kind but
// Aborted, the user's own stop, in an error box.
enum class ErrorKind {
    InvalidArgument, // the caller passed something the operation cannot work on
    Io,              // a file could not be opened, read, written or deleted
    Decode,          // a file was read but its content is not understood
    Unsupported,     // a format or feature this build does not handle
    Aborted,         // the user asked a long loop to stop ("Operation aborted")
};

// The one error type of the engine and the platform layer: a kind and the message text that
// the user sees. Platform texts carry the system's reason and are worded here; the engine
// words its failures from its message table (engine/common/MessageError.h).
class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const noexcept { return kind_; }

private:
    ErrorKind kind_;
};

// The silent abort: raised by a long loop when its stop flag is set, unwinding every level of
// a recursive walk; never shown to the user.
class OperationAborted : public Error {
public:
    OperationAborted() : Error(ErrorKind::Aborted, "Operation aborted") {}
};

} // namespace glyphscope
