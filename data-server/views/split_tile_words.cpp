// The tile words of the time-image and split windows.
#include <data-server/views/split_tile_words.h>

#include <array>

namespace ostra {

namespace {

// Presets of IPainterDisplayKind: mixed and single-channel of each form.
struct FormPresets {
    TileForm form;
    int mixed;
    int single;
};

constexpr std::array<FormPresets, 6> kFormPresets{{
    {TileForm::kXt, 2, 2},                // 0x2002
    {TileForm::kTx, 3, 3},                // 0x1009
    {TileForm::kSplitXt, 2, 8},           // 0x2002, 0x2042
    {TileForm::kSplitTx, 3, 9},           // 0x1009, 0x1049
    {TileForm::kSplit, 0, 6},             // 0, 0x0040
    {TileForm::kSplitLinePerPlane, 1, 7}, // 0x2001, 0x2041
}};

} // namespace

bool IsSplitForm(TileForm form) {
    return form != TileForm::kXt && form != TileForm::kTx;
}

TileWord TileWordOf(TileForm form, std::uint32_t tile, std::uint32_t count) {
    for (const FormPresets& presets : kFormPresets) {
        if (presets.form != form)
            continue;
        if (IsSplitForm(form) && tile + 1 < count)
            return {presets.single, static_cast<std::int32_t>(tile), false};
        return {presets.mixed, 0, true};
    }
    return {};
}

} // namespace ostra
