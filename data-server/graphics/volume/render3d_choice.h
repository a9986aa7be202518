// CRender3dChoice: what the "3D Renderer" dialog chooses and shows apart from its window: the
// five back ends of a 3-D picture (OpenGL in software or with hardware, Direct3D in software,
// with a hardware rasteriser or fully in hardware), the render mode each is probed and drawn
// with, and what probing each found: vendor, renderer and version of the two OpenGL kinds and
// the device description of the three Direct3D kinds, or "Not available".
//
// Probing makes a small hidden window of each kind (CRender3dDeviceProbe); tests give a probe of
// their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace ostra {

namespace Render3dControl {
inline constexpr int kTemplate = 4117;
inline constexpr int kPanel = 9540;
inline constexpr int kOpenGlSoftware = 1919;
inline constexpr int kOpenGlHardware = 1920;
inline constexpr int kDirect3dSoftware = 1921;
inline constexpr int kDirect3dRasterizer = 1922;
inline constexpr int kDirect3dHardware = 1923;
// Vendor, renderer and version of each OpenGL kind.
inline constexpr int kSoftwareVendor = 2145;
inline constexpr int kHardwareVendor = 2148;
// The device descriptions of the Direct3D kinds, in the order of their buttons.
inline constexpr int kDirect3dSoftwareText = 2164;
} // namespace Render3dControl

// One back end: its choice, its radio button and text, the render mode of its probe and of the
// views that draw with it, and whether it is a Direct3D one (hidden in the dialog).
struct Render3dBackEnd {
    std::int32_t choice;
    int radioId;
    const char* text;
    int renderMode;
    bool direct3d;
};
inline constexpr std::array<Render3dBackEnd, 5> kRender3dBackEnds{{
    {0, Render3dControl::kOpenGlSoftware, "OpenGl - Software", 4, false},
    {1, Render3dControl::kOpenGlHardware, "OpenGl - Hardware", 5, false},
    {2, Render3dControl::kDirect3dSoftware, "Direct3D - Software", 36, true},
    {3, Render3dControl::kDirect3dRasterizer, "Direct3D - Hardware Rasterizer ", 53, true},
    {4, Render3dControl::kDirect3dHardware, "Direct3D - Hardware", 37, true},
}};
inline constexpr std::int32_t kDefaultRender3dChoice = 1;

// The render mode of a choice; the default choice's for one outside 0 ... 4.
int Render3dModeOf(std::int32_t choice);

// What an OpenGL probe reads of its context.
struct OpenGlIdentity {
    std::string vendor;
    std::string renderer;
    std::string version;
};

class IRender3dProbe {
public:
    // None when no window or context of the mode can be made.
    virtual std::optional<OpenGlIdentity> ProbeOpenGl(int mode) = 0;
    virtual std::optional<std::string> ProbeDirect3d(int mode) = 0;

protected:
    ~IRender3dProbe() = default;
};

class CRender3dChoice {
public:
    // The nine texts in the order of their fields: vendor, renderer and version of OpenGL in
    // software (2145 ... 2147) and with hardware (2148 ... 2150), the descriptions of Direct3D
    // in software, with a hardware rasteriser and in hardware (2164 ... 2166).
    static constexpr std::size_t kTextCount = 9;
    static constexpr std::array<int, kTextCount> kTextIds{2145, 2146, 2147, 2148, 2149,
                                                          2150, 2164, 2165, 2166};

    // The choice the dialog opens with and that OK hands back (0 ... 4).
    std::int32_t choice = kDefaultRender3dChoice;
    std::array<std::string, kTextCount> texts;

    // Probes every back end: the two OpenGL kinds, then the Direct3D ones in the order hardware
    // rasteriser, software, hardware. A back end that cannot be made shows "Not available".
    void Probe(IRender3dProbe& probe);
    // The choice of a radio button; none for another id.
    static std::optional<std::int32_t> ChoiceOfButton(int id);
};

// The probe with real windows: hidden children of `parent` in each render mode, the OpenGL ones
// made current once to read their strings, the Direct3D ones asked for their device.
class CRender3dDeviceProbe final : public IRender3dProbe {
public:
    static constexpr int kProbeChildId = 1342;

    explicit CRender3dDeviceProbe(QWidget* parent) : m_parent(parent) {}
    std::optional<OpenGlIdentity> ProbeOpenGl(int mode) override;
    std::optional<std::string> ProbeDirect3d(int mode) override;

private:
    QWidget* m_parent;
};

} // namespace ostra
