// A conversion job whose thread cannot be created, for the paths where a job does not start.
#pragma once

#include <data-server/files/conversion/image_file_job.h>

namespace ostra::testing {

class JobWithoutThread : public CImageFileJob {
public:
    using CImageFileJob::CImageFileJob;
    bool Create() override { return false; }
};

} // namespace ostra::testing
