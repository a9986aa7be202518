// The choices a filter wheel makes from its filters' data alone: the nearest filter by
// transmission or centre wavelength, the blocking position between filters, and the
// reflection and transmission of a filter at a wavelength.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace mavik::filter_optics {

// The wrapped distance from physical position b to a on a wheel of `positions` places: a - b
// brought into -(positions / 2) .. positions / 2.
std::int32_t WrappedDistance(std::int32_t a, std::int32_t b, std::int32_t positions);

// The index of the first value with the smallest absolute difference from `wanted`; -1 for none.
std::int32_t NearestIndex(std::span<const double> values, double wanted);
std::int32_t NearestIndex(std::span<const std::int32_t> values, std::int32_t wanted);

// A physical position half a filter spacing away from the filter nearest to `current`, where
// no filter stands in the beam; 0 when the wheel has none (fewer than two filters, or every
// place taken). `filters` are the physical positions of the filters that count.
std::int32_t BlockPosition(std::span<const std::int32_t> filters, std::int32_t current,
                           std::int32_t positions);

// A filter's data as the optics need them; wavelengths in nm, transmission as a factor 0..1.
struct FilterData {
    std::string_view type;
    std::string_view name;
    std::int32_t lower = 0;
    std::int32_t center = 0;
    std::int32_t upper = 0;
    double averageTransmission = 0.0;
};

// Factors between 0.0 and 1.0 at `wavelength` nm.
double Reflection(const FilterData& filter, std::int32_t wavelength);
double Transmission(const FilterData& filter, std::int32_t wavelength);

} // namespace mavik::filter_optics
