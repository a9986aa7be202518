// How long the high voltage of a photomultiplier takes to settle after a change.
#include <hardware-control/devices/photo_detector/settle_time_table.h>

#include <algorithm>

namespace mavik {

int SettleTimeTable::RowClass(std::int32_t volts) {
    return std::clamp(volts / 100 - 1, 0, kClasses - 1);
}

int SettleTimeTable::VoltageClass(double volts) {
    // Truncated first, as the classes count whole volts.
    const auto whole = static_cast<std::int64_t>(volts);
    return static_cast<int>(std::clamp<std::int64_t>((whole + 50) / 100 - 1, 0, kClasses - 1));
}

void SettleTimeTable::Set(std::int32_t fromVolts, std::int32_t toVolts, std::int32_t milliseconds) {
    m_ms[static_cast<std::size_t>(RowClass(fromVolts))]
        [static_cast<std::size_t>(RowClass(toVolts))] = milliseconds;
}

std::int32_t SettleTimeTable::At(int fromClass, int toClass) const {
    return m_ms[static_cast<std::size_t>(fromClass)][static_cast<std::size_t>(toClass)];
}

} // namespace mavik
