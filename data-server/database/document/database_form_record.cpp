// The database form's rules for one record.
#include <data-server/database/document/database_form_record.h>

#include <data-server/database/image-database/recording_information.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace ostra {

namespace {

namespace FormId = FormControlId;

// The middle one of `count` (rounded toward zero), 0 without any.
std::int32_t Middle(std::int32_t count) {
    // An even count takes the lower middle: 4 gives index 1, 5 gives 2. Zero and negative counts
    // give 0, the index an empty slider also holds.
    return count > 0 ? (count - 1) / 2 : 0;
}

struct TrackListStyle {
    const char* label;      // printf-style with the 1-based track number; null: no label
    std::int32_t itemGap;   // from the label's right edge to the items
    std::int32_t columnGap; // from the widest item to the next column
};

// Each enumerator returns inside the switch; the return after it only covers values outside the
// enumeration. A label format must contain exactly one %d, because TrackLabel passes a single int.
TrackListStyle StyleOf(TrackListKind kind) {
    switch (kind) {
    case TrackListKind::BeamSplitters:
        return {"T%d :", 10, 10};
    case TrackListKind::Wavelengths:
        return {"T%d:", 0, 8};
    case TrackListKind::Filters:
    case TrackListKind::Pinholes:
        return {nullptr, 0, 10};
    }
    return {nullptr, 0, 10};
}

// Hands out a reference to the record's own pointer, so ownership stays with the information and
// nothing is copied. The pointer may be null, which LayoutTrackList checks.
const std::unique_ptr<CTextTable>& TableOf(const CRecordingInformation& information,
                                           TrackListKind kind) {
    switch (kind) {
    case TrackListKind::BeamSplitters:
        return information.m_beamSplitterTable;
    case TrackListKind::Wavelengths:
        return information.m_laserTable;
    case TrackListKind::Filters:
        return information.m_filterTable;
    case TrackListKind::Pinholes:
        return information.m_pinholeTable;
    }
    return information.m_pinholeTable;
}

std::string TrackLabel(const char* format, std::int32_t track) {
    // snprintf cuts the text to 31 characters and the terminator, so the buffer cannot overflow.
    // "T%d :" with track 3 gives "T3 :".
    char text[32];
    (void)std::snprintf(text, sizeof text, format, int(track));
    return text;
}

} // namespace

void FormSlider::Clamp() {
    // Maximum() is 0 for an empty slider, so the upper bound never drops below the lower one,
    // which std::clamp requires.
    index = std::clamp(index, 0, Maximum());
}

FormPreviewRange PreviewRangeOf(const CRecordingInformation& information) {
    FormPreviewRange range;
    const bool lines = information.m_height >= 2;
    const bool planes = information.m_planes >= 2;
    // The whole && condition governs the choice, so a negative count or a line scan yields 0. With
    // 512 lines and 10 planes the slider has 10 positions and starts at index 4.
    range.planes.count = information.m_planes >= 0 && lines ? information.m_planes : 0;
    range.planes.index = Middle(range.planes.count);
    // Either lines or planes are enough here, unlike for the plane slider: one line with 3 planes
    // and 5 stacks gives no plane positions but 5 time points, starting at index 2.
    range.times.count = information.m_stacks >= 0 && (lines || planes) ? information.m_stacks : 0;
    range.times.index = Middle(range.times.count);
    return range;
}

std::string FormFieldText(const CRecordingInformation& information, int controlId) {
    switch (controlId) {
    case FormId::kDateTime:
        return std::string(information.m_formDate.View());
    case FormId::kScanMode:
        // The separator is added whatever the two texts hold, so it appears even when one of them
        // is empty.
        return std::string(information.m_scanMode.View()) + ", " +
               std::string(information.m_pixelDepth.View());
    case FormId::kStackSize:
        return std::string(information.m_formStackSize.View());
    case FormId::kScaling:
        return std::string(information.m_formScaling.View());
    case FormId::kPosition:
        return std::string(information.m_formPosition.View());
    case FormId::kPixelTime:
        return std::string(information.m_pixelTime.View());
    case FormId::kObjective:
        return std::string(information.m_objective.View());
    case FormId::kHistory:
        return std::string(information.m_processingSummary.View());
    case FormId::kImageSize:
        return std::string(information.m_formSize.View());
    default:
        // The per-track controls also end here, since their items come from LayoutTrackList as
        // placed texts instead of one string.
        return {};
    }
}

std::vector<PlacedText> LayoutTrackList(const CRecordingInformation& information,
                                        TrackListKind kind, std::int32_t width,
                                        const MeasureFormText& measure) {
    // Each track is first built at the origin and measured as a whole, then shifted to its place.
    // Only the finished track shows whether it fits, so its texts cannot be placed for good while
    // they are being read.
    std::vector<PlacedText> placed;
    const std::unique_ptr<CTextTable>& table = TableOf(information, kind);
    if (!table)
        return placed;
    const TrackListStyle style = StyleOf(kind);
    const std::int32_t tracks = table->GetColumnCount();
    // A single track needs no number, so it gets no label and its items start at x 0.
    const bool columns = tracks > 1;
    std::int32_t bandTop = 0;    // where the tracks of this band begin
    std::int32_t bandBottom = 0; // below the longest track of the band
    std::int32_t x = 0;
    for (std::int32_t track = 0; track < tracks; ++track) {
        // One track's texts, laid out from (0, 0).
        std::vector<PlacedText> column;
        std::int32_t itemX = 0;
        std::int32_t right = 0;
        if (columns && style.label) {
            std::string label = TrackLabel(style.label, track + 1);
            const TextExtent extent = measure(label);
            column.push_back({std::move(label), 0, 0, extent.width, extent.height});
            itemX = extent.width + style.itemGap;
            // Starting at the item position keeps the label's width and gap reserved even when the
            // track has no items or only narrow ones.
            right = itemX;
        }
        std::int32_t y = 0;
        for (std::int32_t row = 0; row < table->GetRowCount(); ++row) {
            const char* item = table->GetCell(row, track);
            if (!item)
                break; // a track's items end at its first empty cell
            const TextExtent extent = measure(item);
            column.push_back({item, itemX, y, extent.width, extent.height});
            y += extent.height;
            right = std::max(right, itemX + extent.width);
        }
        // Only a track without label and items is empty. It is skipped before front() is used, and
        // takes up neither width nor a column gap.
        if (column.empty())
            continue;
        // The first text is the label when there is one. A track with a label alone has y 0, so
        // the label's height must count.
        const std::int32_t height = std::max(y, column.front().height);
        // A track that does not fit beside the ones before it starts a band below them.
        if (x > 0 && x + right > width) {
            // With width 100 and two filter tracks 60 wide, the second would start at 70 and end
            // at 130, so it opens a new band. The x > 0 test keeps a track wider than the box from
            // moving down when it is already first in its band.
            bandTop = bandBottom;
            x = 0;
        }
        for (PlacedText& text : column) {
            text.x += x;
            text.y += bandTop;
            placed.push_back(std::move(text));
        }
        // Never reset between bands: tracks 30 and 45 high make the next band start at 45, and a
        // track 20 high there raises the bottom to 65.
        bandBottom = std::max(bandBottom, bandTop + height);
        x += right + style.columnGap;
    }
    return placed;
}

std::int32_t TrackListHeight(const std::vector<PlacedText>& placed) {
    // The last text in drawing order need not be the lowest, since an earlier track can be longer,
    // so every text is compared. An empty list gives 0.
    std::int32_t bottom = 0;
    for (const PlacedText& text : placed)
        bottom = std::max(bottom, text.y + text.height);
    return bottom;
}

} // namespace ostra
