// CStatusRefresh: what an image view's 100 ms status refresh shows and tells: without an
// operation the description and "Ready"; with one its message, code, progress and whether it can
// be stopped; and when the view is told of scan progress (the operation has new data) and of its
// end (once).
#pragma once

#include <data-server/views/recording_view_status_bar_model.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

class CSharedObjectThread;

// What the views read of the document's current operation.
struct OperationStatus {
    bool finished = false;
    bool cancellable = false;
    bool updated = false; // new data to show
    std::string message;
    std::uint32_t code = 0;
    std::uint32_t secondValue = 0;
    double progress = 0.0;
};

// The operation as the views see it: finished once its run ended; cancellable while its thread
// can be asked to stop; the update flag is the job's second job flag.
OperationStatus ReadOperationStatus(CSharedObjectThread& operation);

class CStatusRefresh {
public:
    enum class ScanNotice { None, Progress, Ended };
    struct Result {
        StatusLineValues status;
        ScanNotice notice = ScanNotice::None;
    };

    // One refresh: `description` is the view's status text.
    Result Tick(const std::optional<OperationStatus>& operation, const std::string& description);
    bool ProgressReset() const { return m_progressReset; }

private:
    // Set once the view was told that no operation runs; a view that never saw one has nothing
    // to be told.
    bool m_progressReset = true;
};

} // namespace ostra
