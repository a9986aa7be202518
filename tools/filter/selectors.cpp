// The offered lists by filter type.
#include <tools/filter/selectors.h>

namespace filterdb {

int OfferedListOfType(std::string_view type) {
    if (type.empty())
        return 0;
    for (std::size_t k = 0; k < kOfferedTypes.size(); ++k) {
        for (std::string_view listed : kOfferedTypes[k]) {
            if (!listed.empty() && listed == type)
                return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

} // namespace filterdb
