// The registration of the triangle engines' makers and of the object lists' operations.
#include <data-server/graphics/surface/surface_engines.h>

#include <data-server/graphics/surface/precise_surface_renderer.h>
#include <data-server/graphics/surface/surface_data_array.h>
#include <data-server/graphics/surface/surface_triangle_renderer.h>

#include <data-server/graphics/volume/render_job_parameters.h>

#include <new>

namespace ostra {

namespace {
// The address of this table is registered below, so it needs static storage and must stay
// unchanged while lists are in use. A list made by the first function belongs to the third, and
// with the nothrow form running out of memory gives a null list instead of an exception.
const SurfaceObjectListOperations kObjectLists = {
    []() -> CSurfaceDataArray* { return new (std::nothrow) CSurfaceDataArray; },
    [](CSurfaceDataArray& to, const CSurfaceDataArray& from) { return to.Copy(from); },
    [](CSurfaceDataArray* list) { delete list; },
};
} // namespace

void RegisterSurfaceEngines() {
    // Each call of a maker builds a fresh engine that the caller owns.
    RegisterVolumeEngine<ISurfaceTriangleEngine>([]() -> std::unique_ptr<ISurfaceTriangleEngine> {
        return std::make_unique<CSurfaceTriangleRenderer>();
    });
    RegisterVolumeEngine<IPreciseSurfaceEngine>([]() -> std::unique_ptr<IPreciseSurfaceEngine> {
        return std::make_unique<CPreciseSurfaceRenderer>();
    });
    RegisterSurfaceObjectLists(&kObjectLists);
}

} // namespace ostra
