// The render-mode word of an OpenGL window: which pixel format it wants and how it presents.
#pragma once

namespace ostra {

namespace RenderMode {
inline constexpr int kAccelerated = 1;          // a hardware-accelerated pixel format
inline constexpr int kBitmap = 2;               // draw into a bitmap instead of the window
inline constexpr int kDoubleBuffered = 4;       // draw into the back buffer, then swap
inline constexpr int kNoTransformAndLight = 16; // Direct3D without transform-and-lighting
inline constexpr int kDirect3d = 32;            // present through Direct3D instead of OpenGL

// The words the users set.
inline constexpr int kOpenGlGeneric = 4;       // OpenGL, generic implementation, double-buffered
inline constexpr int kOpenGlAccelerated = 5;   // OpenGL, accelerated, double-buffered
inline constexpr int kDirect3dSoftware = 36;   // Direct3D in software
inline constexpr int kDirect3dHardware = 53;   // Direct3D hardware without transform-and-lighting
inline constexpr int kDirect3dHardwareTl = 37; // Direct3D hardware with transform-and-lighting
inline constexpr int kPrint = 2;               // OpenGL into a bitmap, for printing and snapshots

constexpr bool IsDoubleBuffered(int mode) {
    return (mode & kDoubleBuffered) != 0;
}
constexpr bool IsDirect3d(int mode) {
    return (mode & kDirect3d) != 0;
}
} // namespace RenderMode

} // namespace ostra
