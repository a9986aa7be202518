// ReportError and its relatives, and the registration of the application that shows the boxes.
#include <data-server/core/error_report.h>

#include <data-server/core/error_box_host.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>

#include <platform/sync/message_queue.h>
#include <platform/sync/report.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace ostra {

namespace {

// The registered application. Guarded by `lock`; `generation` changes with every registration
// and its end, so that work posted for one application is never done for another.
struct HostState {
    std::mutex lock;
    IErrorBoxHost* host = nullptr;
    platform::MessageQueue* queue = nullptr;
    std::thread::id thread;
    std::uint64_t generation = 0;
    std::atomic<std::int64_t> questionWaitWithoutFrameMs{kDefaultQuestionWaitWithoutFrameMs};
};

HostState& hostState() {
    static HostState state;
    return state;
}

IErrorBoxHost* hostOfGeneration(std::uint64_t generation) {
    HostState& s = hostState();
    std::lock_guard guard(s.lock);
    return s.generation == generation ? s.host : nullptr;
}

int showOnMainThread(IErrorBoxHost& host, std::string_view text, unsigned type,
                     std::string_view caption = {}) {
    if (!text.empty()) {
        if (const int answer = host.ShowMessageBox(text, caption, type); answer != 0)
            return answer;
    }
    host.ShowMessageBox(kFallbackText, kFallbackCaption, platform::MB_OK);
    return platform::IDOK;
}

// Hands an OK box to the application's thread, shown there unless the application changed.
void postPlainText(std::string_view text, std::string_view caption) {
    HostState& s = hostState();
    std::lock_guard guard(s.lock);
    if (!s.host)
        return;
    s.queue->post(
        [generation = s.generation, text = std::string(text), caption = std::string(caption)] {
            if (IErrorBoxHost* host = hostOfGeneration(generation))
                showOnMainThread(*host, text, platform::MB_OK, caption);
        });
}

// The answer of a question that nobody answered: the button that declines.
int declinedAnswer(unsigned type) {
    switch (type & platform::MB_TYPEMASK) {
    case platform::MB_YESNO:
        return platform::IDNO;
    case platform::MB_OKCANCEL:
    case platform::MB_YESNOCANCEL:
        return platform::IDCANCEL;
    case platform::MB_ABORTRETRYIGNORE:
        return platform::IDABORT;
    default:
        return platform::IDOK;
    }
}

// The questions of the calling worker are declined while this flag is set.
thread_local std::shared_ptr<const std::atomic<bool>> t_declineQuestions;

bool declining(const std::shared_ptr<const std::atomic<bool>>& decline) {
    return decline && decline->load(std::memory_order_acquire);
}

// A question of a worker thread, shared between the worker and the application's thread.
struct PendingQuestion {
    std::mutex lock;
    std::condition_variable done;
    bool begun = false;     // the application's thread has taken it up
    bool withdrawn = false; // the worker gave up before that; it is never shown
    bool answered = false;
    int answer = 0;
};

int askFromWorker(std::string_view text, unsigned type, std::string_view caption) {
    HostState& s = hostState();
    std::shared_ptr<const std::atomic<bool>> decline = t_declineQuestions;
    if (declining(decline))
        return DecliningAnswer(type);
    auto question = std::make_shared<PendingQuestion>();
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(s.lock);
        if (!s.host)
            return -1;
        generation = s.generation;
        s.queue->post([question, generation, decline, text = std::string(text), type,
                       caption = std::string(caption)] {
            {
                std::lock_guard q(question->lock);
                if (question->withdrawn)
                    return;
                if (declining(decline)) {
                    question->answered = true;
                    question->answer = DecliningAnswer(type);
                    question->done.notify_all();
                    return;
                }
                question->begun = true;
            }
            int answer = 0;
            if (IErrorBoxHost* host = hostOfGeneration(generation))
                answer = showOnMainThread(*host, text, type, caption);
            std::lock_guard q(question->lock);
            question->answered = true;
            question->answer = answer;
            question->done.notify_all();
        });
    }

    const auto start = std::chrono::steady_clock::now();
    std::unique_lock q(question->lock);
    for (;;) {
        if (question->done.wait_for(q, std::chrono::milliseconds(20),
                                    [&] { return question->answered; }))
            return question->answer != 0 ? question->answer : declinedAnswer(type);
        if (question->begun)
            continue; // the box is up: its answer is waited for
        if (declining(decline)) {
            question->withdrawn = true;
            return DecliningAnswer(type);
        }
        bool hostGone = false;
        bool hasFrame = false;
        {
            std::lock_guard guard(s.lock);
            hostGone = s.generation != generation || !s.host;
            hasFrame = !hostGone && s.host->HasMainFrame();
        }
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        if (hostGone || (!hasFrame && waited >= s.questionWaitWithoutFrameMs.load())) {
            question->withdrawn = true;
            platform::reportProblem("A question of a worker thread was not answered: " +
                                    std::string(text));
            return declinedAnswer(type);
        }
    }
}

std::string systemErrorText(int error) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not lie in the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return text ? std::string(text) : std::string();
}

} // namespace

struct CErrorHostRegistration::Previous {
    IErrorBoxHost* host;
    platform::MessageQueue* queue;
    std::thread::id thread;
};

CErrorHostRegistration::CErrorHostRegistration(IErrorBoxHost& host, platform::MessageQueue& queue) {
    HostState& s = hostState();
    std::lock_guard guard(s.lock);
    m_previous = std::make_unique<Previous>(Previous{s.host, s.queue, s.thread});
    s.host = &host;
    s.queue = &queue;
    s.thread = std::this_thread::get_id();
    ++s.generation;
}

CErrorHostRegistration::~CErrorHostRegistration() {
    HostState& s = hostState();
    std::lock_guard guard(s.lock);
    s.host = m_previous->host;
    s.queue = m_previous->queue;
    s.thread = m_previous->thread;
    ++s.generation;
}

CDeclineQuestionsScope::CDeclineQuestionsScope(std::shared_ptr<const std::atomic<bool>> decline)
    : m_previous(std::exchange(t_declineQuestions, std::move(decline))) {}

CDeclineQuestionsScope::~CDeclineQuestionsScope() {
    t_declineQuestions = std::move(m_previous);
}

int DecliningAnswer(unsigned type) {
    constexpr unsigned kYesYesToAllNo = 15;
    switch (type & platform::MB_TYPEMASK) {
    case platform::MB_YESNO:
    case platform::MB_YESNOCANCEL:
    case kYesYesToAllNo:
        return platform::IDNO;
    case platform::MB_OKCANCEL:
    case platform::MB_RETRYCANCEL:
        return platform::IDCANCEL;
    case platform::MB_ABORTRETRYIGNORE:
        return platform::IDABORT;
    default:
        return platform::IDOK;
    }
}

void SetQuestionWaitWithoutFrame(std::int64_t milliseconds) {
    hostState().questionWaitWithoutFrameMs.store(milliseconds);
}

bool IsMainThread() {
    HostState& s = hostState();
    std::lock_guard guard(s.lock);
    return s.host && s.thread == std::this_thread::get_id();
}

void PostErrorTextToMainFrame(std::string_view text) {
    postPlainText(text, {});
}

bool PostToMainThread(std::function<void()> work) {
    HostState& s = hostState();
    std::lock_guard guard(s.lock);
    if (!s.host)
        return false;
    s.queue->post([generation = s.generation, work = std::move(work)] {
        if (hostOfGeneration(generation))
            work();
    });
    return true;
}

bool FormatErrorText(CSafeString& out, ErrorCodeWord code, va_list args) {
    const int lastError = errno;
    out.Empty();
    std::string systemText;
    if (WantsSystemText(code) && lastError != 0)
        systemText = systemErrorText(lastError);
    if (StringIdOf(code) != 0) {
        if (!out.FormatResourceV(StringIdOf(code), args))
            return false;
        if (!systemText.empty() && !(out.Append("\n") && out.Append(systemText.c_str())))
            return false;
        return true;
    }
    return out.Assign(systemText.c_str());
}

int ShowErrorText(ErrorCodeWord code, std::string_view text) {
    if (IsQuiet(code))
        return platform::IDOK;
    return ShowMessageText(text, MessageBoxTypeOf(code));
}

int ShowMessageText(std::string_view text, unsigned type, std::string_view caption) {
    IErrorBoxHost* host = nullptr;
    {
        HostState& s = hostState();
        std::lock_guard guard(s.lock);
        if (!s.host)
            return -1;
        if (s.thread == std::this_thread::get_id())
            host = s.host;
    }
    if (host)
        return showOnMainThread(*host, text, type, caption);
    if (type == platform::MB_OK) {
        postPlainText(text, caption);
        return platform::IDOK;
    }
    return askFromWorker(text, type, caption);
}

int ReportErrorV(ErrorCodeWord code, va_list args) {
    if (IsQuiet(code))
        return platform::IDOK;
    CSafeString text;
    if (!FormatErrorText(text, code, args))
        return ShowErrorText(code, kFallbackText);
    return ShowErrorText(code, text.View());
}

int ReportError(ErrorCodeWord code, ...) {
    va_list args;
    va_start(args, code);
    const int result = ReportErrorV(code, args);
    va_end(args);
    return result;
}

namespace {

bool reportInCategory(ErrorCodeWord category, ErrorCodeWord code, va_list args) {
    ReportErrorV(code | category, args);
    return false;
}

} // namespace

#define OSTRA_CATEGORY_REPORTER(function, category)                                                \
    bool function(ErrorCodeWord code, ...) {                                                       \
        va_list args;                                                                              \
        va_start(args, code);                                                                      \
        reportInCategory(category, code, args);                                                    \
        va_end(args);                                                                              \
        return false;                                                                              \
    }

OSTRA_CATEGORY_REPORTER(ReportInternalError, ErrorCode::kInternal)
OSTRA_CATEGORY_REPORTER(ReportSystemResourceError, ErrorCode::kSystemResources)
OSTRA_CATEGORY_REPORTER(ReportUserInputError, ErrorCode::kUserInput)
OSTRA_CATEGORY_REPORTER(ReportNotSupportedError, ErrorCode::kNotSupported)
#undef OSTRA_CATEGORY_REPORTER

bool RefuseZeroByte(std::string_view text) {
    if (text.find('\0') == std::string_view::npos)
        return false;
    (void)ReportError(ErrorCode::kUserInput | StringId::kInvalidOleParameter);
    return true;
}

bool RefuseNonFinite(double value) {
    if (std::isfinite(value))
        return false;
    (void)ReportError(ErrorCode::kUserInput | StringId::kInvalidOleParameter);
    return true;
}

bool ReportLowMemory() {
    ReportError(ErrorCode::kLowMemory);
    return false;
}

} // namespace ostra
