// Faults that a simulated instrument makes its drives show, so that the tests of its clients meet
// a focus drive that stays busy or never arrives. Process-wide; none by default, and only the
// simulated instrument sets a source: a real or offline instrument never shows one.
//
// Threads: the source is asked from any thread a device is called on; it must not call back into
// the devices.
#pragma once

#include <functional>

namespace mavik {

enum class FocusFault {
    None,
    // The drive reports a move in progress for ever (its moves still arrive).
    Busy,
    // The drive takes every move and stays where it stands.
    Stuck,
};

// Null: no faults.
void SetFocusFaultSource(std::function<FocusFault()> source);
// The fault the focus drives show now.
FocusFault CurrentFocusFault();

} // namespace mavik
