// The sample carrier: its byte arrays, the working copy, the wells' walking order and positions.
#include <hardware-control/correlation/fcs_sample_carrier.h>

#include <platform/automation/safe_array.h>

#include <cstring>
#include <vector>

namespace mavik {

namespace {

// A one-dimensional byte array VARIANT's bytes; empty for anything else.
std::vector<std::uint8_t> bytesOf(const platform::Variant& value) {
    const platform::SafeArray* array = value.array();
    // The lower bound must be 0 as well; an array that starts at another index counts as no data.
    if (!array || array->dimensions() != 1 || array->lowerBound(0) != 0) {
        return {};
    }
    const auto bytes = array->data<std::uint8_t>();
    return {bytes.begin(), bytes.end()};
}

} // namespace

// ---- the settings -----------------------------------------------------------------------------

platform::Variant FcsSampleCarrier::GetSamplePositions() {
    std::vector<std::uint8_t> bytes;
    {
        // The lock covers just the copying into `bytes`; the automation array is built after it is
        // released.
        platform::CriticalSectionLock guard(m_context.Lock());
        const std::vector<FcsSamplePosition>& positions = m_carrier.Values().positions;
        // resize fills with zeros, so the 4 bytes after each x, y, z triple go out as 0. Position
        // 2 starts at byte 56, with x at 56, y at 64, z at 72 and zeros from 80 to 83.
        bytes.resize(positions.size() * kFcsSamplePositionBytes);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const FcsSamplePosition& p = positions[i];
            std::uint8_t* out = bytes.data() + i * kFcsSamplePositionBytes;
            std::memcpy(out, &p.x, 8);
            std::memcpy(out + 8, &p.y, 8);
            std::memcpy(out + 16, &p.z, 8);
        }
    }
    if (bytes.empty()) {
        return {};
    }
    return platform::Variant(platform::SafeArray::fromBytes(bytes));
}

void FcsSampleCarrier::PutSamplePositions(const platform::Variant& value) {
    // A value that is not a usable byte array arrives here as no bytes and therefore clears the
    // list; no error is raised.
    const std::vector<std::uint8_t> bytes = bytesOf(value);
    // The division drops an incomplete last entry: 60 bytes give 2 positions and the remaining 4
    // bytes are ignored.
    std::vector<FcsSamplePosition> positions(bytes.size() / kFcsSamplePositionBytes);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::uint8_t* in = bytes.data() + i * kFcsSamplePositionBytes;
        std::memcpy(&positions[i].x, in, 8);
        std::memcpy(&positions[i].y, in + 8, 8);
        std::memcpy(&positions[i].z, in + 16, 8);
    }
    // Decoding is finished by now, so the lock is held just for the swap and readers see either
    // the old list or the new one.
    platform::CriticalSectionLock guard(m_context.Lock());
    m_carrier.Values().positions = std::move(positions);
}

platform::Variant FcsSampleCarrier::GetSampleDistribution() {
    std::vector<std::uint8_t> bytes;
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        const std::vector<std::int32_t>& distribution = m_carrier.Values().distribution;
        // An empty distribution is returned as an empty VARIANT, not as an array of length zero.
        if (distribution.empty()) {
            return {};
        }
        bytes.resize(distribution.size() * 4);
        std::memcpy(bytes.data(), distribution.data(), bytes.size());
    }
    return platform::Variant(platform::SafeArray::fromBytes(bytes));
}

void FcsSampleCarrier::PutSampleDistribution(const platform::Variant& value) {
    const std::vector<std::uint8_t> bytes = bytesOf(value);
    // Whole 4-byte entries only: 10 bytes give 2 wells. As with the positions, an unusable value
    // clears the selection.
    std::vector<std::int32_t> distribution(bytes.size() / 4);
    if (!distribution.empty()) {
        std::memcpy(distribution.data(), bytes.data(), distribution.size() * 4);
    }
    platform::CriticalSectionLock guard(m_context.Lock());
    m_carrier.Values().distribution = std::move(distribution);
}

// ---- the working copy -------------------------------------------------------------------------

void FcsSampleCarrier::TakeWorkingCopy(std::int32_t workingDirection) {
    // Settings and direction change under one lock, so a walk cannot pair new wells with the old
    // direction. The direction is stored unchecked; SelectedWellToRowColumn refuses values outside
    // 0 to 3.
    platform::CriticalSectionLock guard(m_context.Lock());
    m_working = m_carrier.Values();
    m_workingDirection = workingDirection;
}

FcsCarrierSettings FcsSampleCarrier::WorkingSettings() {
    platform::CriticalSectionLock guard(m_context.Lock());
    return m_working;
}

// Takes no lock, so pass a copy such as WorkingSettings returns, or hold the controller's lock
// when passing the live settings.
std::int32_t FcsSampleCarrier::PositionCount(const FcsCarrierSettings& carrier) {
    if (carrier.UsePosArrayInsteadOfCarrier) {
        return static_cast<std::int32_t>(carrier.positions.size());
    }
    // Multiplied in 64 bits, since the product of two large 32-bit sizes would overflow.
    const std::int64_t wells = std::int64_t{carrier.CarrierRows} * carrier.CarrierColumns;
    std::int32_t positions = 0;
    for (std::int64_t w = 0;
         w < wells && w < static_cast<std::int64_t>(carrier.distribution.size()); ++w) {
        // Adds 1 for a nonzero entry. A 2 x 3 carrier with the distribution 1, 0, 1, 1 has 3
        // positions: the two wells without an entry count as not selected.
        positions += carrier.distribution[static_cast<std::size_t>(w)] != 0;
    }
    return positions;
}

void FcsSampleCarrier::WellPosition(const FcsCarrierSettings& carrier, std::int32_t row,
                                    std::int32_t column, double& x, double& y) {
    // The reference position is the centre of row 0, column 0; columns run towards larger x and
    // rows towards smaller y. With the reference at 0, 0 and gaps of 0.009, row 1, column 2 lies
    // at x = 0.018, y = -0.009.
    x = carrier.CarrierReferencePositionX + carrier.CarrierColumnGap * column;
    y = carrier.CarrierReferencePositionY - carrier.CarrierRowGap * row;
}

bool FcsSampleCarrier::SampleIndexToRowColumn(std::int32_t well, std::int32_t& row,
                                              std::int32_t& column, bool working) {
    platform::CriticalSectionLock guard(m_context.Lock());
    // A reference into the live data, not a copy, so the lock must be held until row and column
    // are computed.
    const FcsCarrierSettings& carrier = working ? m_working : m_carrier.Values();
    const std::int64_t wells = std::int64_t{carrier.CarrierRows} * carrier.CarrierColumns;
    // The column test guards the division below and also catches two negative sizes, whose product
    // would be positive. On refusal `row` and `column` stay as they were.
    if (well < 0 || carrier.CarrierColumns <= 0 || well >= wells) {
        return false;
    }
    // With 12 columns, well 14 is row 1, column 2.
    row = well / carrier.CarrierColumns;
    column = well % carrier.CarrierColumns;
    return true;
}

bool FcsSampleCarrier::SelectedWellToRowColumn(std::int32_t n, std::int32_t& row,
                                               std::int32_t& column) {
    platform::CriticalSectionLock guard(m_context.Lock());
    const FcsCarrierSettings& carrier = m_working;
    const std::int32_t rows = carrier.CarrierRows;
    const std::int32_t columns = carrier.CarrierColumns;
    // The distribution is stored row by row whatever the walking direction, so the index is built
    // from row and column and not from the walk's counters.
    const auto selected = [&](std::int32_t r, std::int32_t c) {
        const std::int64_t index = std::int64_t{r} * columns + c;
        return index < static_cast<std::int64_t>(carrier.distribution.size()) &&
               carrier.distribution[static_cast<std::size_t>(index)] != 0;
    };
    const std::int32_t direction = m_workingDirection;
    if (direction < 0 || direction > 3 || rows <= 0 || columns <= 0) {
        return false;
    }
    // Wells beyond the distribution are not selected: the walk ends after the last selected
    // one, however large the carrier claims to be.
    const std::int64_t wells = std::int64_t{rows} * columns;
    std::int64_t selectedWells = 0;
    for (std::size_t i = 0; i < carrier.distribution.size() && std::int64_t(i) < wells; ++i) {
        selectedWells += carrier.distribution[i] != 0;
    }
    if (n < 0 || n >= selectedWells) {
        return false;
    }
    // Directions 0 and 2 take rows as the outer loop, 1 and 3 columns; 2 and 3 add the meander.
    const bool byRows = direction == 0 || direction == 2;
    const bool meander = direction >= 2;
    const std::int32_t outer = byRows ? rows : columns;
    const std::int32_t inner = byRows ? columns : rows;
    std::int32_t hits = 0;
    for (std::int32_t o = 0; o < outer; ++o) {
        for (std::int32_t i = 0; i < inner; ++i) {
            // In a meander every odd row (or column) is walked backwards, so the stage goes on
            // from where the last one ended. With 2 rows, 3 columns, all selected and direction 2,
            // the walk is (0,0), (0,1), (0,2), (1,2), (1,1), (1,0), and n = 3 gives row 1, column
            // 2.
            const std::int32_t step = meander && (o % 2 == 1) ? inner - 1 - i : i;
            const std::int32_t r = byRows ? o : step;
            const std::int32_t c = byRows ? step : o;
            // The && keeps `hits` from growing on unselected wells, so it holds the number of
            // selected wells already passed.
            if (selected(r, c) && hits++ == n) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

bool FcsSampleCarrier::GetSamplePositionXY(std::int32_t n, double& x, double& y) {
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        if (m_working.UsePosArrayInsteadOfCarrier) {
            // In list mode the result is true even for an entry outside the list, so true does not
            // prove that `n` exists; compare it with PositionCount where that matters.
            const bool inside = n >= 0 && static_cast<std::size_t>(n) < m_working.positions.size();
            x = inside ? m_working.positions[static_cast<std::size_t>(n)].x : 0.0;
            y = inside ? m_working.positions[static_cast<std::size_t>(n)].y : 0.0;
            return true;
        }
    }
    std::int32_t row = 0;
    std::int32_t column = 0;
    if (!SelectedWellToRowColumn(n, row, column)) {
        return false;
    }
    platform::CriticalSectionLock guard(m_context.Lock());
    // The calibration offsets are not included; MoveToMeasurePosition adds them on its own path.
    WellPosition(m_working, row, column, x, y);
    return true;
}

} // namespace mavik
