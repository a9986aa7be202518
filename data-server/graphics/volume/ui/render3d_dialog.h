// CRender3dDialog: the modal dialog "3D Renderer" in which the user chooses the back end of a
// 3-D picture. Opening it probes every back end (CRender3dChoice) and shows what the machine
// offers; the three Direct3D buttons and their descriptions stay hidden, as in the description,
// and are filled all the same. The caller sets the choice, runs the dialog and reads the choice
// after IDOK; Cancel leaves the caller's choice alone.
#pragma once

#include <data-server/graphics/volume/render3d_choice.h>
#include <data-server/ui/extended_dialog.h>

#include <cstdint>

namespace ostra {

class CRender3dDialog : public CExtendedDialog {
public:
    // `probe` is the tests' (null: hidden windows of each kind under the dialog).
    explicit CRender3dDialog(QWidget* owner, IRender3dProbe* probe = nullptr);

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    std::int32_t GetChoice() const { return m_state.choice; }
    void SetChoice(std::int32_t choice) { m_state.choice = choice; }
    const CRender3dChoice& State() const { return m_state; }

private:
    CRender3dChoice m_state;
    IRender3dProbe* m_probe;
};

} // namespace ostra
