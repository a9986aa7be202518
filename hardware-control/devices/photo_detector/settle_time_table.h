// How long the high voltage of a photomultiplier takes to settle after a change, by the
// voltage classes of the start and the target, as "Calibration PmtTime" gives it.
#pragma once

#include <array>
#include <cstdint>

namespace mavik {

// Filled once per boot by the detector collection, before the detectors initialise; read by
// every detector afterwards.
class SettleTimeTable {
public:
    static constexpr int kClasses = 10;

    // The class of a calibration voltage: U / 100 - 1, limited to 0 .. 9.
    static int RowClass(std::int32_t volts);
    // The class of a voltage on its way: its nearest hundred, (V + 50) / 100 - 1, limited.
    static int VoltageClass(double volts);

    void Clear() { m_ms = {}; }
    // A later entry of the same two classes replaces the earlier one.
    void Set(std::int32_t fromVolts, std::int32_t toVolts, std::int32_t milliseconds);
    std::int32_t At(int fromClass, int toClass) const;

private:
    std::array<std::array<std::int32_t, kClasses>, kClasses> m_ms{};
};

} // namespace mavik
