// CRender3dDialogBar: the bar of the 3-D display: one of five render modes (surface from
// triangles, precise surface, surface from voxels, transparency with textures, transparency from
// voxels) in two strips that form one choice, the speed-versus-precision step of the triangle and
// texture modes, the frame around the volume, and the threshold, appearance and series buttons the
// render view acts on. Mode, speeds and frame are kept in the profile section "3D".
//
// Invariants:
//  1. At most one of the five mode buttons is checked.
//  2. Both speeds lie in 1 ... 9.
//  3. At most one speed slider is shown: 1496 exactly while "Triangle" is checked, 1515 exactly
//     while "Texture" is.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <cstdint>

namespace ostra {

namespace Render3dBarId {
inline constexpr std::int32_t kTriangle = 1500;
inline constexpr std::int32_t kSurfaceVoxel = 1502;
inline constexpr std::int32_t kPrecise = 1505;
inline constexpr std::int32_t kThreshold = 1498;
inline constexpr std::int32_t kTexture = 1507;
inline constexpr std::int32_t kTransparencyVoxel = 1510;
inline constexpr std::int32_t kAppearance = 1538;
inline constexpr std::int32_t kFrame = 1540;
inline constexpr std::int32_t kSeries = 1542;
inline constexpr std::int32_t kSurfaceSpeedSlider = 1496;
inline constexpr std::int32_t kTransparencySpeedSlider = 1515;
} // namespace Render3dBarId

namespace Render3dBarText {
inline constexpr std::int32_t kTitle = 792;        // "3D"
inline constexpr std::int32_t kSurface = 804;      // "Surface"
inline constexpr std::int32_t kTransparency = 803; // "Transparency"
inline constexpr std::int32_t kPrecise = 794;      // "Precise"
inline constexpr std::int32_t kFast = 793;         // "Fast"
} // namespace Render3dBarText

enum class Render3dStrip : int { Surface, Transparency, Appearance };

// What the bar's window measured, and where it places it.
struct Render3dBarSizes {
    ControlSize title, surfaceLabel, transparencyLabel, preciseLabel, fastLabel;
    ControlSize surface, transparency, appearance;
    ControlSize slider{27, 100};
};
struct Render3dBarLayout {
    ControlSize size;
    ControlRect title, surfaceLabel, surface, transparencyLabel, transparency, appearance;
    ControlRect preciseLabel, slider, fastLabel;
};
Render3dBarLayout LayOutRender3dBar(const Render3dBarSizes& sizes, int minWidth, int minHeight);

class CRender3dDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr const char* kProfileSection = "3D";
    static constexpr std::int32_t kSlowest = 1;
    static constexpr std::int32_t kFastest = 9;
    // Scroll codes 0 ... 7 are the steps of a drag (lines, pages, thumb, top, bottom); 8 ends it.
    static constexpr int kLastScrollStep = 7;
    static constexpr int kScrollThumbTrack = 5;
    static constexpr int kScrollEnd = 8;

    // Reads both speeds from the profile.
    CRender3dDialogBar();

    // Checks the pictures, then the mode named by "RenderMode" (none when it names no mode
    // button) and the frame from "DrawFrame".
    bool FillStrips(const IBarResources& resources) override;
    std::int32_t TitleId() const override { return Render3dBarText::kTitle; }

    int IsTriangleSurface() const { return IsChecked(Render3dBarId::kTriangle); }
    int IsVoxelSurface() const { return IsChecked(Render3dBarId::kSurfaceVoxel); }
    int IsPreciseSurface() const { return IsChecked(Render3dBarId::kPrecise); }
    int IsTextureTransparency() const { return IsChecked(Render3dBarId::kTexture); }
    int IsVoxelTransparency() const { return IsChecked(Render3dBarId::kTransparencyVoxel); }
    int IsDrawFrame() const { return IsChecked(Render3dBarId::kFrame); }
    // The transparency speed with textures chosen, else the surface speed.
    std::int32_t GetSpeed() const;
    std::int32_t SurfaceSpeed() const { return m_surfaceSpeed; }
    std::int32_t TransparencySpeed() const { return m_transparencySpeed; }
    // Stored within 1 ... 9; the window moves the slider.
    void SetSurfaceSpeed(std::int32_t speed);
    void SetTransparencySpeed(std::int32_t speed);

    // The bar's own handler of a button command whose check the strip has already changed.
    void OnCommand(std::int32_t id);
    // Click as a user makes it, then the bar's handler.
    bool UserClick(std::int32_t id);
    // A scroll of a speed slider (code 0 ... 8) that left it at `position`: the steps (0 ... 7)
    // are posted under the slider's id; every code stores and writes the speed.
    void OnScroll(std::int32_t sliderId, int code, std::int32_t position);
    // Shows the slider of the checked mode and enables "Thresh." for the surface modes.
    void UpdateControls();

    bool IsSurfaceSliderShown() const { return m_surfaceSliderShown; }
    bool IsTransparencySliderShown() const { return m_transparencySliderShown; }
    // A speed slider is shown: so are "Precise" and "Fast".
    bool IsSpeedShown() const { return m_surfaceSliderShown || m_transparencySliderShown; }

    void SetMeasuredControls(const Render3dBarSizes& sizes) { m_sizes = sizes; }
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    Render3dBarLayout LayoutFor(int width, int height) const {
        return LayOutRender3dBar(m_sizes, width, height);
    }

private:
    void UncheckStrip(Render3dStrip strip);
    std::int32_t CheckedMode(Render3dStrip strip) const;

    std::int32_t m_surfaceSpeed = 3;
    std::int32_t m_transparencySpeed = 3;
    bool m_surfaceSliderShown = false;
    bool m_transparencySliderShown = false;
    Render3dBarSizes m_sizes;
};

} // namespace ostra
