// AdjustLoop: the adjustment procedure that one adjustment call runs once the line scan is set
// up, and that decides the call's result.
//
// The procedure is not part of the engine yet: AdjustLoop answers false (the adjustment did not
// succeed) without moving anything.
#pragma once

namespace pinhole {

class IAdjustHost;

// True when the adjustment succeeded.
bool AdjustLoop(IAdjustHost& host);

} // namespace pinhole
