// Collects the errors that hardware objects report, appends them to Error.log and shows them in
// the "Error Log" window.
#pragma once

#include <platform/base/clock.h>
#include <platform/sync/message_queue.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace mavik {

class IErrorLogWindow;

// Who reported an error: the object's name, and its class name for objects without one.
struct ErrorSource {
    std::string name;
    std::string className;
};

struct ErrorHandlerOptions {
    // Empty: "Error.log" beside the program, or in the per-user data folder when the program
    // folder is not writable.
    std::filesystem::path logFile;
    // Not owned; must outlive the handler. None: errors go to the file only.
    IErrorLogWindow* window = nullptr;
    // False in headless runs: the window is never shown.
    bool interactive = true;
    // None: the system clock.
    platform::Clock* clock = nullptr;
    // Queue of the user-interface thread, where posted errors are logged. None: uiQueue().
    platform::MessageQueue* queue = nullptr;
    // Written into the run header. Empty: the suite's version.
    std::string version;
};

// Log file layout (text, "\n" line ends):
//   run header    ""  /  "*** Error Log  KYR7 Mavik-Version: <v> *** <Weekday>, dd.mm.yyyy
//   hh:mm:ss"
//                 64 hyphens  /  ""
//   per error     "Time: hh:mm:ss Ticks: <ms since start>"  /  "Object: <name>"
//                 the text, one line per line  /  64 hyphens
//   run end       "<n> Errors"  /  ""   -- or, after a run without errors, this run's header
//                 is taken out again (the file removed when this run created it and nothing
//                 else was written), so such runs leave no trace. Blocks that other handlers
//                 wrote after the header stay.
//
// Invariants:
//  1. Between calls the log file is closed, so other programs may read it.
//  2. m_headerOffset >= 0 exactly when this run's header (m_header) was written.
//  4. Every write to the file holds its lock (LockedLogFile), against handlers of other roots
//     and processes.
//  3. m_errorCount counts the errors of this run; the run end depends on it alone.
//
// Threads: AddError, Flush and the destructor run on the user-interface thread (the owner of
// the queue). PostError may be called from any thread and hands the error to that thread.
class CErrorHandler {
public:
    static constexpr std::int64_t kMaxLogLines = 50000;
    static constexpr std::int64_t kKeptLogLines = 40000;

    explicit CErrorHandler(ErrorHandlerOptions options = {});
    ~CErrorHandler();
    CErrorHandler(const CErrorHandler&) = delete;
    CErrorHandler& operator=(const CErrorHandler&) = delete;

    // Records one error and writes it out at once. Never fails towards the caller.
    void AddError(std::string_view text, const ErrorSource* source = nullptr);

    // From any thread: on the user-interface thread the error is added at once, elsewhere it
    // is posted and added there in the order posted. Errors still queued when the handler is
    // destroyed are dropped.
    void PostError(std::string_view text, const ErrorSource* source = nullptr);

    // Whether the window is shown when an error arrives.
    bool GetShowLog() const { return m_showLog; }
    void SetShowLog(bool show) { m_showLog = show; }

    std::int32_t GetErrorCount() const { return m_errorCount; }
    const std::filesystem::path& GetLogFileName() const { return m_logFileName; }

private:
    void Flush();
    void openRun();
    void removeOwnHeader();
    bool windowShown() const;

    IErrorLogWindow* m_window;
    bool m_interactive;
    platform::Clock& m_clock;
    platform::MessageQueue& m_queue;
    std::string m_version;

    bool m_showLog = true;
    std::int64_t m_timeStamp = 0; // wall clock of the last error, whole seconds
    std::int64_t m_ticksSinceStart = 0;
    std::int64_t m_startTicks = 0;
    std::int32_t m_errorCount = 0;
    std::vector<std::string> m_pendingLines;
    std::filesystem::path m_logFileName;
    std::int64_t m_headerOffset = -1;
    std::string m_header;
    bool m_createdLogFile = false; // the file did not exist before this run
    std::mutex m_logLock;          // held while one error block is written

    // Lets posted errors find out on the user-interface thread whether the handler still
    // exists; only that thread touches it.
    std::shared_ptr<CErrorHandler*> m_self;
};

} // namespace mavik
