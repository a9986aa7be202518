// The library's one way to fail an automation call: run-time errors by their standard number
// and text, the library's own errors by code, source and fixed text, and failures of the layers
// below (the database, the macro engine) passed through with their code and text.
#pragma once

#include <platform/base/result.h>

#include <string>
#include <string_view>

namespace calivox {

// The standard text of a run-time number ("Subscript out of range").
std::string runTimeErrorText(int number);

// Fails the call with a run-time error: code 0x800A0000 + number, the standard text.
[[noreturn]] void raiseRunTimeError(int number);

// The same with the source "Calivox." + `where` (the class that raised it).
[[noreturn]] void raiseRunTimeError(int number, std::string_view where);

// Fails the call with one of the library's own errors: code 0x80040000 + `code`, source
// "Calivox." + `where`, the fixed `text`.
[[noreturn]] void raiseLibraryError(int code, std::string_view where, std::string text);

// Fails the call with an error of the layer below as it stands (a database error number and
// text, say): a plain number travels as 0x800A0000 + number, so that a macro's Err.Number shows
// it; an automation code stays as it is.
[[noreturn]] void raiseError(const platform::Error& error);

// Passes a failed status of the layer below on as raiseError does; nothing for success.
void throwIfFailed(const platform::Status& status);

} // namespace calivox
