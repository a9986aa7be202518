// The choices a filter wheel makes from its filters' data alone.
#include <hardware-control/devices/filter_set/filter_optics.h>

#include <platform/base/strings.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace mavik::filter_optics {

namespace {
// How close to an edge of a main beam splitter a wavelength is reflected.
constexpr std::int32_t kSplitterBand = 5;

// Table texts are compared without regard to case, so "bp" and "BP" mean the same type.
bool same(std::string_view a, std::string_view b) {
    return platform::equalsNoCase(a, b);
}

enum class Kind {
    BandPass,
    LongPass,
    ShortPass,
    Neutral,
    SecondarySplitter,
    MainSplitter,
    None,
    Mirror,
    Plate,
    Other
};

// The type decides first and the name counts only when the type is none of the six known ones: a
// filter of type "LP" named "Mirror" is a long pass.
Kind kindOf(const FilterData& filter) {
    if (same(filter.type, "BP"))
        return Kind::BandPass;
    if (same(filter.type, "LP"))
        return Kind::LongPass;
    if (same(filter.type, "KP"))
        return Kind::ShortPass;
    if (same(filter.type, "NF"))
        return Kind::Neutral;
    if (same(filter.type, "NFT"))
        return Kind::SecondarySplitter;
    if (same(filter.type, "HFT"))
        return Kind::MainSplitter;
    if (same(filter.name, "none"))
        return Kind::None;
    if (same(filter.name, "Mirror"))
        return Kind::Mirror;
    if (same(filter.name, "Plate"))
        return Kind::Plate;
    return Kind::Other;
}

// A main beam splitter reflects the laser lines at its lower, centre and upper wavelengths and
// lets everything else pass.
double mainSplitterTransmission(const FilterData& filter, std::int32_t wavelength) {
    // Relies on the wavelengths rising, with 0 ending the list. With 488, 543 and 0: 490 lies
    // within 483-493 and gives 0.0; 510 is past the first band and below 538, so 1.0; 600 passes
    // both bands, meets the 0 and gives 1.0.
    for (std::int32_t edge : {filter.lower, filter.center, filter.upper}) {
        if (edge == 0 || wavelength < edge - kSplitterBand)
            return 1.0;
        if (wavelength <= edge + kSplitterBand)
            return 0.0;
    }
    return 1.0;
}
} // namespace

// One correction is enough as long as both places lie in 1..positions. On 8 places, from 8 to 1 is
// 1 - 8 = -7, below -4, so +8 gives 1. Exactly opposite places keep their sign: 5 - 1 stays 4 and
// 1 - 5 stays -4. The 64-bit difference cannot overflow.
std::int32_t WrappedDistance(std::int32_t a, std::int32_t b, std::int32_t positions) {
    std::int64_t d = static_cast<std::int64_t>(a) - b;
    const std::int64_t half = positions / 2;
    if (d > half)
        d -= positions;
    else if (d < -half)
        d += positions;
    return static_cast<std::int32_t>(d);
}

std::int32_t NearestIndex(std::span<const double> values, double wanted) {
    std::int32_t best = -1;
    double bestDifference = 1e100;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double difference = std::fabs(values[i] - wanted);
        // The strict comparison keeps the first of equal candidates. A NaN difference never
        // compares smaller, so such a value is never chosen.
        if (difference < bestDifference) {
            bestDifference = difference;
            best = static_cast<std::int32_t>(i);
        }
    }
    return best;
}

std::int32_t NearestIndex(std::span<const std::int32_t> values, std::int32_t wanted) {
    std::int32_t best = -1;
    std::int64_t bestDifference = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Widened before the subtraction, so that values far apart do not overflow 32 bits.
        const std::int64_t difference = std::llabs(static_cast<std::int64_t>(values[i]) - wanted);
        if (difference < bestDifference) {
            bestDifference = difference;
            best = static_cast<std::int32_t>(i);
        }
    }
    return best;
}

std::int32_t BlockPosition(std::span<const std::int32_t> filters, std::int32_t current,
                           std::int32_t positions) {
    if (positions < 1 || filters.empty())
        return 0;
    auto distance = [positions](std::int32_t a, std::int32_t b) {
        return WrappedDistance(a, b, positions);
    };
    // The filter nearest to where the wheel stands.
    std::int32_t nearest = filters[0];
    // On a tie the filter earlier in the list stays the nearest.
    for (std::int32_t filter : filters)
        if (std::abs(distance(filter, current)) < std::abs(distance(nearest, current)))
            nearest = filter;
    // The spacing: the smallest distance between two filters.
    std::int32_t spacing = 0;
    for (std::int32_t a : filters)
        for (std::int32_t b : filters) {
            // Distance 0 is a filter compared with itself or with another on the same place;
            // counting it would make the spacing useless.
            const std::int32_t d = std::abs(distance(a, b));
            if (d != 0 && (spacing == 0 || d < spacing))
                spacing = d;
        }
    // No two filters stand on different places, so there is no gap to aim for.
    if (spacing == 0)
        return 0;
    // The closest neighbours of the nearest filter on either side, counted around the wheel: with
    // filters on 1, 3, 5 and 7 of 8 places and 1 as the nearest, lower is 7 and upper is 3.
    std::optional<std::int32_t> lower, upper;
    for (std::int32_t filter : filters) {
        const std::int32_t d = distance(filter, nearest);
        if (d < 0 && (!lower || -d < -distance(*lower, nearest)))
            lower = filter;
        if (d > 0 && (!upper || d < distance(*upper, nearest)))
            upper = filter;
    }
    if (!lower && !upper)
        return 0;
    const std::int32_t half = spacing / 2;
    if (half == 0) {
        // Filters on neighbouring places: half a spacing is no place at all, so the nearest
        // place that carries no filter blocks the beam, if the wheel has one.
        std::int32_t best = 0;
        std::int32_t bestDistance = std::numeric_limits<std::int32_t>::max();
        // Places are tried in rising order and a tie keeps the lower number: with filters on 1, 2
        // and 3 of 8 places and 2 as the nearest, places 4 and 8 are both 2 away and 4 is taken.
        for (std::int32_t place = 1; place <= positions; ++place) {
            bool taken = false;
            for (std::int32_t filter : filters)
                taken = taken || filter == place;
            const std::int32_t d = std::abs(distance(place, nearest));
            if (!taken && d < bestDistance) {
                best = place;
                bestDistance = d;
            }
        }
        return best;
    }
    std::int32_t target = 0;
    // Prefers a gap exactly one spacing wide, the lower one first: with filters on 1, 3, 5 and 7
    // and 3 as the nearest, the target is 3 - 1 = 2. If neither gap fits, it goes half a spacing
    // above the lower neighbour: with 1, 3, 8 and 12 of 16 places and 8 as the nearest, the
    // spacing is 2 and the target 3 + 1 = 4.
    if (lower && upper) {
        if (distance(*lower, nearest) == -spacing)
            target = nearest - half;
        else if (distance(*upper, nearest) == spacing)
            target = nearest + half;
        else
            target = *lower + half;
    } else {
        // One neighbour only: the free side.
        target = lower ? nearest + half : nearest - half;
    }
    // Brings the target back onto the wheel. With filters on 1 and 3 of 8 places and 1 as the
    // nearest, only an upper neighbour exists, so the target is 1 - 1 = 0, which becomes place 8.
    if (target > positions)
        target -= positions;
    if (target < 1)
        target += positions;
    return target;
}

// A secondary splitter reflects below its centre wavelength: with centre 545, 544 gives 1.0 and
// 545 gives 0.0. Transmission tests the same limit the other way round, so the two always add up
// to 1; change them together.
double Reflection(const FilterData& filter, std::int32_t wavelength) {
    switch (kindOf(filter)) {
    case Kind::SecondarySplitter:
        return wavelength < filter.center ? 1.0 : 0.0;
    case Kind::Mirror:
        return 1.0;
    case Kind::Plate:
        // A plate reflects what it does not pass; both are factors.
        return 1.0 - filter.averageTransmission;
    case Kind::BandPass:
    case Kind::LongPass:
    case Kind::ShortPass:
    case Kind::Neutral:
    case Kind::MainSplitter:
    case Kind::None:
    case Kind::Other:
        return 0.0;
    }
    return 0.0;
}

// The edges of band, long and short passes belong to the passed range. Neutral filters and plates
// ignore the wavelength, and a filter of unknown kind counts as opaque.
double Transmission(const FilterData& filter, std::int32_t wavelength) {
    switch (kindOf(filter)) {
    case Kind::BandPass:
        return filter.lower <= wavelength && wavelength <= filter.upper ? 1.0 : 0.0;
    case Kind::LongPass:
        return wavelength >= filter.lower ? 1.0 : 0.0;
    case Kind::ShortPass:
        return wavelength <= filter.upper ? 1.0 : 0.0;
    case Kind::Neutral:
    case Kind::Plate:
        return filter.averageTransmission;
    case Kind::SecondarySplitter:
        return wavelength >= filter.center ? 1.0 : 0.0;
    case Kind::MainSplitter:
        return mainSplitterTransmission(filter, wavelength);
    case Kind::None:
        return 1.0;
    case Kind::Mirror:
    case Kind::Other:
        return 0.0;
    }
    return 0.0;
}

} // namespace mavik::filter_optics
