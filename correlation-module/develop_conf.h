// CDevelopConf: the instrumentation page of the Method Optimization window apart from its window
// (template 176): the method's name, category and comment, the beam path chosen from the method
// database with the parts its light path shows, which correlations are measured, the pinhole
// diameter of each channel (micrometres on screen, metres in the data server) and the laser lines
// with their relative power. Every change of a slider or laser box is written at once into the
// current measurement parameters and their beam path copy, so that a test measurement uses it;
// Apply writes the whole page.
//
// Invariants:
//   1. A correlation box that is disabled is off.
//   2. Nothing is written while a beam path is being read (`loading`).
// User-interface thread only.
#pragma once

#include <correlation-module/develop_page.h>
#include <correlation-module/method_details_report.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fluctor {

enum DevelopConfControl : int {
    kConfBeamPathCombo = 1006,
    kConfNameEdit = 1086,
    kConfCategoryEdit = 1066,
    kConfCommentEdit = 1067,
    kConfAdjustmentText = 1147,
    kConfChannel1Box = 1038,
    kConfChannel2Box = 1098,
    kConfCrossBox = 1037,
    kConfLaser1Box = 1026,
    kConfLaser2Box = 1027,
    kConfPower1Slider = 1070,
    kConfPower2Slider = 1071,
    kConfPower1Text = 1105,
    kConfPower2Text = 1106,
    kConfPinhole1Slider = 1073,
    kConfPinhole2Slider = 1074,
    kConfPinhole1Label = 1103,
    kConfPinhole2Label = 1104,
    kConfLaserButton = 1069,
};

inline constexpr std::size_t kMaxMethodNameLength = 255;

// What the user sets in the page's controls.
struct DevelopConfValues {
    std::string beamPath; // combo 1006
    std::string methodName, category, comment;
    std::array<bool, 3> correlation{}; // channel 1, channel 2, cross
    std::array<bool, 2> acquire{};     // laser 1, 2
    std::array<double, 2> power{};     // relative, 0.001 ... 1
    std::array<double, 2> pinhole{};   // µm
};

// The parts of the loaded beam path, as the page shows them.
struct DevelopConfParts {
    std::string adjustment;
    std::string mainSplitter, filter1, channel1;
    std::string dichroic, filter2, channel2;
    std::array<std::string, 2> laserText; // "%d nm"; a laser without text is hidden
};

class CDevelopConf final : public CDevelopPage {
public:
    CDevelopConf(CFcsDataServer& server, IDevelopHost& host, DateText dateText);

    DevelopConfValues values;

    // OnInitPage: `methodBeamPath` is the document's current beam path name.
    void Init(const std::string& methodBeamPath);
    bool Apply(int mode) override;
    void OnPageEvent(std::int32_t code, const platform::Variant* value) override;
    void ReloadMethodName();
    // 0, 1, 2: channel 1, channel 2, cross-correlation.
    bool GetCorrelationFlag(int i) const;
    std::string GetChannelName(int c) const;

    // ---- the handlers ----
    // A selection change of combo 1006.
    void SelectBeamPath(const std::string& name);
    void SetPinhole(int channel, double micrometres);
    void SetPower(int laser, double relativePower);
    void SetAcquire(int laser, bool on);

    // ---- what the window shows ----
    int ChannelMask() const { return m_mask; }
    bool IsShown(int controlId) const;
    bool IsEnabled(int controlId) const;
    const DevelopConfParts& Parts() const { return m_parts; }
    const std::vector<std::string>& BeamPaths() const { return m_beamPaths; }
    // The slider's range in µm.
    double PinholeMinimum(int channel) const { return m_pinholeMin[At(channel)]; }
    double PinholeMaximum(int channel) const { return m_pinholeMax[At(channel)]; }
    bool IsBeamPathLoaded() const { return m_loaded; }
    const std::string& MethodBeamPath() const { return m_methodBeamPath; }
    const std::string& LaserName(int laser) const { return m_laserName[At(laser)]; }
    void SetMethodLoaded(bool loaded) { m_methodLoaded = loaded; }

    // The method's user as the page stores it: the login name, at most 256 characters,
    // "(noname)" when it is shorter than 2.
    static std::string MethodUserName(const std::string& login);

private:
    static std::size_t At(int i) { return static_cast<std::size_t>(i); }
    void LoadMethodTexts();
    void FillBeamPaths();
    void LoadBeamPath();
    void ReadBeamPath();
    void SetPinholeSliders();
    void SetLaserControls();
    bool CheckLasers(int mode);
    std::vector<std::string> MethodLasers() const;

    DateText m_dateText;
    DevelopConfParts m_parts;
    std::vector<std::string> m_beamPaths;
    std::array<std::string, 2> m_laserName;
    std::array<double, 2> m_wavelength{};
    std::array<double, 2> m_pinholeMin{}, m_pinholeMax{};
    std::array<bool, 3> m_boxEnabled{};
    std::string m_methodBeamPath;
    int m_mask = 0;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_inEvent = false;
    bool m_methodLoaded = false;
};

} // namespace fluctor
