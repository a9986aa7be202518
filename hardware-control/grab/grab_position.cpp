// Position of the next received byte of a scan.
#include <hardware-control/grab/grab_position.h>

#include <initializer_list>
#include <numeric>

namespace mavik {
namespace {

// Walks the tracks, each `bytesPerChannel` times its plain channels long, to the one that
// holds `rest`; leaves `rest` relative to that track. -1 when it runs past the last track.
std::int32_t findTrack(const GrabPositionLayout& layout, std::uint64_t bytesPerChannel,
                       std::uint64_t& rest) {
    // A track with zero plain channels has size 0, so `rest < size` cannot hold and the walk
    // passes over it. The track returned therefore has at least one channel, which lets the caller
    // divide by its channel count.
    for (std::size_t k = 0; k < layout.plainChannelsPerTrack.size(); ++k) {
        const std::uint64_t size =
            bytesPerChannel * static_cast<std::uint64_t>(layout.plainChannelsPerTrack[k]);
        if (rest < size)
            return static_cast<std::int32_t>(k);
        rest -= size;
    }
    return -1;
}

// The bytes of a whole record; nothing when the product does not fit in 64 bits (a wrapped
// record size would put every later division at the mercy of the wrap).
std::optional<std::uint64_t> recordBytes(const GrabPositionLayout& layout, std::uint64_t channels,
                                         std::uint64_t passes) {
    // The caller has already turned away zero counts and a zero line size, so the product is at
    // least 1 and can serve as a divisor.
    std::uint64_t bytes = layout.rawLineBytes;
    for (const std::uint64_t factor : {channels, static_cast<std::uint64_t>(layout.planes),
                                       static_cast<std::uint64_t>(layout.storedLines),
                                       static_cast<std::uint64_t>(layout.volumes), passes})
        if (__builtin_mul_overflow(bytes, factor, &bytes))
            return std::nullopt;
    return bytes;
}

} // namespace

std::optional<GrabPosition> computeGrabPosition(const GrabPositionLayout& layout,
                                                std::uint64_t received) {
    const std::int64_t channels = std::accumulate(
        layout.plainChannelsPerTrack.begin(), layout.plainChannelsPerTrack.end(), std::int64_t{0});
    const auto n = static_cast<std::uint64_t>(layout.passes < 2 ? 1 : layout.passes);
    if (channels <= 0 || layout.planes <= 0 || layout.storedLines <= 0 || layout.volumes <= 0 ||
        layout.rawLineBytes == 0)
        return std::nullopt;
    const auto planes = static_cast<std::uint64_t>(layout.planes);
    const auto lines = static_cast<std::uint64_t>(layout.storedLines);
    const auto volumes = static_cast<std::uint64_t>(layout.volumes);
    // At most one of these two is true, and with a single pass neither is, so `pass` then stays 0.
    const bool perVolume = n > 1 && layout.perVolumePasses;
    const bool perPlane = n > 1 && !layout.perVolumePasses;

    const auto recordSize = recordBytes(layout, static_cast<std::uint64_t>(channels), n);
    if (!recordSize)
        return std::nullopt;
    const std::uint64_t record = *recordSize;
    // The record is a product of these very factors, so this division and the later ones leave no
    // remainder.
    std::uint64_t volumeBytes = record / volumes;
    // A count that is an exact multiple of the record size gives position zero again, the start of
    // the next record.
    std::uint64_t rest = received % record;
    GrabPosition position;
    position.volume = static_cast<std::int32_t>(rest / volumeBytes);
    rest -= static_cast<std::uint64_t>(position.volume) * volumeBytes;
    std::uint64_t pass = 0;
    if (perVolume) {
        // From here on `volumeBytes` is one pass of the volume, and the plane size below is
        // derived from that.
        volumeBytes /= n;
        pass = (rest / volumeBytes) % n;
        rest -= pass * volumeBytes;
    }

    if (layout.trackMultiplex != 2 && layout.wholeVolumeSwitching) {
        // A track's plane holds all passes of it when averaging is per plane.
        const std::uint64_t planeBytesPerChannel = layout.rawLineBytes * lines * (perPlane ? n : 1);
        // This product cannot wrap, because it divides the record size that was computed with
        // overflow checks.
        const std::int32_t track = findTrack(layout, planes * planeBytesPerChannel, rest);
        if (track < 0)
            return std::nullopt;
        const auto ck = static_cast<std::uint64_t>(
            layout.plainChannelsPerTrack[static_cast<std::size_t>(track)]);
        std::uint64_t trackPlane = planeBytesPerChannel * ck;
        position.track = track;
        position.plane = static_cast<std::int32_t>((rest / trackPlane) % planes);
        rest -= static_cast<std::uint64_t>(position.plane) * trackPlane;
        if (perPlane) {
            // Must shrink to one pass before the line is worked out, or the line size below would
            // be too large by the factor n.
            trackPlane /= n;
            pass = (rest / trackPlane) % n;
            rest -= pass * trackPlane;
        }
        position.line = static_cast<std::int32_t>((rest / (trackPlane / lines)) % lines);
        position.pass = static_cast<std::int32_t>(pass);
        return position;
    }

    std::uint64_t planeBytes = volumeBytes / planes;
    position.plane = static_cast<std::int32_t>((rest / planeBytes) % planes);
    rest -= static_cast<std::uint64_t>(position.plane) * planeBytes;
    if (perPlane) {
        planeBytes /= n;
        pass = (rest / planeBytes) % n;
        rest -= pass * planeBytes;
    }
    position.pass = static_cast<std::int32_t>(pass);
    // Each line carries all tracks here, so no single track is singled out and `track` keeps its
    // default 0.
    if (layout.trackMultiplex == 2) {
        position.line = static_cast<std::int32_t>((rest / (planeBytes / lines)) % lines);
        return position;
    }
    const std::int32_t track = findTrack(layout, layout.rawLineBytes * lines, rest);
    if (track < 0)
        return std::nullopt;
    const auto ck =
        static_cast<std::uint64_t>(layout.plainChannelsPerTrack[static_cast<std::size_t>(track)]);
    position.track = track;
    position.line = static_cast<std::int32_t>(rest / (ck * layout.rawLineBytes));
    return position;
}

} // namespace mavik
