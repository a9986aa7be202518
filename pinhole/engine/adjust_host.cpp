// The process's adjustment host and the headless one that stands in without windows.
#include <pinhole/engine/adjust_host.h>

#include <platform/sync/report.h>

#include <atomic>
#include <string>

namespace pinhole {

namespace {

// Holds one process-wide pointer to the host in use. AdjustHost reads it at each call and falls
// back to a single headless host while it is null. PumpMessages goes through the same lookup, so a
// newly installed host takes effect at the next call.
class HeadlessAdjustHost : public IAdjustHost {
public:
    void Warn(std::string_view text) override {
        platform::reportProblem(std::string(kAdjustCaption) + ": " + std::string(text));
    }
    bool AskYesNo(std::string_view text, std::string_view caption) override {
        platform::reportProblem(std::string(caption) + ": " + std::string(text) +
                                " (answered No: no windows)");
        return false;
    }
    void Beep() override {}
    void PumpEvents() override {}
    bool EscapePressed() override { return false; }
    void ClearEscape() override {}
    platform::Clock& Clock() override { return platform::systemClock(); }
};

HeadlessAdjustHost& Headless() {
    static HeadlessAdjustHost host;
    return host;
}

std::atomic<IAdjustHost*> g_installed{nullptr};

} // namespace

IAdjustHost& AdjustHost() {
    // The pointer is read once, so the test and the dereference see the same host even when
    // another thread installs a different one in between.
    IAdjustHost* installed = g_installed.load();
    return installed != nullptr ? *installed : Headless();
}

void InstallAdjustHost(IAdjustHost* host) {
    g_installed.store(host);
}

void PumpMessages() {
    AdjustHost().PumpEvents();
}

} // namespace pinhole
