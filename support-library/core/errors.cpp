// Raising the library's errors.
#include <support-library/core/errors.h>

#include <support-library/interface/calivox_classes.h>
#include <support-library/interface/calivox_errors.h>

#include <platform/automation/dispatch.h>
#include <platform/macro/run_error.h>

namespace calivox {

// Turns failures into DispatchException, the one type thrown here: the raise functions build its
// code, text and, where a class is named, its source, while throwIfFailed lets a successful status
// through and hands a failed one to raiseError.
std::string runTimeErrorText(int number) {
    return platform::macro::errorText(number);
}

void raiseRunTimeError(int number) {
    throw platform::DispatchException(runTimeErrorCode(number), runTimeErrorText(number));
}

void raiseRunTimeError(int number, std::string_view where) {
    throw platform::DispatchException(runTimeErrorCode(number), runTimeErrorText(number),
                                      std::string(kProgIdPrefix) + std::string(where));
}

void raiseLibraryError(int code, std::string_view where, std::string text) {
    throw platform::DispatchException(libraryErrorCode(code), std::move(text),
                                      std::string(kProgIdPrefix) + std::string(where));
}

void raiseError(const platform::Error& error) {
    // Plain numbers (the run time's, the database engine's) travel as a server raises them.
    const bool plainNumber = error.code > 0 && error.code <= 0xFFFF;
    // Error 53 leaves as 0x800A0035. A code such as 0x80004005 is negative as a signed number,
    // fails the range test and leaves unchanged, as do 0 and values above 0xFFFF.
    throw platform::DispatchException(plainNumber ? runTimeErrorCode(error.code) : error.code,
                                      error.message);
}

void throwIfFailed(const platform::Status& status) {
    if (!status)
        raiseError(status.error());
}

} // namespace calivox
