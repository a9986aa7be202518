// The error box text of the pinhole and collimator panels.
#include <user-interface/hardware-admin/err_msg.h>

#include <platform/automation/hresult.h>

#include <cstdint>

namespace kyr710 {
namespace {

// Builds the caption and text of an error box from a message and an optional pending automation
// error. VbErrorNumber turns the error's code into a VB number, and that number decides whether
// ErrMsgText replaces the caption. CollimatorErrMsgText only prepares its arguments and then goes
// the same way.
constexpr int kFirstAutomationNumber = 429;
constexpr int kLastAutomationNumber = 451;

} // namespace

int VbErrorNumber(platform::HResult code) {
    const auto bits = static_cast<std::uint32_t>(code);
    // 0x800A01B6, for example, gives its low word 0x1B6, which is 438.
    if ((bits & 0xFFFF0000u) == 0x800A0000u)
        return static_cast<int>(bits & 0xFFFFu);
    if (code == platform::DISP_E_UNKNOWNNAME || code == platform::DISP_E_MEMBERNOTFOUND)
        return 438;
    if (code == platform::DISP_E_BADPARAMCOUNT)
        return 450;
    if (code == platform::DISP_E_PARAMNOTOPTIONAL)
        return 449;
    if (code == platform::DISP_E_TYPEMISMATCH)
        return 13;
    if (code == platform::DISP_E_OVERFLOW)
        return 6;
    if (code == platform::REGDB_E_CLASSNOTREG || code == platform::CO_E_CLASSSTRING ||
        code == platform::CLASS_E_CLASSNOTAVAILABLE)
        return 429;
    if (code == platform::E_POINTER)
        return 91;
    return static_cast<int>(code);
}

ErrorBoxText ErrMsgText(const std::string& message, const std::string& caption,
                        const platform::DispatchException* pending) {
    ErrorBoxText box{caption.empty() ? std::string("Error") : caption, message + "\r\r"};
    if (pending != nullptr) {
        const int number = VbErrorNumber(pending->code());
        // Replaces even a caption the caller gave. An unknown name (438) falls in the range, while
        // a type mismatch (13) does not and keeps the caption.
        if (number >= kFirstAutomationNumber && number <= kLastAutomationNumber)
            box.caption = "OLE Automation Error";
        box.text += pending->description();
    }
    return box;
}

ErrorBoxText CollimatorErrMsgText(const std::string& message, const std::string& caption,
                                  const platform::DispatchException* pending) {
    // The default caption is filled in before the call, so ErrMsgText's own "Error" does not apply
    // here.
    return ErrMsgText(message.empty() ? message : "Error by " + message,
                      caption.empty() ? std::string("Admin") : caption, pending);
}

std::string CrLines(std::initializer_list<std::string> lines) {
    std::string joined;
    bool first = true;
    for (const std::string& line : lines) {
        // A flag rather than a test for empty text, so an empty first line still gets its carriage
        // return.
        if (!first)
            joined += '\r';
        first = false;
        joined += line;
    }
    return joined;
}

} // namespace kyr710
