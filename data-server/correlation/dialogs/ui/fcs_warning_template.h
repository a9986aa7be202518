// The description of the correlation unit's "Warning" (dialog 4088): a title, the warning text,
// "Continue" and "Cancel". The z-scan's collision warning and the stage-and-focus warning share
// it.
#pragma once

namespace ostra {

inline constexpr int kFcsWarningTemplate = 4088;
inline constexpr unsigned kFcsWarningTitle = 1997, kFcsWarningText = 1998;

// Registers the description once.
void RegisterFcsWarningTemplate();

} // namespace ostra
