// A correlation control for tests of the current measurement settings: it holds a correlation
// device over a fake hardware tree and a recording correlation controller (connected or not),
// and stands for the windows of the hardware operations: it writes down every drive prompt,
// answers it as told, moves a manual tick clock by each pause and counts the mouse drains.
#pragma once

#include "fake_fcs_hardware.h"
#include "recording_fcs_controller.h"

#include <data-server/correlation/model/fcs_device.h>
#include <data-server/correlation/model/fcs_measure_control.h>

#include <platform/base/clock.h>

#include <functional>
#include <string>
#include <vector>

namespace ostra::testing {

// A two-channel unit with the laser lines 458, 488 and 633 nm.
inline FakeState TwoChannelUnit() {
    auto state = std::make_shared<FakeFcsConfiguration>();
    state->wheels["FCS_MBS"].filters = {"HFT 488"};
    state->wheels["FCS_EF1"].filters = {"LP 650"};
    state->wheels["FCS_DBS"].filters = {"Mirror"};
    state->wheels["FCS_EF2"].filters = {"BP 530-600"};
    state->pinholeItems["FCS_PH1"] = {10.0, 200.0, 0, 500, 0, 500, 0, 300};
    state->pinholeItems["FCS_PH2"] = {10.0, 200.0, 0, 500, 0, 500, 0, 300};
    state->laserItems["Argon"] = {1, 10.0, 25.0};
    state->laserItems["HeNe2"] = {1, 10.0, 5.0};
    state->lines = {{458, "Argon"}, {488, "Argon"}, {633, "HeNe2"}};
    return state;
}

class FakeControl final : public IFcsMeasureControl, public IFcsHardwareUi {
public:
    explicit FakeControl(FakeState unit = TwoChannelUnit())
        : state(std::move(unit)), device(platform::makeCom<CFcsDevice>(FakeDocuments(state))) {}

    CFcsDevice* GetFcsDevice() override { return device.get(); }
    CMavikFcsControllerDriver GetFcsController() override {
        return connected ? CMavikFcsControllerDriver(controller) : CMavikFcsControllerDriver();
    }
    IFcsHardwareUi* GetHardwareUi() override { return this; }

    bool ConfirmDriveInitialisation(CFcsMeasureParameters&, bool stage, bool focus) override {
        prompts.push_back(std::string(stage ? "stage" : "") + (stage && focus ? "+" : "") +
                          (focus ? "focus" : ""));
        return continueAfterPrompt;
    }
    void PauseForHardware(std::int32_t milliseconds) override {
        ++pauses;
        clock.advance(milliseconds);
        if (onPause)
            onPause();
    }
    void DiscardPendingMouseInput() override { ++mouseDrains; }

    FakeState state;
    platform::ComPtr<CFcsDevice> device;
    platform::ComPtr<RecordingFcsController> controller =
        platform::makeCom<RecordingFcsController>();
    bool connected = true;
    bool continueAfterPrompt = true;
    std::vector<std::string> prompts; // "stage", "focus" or "stage+focus"
    platform::ManualClock clock;
    int pauses = 0;
    int mouseDrains = 0;
    std::function<void()> onPause;
};

} // namespace ostra::testing
