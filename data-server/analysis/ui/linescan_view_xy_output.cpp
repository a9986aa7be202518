// The line-scan xy window's drawing: the image with the newest line's profiles, on the screen,
// into another device, on a printed page and in a copied bitmap.
#include <data-server/analysis/ui/linescan_view_xy.h>

#include <data-server/analysis/linescan_xy_profiles.h>
#include <data-server/display/analysis/straight_profiles.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/linscan_xy_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/image_container.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace ostra {

namespace {

// Draws the image with the newest scanned line's profiles laid over it. The screen, device, print
// and bitmap overrides each hand their base drawing call to DrawWithProfiles, which locks the
// document, sets the display kind, lets AddProfiles fill the temporary overlay, runs the call and
// empties the overlay again. AddProfiles reads the recorded path and the channel values afresh for
// that one drawing.
constexpr std::uint32_t kPathColour = 0xFFFFFF;
constexpr std::int32_t kFloatSampleType = 5;
constexpr bool kQuiet = true;

// The recorded free path (x, y pairs, metres) of a path image of float data; none for another.
std::vector<double> ReadPath(CImageContainer* path) {
    std::vector<double> positions;
    if (!path)
        return positions;
    const ImageDimensions d = path->GetDimensions();
    // The sample type is tested on channel 0 alone. A single sample cannot form an x, y pair.
    if (d.GetSampleType(0) != kFloatSampleType || d.samples <= 1 || d.lines == 0 || d.planes == 0 ||
        d.stacks == 0 || d.channels == 0)
        return positions;
    // Positions come in pairs, so an odd sample count is rounded down: 7 samples give an end of 6
    // plus the tiny addition.
    const double end = static_cast<double>(d.samples & ~1U) + 1e-10;
    // Whatever a failed extraction left in the vector is dropped, so the caller sees an empty
    // path.
    if (!ExtractProfileReal(positions, nullptr, path, 0, {0.0, 0.0, 0.0, 0.0}, {end, 0.0, 0.0, 0.0},
                            kQuiet))
        positions.clear();
    return positions;
}

} // namespace

// Adds the path first, then one curve per channel, then the frame. It removes nothing itself, so
// it relies on DrawWithProfiles for the document lock and for clearing the overlay afterwards.
void CLinescanViewXY::AddProfiles() {
    CViewDocumentLinks& links = Links();
    const CLinscanXyDialogBar* bar = Bar();
    const CChannelsDialogBar* channelsBar = links.Refs().channelsBar;
    CChannelColorSelectModel* colours = channelsBar ? channelsBar->Control() : nullptr;
    CImageContainer* scanned = ScannedImage();
    const LinescanImageGeometry shown = ShownGeometry();
    if (!bar || !colours || !scanned || !HasUsableLineGeometry(shown))
        return;
    IPainterRegions& regions = links.Regions();
    const auto add = [&regions](const std::vector<OverlayPoint>& points, std::uint32_t colour) {
        return regions.AddElement(OverlayMode::kOpenPolyline,
                                  static_cast<std::int32_t>(points.size()), points.data(), 1,
                                  colour);
    };

    // The path is drawn even when no channel is shown.
    std::vector<OverlayPoint> path;
    if (m_spline != 0) {
        CImageContainer* pathImage = nullptr;
        if (links.Objects().GetFurtherImageContainer4(pathImage, false))
            path = PathPixels(shown, ReadPath(pathImage));
        if (!path.empty())
            (void)add(path, kPathColour);
    }
    const bool freePath = scanned->m_scanType == ImageScanKind::kNoodleLine ||
                          scanned->m_scanType == ImageScanKind::kNoodleZScan;
    // The bottom band needs both a drawn path and a free-path scan. With a path but another scan
    // type, no straight line is looked up either, so just the path is drawn.
    const bool alongBottom = !path.empty() && freePath;
    std::optional<StraightScanLine> line;
    if (path.empty() && bar->IsSplineMode() == 0)
        line = RestoreScanLine(ReadLinescanImageGeometry(scanned), shown);
    // Past this point line has a value whenever alongBottom is false, which the dereference
    // further down depends on.
    if (!alongBottom && !line)
        return;

    const ImageDimensions d = scanned->GetDimensions();
    const bool perPlane = scanned->m_scanType == ImageScanKind::kZScan ||
                          scanned->m_scanType == ImageScanKind::kNoodleZScan;
    const double at = m_profileTime;
    const double last = d.samples > 0 ? d.samples - 1.0 : 0.0;
    // The time point selects the third coordinate for scans with one line per plane and the fourth
    // otherwise: at 4, the start is {0, 0, 4, 0} or {0, 0, 0, 4}.
    const ImagePoint from{0.0, 0.0, perPlane ? at : 0.0, perPlane ? 0.0 : at};
    const ImagePoint to{last, 0.0, perPlane ? at : 0.0, perPlane ? 0.0 : at};
    struct Shown {
        std::int32_t channel;
        std::uint32_t colour;
    };
    // Colour 0 marks a channel that is not shown. The original index is kept, so with channel 1
    // hidden the entries still name channels 0 and 2.
    std::vector<Shown> shownChannels;
    for (std::uint32_t c = 0; c < d.channels; ++c)
        if (const std::uint32_t colour = colours->GetChannelColor(static_cast<int>(c)); colour != 0)
            shownChannels.push_back({static_cast<std::int32_t>(c), colour});
    // A failing kernel leaves the channels after it undrawn.
    std::vector<std::vector<std::int32_t>> values;
    values.reserve(shownChannels.size());
    for (const Shown& channel : shownChannels) {
        std::vector<std::int32_t> profile;
        double step = 0.0;
        if (!ExtractProfileInt(profile, &step, scanned, channel.channel, from, to, kQuiet))
            break;
        values.push_back(std::move(profile));
    }
    std::vector<InImageChannel> channels;
    // values[i] belongs to shownChannels[i] because the loop above stops at a failure instead of
    // skipping it. The colour choice gets the number of shown channels, not of extracted ones, so
    // a failure does not alter it.
    for (std::size_t i = 0; i < values.size(); ++i)
        channels.push_back(
            {values[i], LinescanCurveColour(shownChannels.size(), bar->GetLineColor(),
                                            shownChannels[i].colour)});
    const std::int32_t fullScale = LinescanFullScale(scanned->GetWidestSampleType());
    const LinescanXyProfiles profiles =
        alongBottom ? BottomBandProfiles(shown, fullScale, channels)
                    : StraightLineProfiles(shown, *line, fullScale, channels);
    for (const InImagePolyline& curve : profiles.curves)
        (void)add(curve.points, curve.colour);
    if (!profiles.frame.empty())
        (void)add(profiles.frame, bar->GetLineColor());
}

void CLinescanViewXY::DrawWithProfiles(const std::function<void()>& draw) {
    LockDocument();
    ApplyDisplayKind();
    AddProfiles();
    // The xy view draws the temporary overlay with the image; it lives for this drawing only.
    draw();
    Links().Regions().RemoveAll();
    UnlockDocument();
}

// The base call is qualified because a plain OnDraw would dispatch back to this override.
void CLinescanViewXY::OnDraw(QPainter& painter) {
    DrawWithProfiles([&] { CRecordingViewXY::OnDraw(painter); });
}

bool CLinescanViewXY::DrawIntoDC(QPainter& painter, const QRect& rect) {
    bool drawn = false;
    DrawWithProfiles([&] { drawn = CRecordingViewXY::DrawIntoDC(painter, rect); });
    return drawn;
}

bool CLinescanViewXY::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                double scaleX, double scaleY) {
    bool drawn = false;
    // Tiles other than 0 return false without taking the lock.
    if (tile == 0)
        DrawWithProfiles(
            [&] { drawn = CRecordingViewXY::PrintTile(painter, tile, origin, scaleX, scaleY); });
    return drawn;
}

QImage CLinescanViewXY::CreateViewBitmap(bool dib) {
    QImage bitmap;
    DrawWithProfiles([&] { bitmap = CRecordingViewXY::CreateViewBitmap(dib); });
    return bitmap;
}

} // namespace ostra
