// The rules of the bleach form without its window: which typed numbers of its two fields are
// written, refused or ignored, and what its "Bleach" button shows.
#pragma once

#include <cstdint>
#include <string_view>

namespace kyr710::bleach {

// The values a field accepts, both ends included.
struct Range {
    double min;
    double max;
};
// The bleach track's BleachCount and BleachScanNumber.
inline constexpr Range kIterations{1, 2048};
inline constexpr Range kScanNumber{0, 10000};

enum class Entry : std::uint8_t {
    Write,  // the text goes to the track
    Refuse, // a beep, and the stored value comes back
    Ignore, // not a number: nothing happens, the text stays
};
// A number is the whole text (blanks around it allowed), as a person types one: digits with a
// sign, a decimal point or an exponent.
Entry CheckEntry(std::string_view text, Range range);

struct BleachButton {
    bool enabled = false;
    // Hidden: the Veltan laser module bleaches through its own dialog.
    bool hidden = false;
};
// A valid bleach region enables it, unless the Veltan laser module hides it; without one it is
// disabled and keeps its visibility.
BleachButton BleachButtonOf(bool validBleachRoi, bool veltanLaserModule);

} // namespace kyr710::bleach
