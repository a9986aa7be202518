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
    return count > 0 ? (count - 1) / 2 : 0;
}

struct TrackListStyle {
    const char* label;      // printf-style with the 1-based track number; null: no label
    std::int32_t itemGap;   // from the label's right edge to the items
    std::int32_t columnGap; // from the widest item to the next column
};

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
    char text[32];
    (void)std::snprintf(text, sizeof text, format, int(track));
    return text;
}

} // namespace

void FormSlider::Clamp() {
    index = std::clamp(index, 0, Maximum());
}

FormPreviewRange PreviewRangeOf(const CRecordingInformation& information) {
    FormPreviewRange range;
    const bool lines = information.m_height >= 2;
    const bool planes = information.m_planes >= 2;
    range.planes.count = information.m_planes >= 0 && lines ? information.m_planes : 0;
    range.planes.index = Middle(range.planes.count);
    range.times.count = information.m_stacks >= 0 && (lines || planes) ? information.m_stacks : 0;
    range.times.index = Middle(range.times.count);
    return range;
}

std::string FormFieldText(const CRecordingInformation& information, int controlId) {
    switch (controlId) {
    case FormId::kDateTime:
        return std::string(information.m_formDate.View());
    case FormId::kScanMode:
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
        return {};
    }
}

std::vector<PlacedText> LayoutTrackList(const CRecordingInformation& information,
                                        TrackListKind kind, std::int32_t width, std::int32_t height,
                                        const MeasureFormText& measure) {
    std::vector<PlacedText> placed;
    const std::unique_ptr<CTextTable>& table = TableOf(information, kind);
    if (!table)
        return placed;
    const TrackListStyle style = StyleOf(kind);
    const std::int32_t tracks = table->GetColumnCount();
    const bool columns = tracks > 1;
    // Places one text; false when it does not fit, which ends the field.
    const auto place = [&](std::string text, std::int32_t x, std::int32_t y) {
        const TextExtent extent = measure(text);
        if (x + extent.width > width || y + extent.height > height)
            return false;
        placed.push_back({std::move(text), x, y, extent.width, extent.height});
        return true;
    };
    std::int32_t x = 0;
    for (std::int32_t track = 0; track < tracks; ++track) {
        std::int32_t itemX = x;
        std::int32_t right = x;
        if (columns && style.label) {
            if (!place(TrackLabel(style.label, track + 1), x, 0))
                return placed;
            itemX = placed.back().x + placed.back().width + style.itemGap;
            right = itemX;
        }
        std::int32_t y = 0;
        for (std::int32_t row = 0; row < table->GetRowCount(); ++row) {
            const char* item = table->GetCell(row, track);
            if (!item)
                break; // a track's items end at its first empty cell
            if (!place(item, itemX, y))
                return placed;
            y += placed.back().height;
            right = std::max(right, placed.back().x + placed.back().width);
        }
        x = right + style.columnGap;
    }
    return placed;
}

} // namespace ostra
