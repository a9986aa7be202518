// What a macro run may hold in texts and arrays at once: the budget, the bytes a value takes,
// and the bookkeeping that tells the machine when to measure what it holds.
#pragma once

#include <platform/automation/variant.h>

#include <cstddef>

namespace platform::macro {

// The budget a host gives its runs unless its settings say otherwise.
inline constexpr std::size_t kDefaultMemoryBudget = std::size_t{512} << 20;

// The bytes of text and array storage `value` holds, the arrays inside a Variant array
// included; numbers and objects hold none.
std::size_t heldBytes(const Variant& value);

// Charges only add up: copies the run made and let go again stay charged. When the charges
// could have passed the budget, the machine measures what its variables and operand stack
// really hold; only a measure above the budget is a failure. So a measure runs at most once per
// 1/64 of the budget charged, and a run that passes the budget is caught at most that much
// later.
class MemoryBudget {
public:
    // A new limit; what was measured last stays known.
    void setLimit(std::size_t limit) { m_limit = limit; }
    std::size_t limit() const { return m_limit; }

    // Adds the bytes of a new text or array; true when a measure is due.
    bool charge(std::size_t bytes) {
        m_charged += bytes;
        return m_held + m_charged > m_limit && m_charged >= m_limit / 64;
    }
    // What a measure found; false when it is over the limit.
    bool measured(std::size_t held) {
        m_held = held;
        m_charged = 0;
        return held <= m_limit;
    }

private:
    std::size_t m_limit = kDefaultMemoryBudget;
    std::size_t m_held = 0;
    std::size_t m_charged = 0;
};

} // namespace platform::macro
