// The display-kind presets and format values of a view's painter.
#include <data-server/views/painter_display_kind.h>

#include <data-server/display/render/image_painter.h>

#include <array>

namespace ostra {

namespace {

using K = DisplayKindPreset::Kind;

// Reads and changes the display format owned by the bound painter. SetPreset picks a row of this
// table by its position, and the row's kind decides whether only the format word changes, a
// channel is stored along with it, or the format sets up a cut plane from two angles. The
// plane-mode and kind tests take that same word apart with the masks below. Since a row's position
// is the preset number callers pass, moving a row changes what existing numbers mean.
constexpr std::array<DisplayKindPreset, IPainterDisplayKind::kPresetCount> kPresets{{
    {0x0000, K::kWord},          {0x2001, K::kWord},          {0x2002, K::kWord},
    {0x1009, K::kWord},          {0x1007, K::kWord},          {0x000C, K::kCutPlane},
    {0x0040, K::kSingleChannel}, {0x2041, K::kSingleChannel}, {0x2042, K::kSingleChannel},
    {0x1049, K::kSingleChannel}, {0x0010, K::kWord},          {0x0020, K::kWord},
    {0x0030, K::kWord},          {0x2011, K::kWord},          {0x0050, K::kWord},
    {0x2051, K::kWord},          {0x2052, K::kWord},          {0x1059, K::kWord},
    {0x0090, K::kWord},          {0x2091, K::kWord},          {0x2092, K::kWord},
    {0x1099, K::kWord},          {0x0080, K::kWord},          {0x2081, K::kWord},
    {0x0060, K::kWord},          {0x2061, K::kWord},          {0x0070, K::kWord},
    {0x2071, K::kWord},          {0x00A0, K::kWord},          {0x20A1, K::kWord},
    {0x0100, K::kMonoOnly},      {0x2101, K::kWord},          {0x20B2, K::kWord},
    {0x00D0, K::kWord},          {0x00E0, K::kWord},          {0x20C2, K::kWord},
}};

// The three masks do not overlap, so the mode and kind tests answer the same with mono on or off.
// For example, 0x1859 splits into mode 9, kind 0x50 and the mono bit, while its 0x1000 lies in
// none of the masks.
constexpr std::int32_t kPlaneModeMask = 0x000F;
constexpr std::int32_t kDisplayKindMask = 0x07F0;
constexpr std::int32_t kMonoBit = 0x0800;

} // namespace

std::span<const DisplayKindPreset> DisplayKindPresets() {
    return kPresets;
}

// Compares the whole word, and no table word carries the mono bit: 0x0010 gives 10, but 0x0810
// gives -1. Rows of the other kinds are passed over, so 0x0040 and 0x0100 give -1 as well.
int DisplayKindPresetOfWord(std::int32_t word) {
    for (std::size_t i = 0; i < std::size(kPresets); ++i)
        if (kPresets[i].word == word && kPresets[i].kind == DisplayKindPreset::Kind::kWord)
            return static_cast<int>(i);
    return -1;
}

bool IPainterDisplayKind::SetPreset(int index, std::int32_t channel, double tilt, double rotation) {
    // The range test comes before the painter test, so a bad index is false even without a
    // painter, while a good one is then true and changes nothing.
    if (index < 0 || index >= kPresetCount)
        return false;
    if (!m_painter)
        return true;
    CDisplayFormat& format = m_painter->GetFormat();
    const DisplayKindPreset& preset = kPresets[static_cast<std::size_t>(index)];
    // Must be read before the word is replaced below. With 0x0820 in place, preset 10 gives 0x0800
    // | 0x0010 = 0x0810.
    const std::int32_t mono = format.m_formatWord & kMonoBit;
    switch (preset.kind) {
    case K::kCutPlane:
        // The row's word is not written here; the format gets only the two angles.
        format.SetCutPlane(tilt, rotation);
        return true;
    case K::kSingleChannel:
        format.m_singleChannel = channel;
        format.m_formatWord = mono | preset.word;
        return true;
    case K::kMonoOnly:
    case K::kWord:
        format.m_formatWord = mono | preset.word;
        return true;
    }
    return true;
}

void IPainterDisplayKind::SetMono(bool on) {
    if (m_painter)
        m_painter->GetFormat().SetMono(on);
}

void IPainterDisplayKind::SetColorDisplay(bool on) {
    if (m_painter)
        m_painter->GetFormat().SetColorDisplay(on);
}

std::int32_t IPainterDisplayKind::GetFormatWord() const {
    return m_painter ? m_painter->GetFormat().m_formatWord : 0;
}

bool IPainterDisplayKind::IsPlaneMode(std::int32_t mode) const {
    return m_painter && (m_painter->GetFormat().m_formatWord & kPlaneModeMask) == mode;
}

bool IPainterDisplayKind::IsDisplayKind(std::int32_t kind) const {
    // Compares the whole field rather than testing a bit, so a word of 0x0030 is not of kind 0x10.
    return m_painter && (m_painter->GetFormat().m_formatWord & kDisplayKindMask) == kind;
}

void IPainterDisplayKind::SetAspectZ(double factor) {
    if (m_painter)
        m_painter->GetFormat().m_aspectZ = factor;
}

void IPainterDisplayKind::SetAspectT(double factor) {
    if (m_painter)
        m_painter->GetFormat().m_aspectT = factor;
}

void IPainterDisplayKind::SetFitFlag(std::int32_t fit) {
    if (m_painter)
        m_painter->GetFormat().SetFitFlag(fit);
}

std::int32_t IPainterDisplayKind::GetFitFlag() const {
    return m_painter ? m_painter->GetFormat().GetFitFlag() : 0;
}

void IPainterDisplayKind::SetZoomExponent(std::int32_t exponent) {
    if (m_painter)
        m_painter->GetFormat().SetZoomExponent(exponent);
}

std::int32_t IPainterDisplayKind::GetZoomExponent() const {
    return m_painter ? m_painter->GetFormat().GetZoomExponent() : 0;
}

bool IPainterDisplayKind::SetChannelValue(std::int32_t index, std::int32_t value) {
    return m_painter && m_painter->GetFormat().SetChannelValue(index, value);
}

std::int32_t IPainterDisplayKind::GetChannelValue(std::int32_t index) const {
    return m_painter ? m_painter->GetFormat().GetChannelValue(index) : 0;
}

std::int32_t IPainterDisplayKind::GetReverseX() const {
    return m_painter ? m_painter->GetFormat().m_reverseX : 0;
}
std::int32_t IPainterDisplayKind::GetReverseY() const {
    return m_painter ? m_painter->GetFormat().m_reverseY : 0;
}
std::int32_t IPainterDisplayKind::GetReverseZ() const {
    return m_painter ? m_painter->GetFormat().m_reverseZ : 0;
}

} // namespace ostra
