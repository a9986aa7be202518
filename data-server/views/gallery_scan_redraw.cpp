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

std::vector<RedrawBand> GalleryBandsOfProgress(GalleryKind kind, std::int32_t mode,
                                               const ScanProgressImage& image,
                                               const ScanProgressSnapshot& previous,
                                               const ScanProgressSnapshot& now,
                                               std::vector<RedrawBand> followed) {
    const bool followedKind =
        now.kind == kScanProgressPlain || now.kind == kScanProgressTrackSequential;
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
