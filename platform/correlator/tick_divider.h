// Division of tick counts by a fixed bin width, by a shift when the width is a power of two.
#pragma once

#include <bit>
#include <cstdint>

namespace platform {

class TickDivider {
public:
    TickDivider() = default;
    explicit TickDivider(std::uint64_t divisor)
        : m_divisor(divisor == 0 ? 1 : divisor),
          m_shift(std::has_single_bit(m_divisor) ? std::countr_zero(m_divisor) : -1) {}

    std::uint64_t operator()(std::uint64_t ticks) const {
        return m_shift >= 0 ? ticks >> m_shift : ticks / m_divisor;
    }
    std::uint64_t divisor() const { return m_divisor; }

private:
    std::uint64_t m_divisor = 1;
    int m_shift = 0;
};

} // namespace platform
