// The keyboard hook of the windows layer as an application event filter: key presses on the
// widgets of the installing thread are offered to the hooked menus (mWinAPI::OfferKey) with
// their modifiers, and a key a menu takes never reaches the widget.
#pragma once

namespace calivox {

// Makes the filter every thread's keyboard hook (once per process).
void useQtKeyboardHook();
// Whether a filter is installed on the application now.
bool isQtKeyboardHookInstalled();

} // namespace calivox
