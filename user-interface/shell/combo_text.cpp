// Choosing a combo box's entry by its text.
#include <user-interface/shell/combo_text.h>

#include <algorithm>

namespace kyr710 {

int SelectComboIndex(std::span<const std::string> entries, const std::string& text) {
    const auto found = std::find(entries.begin(), entries.end(), text);
    if (found != entries.end())
        return static_cast<int>(found - entries.begin());
    return entries.empty() ? -1 : 0;
}

} // namespace kyr710
