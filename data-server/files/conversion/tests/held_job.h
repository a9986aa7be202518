// A conversion job whose run waits until the test lets it go before it does its work, so that a
// test can act while the job is certain to run; asked to stop meanwhile, it ends as stopped.
#pragma once

#include <data-server/files/conversion/image_file_job.h>

#include <atomic>

namespace ostra::testing {

class HeldJob : public CImageFileJob {
public:
    std::atomic<bool> letGo{false};
    std::atomic<bool> waiting{false};

protected:
    std::uint32_t Run() override {
        waiting = true;
        while (!letGo)
            if (WaitForStopRequest(5))
                return 0;
        return CImageFileJob::Run();
    }
};

} // namespace ostra::testing
