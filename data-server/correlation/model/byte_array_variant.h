// Byte blocks in and out of automation byte arrays (VT_ARRAY | VT_UI1, one dimension, lower
// bound 0), as the correlation method objects hand records such as sample positions and grid
// cells to their clients and the correlation controller.
//
// An array from a client is hostile input: its type, dimension count, lower bound and size are
// checked, in 64 bits, before a byte is copied, and a refused array leaves everything as it was.
#pragma once

#include <platform/automation/variant.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

// `out` := a new byte array holding the `size` bytes at `data`. False (out untouched) for a
// null out or data, a negative size or one that no array can hold; false (out empty) when
// memory runs out.
bool MakeByteArrayVariant(platform::Variant* out, const void* data, std::int64_t size);

// Empties `v` (a byte array it holds is destroyed). False for null.
bool ClearByteArrayVariant(platform::Variant* v);

// The bytes of the byte array `v` holds (looking through a reference), and `size` := their
// number. Refused (nullopt, v and size untouched) unless v holds a one-dimensional byte array
// with lower bound 0 whose size is a whole number of `elementSize` elements. With `clear`, v is
// emptied after the copy. When memory runs out, v is emptied and the result is nullopt.
std::optional<std::vector<std::uint8_t>> CopyFromByteArrayVariant(platform::Variant* v,
                                                                  std::int64_t& size, bool clear,
                                                                  std::size_t elementSize = 1);

} // namespace ostra
