// Routes problem reports to the installed reporter or to stderr.
#include <platform/sync/report.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct ReporterSlot {
    std::mutex mutex;
    std::shared_ptr<const ProblemReporter> reporter;
};

// Never destroyed: detached workers may still report while the process exits.
ReporterSlot& slot() {
    static ReporterSlot* instance = new ReporterSlot;
    return *instance;
}

} // namespace

ProblemReporter setProblemReporter(ProblemReporter reporter) {
    auto next = reporter ? std::make_shared<const ProblemReporter>(std::move(reporter)) : nullptr;
    std::shared_ptr<const ProblemReporter> previous;
    {
        std::lock_guard lock(slot().mutex);
        previous = std::exchange(slot().reporter, std::move(next));
    }
    return previous ? *previous : ProblemReporter{};
}

void reportProblem(const std::string& text) {
    std::shared_ptr<const ProblemReporter> reporter;
    {
        std::lock_guard lock(slot().mutex);
        reporter = slot().reporter;
    }
    // Called outside the lock so that a reporter may itself install another one.
    if (reporter) {
        (*reporter)(text);
        return;
    }
    std::fprintf(stderr, "kyr: %s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace platform
