// The zoom of one scan axis. It has two parts: the optical zoom (1 or more), which the axis'
// zoom DAC makes by narrowing the scanners' swing, and the sub-unit zoom (1 or less), which
// widens the field by scaling the scan amplitudes. A client asks for one number, the combined
// zoom, and reads the same number back: above 1 it is the optical zoom, below 1 the sub-unit
// zoom, with the other part 1.
#pragma once

#include <algorithm>

namespace mavik::scan {

class Zoom {
public:
    // 1/√2: a field widened further would leave the scanners' range when it is rotated.
    static constexpr double kSmallestSubUnit = 0.70710678;

    constexpr Zoom() = default;

    // The zoom a client asks for; a sub-unit zoom below the smallest becomes the smallest.
    static constexpr Zoom Requested(double combined) {
        if (combined >= 1.0)
            return Zoom(combined, 1.0);
        return Zoom(1.0, std::max(combined, kSmallestSubUnit));
    }
    // The zoom as kept in two numbers: an optical zoom below 1 (a recording's -1 before its
    // first record) counts as 1, a sub-unit zoom of 0 or below as 1.
    static constexpr Zoom Stored(double optical, double subUnit) {
        return Zoom(optical < 1.0 ? 1.0 : optical, subUnit > 0.0 ? subUnit : 1.0);
    }

    constexpr double Optical() const { return m_optical; }
    constexpr double SubUnit() const { return m_subUnit; }
    constexpr double Combined() const { return m_optical > 1.0 ? m_optical : m_subUnit; }
    // The field is widened: the scan cannot be rotated.
    constexpr bool IsSubUnit() const { return m_subUnit < 1.0; }

    constexpr bool operator==(const Zoom&) const = default;

private:
    constexpr Zoom(double optical, double subUnit) : m_optical(optical), m_subUnit(subUnit) {}

    double m_optical = 1.0;
    double m_subUnit = 1.0;
};

} // namespace mavik::scan
