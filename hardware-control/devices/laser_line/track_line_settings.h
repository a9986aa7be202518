// The line settings of one scan track on systems with the Veltan laser module: six entries of
// wavelength, on flag and power, filled from the attenuators present at construction.
#pragma once

#include <array>
#include <cstdint>

namespace mavik {

struct CTrackLineSettings {
    static constexpr std::size_t kEntries = 6;
    struct Entry {
        std::int32_t wavelength = 0; // nm; 0: unused
        bool on = false;
        double attenuation = 0.0; // per cent
    };
    std::array<Entry, kEntries> entries{};

    // Each store changes the first entry holding the wavelength; none: nothing changes.
    void SetOn(std::int32_t nm, bool on) {
        if (Entry* entry = find(nm))
            entry->on = on;
    }
    void SetAttenuation(std::int32_t nm, double percent) {
        if (Entry* entry = find(nm))
            entry->attenuation = percent;
    }

private:
    Entry* find(std::int32_t nm) {
        for (Entry& entry : entries)
            if (entry.wavelength == nm)
                return &entry;
        return nullptr;
    }
};

} // namespace mavik
