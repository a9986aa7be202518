// SurfaceViewParameters: what the surface drawers set a view up from, passed by value: the
// device, the scene light, the camera, the drawing area, the volume's size and the rotation and
// placement the user chose.
#pragma once

#include <data-server/graphics/volume/matrix3d.h>

#include <cmath>
#include <cstdint>

namespace ostra {

class CDirect3dContext;
class CGlLibrary;
class CSurfaceLight;
class ViewProjection;

// A drawing area in window pixels, right and bottom exclusive.
struct ViewRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
};

struct SurfaceViewParameters {
    const CGlLibrary* binding = nullptr; // the OpenGL drawer's device
    CDirect3dContext* target = nullptr;  // the Direct3D drawer's device
    const CSurfaceLight* light = nullptr;
    const ViewProjection* projection = nullptr; // null: the defaults
    ViewRect viewport;
    double extentX = 1.0, extentY = 1.0, extentZ = 1.0;
    CMatrix3D view;

    double Diagonal() const {
        return std::sqrt(extentX * extentX + extentY * extentY + extentZ * extentZ);
    }
};

} // namespace ostra
