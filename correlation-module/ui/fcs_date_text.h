// The text of a stored date and time in the user's locale, as the module's lists and reports
// show it.
#pragma once

#include <platform/base/oledate.h>

#include <string>

namespace fluctor {

std::string LocalDateTimeText(platform::OleDate date);

} // namespace fluctor
