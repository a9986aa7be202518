// The recording of an imported foreign file.
#include <data-server/files/conversion/imported_recording.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_dimensions.h>

#include <platform/base/oledate.h>

#include <chrono>

namespace ostra {
namespace {

constexpr const char* kImportedFile = "Imported file";

} // namespace

// Does nothing when the container has no recording behind its parameters. The counts are stored as
// signed 32-bit values.
void DescribeImportedFile(IContainerRecording* parameters, const ImageDimensions& file,
                          double voxelX, double voxelY, double voxelZ, std::int64_t nowMs) {
    COleRecording* recording = RecordingOf(parameters);
    if (recording == nullptr)
        return;
    // Held until the function returns, so that others who take the tree lock do not see new counts
    // beside an old scan field.
    CTreeLock lock(recording->GetTreeLockTarget());
    recording->m_samplesPerLine = std::int32_t(file.samples);
    recording->m_linesPerPlane = std::int32_t(file.lines);
    recording->m_planesPerVolume = std::int32_t(file.planes);
    recording->m_stacksPerRecord = std::int32_t(file.stacks);
    (void)recording->m_scanType.Assign(kImportedFile);
    (void)recording->m_scanMode.Assign(kImportedFile);
    (void)recording->m_processingSummary.Assign(kImportedFile);
    recording->m_sample0Time.value = platform::oleDateFromTimePoint(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs)));
    // Each extent is the full count times the voxel size, not the distance between first and last
    // sample: 512 samples of 1e-6 m give a width of 5.12e-4 m.
    recording->m_planeWidth = file.samples * voxelX;
    recording->m_planeHeight = file.lines * voxelY;
    recording->m_volumeDepth = file.planes * voxelZ;
}

} // namespace ostra
