// What the shell's modules show: the program implements it with its windows (ui/), tests with
// a recorder. Every box is modal and returns when the user has closed it.
#pragma once

#include <functional>
#include <string>

namespace kyr710 {

class IShellUi {
public:
    virtual ~IShellUi() = default;
    // The standard message box with only OK under the program's title.
    virtual void MessageBox(const std::string& text) = 0;
    // The error and information boxes: two independent lines of text.
    virtual void ErrorBox(const std::string& line1, const std::string& line2) = 0;
    virtual void InfoBox(const std::string& line1, const std::string& line2) = 0;
    // A short alert sound.
    virtual void Beep() = 0;
};

// Blocks the calling thread for `milliseconds` without letting events run.
using SleepFunction = std::function<void(int milliseconds)>;

} // namespace kyr710
