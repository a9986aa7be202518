// Message boxes and the beep of the shell.
#include <user-interface/shell/ui/shell_boxes.h>

#include <platform/base/answers.h>
#include <platform/ui/message_box.h>

#include <QApplication>

namespace kyr710 {
namespace {

using platform::MB_ICONERROR;
using platform::MB_ICONINFORMATION;
using platform::MB_OK;

// The two lines of a box; an empty second line shows nothing.
std::string Lines(const std::string& line1, const std::string& line2) {
    return line2.empty() ? line1 : line1 + "\n" + line2;
}

} // namespace

void ShellBoxes::MessageBox(const std::string& text) {
    (void)platform::messageBox(text, {}, MB_OK, QApplication::activeWindow());
}

void ShellBoxes::ErrorBox(const std::string& line1, const std::string& line2) {
    (void)platform::messageBox(Lines(line1, line2), "ERROR", MB_OK | MB_ICONERROR,
                               QApplication::activeWindow());
}

void ShellBoxes::InfoBox(const std::string& line1, const std::string& line2) {
    (void)platform::messageBox(Lines(line1, line2), "Info message ...", MB_OK | MB_ICONINFORMATION,
                               QApplication::activeWindow());
}

void ShellBoxes::Beep() {
    QApplication::beep();
}

} // namespace kyr710
