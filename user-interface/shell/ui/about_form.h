// AboutForm: the versions of every software component and the firmware versions of the
// instrument's units (about_list.h) under the maker's header. Every "&About" opens another one;
// a click on its free area or on "Close" closes it.
#pragma once

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

namespace platform {
class PictureBox;
}

namespace kyr710 {

class ShellForms;

class AboutForm : public platform::Form {
    Q_OBJECT
public:
    explicit AboutForm(ShellForms& forms);

    platform::PictureBox* Picture2;
    // The header of a system with a scanning head, and that of a correlation-only system.
    platform::PackFrame* Panel3D1;
    platform::PackFrame* Panel3D2;
    platform::Label* LVersion;
    platform::Label* LVersion2;
    platform::PackFrame* Frame3;
    platform::ListBox* AboutList;
    platform::PackButton* Close;

    // The lines as the list holds them.
    std::vector<std::string> Lines() const;
    void FillAboutList();

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    platform::PackFrame* BuildHeader(const char* name, platform::Label*& version, bool credits);
    void CloseWindow();

    ShellForms& m_forms;
};

} // namespace kyr710
