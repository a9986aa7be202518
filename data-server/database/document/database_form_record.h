// What the database form shows of one record, apart from its window: the planes and time
// points the preview sliders offer, the text of each acquisition field, and where the items of
// the per-track fields (beam splitters, wavelengths, filters, pinholes) stand in their field.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

class CRecordingInformation;

// The form's controls.
namespace FormControlId {
inline constexpr int kName = 9145;
inline constexpr int kDescription = 9172;
inline constexpr int kNotes = 9173;
inline constexpr int kUser = 9163;
inline constexpr int kTimeSlider = 9042;
inline constexpr int kTimeLabel = 9380;
inline constexpr int kTimeIndex = 9383;
inline constexpr int kPlaneSlider = 9378;
inline constexpr int kPlaneLabel = 9377;
inline constexpr int kPlaneIndex = 9379;
inline constexpr int kPreviewFrame = 9171;
inline constexpr int kDateTime = 9162;
inline constexpr int kScanMode = 9351;
inline constexpr int kStackSize = 9179;
inline constexpr int kScaling = 9180;
inline constexpr int kPosition = 9183;
inline constexpr int kPixelTime = 9182;
inline constexpr int kObjective = 9175;
inline constexpr int kBeamSplitters = 9174;
inline constexpr int kWavelength = 9176;
inline constexpr int kFilters = 9177;
inline constexpr int kPinhole = 9178;
inline constexpr int kVolume = 9184;
inline constexpr int kHistory = 9352;
inline constexpr int kImageSize = 9353;
} // namespace FormControlId

// One preview slider: positions 0 ... count - 1, shown with its labels only for two or more.
struct FormSlider {
    std::int32_t count = 0;
    std::int32_t index = 0;

    bool Shown() const { return count >= 2; }
    std::int32_t Maximum() const { return count < 1 ? 0 : count - 1; }
    // The index text: the 1-based position.
    std::string IndexText() const { return std::to_string(index + 1); }
    // Clamps the index into the range.
    void Clamp();
};

struct FormPreviewRange {
    FormSlider planes;
    FormSlider times;
};

// The planes and time points a record's preview can show, each starting at the middle one: a
// line scan (fewer than 2 lines) has no planes to choose, and its time points only when it has
// at least 2 planes; unknown counts (-1) give none.
FormPreviewRange PreviewRangeOf(const CRecordingInformation& information);

// The text an acquisition field shows; "" for a control that shows none of the information.
std::string FormFieldText(const CRecordingInformation& information, int controlId);

// The per-track fields: with several tracks a column per track, beam splitters and wavelengths
// with a "T1 :" or "T1:" label before their items.
enum class TrackListKind { BeamSplitters, Wavelengths, Filters, Pinholes };

struct PlacedText {
    std::string text;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct TextExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
using MeasureFormText = std::function<TextExtent(std::string_view text)>;

// Every item of the field, from (0, 0), in drawing order: the tracks side by side in a box
// `width` wide, a track that does not fit beside the ones before it below them. Nothing is left
// out; what lies below the box is scrolled to.
std::vector<PlacedText> LayoutTrackList(const CRecordingInformation& information,
                                        TrackListKind kind, std::int32_t width,
                                        const MeasureFormText& measure);
// The height the laid-out items take.
std::int32_t TrackListHeight(const std::vector<PlacedText>& placed);

} // namespace ostra
