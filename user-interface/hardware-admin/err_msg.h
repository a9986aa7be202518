// ErrMsg: the error box of the pinhole and collimator panels. The caption is "Error" when none is
// given, and "OLE Automation Error" when the pending automation error is one of VB's numbers 429
// to 451 (an object that cannot be created, a member it does not have, arguments it does not
// take); the text is the message, two carriage returns and the pending error's description.
#pragma once

#include <platform/automation/dispatch.h>

#include <string>

namespace kyr710 {

struct ErrorBoxText {
    std::string caption;
    std::string text;
    bool operator==(const ErrorBoxText&) const = default;
};

// The number VB's Err shows for a failed automation call: a server's own code 0x800Axxxx gives
// its low word, the dispatch codes their VB numbers, any other code stays as it is.
int VbErrorNumber(platform::HResult code);

// The box for `message` under `caption`, with the pending error when there is one.
ErrorBoxText ErrMsgText(const std::string& message, const std::string& caption,
                        const platform::DispatchException* pending = nullptr);

// The collimator panel's box: as above, but "Admin" when no caption is given and "Error by " in
// front of a message.
ErrorBoxText CollimatorErrMsgText(const std::string& message, const std::string& caption,
                                  const platform::DispatchException* pending = nullptr);

// Lines joined by one carriage return.
std::string CrLines(std::initializer_list<std::string> lines);

} // namespace kyr710
