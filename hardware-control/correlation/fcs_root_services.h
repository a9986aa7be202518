// The correlation controller on the program's hardware tree: its devices looked up in the
// current root, the root's system information, and its registration in the boot order.
#pragma once

#include <hardware-control/correlation/fcs_controller.h>

#include <platform/base/result.h>

namespace mavik {

class CBootOrder;

// The root's system information and state.
class FcsRootSystem final : public IFcsSystem {
public:
    bool HasRoot() override;
    bool HasSystemInfo() override;
    bool HasKyrAndFcs() override;
    bool GetSystemState(std::int32_t& state) override;
    double GetCalibrationOffset(char axis) override;
    bool SetCalibrationOffset(char axis, double metres) override;
};

// The controller of the program: the root's devices and system, raw data files below the
// user's home folder.
platform::ComPtr<CKyrObject> CreateFcsController();

// Registers the correlation controller in its boot slot. Called once at program start.
platform::Status RegisterCorrelationController(CBootOrder& order);

} // namespace mavik
