// How the surface engine's records name each other: by 32-bit index into their pool, never by
// address, so that a pool that moves to a larger range needs no relocation of what refers to it.
#pragma once

#include <cstdint>

namespace ostra {

using PoolIndex = std::uint32_t;
// The index that names no record.
inline constexpr PoolIndex kNoRecord = 0xFFFFFFFFu;

} // namespace ostra
