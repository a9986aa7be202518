// The shell's boxes for the fuzz targets of the program's panels: nothing is shown, the error
// boxes and the info boxes are counted.
#pragma once

#include <user-interface/shell/shell_ui.h>

#include <string>

namespace kyrfuzz {

class CountingShellUi final : public kyr710::IShellUi {
public:
    void MessageBox(const std::string& /*text*/) override {}
    void ErrorBox(const std::string& /*l1*/, const std::string& /*l2*/) override { ++errors; }
    void InfoBox(const std::string& /*l1*/, const std::string& /*l2*/) override { ++infos; }
    bool AskBox(const std::string& /*l1*/, const std::string& /*l2*/) override { return false; }
    void KillInfoMessage() override {}
    void Beep() override {}
    int errors = 0;
    int infos = 0;
};

} // namespace kyrfuzz
