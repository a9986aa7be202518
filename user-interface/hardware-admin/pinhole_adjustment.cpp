// The pinhole panel's automatic adjustment: the frame around one call of the pinhole library.
// The prerequisites confirmed, the panel locks its controls, keeps a backup of the current
// recording, puts the recording into a single line scan, lets the library adjust the channel's
// pinhole (plain or fast), stores and moves to the position it found, and gives everything back.
// Every way out after the lock (a refusal, the library's failure, an automation error, STOP)
// enables the panel again and copies the backup back into the recording.
//
// Mended on purpose: the copy back sends the recording's scan set-up to the hardware, and with
// it the detection channel's own pinhole diameter, which is not the one this panel's slider set
// (the slider moves the servo, not the recording). So once the recording is back, the diameter
// servo is put back where it stood before the adjustment, whichever way it ended.
#include <user-interface/hardware-admin/pinhole_panel_model.h>

#include <user-interface/hardware-admin/pinhole_rows.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/shell_state.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <pinhole/library/interface/tolven_interface.h>

#include <platform/base/vb.h>

#include <optional>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Tools;
using kyr7vba::IOstraRecording;
using pinhole_rows::IPinhole;
using tolven::ITolven;

// The adjustment's steps that a failure names.
constexpr const char* kAdjustContext = "Error by call for: Adjust Pinhole";
constexpr const char* kMoveContext = "Error by call for: Move To Stored Position";
constexpr const char* kCopyBackContext = "Error by call for: Copy Backup Recording";

} // namespace

void PinholePanelModel::Adjust() {
    const Redraw redraw(*this);
    if (m_running) {
        (void)EndsSilently([&] { Call<ITolven::CancelAdjust>(m_adjuster); });
        return;
    }
    const Object& scancontrol = m_state.proxy(HardwareProxy::Scancontrol);
    bool scanning = false;
    (void)EndsSilently([&] {
        scanning = scancontrol && Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol);
    });
    if (scanning) {
        ErrMsg(CrLines({"Scan is running,", "please stop it"}), "");
        return;
    }
    if (m_host == nullptr || m_host->AskPrerequisites() != PrerequisitesAnswer::Ok)
        return;
    RunAdjustment();
}

void PinholePanelModel::Lock(bool locked) {
    m_view.movePosEnabled = !locked;
    m_view.savePosEnabled = !locked;
    m_view.excitationEnabled = !locked;
    m_view.fastAdjustEnabled = !locked;
    if (!locked)
        m_view.adjustEnabled = true;
    if (m_host != nullptr)
        m_host->SetHostCloseEnabled(!locked);
    const PinholeRecord& r = Current();
    for (int i = 1; i <= r.servoCount; ++i) {
        SliderView(i).sliderEnabled = !locked;
        SliderView(i).indicatorVisible = !locked;
    }
}

void PinholePanelModel::RunAdjustment() {
    Lock(true);
    std::optional<std::int32_t> diameter;
    (void)EndsSilently([&] { diameter = Calls().Call<IPinhole::lValue>(m_pinhole); });
    // After the copy back: its move of the diameter servo is overtaken by the one to the value
    // of before.
    const auto putDiameterBack = [&] {
        if (diameter)
            (void)EndsSilently([&] { Calls().Put<IPinhole::lValue>(m_pinhole, *diameter); });
    };
    const Object& scancontrol = m_state.proxy(HardwareProxy::Scancontrol);
    const std::string caption = "Pinhole Adjustment for Channel ";
    Object backup;
    Object ostra;
    std::string context;
    // The button, the up-downs and the running flag as they are between adjustments.
    const auto endRunning = [&] {
        m_running = false;
        m_adjuster = nullptr;
        ostra = nullptr;
        m_view.adjustBold = false;
        m_view.adjustFontSize = 8;
        if (!m_savedCaption.empty())
            m_view.adjustCaption = m_savedCaption;
        m_view.upDownFocusEnabled = static_cast<bool>(m_focusDrive);
        m_view.upDownGainEnabled = static_cast<bool>(Current().detector);
    };
    try {
        backup = Call<IKyr7::CreateBackupRecording>(m_state.kyr7);
        (void)Call<IOstraRecording::Copy>(backup, Call<IKyr7::OstraRecording>(m_state.kyr7));
    } catch (const platform::DispatchException& error) {
        ErrMsg(context, caption + ChannelText(), &error);
        backup = nullptr;
        Lock(false);
        return;
    }
    try {
        [&] {
            if (!scancontrol) {
                ErrMsg("No Dispatch Pointer to Scan Control", "");
                return;
            }
            Object track;
            (void)EndsSilently([&] { track = GetCurrentTrack(); });
            if (!track) {
                ErrMsg("Can't adjust : no track got.", "");
                return;
            }
            std::int32_t channel = -1;
            (void)EndsSilently([&] { channel = GetCurrentChannel(); });
            if (channel == -1)
                return;
            ostra = Call<IKyr7::ExternalOstraObject>(m_state.kyr7);
            if (!ostra) {
                ErrMsg(CrLines({"Can't adjust : call for data server dispatch failed",
                                "(Ostra.DLL not registered ?)"}),
                       "");
                return;
            }
            (void)EndsSilently([&] { m_adjuster = m_host->CreateAdjuster(); });
            if (!m_adjuster) {
                ErrMsg(CrLines({"Error by call for adjust DLL", "(Tolven.DLL not registered ?)"}),
                       "");
                return;
            }
            const Object& recording = m_state.recording;
            Put<IOstraRecording::SpecialScanMode>(
                recording,
                Call<IKyr7Tools::MakeSpecialScanModeName>(m_state.kyr7Tools, std::int32_t{0}));
            Put<IOstraRecording::ScanMode>(
                recording, Call<IKyr7Tools::MakeScanModeName>(m_state.kyr7Tools, std::int32_t{1}));
            Put<IOstraRecording::FramesPerStack>(recording, std::int32_t{1});
            Put<IOstraRecording::ScanDirection>(recording, std::int32_t{0});
            Put<IOstraRecording::UseROIs>(recording, false);
            m_view.upDownFocusEnabled = false;
            m_view.upDownGainEnabled = false;
            m_savedCaption = m_view.adjustCaption;
            m_view.adjustBold = true;
            m_view.adjustFontSize = 12;
            m_view.adjustCaption = kStopCaption;
            m_running = true;
            Changed();
            context = kAdjustContext;
            const Object adjuster = m_adjuster; // held while the call runs, also through a STOP
            const std::int16_t result =
                m_view.fastAdjustChecked
                    ? Call<ITolven::AdjustPinholeFast>(adjuster, channel, ostra)
                    : Call<ITolven::AdjustPinhole>(adjuster, channel, ostra);
            if (result == 1) {
                (void)Calls().Call<IPinhole::bStoreCurrentPosition>(m_pinhole);
                (void)Calls().Call<IPinhole::bMoveToStoredPosition>(m_pinhole);
            }
            context = kMoveContext;
            endRunning();
            if (m_focusDrive) {
                const pinhole_rows::HardwareCalls hw(Shared().names);
                m_focusBase = hw.focus.Call<pinhole_rows::IFocus::dPosition>(m_focusDrive);
                m_view.focus = platform::vb::Format(m_focusBase, "0.000");
            }
            ShowGain();
        }();
    } catch (const platform::DispatchException& error) {
        endRunning();
        // The recording first, then the box: the box waits for a person.
        (void)EndsSilently([&] { (void)Call<IOstraRecording::Copy>(m_state.recording, backup); });
        backup = nullptr;
        putDiameterBack();
        ErrMsg(context, caption + ChannelText(), &error);
        Lock(false);
        return;
    }
    endRunning();
    Lock(false);
    context = kCopyBackContext;
    try {
        (void)Call<IOstraRecording::Copy>(m_state.recording, backup);
    } catch (const platform::DispatchException& error) {
        ErrMsg(context, caption + ChannelText(), &error);
    }
    putDiameterBack();
}

} // namespace kyr710
