// Conversion jobs whose thread is not created, for the paths where a job does not start: one
// whose creation fails, and one whose creation raises an exception.
#pragma once

#include <data-server/files/conversion/image_file_job.h>

#include <functional>
#include <utility>

namespace ostra::testing {

class JobWithoutThread : public CImageFileJob {
public:
    using CImageFileJob::CImageFileJob;
    bool Create() override { return false; }
};

class JobRaisingAtStart : public CImageFileJob {
public:
    explicit JobRaisingAtStart(std::function<void()> raise) : m_raise(std::move(raise)) {}
    bool Create() override {
        m_raise();
        return false;
    }

private:
    std::function<void()> m_raise;
};

} // namespace ostra::testing
