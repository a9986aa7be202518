#include <data-server/views/gallery_scan_redraw.h>

#include <algorithm>

namespace ostra {

std::vector<GalleryTileRedraw> GalleryRedrawsOfBands(const GalleryShape& shape,
                                                     std::span<const RedrawBand> bands) {
    std::vector<GalleryTileRedraw> out;
    for (const RedrawBand& band : bands) {
        if (band.first >= band.last)
            continue;
        const std::uint32_t plane = band.kind == RedrawBand::Kind::kPlanes ? 0 : band.plane;
        const std::optional<std::uint32_t> tile = GalleryTileOf(shape, plane, band.time);
        if (tile)
            out.push_back({*tile, band});
    }
    return out;
}

namespace {

// A z or time-and-z gallery of a stack time series shows every plane the scan fills, so a
// report redraws, in scan order (image = time x planes + plane): the rest of the previous
// image, every image passed over completely, and the new lines of the current one. A finished
// pass counts the images up to its end; a jump over more than a whole pass redraws each image
// once. None when the scan stayed on its image or went back (the follower's bands stand).
std::optional<std::vector<RedrawBand>> StackSeriesScanOrder(const ScanProgressImage& image,
                                                            const ScanProgressSnapshot& previous,
                                                            const ScanProgressSnapshot& now) {
    const std::uint64_t planes = image.planes;
    const std::uint64_t images = planes * image.times;
    const auto indexOf = [&](const ScanProgressSnapshot& at) -> std::optional<std::uint64_t> {
        if (at.plane >= planes || at.time >= image.times)
            return std::nullopt;
        return std::uint64_t{at.time} * planes + at.plane;
    };
    const std::optional<std::uint64_t> was = indexOf(previous);
    const std::optional<std::uint64_t> is = indexOf(now);
    if (image.lines == 0 || !was || !is)
        return std::nullopt;
    const std::uint64_t from = *was;
    const std::uint64_t to = *is + (now.pass > previous.pass ? images : 0);
    if (to <= from)
        return std::nullopt;
    const auto band = [&](std::uint64_t index, std::uint32_t first, std::uint32_t last) {
        const auto at = index % images;
        return RedrawBand{RedrawBand::Kind::kLines, static_cast<std::uint32_t>(at / planes),
                          static_cast<std::uint32_t>(at % planes), first, last};
    };
    std::vector<RedrawBand> out;
    // A track-sequential scan that left its image before the last track scanned all of it.
    const bool lastTrack = now.kind != kScanProgressTrackSequential ||
                           std::int64_t{previous.track} + 1 >= std::int64_t{image.channels};
    const std::uint32_t restFrom = lastTrack ? std::min(previous.line, image.lines) : 0;
    if (restFrom < image.lines)
        out.push_back(band(from, restFrom, image.lines));
    for (std::uint64_t i = std::max(from + 1, to > images ? to - images : 0); i < to; ++i)
        out.push_back(band(i, 0, image.lines));
    if (now.line > 0)
        out.push_back(band(to, 0, std::min(now.line, image.lines)));
    return out;
}

// Leaves out the bands that a later band of the same tile draws over completely (a z gallery
// shows each plane at one time point: only the latest time point's picture stays).
std::vector<RedrawBand> WithoutOverdrawnBands(std::int32_t mode, std::vector<RedrawBand> bands) {
    const auto sameTile = [&](const RedrawBand& a, const RedrawBand& b) {
        return a.plane == b.plane && (mode == kGalleryZ || a.time == b.time);
    };
    std::vector<RedrawBand> out;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const RedrawBand& band = bands[i];
        const bool covered = std::any_of(bands.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                         bands.end(), [&](const RedrawBand& later) {
                                             return sameTile(band, later) &&
                                                    later.first <= band.first &&
                                                    later.last >= band.last;
                                         });
        if (!covered)
            out.push_back(band);
    }
    return out;
}

} // namespace

std::vector<RedrawBand> GalleryBandsOfProgress(GalleryKind kind, std::int32_t mode,
                                               const ScanProgressImage& image,
                                               const ScanProgressSnapshot& previous,
                                               const ScanProgressSnapshot& now,
                                               std::vector<RedrawBand> followed) {
    const bool followedKind =
        now.kind == kScanProgressPlain || now.kind == kScanProgressTrackSequential;
    if (kind == GalleryKind::kStackTimeSeries && followedKind &&
        (mode == kGalleryZ || mode == kGalleryTimeAndZ)) {
        std::optional<std::vector<RedrawBand>> ordered = StackSeriesScanOrder(image, previous, now);
        return ordered ? WithoutOverdrawnBands(mode, std::move(*ordered)) : std::move(followed);
    }
    if (kind != GalleryKind::kStackTimeSeries || mode != kGalleryTime || !followedKind ||
        now.time <= previous.time || image.planes == 0)
        return followed;
    const std::uint32_t lastPlane = image.planes - 1;
    const auto wholeLastPlane = [&](std::uint32_t time) {
        return RedrawBand{RedrawBand::Kind::kLines, time, lastPlane, 0, image.lines};
    };
    std::vector<RedrawBand> out;
    if (previous.plane == lastPlane) {
        for (const RedrawBand& band : followed)
            if (band.time < now.time)
                out.push_back(band);
    } else {
        out.push_back(wholeLastPlane(previous.time));
    }
    for (std::uint32_t t = previous.time + 1; t < now.time && t < image.times; ++t)
        out.push_back(wholeLastPlane(t));
    for (const RedrawBand& band : followed)
        if (band.time >= now.time)
            out.push_back(band);
    return out;
}

std::optional<GalleryStripRange>
GalleryStripsOfNewEvents(std::span<const std::uint32_t> eventTimeIndices, std::size_t eventsDrawn,
                         std::uint32_t times) {
    if (times == 0 || eventsDrawn >= eventTimeIndices.size())
        return std::nullopt;
    const auto fresh = eventTimeIndices.subspan(eventsDrawn);
    const auto [low, high] = std::minmax_element(fresh.begin(), fresh.end());
    if (*low >= times)
        return std::nullopt;
    return GalleryStripRange{*low, std::min(*high, times - 1)};
}

} // namespace ostra
