// The colocalisation panes' display kinds.
#include <data-server/analysis/colocalisation_pane_kinds.h>

#include <data-server/views/painter_display_kind.h>

#include <cstdint>
#include <span>

namespace ostra {

namespace {

// Chooses one of four display-kind words from the pane type and the line-per-plane flag, then
// searches the painter's presets for that word and returns the index found.
constexpr std::int32_t kMaskedImage = 0x0050;
constexpr std::int32_t kMaskedImageOfLines = 0x2051;
constexpr std::int32_t kScatter = 0x0090;
constexpr std::int32_t kScatterOfLines = 0x2091;

} // namespace

int ColocalisationKindPreset(bool scatter, bool linePerPlane) {
    return DisplayKindPresetOfWord(scatter ? (linePerPlane ? kScatterOfLines : kScatter)
                                           : (linePerPlane ? kMaskedImageOfLines : kMaskedImage));
}

int DisplayKindPresetOfWord(std::int32_t word) {
    const std::span<const DisplayKindPreset> presets = DisplayKindPresets();
    // A preset counts only when its kind is kWord as well; the first match wins, so a later
    // duplicate is never reached.
    for (std::size_t i = 0; i < presets.size(); ++i)
        if (presets[i].word == word && presets[i].kind == DisplayKindPreset::Kind::kWord)
            return static_cast<int>(i);
    return -1;
}

} // namespace ostra
