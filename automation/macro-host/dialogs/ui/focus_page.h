// CFocusPage: the upper page of the "Stage and Focus Control" dialog: the focus drive's arrows,
// zero, work and load positions, step slider, hand wheel box and position readout, and the fine
// z-drive's arrows, levelling and step slider. Controls of a missing drive are disabled. It
// follows the focus position and the ZDR step by the queued events.
#pragma once

#include <automation/macro-host/dialogs/focus_page_model.h>
#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/kyr_dialog_page.h>
#include <automation/object-model/events/system_event_listener.h>

#include <optional>

namespace kyr7vba {

class IDialogServices;

inline constexpr int kFocusFrameId = 1192;
inline constexpr int kFocusUpId = 1274;
inline constexpr int kFocusDownId = 1276;
inline constexpr int kFocusZeroId = 1275;
inline constexpr int kFocusStepId = 1281;
inline constexpr int kFocusWorkId = 1280;
inline constexpr int kFocusLoadId = 1262;
inline constexpr int kFocusWheelId = 1211;
inline constexpr int kZdrUpId = 1277;
inline constexpr int kZdrDownId = 1279;
inline constexpr int kZdrLevelId = 1278;
inline constexpr int kZdrStepId = 1040;
inline constexpr int kFocusReadoutId = 1284;
inline constexpr int kFocusHiddenTextId = 1287;

class CFocusPage : public CKyrDialogPage, public CSystemEventListener {
public:
    CFocusPage(const IDialogServices& services, QWidget* dialog);
    ~CFocusPage() override;

    // Runs OnInitDialog; false without the application object.
    bool Create();
    const CFocusPageModel* Model() const { return m_model ? &*m_model : nullptr; }

    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                         std::int32_t& propertyNr, platform::Variant& value) override;

private:
    bool OnInitDialog();
    void UpdateFocusControls();
    void UpdateZdrControls();
    void ShowReadout();
    // A ZDR button: the move, or the error beep while the guard holds.
    void ZdrButton(bool (CFocusPageModel::*move)());
    void Handle(const std::function<void()>& handler);

    const IDialogServices& m_services;
    std::optional<CFocusPageModel> m_model;
    CDialogEnrolment m_enrolment{*this, this, ""};
};

} // namespace kyr7vba
