// The entries of the administration form's object chooser for one tab: the names of the tab's
// objects, or its laser lines as "<wavelength> nm", or the CAN and COM interfaces, sorted as a
// sorted list sorts them (as text, letters in any case; equal entries in the order they came).
// One call of the hardware program per line and two per item; a failed call throws
// platform::DispatchException.
#pragma once

#include <user-interface/hardware-admin/admin_tabs.h>
#include <user-interface/hardware-admin/member_calls.h>
#include <user-interface/shell/shell_state.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

std::vector<std::string> ChooserEntriesOf(MemberNames& names, const AdminTabRow& tab,
                                          const Object& collection, std::int32_t count);

// Inserts the entry where a sorted list puts it.
void AddSorted(std::vector<std::string>& entries, std::string entry);

} // namespace kyr710
