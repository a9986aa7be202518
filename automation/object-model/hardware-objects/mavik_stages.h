// MavikStages: the motorised XY stages: one property per axis, the stored positions ("marks")
// of the current stage and the module's stored XY step size. Moves are passed on without
// waiting; a macro that must wait polls IsBusy.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

#include <cstdint>

namespace kyr7vba {

class MavikStages : public CMavikObject<MavikStages, CMavikStage> {
public:
    MavikStages() : CMavikObject("MavikStages") {}
    static const platform::DispatchMap& dispatchMap();
};

// Where the current stage stands; both 0 without one.
void ReadStagePosition(const CMavikStage& stage, double& x, double& y);
void MoveStageTo(const CMavikStage& stage, double x, double y);
// Marks with a z coordinate, for the instrument dialogs; 0 and nothing without a current stage.
std::int32_t AddMarkZ(const CMavikStage& stage, double x, double y, double z);
std::int16_t GetMarkZ(const CMavikStage& stage, std::int32_t index, double& x, double& y,
                      double& z);
void MoveToMarkZ(const CMavikStage& stage, std::int32_t index);

} // namespace kyr7vba
