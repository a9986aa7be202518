// CRender3dJobParameters: the complete order of one batch rendering: the series of views, the
// result size, the engine and a copy of the render parameters. Built on the user-interface thread,
// copied into a new image-operation job and read on its worker. Its series block is kept in a
// profile section of the caller's ("RenderSeries").
#pragma once

#include <data-server/graphics/volume/render_parameters.h>

#include <cstdint>
#include <memory>

namespace ostra {

class CSurfaceDataArray;

// How an object list is made, filled and deleted: its class lives with the surface engines, which
// register these with their factories (an object list is refused while none are registered).
struct SurfaceObjectListOperations {
    // A new empty list, or null.
    CSurfaceDataArray* (*create)() = nullptr;
    // `to` holds the entries of `from`, each with a reference of its own; false when it cannot.
    bool (*copy)(CSurfaceDataArray& to, const CSurfaceDataArray& from) = nullptr;
    // Releases every entry and deletes the list.
    void (*destroy)(CSurfaceDataArray* list) = nullptr;
};
// `operations` (a table that lives as long as the program; null: none) serve the object lists
// from now on; any thread.
void RegisterSurfaceObjectLists(const SurfaceObjectListOperations* operations);
// Deletes a list the surface engines made (a saved one, see ISurfaceTriangleEngine::SaveMeshes),
// releasing its entries; null does nothing.
void DeleteSurfaceObjectList(CSurfaceDataArray* list);

class CRender3dJobParameters {
public:
    // Mode 0, 10 projections 10 degrees apart from 0, every angle 0 and both distances 1; render
    // mode 2, no size, no frame, no window flags, speed 1, no object list.
    CRender3dJobParameters();
    ~CRender3dJobParameters();
    CRender3dJobParameters(const CRender3dJobParameters&) = delete;
    CRender3dJobParameters& operator=(const CRender3dJobParameters&) = delete;

    // The series block (angles in degrees).
    std::int32_t Mode = 0; // RenderSeriesMode
    std::int32_t NumberProjections = 10;
    double FirstAngle = 0.0;
    double DifferenceAngle = 10.0;
    double StartAngleX = 0.0;
    double StartAngleY = 0.0;
    double StartAngleZ = 0.0;
    double StartDistance = 1.0;
    double EndAngleX = 0.0;
    double EndAngleY = 0.0;
    double EndAngleZ = 0.0;
    double EndDistance = 1.0;

    CRender3dParameters Parameters;

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t WindowFlags = 0; // the render-mode word of the view's renderer
    std::int32_t Speed = 1;       // the render bar's quality slider
    std::int32_t CurrentStack = 0;
    std::int32_t DrawFrame = 0;
    std::int32_t RenderMode = 2; // VolumeRenderMode

    // With a list: this order's own list (made when it has none) holds the list's entries, each
    // with a reference of its own; false when it cannot (or no surface engines are registered).
    // Null lets the list's surfaces go (true).
    bool SetObjectList(const CSurfaceDataArray* list);
    // The surfaces the view extracted (render mode 0), or null.
    CSurfaceDataArray* GetObjectList() const { return m_objectList.get(); }

    // Every field of the other order, its object list and parameters included.
    bool CopyFrom(const CRender3dJobParameters& other);

    void InitSeries();
    // Mode through EndDistance only.
    void CopySeries(const CRender3dJobParameters& other);
    // The series block in a profile section: fixed defaults on reading, each value clamped to its
    // range; Mode is written only when it names a series (0 .. 3).
    void LoadSeries(const char* section);
    void SaveSeries(const char* section) const;

private:
    // Deleted through the surface engines' own operations (the array's class lives with them).
    using ObjectListDeleter = void (*)(CSurfaceDataArray*);
    std::unique_ptr<CSurfaceDataArray, ObjectListDeleter> m_objectList{nullptr, nullptr};
};

// The series block's stored names and ranges.
namespace render_series_keys {
inline constexpr const char* kSection = "RenderSeries";
inline constexpr std::int32_t kDigits = 2;
struct Row {
    const char* key;
    double CRender3dJobParameters::*value;
    double minimum;
    double maximum;
    double defaultValue;
};
// The doubles in the order they are saved (after Mode and NumberProjections).
extern const Row kRows[10];
} // namespace render_series_keys

} // namespace ostra
