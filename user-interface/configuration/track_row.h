// The rows of the configuration window's track list, as other forms may read them: row n (from
// 0) holds the ordinary track of multiplex order n, and a row is active (it carries the icon of
// an acquiring track) exactly when its track's Acquire is True.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <string>

namespace kyr710 {

struct TrackRow {
    std::string name;
    // "Ratio track", "Bleach track", or the names of the acquired channels, each with a space.
    std::string channels;
    // "Light (nm )": the wavelengths of the acquiring illumination channels, each with a space.
    std::string light;
    bool active = false;
    bool operator==(const TrackRow&) const = default;
};

// The row of `track`. A call that fails leaves the row as far as it was read.
TrackRow ReadTrackRow(const Object& track);

// The child object a lookup with a success flag hands out; null when it found none.
template <const platform::MemberInfo& Row, class... A>
Object FoundObject(const Object& owner, A&&... args);

} // namespace kyr710

#include <user-interface/shell/late_call.h>

namespace kyr710 {

template <const platform::MemberInfo& Row, class... A>
Object FoundObject(const Object& owner, A&&... args) {
    platform::Variant found(std::int16_t{0});
    Object object = Call<Row>(owner, std::forward<A>(args)..., platform::Variant::byRef(found));
    return found.toBool().valueOr(false) ? object : Object();
}

} // namespace kyr710
