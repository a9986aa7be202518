// IOstra.CameraControl: the cooled camera's dialog through the session commands.
#include <data-server/session/session_root.h>

#include <data-server/session/session_member_guard.h>

namespace ostra {

std::int16_t COstraSessionRoot::CameraControl() {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        ISessionCommands* commands = GetSessionCommands();
        return commands && commands->OpenCooledCameraDialog() ? -1 : 0;
    });
}

} // namespace ostra
