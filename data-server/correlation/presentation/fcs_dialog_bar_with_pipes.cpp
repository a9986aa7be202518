// The base state of the correlation window's bars.
#include <data-server/correlation/presentation/fcs_dialog_bar_with_pipes.h>

#include <data-server/core/profile.h>

namespace ostra {

std::int32_t ReadFcsSwitch(const char* section, const FcsProfileSwitch& entry) {
    return GetProfileLong(section, entry.key, entry.defaultValue, 0, 1);
}

} // namespace ostra
