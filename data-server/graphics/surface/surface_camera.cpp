// The surface drawers' camera, perspective and light position.
#include <data-server/graphics/surface/surface_camera.h>

#include <data-server/graphics/surface/surface_light.h>

#include <cmath>

namespace ostra {

// Turns the view parameters into numbers and matrices that do not depend on the drawing device.
// The eye factor is computed first, because it scales both clipping planes and the distance by
// which the view is moved back, keeping the three in proportion. Light position and perspective
// matrix are separate functions that share no state with the placement.
SurfaceCamera PlaceSurfaceCamera(const SurfaceViewParameters& view) {
    const ViewProjection defaults;
    const ViewProjection& projection = view.projection != nullptr ? *view.projection : defaults;
    const double angle = projection.GetProjectionAngle();
    const double eighthPi = std::acos(0.0) / 4.0;
    const double diag = view.Diagonal();
    const int width = view.viewport.Width();
    const int height = view.viewport.Height();
    SurfaceCamera camera;
    // At an angle of pi / 4 the two tangents cancel and the factor is 0.6 times the projection
    // distance.
    camera.eyeFactor =
        projection.GetProjectionDistance() * 0.6 * std::tan(eighthPi) / std::tan(angle / 2.0);
    camera.fieldOfView = angle / std::acos(0.0) * 90.0; // acos(0) = pi / 2
    camera.aspect = static_cast<double>(width) / height;
    camera.nearPlane = camera.eyeFactor * diag * 0.1;
    camera.farPlane = camera.eyeFactor * diag * 30.0;
    float backOff = -2.2f * static_cast<float>(diag);
    // A narrow area needs more distance to show the full width: 400 x 800 with a diagonal of 100
    // turns -220 into -440.
    if (width < height)
        backOff = backOff * static_cast<float>(height) / static_cast<float>(width);
    camera.backOff = backOff;
    camera.modelView = view.view;
    camera.modelView.Translate(0.0, 0.0, backOff * camera.eyeFactor);
    camera.modelView.TranslateLocal(-view.extentX / 2.0, -view.extentY / 2.0, -view.extentZ / 2.0);
    return camera;
}

void SurfaceLightPosition(const CSurfaceLight& light, double diagonal, float position[4]) {
    const double d = light.GetDistance() * diagonal;
    const double a = light.GetAzimuth();
    const double e = light.GetElongation();
    // With both angles 0 the light lies on the x axis; an azimuth of pi / 2 puts it on the z axis,
    // whatever the elongation.
    position[0] = static_cast<float>(d * std::cos(a) * std::cos(e));
    position[1] = static_cast<float>(d * std::cos(a) * std::sin(e));
    position[2] = static_cast<float>(d * std::sin(a));
    position[3] = 1.0f;
}

CMatrix3D PerspectiveMatrix(double fieldOfView, double aspect, double nearPlane, double farPlane) {
    // The factor acos(0) / 180 converts degrees to radians and halves the angle at once, so 90
    // degrees gives tan(pi / 4) and f = 1.
    const double f = 1.0 / std::tan(fieldOfView * std::acos(0.0) / 180.0);
    CMatrix3D m;
    m.SetElement(0, 0, f / aspect);
    m.SetElement(1, 1, f);
    m.SetElement(2, 2, (farPlane + nearPlane) / (nearPlane - farPlane));
    m.SetElement(2, 3, 2.0 * farPlane * nearPlane / (nearPlane - farPlane));
    m.SetElement(3, 2, -1.0);
    m.SetElement(3, 3, 0.0);
    return m;
}

} // namespace ostra
