// The hardware kinds a configuration row can name, by their string-table ids.
#include <hardware-control/core/hardware_types.h>

#include <hardware-control/core/string_table.h>

namespace mavik {

std::int32_t HardwareTypeOfKindText(std::string_view kindText) {
    // Ascending order matters: the first equal text wins, as rows were always read.
    for (std::int32_t id = hwtype::kFirstMatchable; id <= hwtype::kLastMatchable; ++id) {
        const char* text = LoadResourceString(static_cast<std::uint32_t>(id));
        if (text && kindText == text)
            return id;
    }
    return hwtype::kNone;
}

} // namespace mavik
