// The Tools members that work on the scan set-up: the illumination channel names of the laser
// lines, the fast track switch and the pinholes for optimal sectioning.
#include <automation/object-model/system-objects/tools_object.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/data-server-objects/laser_line_names.h>
#include <automation/object-model/data-server-objects/optimal_pinholes.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/track_harmonisation.h>

#include <platform/base/answers.h>

namespace kyr7vba {

namespace {
// Carries out the Tools members that reach into the host settings or the current scan set-up.
// Channel names and pinholes go to free functions of the same name, with the root's scan set-up.
// The fast track setter joins both sides: it may ask the user, stores the switch and then applies
// it to the scan set-up.
constexpr const char* kOverwriteQuestion = "Several settings will be overwritten.\nContinue?";

CVbaHostSettings* HostSettingsOf(const Tools& tools) {
    const CKyr7VbaApp* app = tools.Application();
    return app ? app->HostSettings() : nullptr;
}

// Neither ratio nor bleach tracks of the current recording.
std::int32_t NormalTrackCount(const std::shared_ptr<IKyrRoot>& root) {
    COstraRecording recording;
    // A missing root or recording counts as no tracks, so it never leads to the overwrite
    // question.
    if (!root || !recording.Attach(root, root->GetRecording()))
        return 0;
    return recording.NormalTrackCount();
}
} // namespace

std::string Tools::MakeIlluminationChannelName(std::int32_t line) const {
    const std::shared_ptr<IKyrRoot> scanSetup = m_root ? m_root->ScanSetup() : nullptr;
    // The kyr7vba:: prefix is needed: without it the name would find this member and not the free
    // function.
    return scanSetup ? kyr7vba::MakeIlluminationChannelName(*scanSetup, line) : std::string();
}

std::int16_t Tools::GetFastTrackSwitch() const {
    const CVbaHostSettings* settings = HostSettingsOf(*this);
    return settings ? static_cast<std::int16_t>(settings->GetFastTrackSwitch()) : 0;
}

void Tools::SetFastTrackSwitch(std::int16_t on) const {
    CVbaHostSettings* settings = HostSettingsOf(*this);
    if (!settings)
        return;
    const std::shared_ptr<IKyrRoot> scanSetup = m_root->ScanSetup();
    // Only switching on with two or more normal tracks asks. Answering No leaves both the stored
    // switch and the tracks as they were.
    if (on != 0 && NormalTrackCount(scanSetup) > 1 &&
        AskQuestion(m_root->Ui(), kOverwriteQuestion, Application()->HostWindow()) ==
            platform::IDNO)
        return;
    // Each nonzero value is stored as 1, so Visual Basic's True, which is -1, reads back as 1.
    settings->SetFastTrackSwitch(on != 0 ? 1 : 0);
    if (on != 0 && scanSetup)
        (void)ApplyFastTrackSwitch(*scanSetup);
}

void Tools::CalculateOptimalPinholes() const {
    if (m_root)
        kyr7vba::CalculateOptimalPinholes(m_root->ScanSetup());
}

} // namespace kyr7vba
