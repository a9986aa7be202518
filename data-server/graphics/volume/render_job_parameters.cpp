// The batch render order and its series block in the profile.
#include <data-server/graphics/volume/render_job_parameters.h>

#include <data-server/core/profile.h>

#include <atomic>

namespace ostra {

namespace render_series_keys {
using J = CRender3dJobParameters;
// The distances share the angles' range.
const Row kRows[10] = {
    {"FirstAngle", &J::FirstAngle, -360, 360, 0.0},
    {"DifferenceAngle", &J::DifferenceAngle, -360, 360, 10.0},
    {"StartAngleX", &J::StartAngleX, -180, 180, 0.0},
    {"StartAngleY", &J::StartAngleY, -180, 180, 0.0},
    {"StartAngleZ", &J::StartAngleZ, -180, 180, 0.0},
    {"StartDistance", &J::StartDistance, -180, 180, 1.0},
    {"EndAngleX", &J::EndAngleX, -180, 180, 0.0},
    {"EndAngleY", &J::EndAngleY, -180, 180, 0.0},
    {"EndAngleZ", &J::EndAngleZ, -180, 180, 0.0},
    {"EndDistance", &J::EndDistance, -180, 180, 1.0},
};
} // namespace render_series_keys

namespace {
namespace Keys = render_series_keys;
constexpr const char* kMode = "Mode";
constexpr const char* kNumberProjections = "NumberProjections";
// Bounds both directions: the range when Mode is loaded and the check before it is saved.
constexpr std::int32_t kLastMode = 3;
constexpr std::int32_t kMostProjections = 1000;
} // namespace

// The series block is set from the key table, so its defaults match those LoadSeries falls back
// on; the other fields keep their member initializers.
CRender3dJobParameters::CRender3dJobParameters() {
    InitSeries();
}

CRender3dJobParameters::~CRender3dJobParameters() = default;

namespace {
// The function-local static exists from the first call on, so a registration made during another
// file's static initialization still finds it constructed.
std::atomic<const SurfaceObjectListOperations*>& objectListOperations() {
    static std::atomic<const SurfaceObjectListOperations*> operations{nullptr};
    return operations;
}
} // namespace

void RegisterSurfaceObjectLists(const SurfaceObjectListOperations* operations) {
    objectListOperations().store(operations);
}

// Uses the table registered now, whereas m_objectList keeps the destroy function it was made with.
void DeleteSurfaceObjectList(CSurfaceDataArray* list) {
    const SurfaceObjectListOperations* operations = objectListOperations().load();
    if (list != nullptr && operations != nullptr)
        operations->destroy(list);
}

bool CRender3dJobParameters::SetObjectList(const CSurfaceDataArray* list) {
    if (list == nullptr) {
        m_objectList.reset();
        return true;
    }
    // Passing back this order's own list succeeds without a copy, so copy never gets one object as
    // both source and target.
    if (list == m_objectList.get())
        return true;
    const SurfaceObjectListOperations* operations = objectListOperations().load();
    if (operations == nullptr)
        return false;
    // The list is made once and refilled by later calls, so the pointer from GetObjectList stays
    // the same until a null argument releases it.
    if (!m_objectList) {
        CSurfaceDataArray* made = operations->create();
        if (made == nullptr)
            return false;
        // Pairs the list with the destroy function of the table that created it, so registering
        // another table later does not change how it is deleted.
        m_objectList =
            std::unique_ptr<CSurfaceDataArray, ObjectListDeleter>(made, operations->destroy);
    }
    return operations->copy(*m_objectList, *list);
}

bool CRender3dJobParameters::CopyFrom(const CRender3dJobParameters& other) {
    if (&other == this)
        return true;
    Height = other.Height;
    Width = other.Width;
    CurrentStack = other.CurrentStack;
    RenderMode = other.RenderMode;
    DrawFrame = other.DrawFrame;
    WindowFlags = other.WindowFlags;
    Speed = other.Speed;
    // A refused list does not end the copy: the series and the parameters are still taken over,
    // and only the final result turns false.
    const bool listed = SetObjectList(other.GetObjectList());
    CopySeries(other);
    // Parameters.CopyFrom must stand first: with listed on the left, a false value would
    // short-circuit and leave the parameters uncopied.
    return Parameters.CopyFrom(other.Parameters) && listed;
}

void CRender3dJobParameters::InitSeries() {
    Mode = 0;
    NumberProjections = 10;
    // Each row carries a pointer to its member, so the DifferenceAngle row writes 10.0 into
    // this->DifferenceAngle. A new double in the table is thereby initialized, copied, loaded and
    // saved with no further code.
    for (const Keys::Row& row : Keys::kRows)
        this->*row.value = row.defaultValue;
}

void CRender3dJobParameters::CopySeries(const CRender3dJobParameters& other) {
    Mode = other.Mode;
    NumberProjections = other.NumberProjections;
    for (const Keys::Row& row : Keys::kRows)
        this->*row.value = other.*row.value;
}

void CRender3dJobParameters::LoadSeries(const char* section) {
    Mode = GetProfileLong(section, kMode, 0, 0, kLastMode);
    // The arguments after the key are default, minimum and maximum: a missing entry gives 10, a
    // stored 5000 gives 1000 and a stored 0 gives 1.
    NumberProjections = GetProfileLong(section, kNumberProjections, 10, 1, kMostProjections);
    for (const Keys::Row& row : Keys::kRows)
        this->*row.value =
            GetProfileDouble(section, row.key, row.defaultValue, row.minimum, row.maximum);
}

void CRender3dJobParameters::SaveSeries(const char* section) const {
    // With a Mode outside 0 .. 3 the entry already in the profile stays as it was, while the rest
    // of the block is still written.
    if (Mode >= 0 && Mode <= kLastMode)
        (void)WriteProfileLong(section, kMode, Mode);
    (void)WriteProfileLong(section, kNumberProjections, NumberProjections);
    for (const Keys::Row& row : Keys::kRows)
        (void)WriteProfileDouble(section, row.key, this->*row.value, Keys::kDigits);
}

} // namespace ostra
