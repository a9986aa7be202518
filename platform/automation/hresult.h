// The automation error codes (COM HRESULT values) and small helpers to make errors with them.
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <string>

namespace platform {

// An HRESULT as a signed 32-bit value, so that it fits Error::code unchanged.
using HResult = std::int32_t;

constexpr HResult hresult(std::uint32_t bits) {
    return static_cast<HResult>(bits);
}

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_UNEXPECTED = hresult(0x8000FFFFu);
inline constexpr HResult E_NOTIMPL = hresult(0x80004001u);
inline constexpr HResult E_NOINTERFACE = hresult(0x80004002u);
inline constexpr HResult E_POINTER = hresult(0x80004003u);
inline constexpr HResult E_FAIL = hresult(0x80004005u);
inline constexpr HResult E_OUTOFMEMORY = hresult(0x8007000Eu);
inline constexpr HResult E_INVALIDARG = hresult(0x80070057u);
inline constexpr HResult DISP_E_UNKNOWNINTERFACE = hresult(0x80020001u);
inline constexpr HResult DISP_E_MEMBERNOTFOUND = hresult(0x80020003u);
inline constexpr HResult DISP_E_PARAMNOTFOUND = hresult(0x80020004u);
inline constexpr HResult DISP_E_TYPEMISMATCH = hresult(0x80020005u);
inline constexpr HResult DISP_E_UNKNOWNNAME = hresult(0x80020006u);
inline constexpr HResult DISP_E_NONAMEDARGS = hresult(0x80020007u);
inline constexpr HResult DISP_E_BADVARTYPE = hresult(0x80020008u);
inline constexpr HResult DISP_E_EXCEPTION = hresult(0x80020009u);
inline constexpr HResult DISP_E_OVERFLOW = hresult(0x8002000Au);
inline constexpr HResult DISP_E_BADINDEX = hresult(0x8002000Bu);
inline constexpr HResult DISP_E_BADPARAMCOUNT = hresult(0x8002000Eu);
inline constexpr HResult DISP_E_PARAMNOTOPTIONAL = hresult(0x8002000Fu);
inline constexpr HResult REGDB_E_CLASSNOTREG = hresult(0x80040154u);
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = hresult(0x80040111u);
inline constexpr HResult CO_E_CLASSSTRING = hresult(0x800401F3u);
inline constexpr HResult CO_E_OBJNOTCONNECTED = hresult(0x800401FDu);
inline constexpr HResult MK_E_UNAVAILABLE = hresult(0x800401E3u);
inline constexpr HResult RPC_E_DISCONNECTED = hresult(0x80010108u);
inline constexpr HResult RPC_E_SERVERFAULT = hresult(0x80010105u);

constexpr bool succeeded(HResult code) {
    return code >= 0;
}
constexpr bool failed(HResult code) {
    return code < 0;
}

inline Error automationError(HResult code, std::string message) {
    return Error{code, std::move(message)};
}

// The code and its symbolic name, for messages: "0x80020005 (DISP_E_TYPEMISMATCH)".
std::string describeHResult(HResult code);

// The system's own text for a code, as a server puts it into an error description ("Unspecified
// error" for E_FAIL); for a code without a text, describeHResult's form.
std::string systemMessageText(HResult code);

// The Win32 code that allocation failures report their text with (ERROR_NOT_ENOUGH_MEMORY).
inline constexpr int kErrorNotEnoughMemory = 8;
std::string win32MessageText(int error);

} // namespace platform
