// The Pinhole Adjustment dialog's work apart from its window: the pinholes of a stored beam path
// for each detection channel — diameter, x, y and z — set step by step or found by the data
// server's automatic adjustment, every change sent at once to the current measurement
// parameters' beam path (which the hardware uses) and stored into the method database's beam
// path, with the adjustment date once every channel the beam path uses has valid positions.
//
// Pinhole positions are integers in the device's units; 0 or below marks a pinhole that is not
// adjusted (a reset negates the positions, so that they are kept but count as not adjusted). A
// position read from a beam path or the data server that is not a finite number or lies outside
// the device's limits counts as 0: it is shown as not adjusted and never sent back. Diameters
// are metres in the data server and micrometres on screen.
//
// Invariants:
//   1. A position text lies within its channel's device limits whenever they are a range from
//      0 up (fuzz/pinhole_answers_fuzz.cpp holds the model to it).
//   2. Nothing is written while a beam path is being read (the slider events of the reading are
//      ignored).
//   3. The adjustment date is written only when every channel of the mask has x, y and z above 0.
// User-interface thread only (the connection's rule).
#pragma once

#include <correlation-module/carrier_map.h>
#include <correlation-module/method_details_report.h>

#include <platform/base/oledate.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fluctor {

class CFcsDataServer;

inline constexpr double kMaxPinholeDiameter = 0.0002; // metres
inline constexpr int kMaxPinholeChannels = 2;

enum class PinholeAxis { X = 0, Y = 1, Z = 2 };
enum class PinholeAdjustKind { X, Y, Z, XYZ };

// What the device says of one channel's pinhole, and the beam path's values for it.
struct PinholeChannel {
    std::string name;
    double minDiameter = 0, maxDiameter = 0; // metres
    std::array<std::int32_t, 3> minimum{}, maximum{};
    double diameter = 0;                    // metres, the beam path's current one
    std::array<std::int32_t, 3> position{}; // as stored: 0 or below is not adjusted
    bool Adjusted() const { return position[0] > 0 && position[1] > 0 && position[2] > 0; }
};

struct CollimatorState {
    bool exists = false;
    std::string name;
    std::int32_t defaultPosition = 0;
    std::int32_t stored = 0;
    bool storedKnown = false; // the beam path holds a position for it
};

// What the window shows; the control numbers of template 199 in brackets.
struct PinholeAdjustView {
    std::string lastAdjustment;                       // 1147
    std::string collimatorNote;                       // 1187
    std::string mainSplitter, dichroic;               // 1021, 1022
    std::string filter1, filter2;                     // 1023, 1024
    std::string channel1, channel2;                   // 1148, 1149
    std::array<std::string, 2> laserText;             // 1087, 1088; a laser without text is hidden
    std::array<bool, 2> acquire{};                    // 1026, 1027
    std::array<double, 2> power{};                    // 1070, 1071
    int channel = 0;                                  // 1171, 1172
    double diameterMin = 0, diameterMax = 0;          // µm, 1174
    double diameter = 0;                              // µm
    std::array<std::int32_t, 3> position{};           // 1150, 1151, 1152
    std::array<std::int32_t, 3> minimum{}, maximum{}; // 1139, 1140, 1141
    bool actionsEnabled = false;                      // 1174, 1046, 1175, 1176, 1177, 1139-1141
    bool channel1Note = false, channel2Note = false;  // 1209, 1210
    int mask = 0;
    bool coarse = false;
    std::string xLabel, yLabel;   // 1175, 1176
    std::string carrier, chamber; // 1098, 1091
};

class CPinholeAdjustModel {
public:
    struct Hooks {
        std::function<void(std::string_view)> showMessage;
        // Module event 510 with the beam path's name after every store.
        std::function<void(const std::string&)> stored;
        DateText dateText;
        std::function<platform::OleDate()> now;
    };

    CPinholeAdjustModel(CFcsDataServer& server, Hooks hooks);

    // Opening: the device's channels and collimators, the count-rate displays shown now and the
    // document's beam path at opening (selected again when the dialog closes on another one).
    void Open(const std::string& documentBeamPath);
    // The beam path of that name, read and selected into the measurement parameters.
    void LoadBeamPath(const std::string& name);
    void MarkInitialised() { m_initialised = true; }
    void ShowCarrierAndPosition();

    void SelectChannel(int channel);
    void SetCoarse(bool coarse) { m_coarse = coarse; }
    // Immediate writes into the measurement parameters' beam path.
    void SetPower(int laser, double relativePower);
    void SetAcquire(int laser, bool acquire);
    void SetDiameter(double micrometres);

    // False when the laser check or the data server's adjustment failed.
    bool AutoAdjust(PinholeAdjustKind kind);
    // The position of the selected channel's axis to `value`; false (and nothing changed) when
    // it lies beyond the channel's limits.
    bool Step(PinholeAxis axis, std::int32_t value);
    // Stores the selected channel into the database's beam path; false when the beam path is
    // gone from the database.
    bool Store();
    bool CollimatorsAtDefaults() const;
    void ResetAdjustment();
    // Message 1072 or 1073 and false when a laser of the beam path is unavailable or off.
    bool CheckLasers();
    // The count-rate display of the channels in the mask.
    void ShowCountRate();
    // The window's end: the document's beam path again, the count-rate displays as they were.
    void Close();

    PinholeAdjustView View() const;
    std::int32_t Channels() const { return m_channels; }
    int Mask() const { return m_mask; }
    int Channel() const { return m_channel; }
    bool IsLoaded() const { return m_loaded; }
    bool IsLoading() const { return m_loading; }
    const std::string& BeamPathName() const { return m_name; }
    const PinholeChannel& ChannelRecord(int channel) const {
        return m_records[static_cast<std::size_t>(channel)];
    }
    const CollimatorState& Collimator(int index) const {
        return m_collimators[static_cast<std::size_t>(index)];
    }
    std::int32_t Position(PinholeAxis axis) const { return m_text[static_cast<std::size_t>(axis)]; }

private:
    void ReadBeamPath();
    void RefreshCollimators();
    void SetChannelControls();
    void SelectIntoParameters();
    void WriteSelectedChannel();
    void TakeValues();
    bool MaskHas(int channel) const { return (m_mask & (1 << channel)) != 0; }
    PinholeChannel& Record() { return m_records[static_cast<std::size_t>(m_channel)]; }

    CFcsDataServer& m_server;
    Hooks m_hooks;
    std::int32_t m_channels = 1;
    std::array<PinholeChannel, kMaxPinholeChannels> m_records{};
    std::array<CollimatorState, 2> m_collimators{}; // visible, ultraviolet
    std::string m_name;
    std::string m_documentBeamPath;
    int m_countRateAtOpening = 0;
    bool m_initialised = false;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_coarse = false;
    int m_channel = 0;
    int m_mask = 0;
    std::array<double, 2> m_wavelength{};
    std::array<double, 2> m_power{};
    std::array<bool, 2> m_acquire{};
    std::array<std::string, 2> m_laserText;
    std::string m_lastAdjustment;
    std::string m_collimatorNote;
    std::string m_mainSplitter, m_dichroic, m_filter1, m_filter2, m_channel1, m_channel2;
    double m_diameter = 0;                // µm, the slider
    std::array<std::int32_t, 3> m_text{}; // the position texts of the selected channel
    std::string m_carrier, m_chamber;
    CCarrierMap m_map; // chamber names only
};

// A stored position as the dialog takes it: truncated to an integer, 0 when it is not a finite
// number or its size lies outside [minimum, maximum]; the sign is kept.
std::int32_t SanePosition(double stored, std::int32_t minimum, std::int32_t maximum);
// The position text of a stored position: its size, or the middle of the range for 0 (half
// its width, counted from its start when the range does not start at 0 or 1).
std::int32_t ShownPosition(std::int32_t stored, std::int32_t minimum, std::int32_t maximum);
// The channel mask of a beam path: bit 0 unless the dichroic is "Mirror"; bit 1 with two
// channels unless it is "None" or "Plate".
int PinholeChannelMask(std::int32_t channels, const std::string& dichroic);

} // namespace fluctor
