// What the shell's modules show: the program implements it with its windows (ui/), tests with
// a recorder. Every box is modal and returns when it has been closed; window messages and system
// events keep running while it is open.
#pragma once

#include <functional>
#include <string>

namespace kyr710 {

class IShellUi {
public:
    virtual ~IShellUi() = default;
    // The standard message box with only OK under the program's title.
    virtual void MessageBox(const std::string& text) = 0;
    // The error, information and question boxes: two independent lines of text each. A new
    // error box opens for every error; the information and question boxes exist once.
    virtual void ErrorBox(const std::string& line1, const std::string& line2) = 0;
    virtual void InfoBox(const std::string& line1, const std::string& line2) = 0;
    // True when the question was answered with yes; the close box answers no.
    virtual bool AskBox(const std::string& line1, const std::string& line2) = 0;
    // Closes the information box as its OK button would (its InfoBox call returns); with no box
    // shown it shows nothing. Either way the tube-slider display of the expert main window is
    // refreshed when that window is loaded.
    virtual void KillInfoMessage() = 0;
    // A short alert sound.
    virtual void Beep() = 0;
};

// Blocks the calling thread for `milliseconds` without letting events run.
using SleepFunction = std::function<void(int milliseconds)>;

} // namespace kyr710
