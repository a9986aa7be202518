// The adjustment procedure.
#include <pinhole/engine/adjust_loop.h>

#include <pinhole/engine/adjust_host.h>

namespace pinhole {

bool AdjustLoop(IAdjustHost& /*host*/) {
    return false;
}

} // namespace pinhole
