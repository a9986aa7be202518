// Collects the errors that hardware objects report, appends them to Error.log and shows them in
// the "Error Log" window.
#include <hardware-control/core/error_handler.h>

#include <hardware-control/core/error_log_window.h>
#include <hardware-control/core/locked_log_file.h>
#include <hardware-control/core/registry_access.h>
#include <hardware-control/core/registry_settings.h>
#include <hardware-control/core/string_table.h>
#include <platform/base/paths.h>
#include <platform/base/version.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <optional>
#include <system_error>

namespace mavik {

namespace {

constexpr const char* kLogFileName = "Error.log";
constexpr const char* kSeparator =
    "----------------------------------------------------------------";
constexpr const char* kHandlerFailure = "Error in Error Handler with passed string";
constexpr const char* kRootClassName = "CKyr";
constexpr int kVisibleLinesAfterError = 12;

// English weekday names whatever the user's locale, as the file has always had them.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Whether the note about a log outside the program folder was given in this process.
std::atomic<bool> g_relocationNoted{false};

std::tm localTime(std::int64_t wallMilliseconds) {
    std::time_t seconds = static_cast<std::time_t>(wallMilliseconds / 1000);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

std::string formatClockTime(const std::tm& t) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.tm_hour % 100, t.tm_min % 100,
                  t.tm_sec % 100);
    return buffer;
}

std::string formatDate(const std::tm& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", t.tm_mday % 100, (t.tm_mon + 1) % 100,
                  (t.tm_year + 1900) % 10000);
    return buffer;
}

std::string objectLine(const ErrorSource* source) {
    std::string line = LoadResourceString(ids::kObjectPrefix);
    if (!source)
        line += kRootClassName;
    else if (!source->name.empty())
        line += source->name;
    else
        line += source->className;
    return line;
}

// Keeps the last `keep` lines of a text whose lines end in "\n" (the last one perhaps not).
// Returns nullopt when the text has at most `limit` lines.
std::optional<std::string_view> lastLinesWhenLonger(std::string_view text, std::int64_t limit,
                                                    std::int64_t keep) {
    std::int64_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    if (!text.empty() && text.back() != '\n')
        ++lines;
    if (lines <= limit)
        return std::nullopt;
    std::int64_t toSkip = lines - keep;
    std::size_t pos = 0;
    while (toSkip > 0) {
        pos = text.find('\n', pos) + 1;
        --toSkip;
    }
    return text.substr(pos);
}

void noteRelocatedLog(const std::filesystem::path& file) {
    if (g_relocationNoted.exchange(true))
        return;
    std::fprintf(stderr, "Mavik: the program folder is not writable; the error log is kept in %s\n",
                 file.c_str());
}

} // namespace

CErrorHandler::CErrorHandler(ErrorHandlerOptions options)
    : m_window(options.window), m_interactive(options.interactive),
      m_clock(options.clock ? *options.clock : platform::systemClock()),
      m_queue(options.queue ? *options.queue : platform::uiQueue()),
      m_version(options.version.empty() ? platform::suiteVersion() : options.version),
      m_self(std::make_shared<CErrorHandler*>(this)) {
    m_timeStamp = m_clock.wallMilliseconds() / 1000;

    // The first day the program logged on this machine; kept for the service staff only.
    const std::string today = formatDate(localTime(m_clock.wallMilliseconds()));
    const CRegistryAccess machine(platform::Hive::LocalMachine, CRegistryAccess::Access::Full);
    if (!machine.ValueExists(settings::kDay.subKey, settings::kDay.name))
        machine.WriteString(settings::kDay.subKey, settings::kDay.name, today);

    if (options.logFile.empty()) {
        m_logFileName = platform::writableFileLocation(kLogFileName);
        if (m_logFileName != platform::programFolder() / kLogFileName)
            noteRelocatedLog(m_logFileName);
    } else {
        m_logFileName = options.logFile;
    }
    openRun();

    m_startTicks = m_clock.tickMilliseconds();
    m_errorCount = 0;
}

// Cuts an overlong log, then appends this run's header and remembers where it starts. The
// file stays locked throughout, so that another handler's writes cannot slip in between.
void CErrorHandler::openRun() {
    std::error_code ec;
    m_createdLogFile = !std::filesystem::exists(m_logFileName, ec);
    if (m_createdLogFile && !m_logFileName.parent_path().empty())
        std::filesystem::create_directories(m_logFileName.parent_path(), ec);

    LockedLogFile file(m_logFileName, LockedLogFile::Open::orCreate);
    if (!file.IsOpen())
        return;
    if (!m_createdLogFile) {
        if (auto content = file.ReadAll()) {
            if (auto kept = lastLinesWhenLonger(*content, kMaxLogLines, kKeptLogLines))
                (void)file.ReplaceFrom(0, *kept);
        }
    }
    const auto offset = file.Size();
    const std::tm now = localTime(m_clock.wallMilliseconds());
    m_header = "\n*** Error Log  KYR7 Mavik-Version: " + m_version + " *** ";
    m_header += kWeekdays[now.tm_wday % 7];
    m_header += ", " + formatDate(now) + " " + formatClockTime(now) + "\n";
    m_header += kSeparator;
    m_header += "\n\n";
    if (offset && file.Append(m_header))
        m_headerOffset = *offset;
}

CErrorHandler::~CErrorHandler() {
    *m_self = nullptr;
    m_pendingLines.clear();
    if (m_headerOffset < 0)
        return;
    if (m_errorCount > 0) {
        LockedLogFile file(m_logFileName, LockedLogFile::Open::orCreate);
        if (file.IsOpen())
            (void)file.Append(std::to_string(m_errorCount) + " Errors\n\n");
        return;
    }
    removeOwnHeader();
}

// A run without errors takes back its header and nothing else: what other handlers (another
// root on the same folder, another process) wrote behind it stays. The header is looked for
// where it was written, and elsewhere when the log was cut meanwhile; a header that is gone
// leaves the file alone.
void CErrorHandler::removeOwnHeader() {
    LockedLogFile file(m_logFileName, LockedLogFile::Open::existing);
    if (!file.IsOpen())
        return;
    const auto content = file.ReadAll();
    if (!content)
        return;
    const auto offset = static_cast<std::size_t>(m_headerOffset);
    std::size_t at = std::string::npos;
    if (offset <= content->size() && content->compare(offset, m_header.size(), m_header) == 0)
        at = offset;
    else
        at = content->rfind(m_header);
    if (at == std::string::npos)
        return;
    const std::string_view tail = std::string_view(*content).substr(at + m_header.size());
    if (at == 0 && tail.empty() && m_createdLogFile) {
        file.Remove();
        return;
    }
    (void)file.ReplaceFrom(static_cast<std::int64_t>(at), tail);
}

bool CErrorHandler::windowShown() const {
    return m_showLog && m_interactive && m_window;
}

void CErrorHandler::AddError(std::string_view text, const ErrorSource* source) {
    try {
        m_timeStamp = m_clock.wallMilliseconds() / 1000;
        m_ticksSinceStart = m_clock.tickMilliseconds() - m_startTicks;
        m_pendingLines.clear();
        m_pendingLines.push_back(objectLine(source));
        // Every line feed starts a line; a text ending in one gives an empty last line.
        std::size_t start = 0;
        for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
             lf = text.find('\n', start)) {
            m_pendingLines.emplace_back(text.substr(start, lf - start));
            start = lf + 1;
        }
        m_pendingLines.emplace_back(text.substr(start));
    } catch (...) {
        m_pendingLines.clear();
        try {
            m_pendingLines.emplace_back(kHandlerFailure);
        } catch (...) {
        }
    }
    ++m_errorCount;
    try {
        Flush();
    } catch (...) {
        // The caller must never see a failure of the log itself.
    }
    m_pendingLines.clear();
}

void CErrorHandler::Flush() {
    const bool shown = windowShown();
    if (shown)
        m_window->ShowWithoutActivating();

    {
        std::lock_guard<std::mutex> lock(m_logLock);
        std::string block = "Time: " + formatClockTime(localTime(m_timeStamp * 1000)) +
                            " Ticks: " + std::to_string(m_ticksSinceStart) + "\n";
        for (const std::string& line : m_pendingLines) {
            if (shown)
                m_window->AddLine(line);
            block += line;
            block += '\n';
        }
        if (shown)
            m_window->AddLine(kSeparator);
        block += kSeparator;
        block += '\n';

        LockedLogFile file(m_logFileName, LockedLogFile::Open::orCreate);
        if (!file.IsOpen() || !file.Append(block)) {
            // Keep the error visible somewhere: the window says the log failed, and the block
            // goes to the standard error stream for headless runs.
            if (shown)
                m_window->AddLine(kHandlerFailure);
            std::fputs(block.c_str(), stderr);
        }
    }

    if (shown)
        m_window->ScrollToLastLines(kVisibleLinesAfterError);
    m_pendingLines.clear();
}

void CErrorHandler::PostError(std::string_view text, const ErrorSource* source) {
    if (m_queue.isOwnerThread()) {
        AddError(text, source);
        return;
    }
    try {
        std::weak_ptr<CErrorHandler*> self = m_self;
        std::optional<ErrorSource> copy;
        if (source)
            copy = *source;
        m_queue.post([self, message = std::string(text), copy = std::move(copy)] {
            const auto alive = self.lock();
            if (alive && *alive)
                (*alive)->AddError(message, copy ? &*copy : nullptr);
        });
    } catch (...) {
        // Out of memory on a worker thread: the error is lost, the worker goes on.
    }
}

} // namespace mavik
