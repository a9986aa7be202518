// What the end of a scan makes of the bytes the hardware grabbed: how many whole time points an
// interrupted time series keeps, and how many cycles an endless scan did.
#pragma once

#include <data-server/recording/scan_job.h>

#include <cstdint>
#include <optional>

namespace ostra {

// The time points to keep of a scan of `shape` repeated `cycles` times per time point that
// stopped after `total` bytes: the whole ones, when the acquisition was not completed; nothing
// to change when it was, or when the shape has no bytes.
std::optional<std::uint64_t>
KeptTimePoints(std::uint64_t total, const CScanJob::ByteCountShape& shape, std::uint64_t cycles);

// The cycles an endless scan of `shape` did in `total` bytes (0 for a shape without bytes).
std::uint64_t CyclesDone(std::uint64_t total, const CScanJob::ByteCountShape& shape);

} // namespace ostra
