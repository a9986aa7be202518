// Small steps shared by the TIFF-family writers and readers: the job's progress and stop
// request (either may be absent), the choice of a channel, and the report of a failed write.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/image_file_format.h>
#include <data-server/files/image-file/image_file_errors.h>
#include <data-server/files/image-file/image_file_output.h>

#include <cstdint>

namespace ostra {

inline bool JobStopRequested(CProgressThread* progress) {
    return progress != nullptr && progress->WaitForStopRequest(0);
}

inline void JobAdvance(CProgressThread* progress, double units) {
    if (progress != nullptr)
        progress->Advance(units);
}

// One step of progress for every one of `units` (nothing for none).
inline void JobSetStep(CProgressThread* progress, double units) {
    if (progress != nullptr && units > 0)
        progress->SetStep(1.0 / units);
}

// A channel the container has, else -1 (written as zeros).
inline std::int64_t ChosenChannel(std::int32_t channel, std::uint32_t channels) {
    return channel >= 0 && static_cast<std::uint32_t>(channel) < channels ? channel : -1;
}

inline int WriteParameterFault() {
    ReportFormatError(FormatError::kInvalidParameterOnWriteTiff);
    return kFormatFailed;
}

// A failed write: out of disk space when the disk is full, else unable to write.
inline int WriteFault(const ImageFileOutput& out, const char* path) {
    ReportImageFileError(
        out.DiskFull() ? ImageFileError::kOutOfDiskSpace : ImageFileError::kUnableToWrite, path);
    return kFormatFailed;
}

} // namespace ostra
