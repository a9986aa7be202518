// SelectComboText and DoubleAmpersand.
#include <tools/filter/combo_routines.h>

namespace filterdb {

// An index beyond the entries also gives "", so a list shortened after a choice can still be
// asked.
std::string ComboList::Text() const {
    if (listIndex < 0 || listIndex >= static_cast<int>(items.size()))
        return {};
    return items[static_cast<std::size_t>(listIndex)];
}

int SelectComboTextIndex(const std::vector<std::string>& items, std::string_view text) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text)
            return static_cast<int>(i);
    }
    // With the entries "A" and "B", the text "b" matches neither and gives 0.
    return items.empty() ? -1 : 0;
}

bool SelectComboText(ComboList& combo, std::string_view text) {
    const int index = SelectComboTextIndex(combo.items, text);
    // An unknown text returns false when the first entry is already selected.
    if (index < 0 || index == combo.listIndex)
        return false;
    combo.listIndex = index;
    return true;
}

std::string DoubleAmpersand(std::string_view text) {
    // "A & B & C" becomes "A && B & C". Applying it twice adds another "&", so pass the plain
    // text.
    const std::size_t at = text.find('&');
    if (at == std::string_view::npos)
        return std::string(text);
    std::string doubled(text.substr(0, at));
    doubled += "&&";
    doubled += text.substr(at + 1);
    return doubled;
}

} // namespace filterdb
