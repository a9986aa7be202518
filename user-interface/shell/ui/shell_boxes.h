// The shell's boxes as the program shows them: the standard message box and, until the
// program's own message forms exist, the error and information boxes as message boxes with
// their captions.
#pragma once

#include <user-interface/shell/shell_ui.h>

namespace kyr710 {

class ShellBoxes final : public IShellUi {
public:
    void MessageBox(const std::string& text) override;
    void ErrorBox(const std::string& line1, const std::string& line2) override;
    void InfoBox(const std::string& line1, const std::string& line2) override;
    void Beep() override;
};

} // namespace kyr710
