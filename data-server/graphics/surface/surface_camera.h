// The camera both surface drawers place: the same perspective, eye distance and back-off, so that
// a view drawn through Direct3D shows what OpenGL shows.
//   eye factor  f = projection distance x 0.6 x tan(pi / 8) / tan(angle / 2)
//   perspective field of view angle / (pi / 2) x 90 degrees, aspect width / height,
//               near f x diag x 0.1, far f x diag x 30
//   placement   the view moved back by b x f (b = -2.2 x diag, times height / width when the
//               area is higher than wide) after its rotation, the volume's centre at the pivot
//   light       at (D cos A cos E, D cos A sin E, D sin A), D = distance x diag, in eye space
#pragma once

#include <data-server/graphics/surface/surface_view_parameters.h>

namespace ostra {

class CSurfaceLight;

struct SurfaceCamera {
    double eyeFactor = 0;
    double fieldOfView = 0; // degrees
    double aspect = 0;
    double nearPlane = 0, farPlane = 0;
    float backOff = 0;
    CMatrix3D modelView; // the view transform placed before the eye
};

SurfaceCamera PlaceSurfaceCamera(const SurfaceViewParameters& view);
// The light's place in eye coordinates (w = 1).
void SurfaceLightPosition(const CSurfaceLight& light, double diagonal, float position[4]);
// The perspective matrix of gluPerspective (column vectors, depth -1 ... 1).
CMatrix3D PerspectiveMatrix(double fieldOfView, double aspect, double nearPlane, double farPlane);

} // namespace ostra
