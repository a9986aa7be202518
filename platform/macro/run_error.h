// Run-time errors of macros: VB's error numbers with their texts, and how automation failures
// become them.
#pragma once

#include <platform/automation/hresult.h>
#include <platform/base/result.h>

#include <cstddef>
#include <string>

namespace platform::macro {

// The numbers a running macro raises itself.
enum ErrorNumber : int {
    kErrReturnWithoutGoSub = 3,
    kErrInvalidCall = 5,
    kErrOverflow = 6,
    kErrOutOfMemory = 7,
    kErrSubscript = 9,
    kErrDivisionByZero = 11,
    kErrTypeMismatch = 13,
    kErrOutOfStringSpace = 14,
    kErrUserInterrupt = 18,
    kErrResumeWithoutError = 20,
    kErrOutOfStack = 28,
    kErrObjectNotSet = 91,
    kErrInvalidNull = 94,
    kErrObjectRequired = 424,
    kErrCannotCreateObject = 429,
    kErrAutomation = 440,
    kErrNoSuchMember = 438,
    kErrArgumentNotOptional = 449,
    kErrWrongArguments = 450,
    kErrNotACollection = 451,
    kErrNoEvents = 459,
};

// What a run that was broken ends with: the code of an interrupted execution, which no error
// handler of the macro takes.
inline constexpr int kExecutionInterrupted = static_cast<int>(0x800A9C68u);

// The longest text a macro may build, in bytes: longer ones fail with error 14, so that a
// runaway loop cannot take the host's memory.
inline constexpr std::size_t kMaxStringLength = std::size_t{1} << 26;

// The most elements one array may hold, whether dimensioned or built by a function: larger
// ones fail with error 7.
inline constexpr std::size_t kMaxArrayElements = std::size_t{1} << 22;

// VB's text for an error number; "Application-defined or object-defined error" for the rest.
std::string errorText(int number);

// An Error carrying the number and its text.
Error runError(int number);
Error runError(int number, std::string description);

// A failed automation call as Err shows it: a server's own code 0x800Axxxx gives its low word,
// the dispatch codes give VB's numbers (438, 13, 6, 450, 449, 9), and any other HRESULT stays
// as it is; the description is the server's text where it gave one.
Error errorOfCall(const Error& failure);

// A failed conversion of platform::Variant (DISP_E_OVERFLOW, DISP_E_TYPEMISMATCH) as VB's 6 or
// 13; errors that already carry a VB number pass unchanged.
Error errorOfConversion(const Error& failure);

} // namespace platform::macro
