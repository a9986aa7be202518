// What the stand windows share.
#include <user-interface/configuration/ui/stand_frm.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/ole_color.h>
#include <platform/ui/twips.h>

namespace kyr710 {
namespace {

using Ctl = StandControl;

constexpr platform::OleColor kBackColour = 0x00C0C0C0;
// Black on the grey face: the window's texts read there as the routine-mode setup's do.
constexpr platform::OleColor kTextColour = 0x00000000;

} // namespace

// `open` is a pointer to a member of FormOpenFlags: each derived window names its own flag, and
// the shared load and unload code sets it without knowing which window it serves.
StandFrm::StandFrm(ShellForms& forms, const StandDescription& stand, bool FormOpenFlags::*open,
                   const Layout& layout, std::uint32_t seed)
    : m_forms(forms), m_model(forms.Functions().State(), stand, seed), m_open(open),
      m_layout(layout) {
    setObjectName(stand.formName);
    setCaption(stand.caption);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    platform::setBackColor(*this, kBackColour);
    platform::setForeColor(*this, kTextColour);
    setTwipsSize(layout.width, layout.height);
    Frame = new platform::PackFrame(this);
    Frame->setObjectName("Frame");
    platform::placeTwips(*Frame, layout.frameLeft, layout.frameTop, layout.frameWidth,
                         layout.frameHeight);
    // The controls become children of Frame, so places given from the origin are shifted by origin
    // minus frame. With the origin at the window's corner (0, 0) and a frame at 90, the offset is
    // -90 and a control at 300 lands at 210 inside the frame. Frame must exist before this line.
    m_panel = std::make_unique<StandPanel>(
        *Frame, m_model, layout.originLeft - layout.frameLeft, layout.originTop - layout.frameTop,
        [this](const std::function<void()>& action) { Act(action); });

    CmdDone = new platform::PackButton(this);
    CmdDone->setObjectName("CmdDone");
    CmdDone->setCaption("Close");
    platform::placeTwips(*CmdDone, layout.doneLeft, layout.doneTop, 750, 750);
    // The open flag stays true after this, because it is cleared in onUnload and hiding does not
    // unload.
    connect(CmdDone, &platform::PackButton::clicked, this, [this] { hide(); });
}

void StandFrm::Act(const std::function<void()>& action) {
    (void)EndsSilently(action);
    // Runs after a failed action too, so a control the user has moved goes back to the value that
    // the model still holds.
    m_panel->Show();
}

void StandFrm::Update(const FullEvent& event) {
    // The event goes straight to the model and not through Act, so EndsSilently has no part in it.
    m_model.Update(event.code, event.objectName, event.propertyCode, event.value);
    m_panel->Show();
}

void StandFrm::onLoad() {
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    Act([this] { m_model.Load(); });
    // Set after the load attempt, whatever its outcome, since Act drops the result. For the
    // Quintelo window the expression resolves to `open.quinteloFrm`.
    m_forms.Functions().State().open.*m_open = true;
}

void StandFrm::onActivate() {
    // Runs at each activation, so a window that was hidden and is shown again refreshes its
    // controls from the model.
    Act([this] { m_model.Activate(); });
}

void StandFrm::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void StandFrm::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void StandFrm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    // `cancel` is left untouched, so this class does not hold up an unload.
    m_forms.Functions().State().open.*m_open = false;
    SaveFormPosition(*this, m_forms.Functions().State());
}

} // namespace kyr710
