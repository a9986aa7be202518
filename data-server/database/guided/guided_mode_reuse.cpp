// Reusing a guided-mode method as the live scan set-up.
#include <data-server/database/guided/guided_mode_reuse.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/database/guided/guided_mode_database.h>

#include <string>

namespace ostra {

// Loading overwrites the whole live recording, so the objective is copied out as text first. It is
// put back before the resend, so that the hardware is sent the objective in use and not the stored
// method's.
bool ReuseFromGuidedMode(CGuidedModeDatabase& database, COleRecording& live, std::int32_t id) {
    const std::string objective(live.Read(&COleRecording::m_availableObjective).View());
    if (!database.LoadRecordingInto(live, id))
        return false;
    (void)live.StoreText(&COleRecording::m_availableObjective, objective);
    (void)live.ResendAllToHardware();
    return true;
}

} // namespace ostra
