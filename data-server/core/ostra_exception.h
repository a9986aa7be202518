// COstraException and its subclasses: a failure carried to the handler that reports it, with its
// ErrorCodeWord and its message built when it was thrown.
//
// Thrown by value and caught by reference; the handler convention of the data server is
//     try { ... }
//     catch (...) { return ReportCaughtException(); }
// which shows a COstraException's own message and reports any other exception as low memory.
// Exceptions for conditions that must not be shown carry the quiet flag.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/core/ostra_export.h>
#include <data-server/core/safe_string.h>

#include <cstdarg>
#include <exception>

namespace ostra {

class OSTRA_EXPORT COstraException : public std::exception {
public:
    // Quiet, without a message.
    COstraException();

    ErrorCodeWord GetCode() const { return m_code; }
    const CSafeString& GetMessageText() const { return m_message; }
    const char* what() const noexcept override { return m_message.GetString(); }

    // Shows the stored message with the stored code (ShowErrorText); returns its result.
    int ReportError() const;

protected:
    // Code word := code | category; message := the code's text formatted with the arguments
    // (left empty when that fails, so the report shows the fallback box). Called by the
    // subclasses' constructors, which own the argument list.
    void Build(ErrorCodeWord code, ErrorCodeWord category, va_list args);
    void BuildWith(ErrorCodeWord code, ErrorCodeWord category, ...);

private:
    ErrorCodeWord m_code;
    CSafeString m_message;
};

// The constructors take the caller's code without the category bits and the message's
// arguments.
class OSTRA_EXPORT CInternalError : public COstraException {
public:
    explicit CInternalError(ErrorCodeWord code, ...);
};

class OSTRA_EXPORT CSystemResourcesError : public COstraException {
public:
    explicit CSystemResourcesError(ErrorCodeWord code, ...);

protected:
    CSystemResourcesError() = default;
};

// "System is low on memory.", code 0x03007005.
class OSTRA_EXPORT CLowOnMemoryError : public CSystemResourcesError {
public:
    CLowOnMemoryError();
};

class OSTRA_EXPORT CUserInputError : public COstraException {
public:
    explicit CUserInputError(ErrorCodeWord code, ...);
};

class OSTRA_EXPORT CNotSupportedError : public COstraException {
public:
    explicit CNotSupportedError(ErrorCodeWord code, ...);
};

// To be called inside a catch (...) handler: reports the exception being handled (its own
// report for a COstraException, ReportLowMemory for any other) and returns false.
OSTRA_EXPORT bool ReportCaughtException() noexcept;

} // namespace ostra
