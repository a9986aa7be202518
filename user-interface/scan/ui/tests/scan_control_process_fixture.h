// The Scan Control form on the real servers, as its process tests open it: expert mode from the
// switchboard, offline, and the form from the expert window's Scan button as a person does.
#pragma once

#include <user-interface/program_shell.h>
#include <user-interface/scan/ui/scan_control.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/tests/program_process_fixture.h>

#include <platform/ui/pack_controls.h>

namespace kyr710::test_support {

class ScanControlProcessFixture : public ProgramProcessFixture {
protected:
    // Null when expert mode or the form did not open.
    ScanControl* OpenScanControl() {
        ExpertMainFrm* expert = OpenExpertWindow();
        if (expert == nullptr)
            return nullptr;
        qobject_cast<platform::PackButton*>(expert->Control("SSScan"))->click();
        return m_shell->programForms.scanControl.ifLoaded();
    }
};

} // namespace kyr710::test_support
