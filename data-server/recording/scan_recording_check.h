// Whether a recording can start a scan now.
#pragma once

namespace ostra {

class COleRecording;

// False, with the reason reported, when there is no recording, when it is not bound to the
// hardware or when no channel acquires; false without a message while it is scanning already.
bool CheckRecordingForScan(COleRecording* recording);

} // namespace ostra
