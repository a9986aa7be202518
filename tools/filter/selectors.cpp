// The offered lists by filter type.
#include <tools/filter/selectors.h>

namespace filterdb {

int OfferedListOfType(std::string_view type) {
    // Unused slots of kOfferedTypes are empty strings, so an empty type must not be compared with
    // them.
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

int WheelGroup(int editMode, int selector) {
    // The range is tested first because Selector throws on a bad index. WheelGroup(0, 5) is 0,
    // since selector 5 belongs to mode 1.
    if (selector < 0 || selector >= kSelectorCount || Selector(selector).mode != editMode)
        return 0;
    return Selector(selector).favouriteList;
}

std::span<const std::string_view> GroupTypes(int k) {
    if (k < 1 || k > static_cast<int>(kOfferedTypes.size()))
        return {};
    const auto& types = kOfferedTypes[static_cast<std::size_t>(k - 1)];
    // The types in use come first in each row: {"HFT", "NT", ""} gives 2.
    std::size_t count = 0;
    while (count < types.size() && !types[count].empty())
        ++count;
    return {types.data(), count};
}

bool IsGroupType(int k, std::string_view type) {
    for (std::string_view listed : GroupTypes(k)) {
        if (listed == type)
            return true;
    }
    return false;
}

} // namespace filterdb
