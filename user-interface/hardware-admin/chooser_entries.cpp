// The object chooser's entries.
#include <user-interface/hardware-admin/chooser_entries.h>

#include <user-interface/hardware-admin/admin_panel.h>

#include <hardware-control/interface/laser_lines_interface.h>

#include <platform/base/strings.h>

#include <algorithm>
#include <string_view>

namespace kyr710 {
namespace {

// A text shorter than the prefix compares as unequal, so an empty name gives false and no
// exception. The case counts: "can1" does not begin with "CAN".
bool ChooserEntriesBeginsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The call answers through its by-reference arguments. Only the wavelength is used; the other
// three are there because the member fills them too. A wavelength that does not convert to an
// integer counts as 0, so the line still gets an entry.
std::string LineEntry(const ClassCalls& lines, const Object& collection, std::int32_t index) {
    platform::Variant wavelength;
    platform::Variant attenuation;
    platform::Variant on;
    platform::Variant laser;
    (void)lines.Call<mavik::ILaserLines::bLineInfo>(
        collection, index, platform::Variant::byRef(wavelength),
        platform::Variant::byRef(attenuation), platform::Variant::byRef(on),
        platform::Variant::byRef(laser));
    return std::to_string(wavelength.toI4().valueOr(0)) + std::string(kLineSuffix);
}

} // namespace

void AddSorted(std::vector<std::string>& entries, std::string entry) {
    // upper_bound gives the place behind equal entries, which keeps them in order of arrival:
    // "argon" put into "Argon", "HeNe" lands at index 1. The list must already be sorted by this
    // same comparison.
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry, platform::NoCaseLess{});
    entries.insert(at, std::move(entry));
}

std::vector<std::string> ChooserEntriesOf(MemberNames& names, const AdminTabRow& tab,
                                          const Object& collection, std::int32_t count) {
    const ClassCalls calls(names, tab.remoteClass);
    std::vector<std::string> entries;
    for (std::int32_t i = 0; i < count; ++i) {
        // Laser lines are built from the collection and the index alone, so no item is fetched.
        // They sort as text, not as numbers: 1064 comes before 488.
        if (tab.entries == ChooserEntries::LaserLines) {
            AddSorted(entries, LineEntry(calls, collection, i));
            continue;
        }
        const Object item = calls.CallRow(collection, *tab.pItem, platform::makeArgs(i))
                                .toDispatch()
                                .valueOr(nullptr);
        std::string name = FieldText(calls.CallRow(item, *tab.strName));
        if (tab.entries == ChooserEntries::Interfaces && !ChooserEntriesBeginsWith(name, "CAN") &&
            !ChooserEntriesBeginsWith(name, "COM"))
            continue;
        AddSorted(entries, std::move(name));
    }
    return entries;
}

} // namespace kyr710
