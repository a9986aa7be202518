// The module `tool`'s combo and caption routines, over the state of a drop-down list as the
// filter program's models hold it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace filterdb {

// A drop-down list: its entries, the one selected (-1: none) and whether it takes a choice.
struct ComboList {
    std::vector<std::string> items;
    int listIndex = -1;
    bool enabled = true;

    // The selected entry; "" when none is selected.
    std::string Text() const;
    void Clear() {
        items.clear();
        listIndex = -1;
    }
};

// The entry SelectComboText selects: the first exactly equal to `text` (case-sensitive), else
// the first entry; -1 for an empty list.
int SelectComboTextIndex(const std::vector<std::string>& items, std::string_view text);
// Selects that entry; true when the selection changed, so that the list's Click runs.
bool SelectComboText(ComboList& combo, std::string_view text);

// The text with its first "&" doubled, so that a label shows it instead of taking it for the
// mark of an access key; a text without "&" unchanged.
std::string DoubleAmpersand(std::string_view text);

} // namespace filterdb
