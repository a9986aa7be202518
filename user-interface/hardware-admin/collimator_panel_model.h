// The collimator panel (User_Collimator) without its window: one motorised collimator of the
// scanning head on a slider with its range, a busy indicator, the moves to its stored default
// and to its preadjusted (optimal) position together with the pinhole servo "PH1Z", and the
// collimator positions of the tracks of the current recording. Every call on the hardware
// program goes by member name; the tracks come from the automation server's current recording.
//
// A person's slider move never moves the collimator: it writes the position into every track
// that uses the collimator, and the indicator shows busy until an event of the collimator's
// servo or of "PH1Z" finds both idle. The default and preadjust buttons move the hardware.
//
// States of the chosen collimator's record:
//   at rest --slider move, "Move to Default" (not at the default), "Move to Preadjust" (busy
//   after its call)--> moving --event of its servo or "PH1Z" with both idle--> at rest.
// A preadjust move stays open (Optimizing) until the event that ends it has shown its result.
//
// Mended on purpose: one record per collimator, looked up by name, so each collimator shows and
// refuses by its own servo's state; the red "PH1Z" mark follows Pmt1 and the PH1Z servo at every
// choice and event; an event completes only a move this panel started and never disarms a
// person's next move; positions are held within the collimator's range before a track is
// written; the default move waits at most 30 s for a busy collimator; a preadjust move on the
// offline dummy never writes the tracks, also when its event ends it. User-interface thread only.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>
#include <user-interface/hardware-admin/err_msg.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

struct ShellState;

inline constexpr auto kCollimatorBusyLimit = std::chrono::seconds(30);
// The PH1Z servo's position of the default move.
inline constexpr std::int32_t kPh1zDefault = 7;
inline constexpr const char* kPh1zName = "PH1Z";
inline constexpr const char* kPmt1Name = "Pmt1";

// What the panel needs of its window and of the program around it.
class ICollimatorPanelHost {
public:
    virtual ~ICollimatorPanelHost() = default;
    // ErrMsg's box.
    virtual void ErrorBox(const ErrorBoxText& box) = 0;
    // A plain message with an OK button under the program's title.
    virtual void MessageBox(const std::string& text) = 0;
    // One pass of the window-message loop.
    virtual void DoEvents() = 0;
    virtual std::chrono::steady_clock::time_point Now() = 0;
};

class CollimatorPanelModel final : public AdminPanelModel {
public:
    // The design's texts until the first choice.
    struct View {
        bool sliderEnabled = false;
        bool defaultEnabled = false;
        bool preadjustEnabled = false;
        double min = 1;
        double max = 300;
        double value = 1;
        std::string minText = "1";
        std::string maxText = "300";
        std::string preadjustCollimator = "12"; // EdtOptVal
        std::string preadjustPh1z = "12";       // EdtPH1ZVal
        bool ph1zRed = false;
        std::string defaultCollimator = "14"; // EdtDefCol
        std::string defaultPh1z = "7";        // EdtDefPH1Z
        BusyState indicator = BusyState::Unknown;
    };

    struct CollimatorRecord {
        std::string collimatorName; // strName of the collimator
        std::string name;           // "Servo " and the collimator's name: the error context
        bool unavailable = true;    // its servo was missing or busy at initialisation
        bool rangeKnown = false;    // min and max were read by a choice
        std::int32_t min = 0;
        std::int32_t max = 0;
        std::int32_t value = 0;
        bool moving = false;
    };

    CollimatorPanelModel(ShellState& state, AdminPanelShared& shared);
    void SetHost(ICollimatorPanelHost* host) { m_host = host; }

    // ---- the panel contract ----
    void Choose(const PanelChoice& choice) override { Choose(choice.object); }
    void Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) override {}
    void Timer() override {}
    void UpdateNamed(std::int32_t subCode, const std::string& objectName,
                     const platform::Variant& value) override {
        Update(subCode, objectName, value);
    }
    bool ListensTo(const std::string& objectName) const override;

    // ---- the public procedures ----
    // The one-time initialisation; the window runs it when it is created, Choose otherwise.
    void InitCollimators();
    void Choose(const Object& collimator);
    void Update(std::int32_t subCode, const std::string& objectName,
                const platform::Variant& value);
    // Writes the position, held within the collimator's range, into every track that uses the
    // collimator of that name; a failed call passes to the caller.
    void UpdateTrackList(const std::string& collimatorName, std::int32_t position);
    void ErrMsg(const std::string& message, const std::string& caption,
                const platform::DispatchException* pending = nullptr);

    // ---- what a person does ----
    // The slider took a new value by a person's hand.
    void SliderChanged(double value);
    void MoveToDefault();   // BtnDef
    void MoveToPreadjust(); // BtnOpt

    // ---- what the window shows ----
    const View& Shown() const { return m_view; }
    bool Initialised() const { return m_initialised; }
    bool Optimizing() const { return m_optimizing; }
    const std::string& ServoName() const { return m_servoName; }
    // The record of the chosen collimator; none before the first choice.
    const CollimatorRecord* ChosenRecord() const;
    const std::vector<CollimatorRecord>& Records() const { return m_records; }

private:
    CollimatorRecord& RecordOf(const std::string& collimatorName);
    CollimatorRecord* Chosen();
    bool Refuses();
    void SetBusyState(BusyState state) { m_view.indicator = state; }
    // The slider set by the program: the position is kept and written into the tracks, and an
    // open preadjust move shows its result.
    void SliderSetByProgram(std::int32_t value);
    Object Ph1zServo();
    std::int16_t IsBusy(const Object& collimator);
    std::int16_t Ph1zBusy(const Object& ph1z);
    bool OfflineDummy();
    void MarkPh1z(const Object& ph1z);

    ShellState& m_state;
    ICollimatorPanelHost* m_host = nullptr;
    View m_view;
    Object m_collimator;
    std::string m_collimatorName;
    std::string m_servoName = "A_VIS";
    bool m_initialised = false;
    bool m_optimizing = false;
    bool m_optimizingOffline = false;
    bool m_pmt1On = false;
    bool m_waitingForDefault = false;
    std::string m_errorContext;
    std::vector<CollimatorRecord> m_records;
};

} // namespace kyr710
