// ExperimentWizzardTallorinForm: step 1 of guided mode on every stand but the upright one, the
// microscope setup: the reflector turret, the objective and the halogen lamp with its remote
// operation and 3200 K (microscope_setup_form.h holds what both setup windows share). The stand
// controls and "Stage" sit on a picture box. User-interface thread only.
#pragma once

#include <user-interface/guided/ui/microscope_setup_form.h>

namespace kyr710 {

class ExperimentWizzardTallorinForm final : public MicroscopeSetupForm {
    Q_OBJECT
public:
    ExperimentWizzardTallorinForm(ShellForms& forms, GlobGuide& glob);
};

} // namespace kyr710
