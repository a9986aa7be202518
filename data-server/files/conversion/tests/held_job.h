// A conversion job whose run waits until the test lets it go before it does its work, so that a
// test can act while the job is certain to run; asked to stop meanwhile, it ends as stopped.
#pragma once

#include <data-server/files/conversion/image_file_job.h>

#include <atomic>
#include <functional>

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

// A job maker (as CSessionCommands::SetJobMaker takes one) whose jobs are held; `made` is the last
// one, with a reference of the test's own that the test releases.
inline std::function<CImageFileJob*()> HeldJobMaker(HeldJob*& made) {
    return [&made] {
        made = new HeldJob();
        made->AddRef();
        return made;
    };
}

} // namespace ostra::testing
