// ExperimentWizzardIntermezzo: the wait box, "Wait ...", that the guided mode shows without
// blocking while it prepares the next step, and closes when that step is ready. It opens where it
// was left. User-interface thread only.
#pragma once

#include <platform/ui/forms/form.h>

namespace platform {
class Label;
}

namespace kyr710 {

class ShellForms;

class ExperimentWizzardIntermezzo final : public platform::Form {
    Q_OBJECT
public:
    explicit ExperimentWizzardIntermezzo(ShellForms& forms);

    platform::Label* Label;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;

private:
    ShellForms& m_forms;
};

} // namespace kyr710
