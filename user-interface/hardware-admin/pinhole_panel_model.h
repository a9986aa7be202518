// The pinhole panel (User_Pinhole) without its window: the confocal pinhole of one detection
// channel on four sliders (its diameter servo and its X, Y and Z servos) with a busy indicator
// each, the emission filter in front of it, its diameter in µm and Airy units and the optical
// slice, its detector's gain and the focus, the stored position, and the automatic adjustment
// by the pinhole library (pinhole_adjustment.cpp). Every call on the hardware program goes by
// member name; the track and channel come from the automation server's current recording.
//
// Per servo: at rest the next change of its slider is a person's (armed) and nothing is moving.
// A person's change sends the position and marks the servo moving ("busy") until the servo's
// event with sub-code 1 arrives, which shows the reported position within the servo's range.
// Before the panel sets a slider itself it disarms it; the change that follows rearms it and
// sends nothing.
//
// Mended on purpose: a pinhole is unavailable exactly when none of its servos is usable; the
// focus up-down refuses (beep, no move) a target outside the focus drive's limits; the gain
// up-down is held to the detector's voltage range; every end of an adjustment enables the panel
// again and puts the recording back from its backup. User-interface thread only.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>
#include <user-interface/hardware-admin/err_msg.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace kyr710 {

struct ShellState;

inline constexpr int kPinholeCount = 4;
inline constexpr int kPinholeServoCount = 4;
inline constexpr const char* kAdjustCaption = "Adjust Automatically";
inline constexpr const char* kStopCaption = "STOP";
inline constexpr auto kHardwareBusyLimit = std::chrono::seconds(30);

// The answer of the prerequisites form InfoPHA.
enum class PrerequisitesAnswer : std::uint8_t {
    NotAsked, // it is already on screen: the click does nothing
    Ok,
    Cancelled, // Cancel, or the form was destroyed while the click waited
};

// What the panel needs of its window and of the program around it.
class IPinholePanelHost {
public:
    virtual ~IPinholePanelHost() = default;
    // ErrMsg's box.
    virtual void ErrorBox(const ErrorBoxText& box) = 0;
    // One pass of the window-message loop.
    virtual void DoEvents() = 0;
    virtual std::chrono::steady_clock::time_point Now() = 0;
    // InfoPHA shown modal; the answer once its wait has ended.
    virtual PrerequisitesAnswer AskPrerequisites() = 0;
    // A new "Tolven.Document"; throws platform::DispatchException when it cannot be created.
    virtual Object CreateAdjuster() = 0;
    // LinesCtrl: Init with the track (which it may replace), SetVisible, Update.
    virtual void LinesInit(Object& track) = 0;
    virtual void LinesSetVisible(bool visible) = 0;
    virtual void LinesUpdate(std::int32_t code, const std::string& name, std::int32_t subCode,
                             const platform::Variant& value) = 0;
    // The pinhole and collimator form's close button and pinhole list, when that form hosts the
    // panel.
    virtual void SetHostCloseEnabled(bool /*enabled*/) {}
    virtual void SetHostListEnabled(bool /*enabled*/) {}
};

class PinholePanelModel final : public AdminPanelModel {
public:
    struct ServoView {
        bool sliderVisible = true;
        bool sliderEnabled = true;
        double min = 0;
        double max = 10;
        double value = 0;
        bool indicatorVisible = true;
        BusyState indicator = BusyState::Unknown;
        bool labelVisible = true;
        bool labelRed = false;
    };
    struct View {
        std::array<ServoView, kPinholeServoCount> servos{};
        std::string filter = "Filter";
        // The objective in place as magnification and aperture ("63x/1.40"); "???" when none
        // can be read.
        std::string objective = "???";
        std::string diameter;
        std::string airy;
        std::string slice;
        std::string focus;
        bool focusRed = false;
        bool upDownFocusEnabled = true;
        std::string gain;
        bool gainRed = false;
        bool upDownGainEnabled = true;
        double gainMin = 0;
        double gainMax = 0;
        int gainStep = 0; // UpDownGain's value: the detector voltage
        bool savePosEnabled = true;
        bool movePosEnabled = true;
        bool adjustEnabled = true;
        bool excitationEnabled = true;
        bool fastAdjustEnabled = true;
        bool fastAdjustChecked = false;
        std::string adjustCaption = kAdjustCaption;
        bool adjustBold = false;
        int adjustFontSize = 8;
        bool linesVisible = false;
        bool laserButtonVisible = true;
        bool laserButtonEnabled = true;
    };

    struct ServoRecord {
        bool notUsable = true;
        Object servo;
        std::int32_t value = 0;
        std::int32_t min = 0;
        std::int32_t max = 0;
        bool userChangeArmed = true;
        bool moving = false;
    };
    struct PinholeRecord {
        bool unavailable = true;
        std::uint8_t servoCount = 0;
        std::array<ServoRecord, kPinholeServoCount> servos{};
        Object currentFilter;
        Object filterSet;
        std::string filterSetName = "Not exists";
        Object detector;
    };

    PinholePanelModel(ShellState& state, AdminPanelShared& shared);
    void SetHost(IPinholePanelHost* host) { m_host = host; }

    // ---- the panel contract ----
    void Choose(const PanelChoice& choice) override { Choose(choice.object); }
    void Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) override {}
    // Reads the busy state of the shown servos that are not moving; the administration form's
    // tick does not call it (the pinhole tab does not poll).
    void Timer() override;
    void UpdateNamed(std::int32_t subCode, const std::string& objectName,
                     const platform::Variant& value) override {
        UpdateEvent(0, subCode, objectName, value);
    }

    // ---- the public procedures ----
    void Choose(const Object& pinhole);
    void UpdateEvent(std::int32_t code, std::int32_t subCode, const std::string& objectName,
                     const platform::Variant& value);
    Object GetCurrentTrack();
    std::int32_t GetCurrentChannel();
    void ErrMsg(const std::string& message, const std::string& caption,
                const platform::DispatchException* pending = nullptr);

    // ---- what a person does ----
    // Slider k (1 to 4) took a new value (the change notification), or was let go.
    void SliderChanged(int k, double value);
    void SliderReleased(int k);
    void SavePosition();
    void MoveToStoredPosition();
    // The up-downs' values, in steps.
    void GainStepped(int value);
    void FocusStepped(int value);
    void Excitation();
    void CloseLines();
    void Laser();
    void SetFastAdjust(bool checked) { m_view.fastAdjustChecked = checked; }
    // BtnAdjust: the automatic adjustment, or STOP while it runs.
    void Adjust();
    // The panel lost the focus while the prerequisites form is shown (the form itself is the
    // host's): the excitation frame closes.
    void LostFocus() { CloseLines(); }

    // ---- what the window shows ----
    const View& Shown() const { return m_view; }
    const PinholeRecord& Record(int n) const {
        return m_records.at(static_cast<std::size_t>(n - 1));
    }
    std::uint8_t Channel() const { return m_channel; }
    bool Initialised() const { return m_initialised; }
    bool InitFailed() const { return m_initFailed; }
    bool Running() const { return m_running; }
    double FocusBase() const { return m_focusBase; }
    const Object& CurrentTrack() const { return m_currentTrack; }

    // The servo index (1 to 4) of an event's object name: the bare pinhole name (or the name
    // with "D", as the hardware program's database may name the diameter servo) is the diameter,
    // "X", "Y", "Z" appended the position servos; 0 for another name.
    static int ServoIndexOfName(const std::string& name);
    // The servo names of pinhole n: the base name, then with "X", "Y", "Z"; a diameter servo not
    // known by the base name is looked for with "D" appended.
    static std::string ServoName(int n, int j, bool veltan);

private:
    void InitPinholes();
    void InitPinhole(int n);
    void DisplayOptics();
    // The objective in place into the view; false when its numerical aperture is no positive
    // number (the Airy units cannot be worked out, and the person is told once per objective).
    bool DisplayObjective();
    std::int32_t GetEmissionWavelength();
    std::int32_t GetMeanExcitationWavelength();
    double GetAiryUnits();
    void SetBusyState(int state, int n);
    void SetSliderByProgram(int k, double value);
    void ShowFocus();
    void ShowGain();
    PinholeRecord& Current() { return m_records.at(m_channel - 1U); }
    ServoView& SliderView(int k) { return m_view.servos.at(static_cast<std::size_t>(k - 1)); }
    ServoRecord& ServoOf(int k) { return Current().servos.at(static_cast<std::size_t>(k - 1)); }
    std::string ChannelText() const { return std::to_string(m_channel); }
    bool IsVeltan() const { return m_isVeltan; }
    // The steps 5 to 20 of an adjustment and its completion, once the prerequisites are given.
    void RunAdjustment();
    void Lock(bool locked);

    ShellState& m_state;
    IPinholePanelHost* m_host = nullptr;
    View m_view;
    Object m_pinhole;
    Object m_focusDrive;
    Object m_currentTrack;
    std::uint8_t m_channel = 1;
    bool m_initialised = false;
    bool m_initFailed = false;
    double m_focusBase = 0;
    bool m_isVeltan = false;
    std::array<PinholeRecord, kPinholeCount> m_records{};
    std::array<int, kPinholeCount> m_shownState{};
    bool m_running = false;
    std::string m_savedCaption;
    Object m_adjuster;
    // The objective whose missing aperture was last reported.
    std::string m_reportedObjective;
};

} // namespace kyr710
