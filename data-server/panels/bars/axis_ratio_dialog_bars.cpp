// The aspect-ratio bars' ratio and its table.
#include <data-server/panels/bars/axis_ratio_dialog_bars.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

constexpr std::array<BarButtonSpec, 1> kAxisRatioButtons{{
    {1259, 2073, "1 : 1", 0, ButtonStyle::kPush, ButtonState::kEnabled},
}};

constexpr std::array<double, 41> kRatios{0.01, 0.02, 0.03, 0.05, 0.08, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6,
                                         0.7,  0.8,  0.9,  1.0,  1.1,  1.2, 1.3, 1.4, 1.5, 1.6, 1.7,
                                         1.8,  1.9,  2.0,  2.5,  3.0,  3.5, 4.0, 4.5, 5.0, 5.5, 6.0,
                                         6.5,  7.0,  7.5,  8.0,  8.5,  9.0, 9.5, 10.0};

} // namespace

CAspectRatioDialogBar::CAspectRatioDialogBar(std::int32_t titleId, std::int32_t captionId)
    : m_titleId(titleId), m_captionId(captionId) {
    AddStrip(kAxisRatioButtons);
}

std::span<const double> CAspectRatioDialogBar::RatioTable() {
    return kRatios;
}

void CAspectRatioDialogBar::SetRatio(double ratio) {
    // A NaN keeps the ratio.
    if (!(ratio == ratio))
        return;
    m_ratio = std::clamp(ratio, kMinimumRatio, kMaximumRatio);
    NotifyChanged();
}

void CAspectRatioDialogBar::EnterRatio(double ratio) {
    SetRatio(ratio);
    PostCommand(AspectBarControl::kField);
}

void CAspectRatioDialogBar::MoveSlider(int position) {
    SetRatio(kRatios[static_cast<std::size_t>(std::clamp(position, 0, int(kRatios.size()) - 1))]);
    PostCommand(AspectBarControl::kSlider);
}

} // namespace ostra
