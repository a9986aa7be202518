// Fuzz target: a sample carrier as the method database hands it to the carrier map (rows,
// columns, distances and reference, any values), laid out in a drawing area of any size, then
// pointed at, clicked, banded and marked by a sequence of mouse positions.
//
// Input: 8 bytes of counts, 32 bytes of doubles, 8 bytes of drawing area and offset, then steps
// of 5 bytes (what to do, x, y). What must hold: a grid is either loaded whole or empty and
// never over 100000 chambers; chambers are 8 to 75 pixels; a hit is a chamber whose square holds
// the point; the nearest chamber and the current one are chambers (or none); names are empty
// exactly for indices that are no chamber.
#include "fuzz_check.h"

#include <correlation-module/carrier_map.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    if (size >= sizeof(T)) {
        std::memcpy(&value, data, sizeof(T));
        data += sizeof(T);
        size -= sizeof(T);
    } else {
        size = 0;
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fluctor::CarrierGeometry carrier;
    carrier.rows = Take<std::int32_t>(data, size);
    carrier.columns = Take<std::int32_t>(data, size);
    carrier.rowGap = Take<double>(data, size);
    carrier.columnGap = Take<double>(data, size);
    carrier.referenceX = Take<double>(data, size);
    carrier.referenceY = Take<double>(data, size);
    const int width = Take<std::uint16_t>(data, size) % 2048;
    const int height = Take<std::uint16_t>(data, size) % 2048;
    const fluctor::MapPoint offset{Take<std::int16_t>(data, size) % 512,
                                   Take<std::int16_t>(data, size) % 512};

    int invalidated = 0;
    fluctor::CCarrierMap map;
    map.Attach({10, 20, 10 + width, 20 + height}, offset,
               [&invalidated](const fluctor::MapRect&, bool) { ++invalidated; });
    map.Load(carrier);
    const int count = map.ChamberCount();
    const std::string grid = std::to_string(carrier.rows) + " x " + std::to_string(carrier.columns);
    FUZZ_CHECK(count == 0 || count == carrier.rows * carrier.columns, grid);
    FUZZ_CHECK(count <= 100000, grid);
    if (count > 0)
        FUZZ_CHECK(map.ChamberSize() >= 8 && map.ChamberSize() <= 75, grid);
    FUZZ_CHECK(map.ChamberName(count).empty() && map.ChamberName(-1).empty(), grid);
    if (count > 0)
        FUZZ_CHECK(!map.ChamberName(count - 1).empty(), grid);

    while (size > 0) {
        const std::uint8_t step = Take<std::uint8_t>(data, size);
        const int x = Take<std::int16_t>(data, size);
        const int y = Take<std::int16_t>(data, size);
        switch (step % 8) {
        case 0: {
            const int hit = map.HitTest(x, y);
            FUZZ_CHECK(hit >= -1 && hit < count, grid);
            if (hit >= 0)
                FUZZ_CHECK(map.ChamberRect(hit).contains({x + offset.x, y + offset.y}), grid);
            FUZZ_CHECK(map.NameAt(x, y).empty() == (hit < 0), grid);
            break;
        }
        case 1:
            map.BeginBand(x, y);
            break;
        case 2:
            map.TrackBand(x, y);
            break;
        case 3:
            map.EndBand(x, y, (step & 0x80) != 0);
            break;
        case 4:
            map.SetCurrent(x);
            FUZZ_CHECK(map.Current() >= -1 && map.Current() < count, grid);
            break;
        case 5:
            map.SetMark(x, static_cast<fluctor::ChamberMark>(y & 3));
            break;
        case 6:
            map.MarkAll((x & 1) != 0);
            break;
        default: {
            const int nearest = map.NearestChamber(x * 0.5, y * 0.5);
            FUZZ_CHECK(nearest == 0 || (nearest > 0 && nearest < count), grid);
            double cx = 0, cy = 0;
            map.ChamberCentre(nearest, cx, cy);
            break;
        }
        }
    }
    (void)invalidated;
    return 0;
}
