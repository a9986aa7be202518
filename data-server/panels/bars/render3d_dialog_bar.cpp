// The 3-D render bar's modes, speeds, frame and layout.
#include <data-server/panels/bars/render3d_dialog_bar.h>

#include <data-server/core/profile.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

using namespace Render3dBarId;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;

// Runs a bar whose two radio strips, surface and transparency, act as one choice of render mode,
// with a speed kept for each side. The constructor reads the speeds from the profile, and
// FillStrips() restores mode and frame once the button resources have been checked. A user's click
// goes through UserClick() to OnCommand(), which clears the other strip, writes the profile and
// lets UpdateControls() derive the visible slider and the threshold button from the checks. Layout
// is a separate pure computation from measured sizes.
constexpr std::array<BarButtonSpec, 4> kSurfaceButtons{{
    {kTriangle, 0, "Triangle", 6264, kRadio, kEnabled},
    {kSurfaceVoxel, 0, "Voxel", 6265, kRadio, kEnabled},
    {kPrecise, 0, "Precise", 6266, kRadio, kEnabled},
    {kThreshold, 0, "Thresh.", 6260, kPush, kEnabled},
}};
constexpr std::array<BarButtonSpec, 2> kTransparencyButtons{{
    {kTexture, 0, "Texture", 6267, kRadio, kEnabled},
    {kTransparencyVoxel, 0, "Voxel", 6268, kRadio, kEnabled},
}};
constexpr std::array<BarButtonSpec, 3> kAppearanceButtons{{
    {kAppearance, 0, "Apearance", 6279, kPush, kEnabled},
    {kFrame, 0, "Frame", 6280, kToggle, kEnabled},
    {kSeries, 0, "Render Series", 6281, kPush, kEnabled},
}};

// The ids that count as modes. kThreshold sits in the surface strip but is a push button, so it is
// left out; a new mode button must be added here as well as to its strip.
constexpr std::array<std::int32_t, 3> kSurfaceModes{kTriangle, kSurfaceVoxel, kPrecise};
constexpr std::array<std::int32_t, 2> kTransparencyModes{kTexture, kTransparencyVoxel};
constexpr std::int32_t kLargestMode = 0xFFFFFF;

bool IsIn(std::int32_t id, std::span<const std::int32_t> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::int32_t ReadSpeed(const char* key) {
    return GetProfileLong(CRender3dDialogBar::kProfileSection, key, 3, CRender3dDialogBar::kSlowest,
                          CRender3dDialogBar::kFastest);
}

} // namespace

// Stacks the controls in one centred column. Each top is computed from the bottom of the control
// before it, so the statements must stay in this order.
Render3dBarLayout LayOutRender3dBar(const Render3dBarSizes& s, int minWidth, int minHeight) {
    const int x = std::max({s.title.width, s.surface.width, s.transparency.width,
                            s.appearance.width, s.surfaceLabel.width, s.transparencyLabel.width,
                            s.fastLabel.width, s.preciseLabel.width, s.slider.width});
    // Leaves at least 4 on either side of the widest control.
    const int width = std::max(minWidth, x + 8);
    const int dx = (width - x) / 2;
    const auto row = [&](int top, int height) {
        return ControlRect::FromSize({dx, top}, {x, height});
    };
    Render3dBarLayout l;
    l.title = row(4, s.title.height);
    l.surfaceLabel = row(l.title.bottom + 27, s.surfaceLabel.height);
    l.surface = row(l.surfaceLabel.bottom + 4, s.surface.height);
    l.transparencyLabel = row(l.surface.bottom + 24, s.transparencyLabel.height);
    l.transparency = row(l.transparencyLabel.bottom + 4, s.transparency.height);
    l.appearance = row(l.transparency.bottom + 40, s.appearance.height);
    l.preciseLabel = row(l.appearance.bottom + 4, s.preciseLabel.height);
    // The slider keeps its own width and is centred by itself: 27 wide in a bar of 108, it starts
    // at 40.
    l.slider =
        ControlRect::FromSize({(width - s.slider.width) / 2, l.preciseLabel.bottom + 4}, s.slider);
    l.fastLabel = row(l.slider.bottom + 4, s.fastLabel.height);
    // Spare height goes to the slider. If the last label ends at 300 and minHeight is 400, the
    // label moves down by 96 to end at 396, the slider grows by the same 96 and the total height
    // is 400.
    if (l.fastLabel.bottom + 4 < minHeight) {
        l.fastLabel = l.fastLabel.Offset(0, minHeight - 4 - l.fastLabel.bottom);
        l.slider.bottom = l.fastLabel.top - 4;
    }
    l.size = {width, l.fastLabel.bottom + 4};
    return l;
}

CRender3dDialogBar::CRender3dDialogBar()
    : m_surfaceSpeed(ReadSpeed("SpeedSurface")),
      m_transparencySpeed(ReadSpeed("SpeedTransparency")) {
    AddStrip(kSurfaceButtons);
    AddStrip(kTransparencyButtons);
    AddStrip(kAppearanceButtons);
}

// When the resource check fails, the profile is not read and the checks stay as they were.
bool CRender3dDialogBar::FillStrips(const IBarResources& resources) {
    if (!CheckButtonResources(resources))
        return false;
    const std::int32_t mode = GetProfileLong(kProfileSection, "RenderMode", 0, 0, kLargestMode);
    // The stored number is used only if it is one of the mode ids, so 0, the default, or an id
    // such as kFrame leaves both mode strips unchecked.
    if (IsIn(mode, kSurfaceModes) || IsIn(mode, kTransparencyModes))
        (void)SetCheck(mode, true);
    (void)SetCheck(kFrame, GetProfileLong(kProfileSection, "DrawFrame", 0, 0, 1) != 0);
    UpdateControls();
    return true;
}

// Both voxel modes, the precise mode and an unchecked bar also get the surface speed, since only
// kTexture is tested.
std::int32_t CRender3dDialogBar::GetSpeed() const {
    return IsTextureTransparency() ? m_transparencySpeed : m_surfaceSpeed;
}

// Changes the value in memory only; OnScroll() is where a speed is written to the profile.
void CRender3dDialogBar::SetSurfaceSpeed(std::int32_t speed) {
    m_surfaceSpeed = std::clamp(speed, kSlowest, kFastest);
    NotifyChanged();
}

void CRender3dDialogBar::SetTransparencySpeed(std::int32_t speed) {
    m_transparencySpeed = std::clamp(speed, kSlowest, kFastest);
    NotifyChanged();
}

void CRender3dDialogBar::UncheckStrip(Render3dStrip strip) {
    Strip(static_cast<int>(strip)).UncheckAll();
}

// Meant for the two mode strips: any strip other than Surface is searched from kTexture.
std::int32_t CRender3dDialogBar::CheckedMode(Render3dStrip strip) const {
    const std::int32_t first = strip == Render3dStrip::Surface ? kTriangle : kTexture;
    return Strip(static_cast<int>(strip)).GetCheckedInGroup(first);
}

// Expects the clicked strip to show its new check already, because the mode and the frame are read
// back from the buttons. With "Texture" checked, a click on "Triangle" clears 1507, writes 1500 as
// "RenderMode" and swaps the sliders. The ids of the other push buttons do nothing here.
void CRender3dDialogBar::OnCommand(std::int32_t id) {
    if (IsIn(id, kSurfaceModes) || IsIn(id, kTransparencyModes)) {
        const bool surface = IsIn(id, kSurfaceModes);
        // Radio behaviour covers one strip, so the other one is cleared here to keep a single mode
        // checked across both.
        UncheckStrip(surface ? Render3dStrip::Transparency : Render3dStrip::Surface);
        (void)WriteProfileLong(
            kProfileSection, "RenderMode",
            CheckedMode(surface ? Render3dStrip::Surface : Render3dStrip::Transparency));
        UpdateControls();
        return;
    }
    if (id == kFrame)
        (void)WriteProfileLong(kProfileSection, "DrawFrame", GetCheck(kFrame) != 0 ? 1 : 0);
}

// A click that Click() turns down changes no profile entry and returns false.
bool CRender3dDialogBar::UserClick(std::int32_t id) {
    if (!Click(id))
        return false;
    OnCommand(id);
    return true;
}

// Ignores ids other than the two speed sliders. The end of a scroll (code 8) posts no command but
// still stores the speed, and a position of 12 is stored as 9.
void CRender3dDialogBar::OnScroll(std::int32_t sliderId, int code, std::int32_t position) {
    if (sliderId != kSurfaceSpeedSlider && sliderId != kTransparencySpeedSlider)
        return;
    if (code >= 0 && code <= kLastScrollStep)
        PostCommand(sliderId);
    const std::int32_t speed = std::clamp(position, kSlowest, kFastest);
    if (sliderId == kSurfaceSpeedSlider) {
        m_surfaceSpeed = speed;
        (void)WriteProfileLong(kProfileSection, "SpeedSurface", speed);
    } else {
        m_transparencySpeed = speed;
        (void)WriteProfileLong(kProfileSection, "SpeedTransparency", speed);
    }
}

// Must run after every change of the mode checks, since both slider flags are copies of them. The
// notification comes last, when flags and threshold button agree.
void CRender3dDialogBar::UpdateControls() {
    m_surfaceSliderShown = GetCheck(kTriangle) != 0;
    m_transparencySliderShown = GetCheck(kTexture) != 0;
    (void)EnableButton(kThreshold, CheckedMode(Render3dStrip::Surface) != 0);
    NotifyChanged();
}

// Stores nothing: LayoutFor() computes the rectangles again from the same sizes.
ControlSize CRender3dDialogBar::CalcLayout(int minWidth, int minHeight) {
    return LayOutRender3dBar(m_sizes, minWidth, minHeight).size;
}

} // namespace ostra
