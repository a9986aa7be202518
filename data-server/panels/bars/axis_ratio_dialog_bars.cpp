// The aspect-ratio bars' ratio, its table and their layout.
#include <data-server/panels/bars/axis_ratio_dialog_bars.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace ostra {

namespace {

constexpr std::array<BarButtonSpec, 1> kAxisRatioButtons{{
    {AspectBarControl::kReset, 2073, "1 : 1", 0, ButtonStyle::kPush, ButtonState::kEnabled},
}};

// Ascending order is a rule here: RatioToPosition stops at the first midpoint that is not
// exceeded. The ends, 0.01 and 10.0, equal kMinimumRatio and kMaximumRatio, so each ratio SetRatio
// can store lies within the table. 1.0 stands at position 14.
constexpr std::array<double, 41> kRatios{0.01, 0.02, 0.03, 0.05, 0.08, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6,
                                         0.7,  0.8,  0.9,  1.0,  1.1,  1.2, 1.3, 1.4, 1.5, 1.6, 1.7,
                                         1.8,  1.9,  2.0,  2.5,  3.0,  3.5, 4.0, 4.5, 5.0, 5.5, 6.0,
                                         6.5,  7.0,  7.5,  8.0,  8.5,  9.0, 9.5, 10.0};
constexpr int kLastRatio = int(kRatios.size()) - 1;
constexpr double kHundredths = 100.0;

constexpr int kAspectMargin = 4;
constexpr int kCaptionBelowTitle = 12;

ControlRect AspectCentred(int width, int top, ControlSize size) {
    return ControlRect::FromSize({(width - size.width) / 2, top}, size);
}

} // namespace

CAspectRatioDialogBar::CAspectRatioDialogBar(std::int32_t titleId, std::int32_t captionId)
    : m_titleId(titleId), m_captionId(captionId) {
    AddStrip(kAxisRatioButtons);
}

std::span<const double> CAspectRatioDialogBar::RatioTable() {
    return kRatios;
}

// The position is truncated, not rounded: 14.9 reads entry 14 and gives 100 hundredths. Positions
// outside 0 ... 40 read the first or the last entry.
double CAspectRatioDialogBar::PositionToRatio(std::int32_t controlId, double position) {
    if (controlId != AspectBarControl::kSlider)
        return position;
    // NaN is sorted out first because std::clamp would pass it through, and converting it to int
    // is undefined.
    const int index = std::isnan(position) ? 0 : int(std::clamp(position, 0.0, double(kLastRatio)));
    return kRatios[std::size_t(index)] * kHundredths;
}

// Walks up the table and takes the first entry whose midpoint with its upper neighbour is not
// exceeded. Between 2.0 (position 24) and 2.5 (position 25) the midpoint is 225 hundredths: 220
// gives 24, 230 gives 25.
double CAspectRatioDialogBar::RatioToPosition(std::int32_t controlId, double hundredths) {
    if (controlId != AspectBarControl::kSlider)
        return hundredths;
    // The last entry has no upper neighbour, so the loop ends before it; whatever exceeds the
    // other midpoints falls through to kLastRatio, as does NaN, which fails each comparison.
    for (int i = 0; i < kLastRatio; ++i) {
        const double midpoint =
            (kRatios[std::size_t(i)] + kRatios[std::size_t(i) + 1]) * (kHundredths / 2);
        if (hundredths <= midpoint)
            return i;
    }
    return kLastRatio;
}

bool CAspectRatioDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

// Posts no command, unlike the three user actions below, which call it first and then post theirs.
void CAspectRatioDialogBar::SetRatio(double ratio) {
    // A NaN keeps the ratio.
    if (std::isnan(ratio))
        return;
    m_ratio = std::clamp(ratio, kMinimumRatio, kMaximumRatio);
    NotifyChanged();
}

void CAspectRatioDialogBar::EnterRatio(double ratio) {
    // The ratio is stored before the command goes out, so a handler that reads GetRatio gets the
    // new value.
    SetRatio(ratio);
    PostCommand(AspectBarControl::kField);
}

void CAspectRatioDialogBar::MoveSlider(int position) {
    // PositionToRatio answers in hundredths, m_ratio counts in units: position 24 gives 200,
    // stored as 2.0.
    SetRatio(PositionToRatio(AspectBarControl::kSlider, position) / kHundredths);
    PostCommand(AspectBarControl::kSlider);
}

void CAspectRatioDialogBar::OnBarCommand(std::int32_t id) {
    if (id != AspectBarControl::kReset)
        return;
    SetRatio(1.0);
    PostCommand(AspectBarControl::kField);
}

// Slider, button strip and field share one width, the widest of the three, so their edges line up.
// The 8 added to the bar's width is kAspectMargin on either side.
ControlSize CAspectRatioDialogBar::CalcLayout(int minWidth, int minHeight) {
    const ControlSize title = m_titleId != 0 ? MeasuredTitleSize() : ControlSize{};
    const ControlSize strip = MeasuredStripSize(0);
    const int column = std::max({m_sizes.slider.width, m_sizes.field.width, strip.width});
    const int width =
        std::max(minWidth, std::max({title.width, column, m_sizes.caption.width}) + 8);
    ControlRect titleRect;
    int captionTop = kAspectMargin;
    // Without a title the caption moves up to the top margin and titleRect stays as
    // default-constructed.
    if (m_titleId != 0) {
        titleRect = AspectCentred(width, kAspectMargin, title);
        captionTop = titleRect.bottom + kCaptionBelowTitle;
    }
    const ControlRect caption = AspectCentred(width, captionTop, m_sizes.caption);
    ControlRect slider =
        AspectCentred(width, caption.bottom + kAspectMargin, {column, m_sizes.slider.height});
    ControlRect stripRect =
        AspectCentred(width, slider.bottom + kAspectMargin, {column, strip.height});
    ControlRect field =
        AspectCentred(width, stripRect.bottom + kAspectMargin, {column, m_sizes.field.height});
    // Spare height goes to the slider: field and strip move down together and the slider's foot
    // follows, while its top stays. With field.bottom at 200 and minHeight 250, down is 46, the
    // field ends at 246 and the bar is 250 high.
    if (field.bottom + kAspectMargin < minHeight) {
        const int down = minHeight - kAspectMargin - field.bottom;
        field = field.Offset(0, down);
        stripRect = stripRect.Offset(0, down);
        slider.bottom = stripRect.top - kAspectMargin;
    }
    m_controls = {caption, slider, field};
    const ControlSize size{width, field.bottom + kAspectMargin};
    StoreLayout({size, titleRect, {stripRect}});
    return size;
}

} // namespace ostra
