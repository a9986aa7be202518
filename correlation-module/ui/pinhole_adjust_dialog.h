// CPinholeAdjustDlg (template 199, "Pinhole Adjustment"): adjusts the pinholes of a stored beam
// path (combo 1006) channel by channel: the diameter slider, x, y and z in steps with their
// up-down controls, or found by the data server's automatic adjustment (x or y fine or coarse,
// z). Every change goes at once to the measurement parameters' beam path and into the method
// database's; Cancel undoes only the beam path chosen for the measurement. The rules are
// CPinholeAdjustModel's; this window draws them and feeds them the person's actions.
// User-interface thread only.
#pragma once

#include <correlation-module/pinhole_adjust_model.h>
#include <correlation-module/ui/fcs_module_dialog.h>
#include <correlation-module/ui/fcs_sliders.h>

#include <platform/ui/pack_slider.h>

#include <array>
#include <memory>

namespace platform {
class UpDownControl;
}

namespace fluctor {

inline constexpr int kPinholeAdjustTemplate = 199;

// Control ids of template 199 that the window and its tests use.
enum PinholeAdjustControl : int {
    kMainSplitterTextId = 1021,
    kDichroicTextId = 1022,
    kFilter1TextId = 1023,
    kFilter2TextId = 1024,
    kAcquire1BoxId = 1026,
    kAcquire2BoxId = 1027,
    kAdjustXyzButtonId = 1046,
    kPinholeLaserButtonId = 1069,
    kPower1SliderId = 1070,
    kPower2SliderId = 1071,
    kCarrierButtonId = 1075,
    kLaser1TextId = 1087,
    kLaser2TextId = 1088,
    kCountRateButtonId = 1089,
    kPinholeChamberTextId = 1091,
    kPinholeCarrierTextId = 1098,
    kPower1TextId = 1105,
    kPower2TextId = 1106,
    kUpDownXId = 1139,
    kUpDownYId = 1140,
    kUpDownZId = 1141,
    kCoarseBoxId = 1143,
    kLastAdjustmentTextId = 1147,
    kChannel1NameTextId = 1148,
    kChannel2NameTextId = 1149,
    kPinholeXTextId = 1150,
    kPinholeYTextId = 1151,
    kPinholeZTextId = 1152,
    kChannel1RadioId = 1171,
    kChannel2RadioId = 1172,
    kDiameterSliderId = 1174,
    kAdjustXButtonId = 1175,
    kAdjustYButtonId = 1176,
    kAdjustZButtonId = 1177,
    kCollimatorNoteId = 1187,
    kChannel1NoteId = 1209,
    kChannel2NoteId = 1210,
};

class CPinholeAdjustDlg final : public CFcsModuleDialog {
    Q_OBJECT
public:
    explicit CPinholeAdjustDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent = nullptr);
    ~CPinholeAdjustDlg() override;

    CPinholeAdjustModel* Model() const { return m_model.get(); }
    platform::UpDownControl* UpDown(PinholeAxis axis) const;

    void OnModuleEvent(std::int32_t event, const platform::Variant* value) override;

    // The window's controls from the model.
    void Refresh();
    void OnBeamPathChanged();
    void OnAutoAdjust(PinholeAdjustKind kind);
    void OnStep(PinholeAxis axis, int position);
    void OnChannel(int channel);

protected:
    void OnInitDialog() override;
    void done(int result) override;

private:
    void Build();
    void Ended();
    // Runs an action of the person; a failing data server call is shown, never thrown on.
    template <class Action>
    void Guarded(Action&& action);

    std::unique_ptr<CPinholeAdjustModel> m_model;
    std::array<CPowerSlider, 2> m_power;
    CBSlider m_diameter;
    std::array<platform::UpDownControl*, 3> m_upDown{};
    bool m_ended = false;
};

} // namespace fluctor
