// Step 0's rules without its window: what its standard buttons and its user-method list show for
// the stored method list and the database, and applying a method: the automation server fills
// the current recording from it, and its values give the step list and what steps 2-4 work from.
//
// A stored ID that the database does not hold is left out of view (the registry keeps it until
// the method list is written again); when none of the five standard IDs is found, the buttons
// show the delivered methods, the IDs 1 to 5, that the database holds (the slots take 1 to 5
// all the same, which the method loading dialog then offers as the standard methods).
// User-interface thread only.
#pragma once

#include <user-interface/guided/method_database.h>
#include <user-interface/guided/method_list_store.h>
#include <user-interface/guided/method_steps.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

struct GuideState;
struct ShellState;

// The database's IDs 1 to 5 (gDefaultMethodIds).
inline constexpr std::array<std::int32_t, kStandardMethodCount> kDefaultMethodIds{1, 2, 3, 4, 5};

struct MethodChoice {
    // StdName(i): a blank and the name with its first "&" doubled; empty for an empty slot.
    std::array<std::string, kStandardMethodCount> captions;
    // StandardMethod(i): enabled for a method the database holds.
    std::array<bool, kStandardMethodCount> enabled{};
    // The slots and the pool that step 0 works with (gStandardMethodIds, gFreeMethodIds).
    MethodSelection selection;
    // FreeList: the pool's names, entry r for selection.pool[r].
    std::vector<std::string> poolNames;
};

// Raises what the database raises.
MethodChoice LoadMethodChoice(const MethodSelection& stored, IMethodDatabase& database);

// The applied method's values that the later steps work from (gGuideScanMode, ...).
struct AppliedMethod {
    std::string scanMode;
    std::string specialScanMode;
    // Kept only for a stack method (more than one frame): the stack and its start.
    std::int32_t framesPerStack = 0;
    // The method's own frames per stack, whatever it is: the image setup step writes it back for
    // a method without a stack (framesPerStack may still hold an earlier method's).
    std::int32_t ownFramesPerStack = 1;
    double sample0X = 0;
    double sample0Y = 0;
    // gGuideNewMethod: set by every application; the image setup step clears it.
    bool newMethod = false;
    // gGuideMethodName
    std::string name;
};

// IKyr7.ReuseFromGuidedMode with the ID, then the recording's values kept in guide.method; the
// answer is the method's step list (GetTheSteps). Raises when a call fails or the server does
// not apply the method.
std::string ApplyMethod(ShellState& state, GuideState& guide, std::int32_t id);

// The scan-type icons and words of the method applied last, for its step list.
ScanTypeView AppliedScanType(ShellState& state, const GuideState& guide);

} // namespace kyr710
