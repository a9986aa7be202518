// The colocalisation panes' display kinds.
#include <data-server/analysis/colocalisation_pane_kinds.h>

#include <data-server/views/painter_display_kind.h>

#include <cstdint>

namespace ostra {

namespace {

constexpr std::int32_t kMaskedImage = 0x0050;
constexpr std::int32_t kMaskedImageOfLines = 0x2051;
constexpr std::int32_t kScatter = 0x0090;
constexpr std::int32_t kScatterOfLines = 0x2091;

} // namespace

int ColocalisationKindPreset(bool scatter, bool linePerPlane) {
    const std::int32_t word = scatter ? (linePerPlane ? kScatterOfLines : kScatter)
                                      : (linePerPlane ? kMaskedImageOfLines : kMaskedImage);
    return DisplayKindPresetOfWord(word);
}

} // namespace ostra
