// The sub-region copy job: the images held in its slots, the kernel run on its thread.
#include <data-server/image-operations/subregion_copy_job.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/image-operations/kernels/subregion_copy.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_errors.h>

namespace ostra {

CSubregionCopyJob::CSubregionCopyJob(const SubregionCopy& copy) : m_copy(copy) {}

bool CSubregionCopyJob::Prepare(CImageContainer& destination, CImageContainer& source) {
    (void)SetObject(kDestinationSlot, &destination);
    (void)SetObject(kSourceSlot, &source);
    SetProgressText(FindResourceText(StringId::kImageCopyCaption));
    m_busy = true;
    if (Create())
        return true;
    (void)ReportError(RecordingError::kCannotStartCopy);
    OnRunEnd();
    return false;
}

std::uint32_t CSubregionCopyJob::Run() {
    auto* destination = static_cast<CImageContainer*>(GetObject(kDestinationSlot));
    auto* source = static_cast<CImageContainer*>(GetObject(kSourceSlot));
    if (!destination || !source)
        return 0;
    const ImageDimensions d = destination->GetDimensions();
    // Progress runs from 0 to 1 over the samples of the box at most.
    const double samples = static_cast<double>(d.samples) * d.lines * d.planes * d.stacks;
    SetStep(samples > 0.0 ? 1.0 / samples : 0.0);
    m_result = CopySubregion(*this, m_copy, *destination, *source);
    m_busy = false;
    return m_result.load() == SubregionCopyResult::kDone ? 1 : 0;
}

} // namespace ostra
