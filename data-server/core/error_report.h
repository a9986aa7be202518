// ReportError and its relatives: every failure of the data server is reported once, where it
// happens, through these functions and an ErrorCodeWord.
//
// On the application's thread the text is shown in a box at once and the button pressed is
// returned. On any other thread a plain message (OK box) is posted to the application's thread
// and shown there later, while the worker goes on; a question (yes/no, OK/cancel,
// abort/retry/ignore) is shown there too, and the worker waits for the real answer. Without a
// main frame that wait is bounded; a question not answered in time counts as declined (IDNO,
// IDCANCEL, IDABORT).
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/core/ostra_export.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace ostra {

class CSafeString;

// The arguments after the code fill the message's format. Returns the button pressed (1 OK ...
// 7 no); 1 when the code is quiet, when a plain message was posted to the application's thread
// or after the fallback box; -1 when no application is registered. Callers of yes/no questions
// compare the result with IDYES (6).
OSTRA_EXPORT int ReportError(ErrorCodeWord code, ...);
OSTRA_EXPORT int ReportErrorV(ErrorCodeWord code, va_list args);

// The code with its category added; each returns false, so that a failing routine can return
// their result as its own.
OSTRA_EXPORT bool ReportInternalError(ErrorCodeWord code, ...);
OSTRA_EXPORT bool ReportSystemResourceError(ErrorCodeWord code, ...);
OSTRA_EXPORT bool ReportUserInputError(ErrorCodeWord code, ...);
OSTRA_EXPORT bool ReportNotSupportedError(ErrorCodeWord code, ...);
// Reports 0x03007005 "System is low on memory."; returns false.
OSTRA_EXPORT bool ReportLowMemory();
// A name or title from a client with a zero byte in it, which a file system or a window would cut
// there: reported as an invalid parameter at the call (0x05007086); true when refused.
OSTRA_EXPORT bool RefuseZeroByte(std::string_view text);
// A number from a client that is not finite (NaN or infinite), which would be stored and passed
// on as it came: reported as the same invalid parameter; true when refused.
OSTRA_EXPORT bool RefuseNonFinite(double value);

// Builds the text of a code: the message of its string id formatted with the arguments, then,
// with the system-text flag and a last system error, a line break and the system's text for it.
// The last error (errno) is read before anything else can change it. False when memory runs
// out.
OSTRA_EXPORT bool FormatErrorText(CSafeString& out, ErrorCodeWord code, va_list args);

// Shows or forwards a built text (see ReportError for the results). An empty text shows the
// fallback box "Out of Memory" / "Error".
OSTRA_EXPORT int ShowErrorText(ErrorCodeWord code, std::string_view text);
// The same for a box of any message-box type (yes/no/cancel questions, which no code word
// names) under `caption` (empty: the program's name); the button pressed, -1 when no
// application is registered.
OSTRA_EXPORT int ShowMessageText(std::string_view text, unsigned type,
                                 std::string_view caption = {});

// True on the application's thread; false also when no application is registered.
OSTRA_EXPORT bool IsMainThread();

// Hands a copy of the text to the application's thread, which shows it with an OK box. Nothing
// happens without an application; a text still queued when the application goes is dropped,
// never shown twice.
OSTRA_EXPORT void PostErrorTextToMainFrame(std::string_view text);
// Hands work to the application's thread, behind what was posted there before (the reports of
// the posting thread among it). False without an application; work still queued when the
// application goes is dropped without running.
OSTRA_EXPORT bool PostToMainThread(std::function<void()> work);

// A worker whose job is being let go (its document closes) must not wait for a person: while
// the flag installed for the calling thread is set, its questions are answered with the
// declining button ("No" for the yes/no kinds) without a box. A question already waiting for
// the application's thread when the flag goes up is answered so too, unless its box is up.
// Installed by CWorkerThread around its run; scopes nest.
class OSTRA_EXPORT CDeclineQuestionsScope {
public:
    explicit CDeclineQuestionsScope(std::shared_ptr<const std::atomic<bool>> decline);
    ~CDeclineQuestionsScope();
    CDeclineQuestionsScope(const CDeclineQuestionsScope&) = delete;
    CDeclineQuestionsScope& operator=(const CDeclineQuestionsScope&) = delete;

private:
    std::shared_ptr<const std::atomic<bool>> m_previous;
};

// The button that declines a question of the box type: No for Yes/No, Yes/No/Cancel and Yes/
// "Yes to All"/No (15); Cancel for OK/Cancel and Retry/Cancel; Abort for Abort/Retry/Ignore.
OSTRA_EXPORT int DecliningAnswer(unsigned type);

// How long a worker's question waits for its answer when there is no main frame.
OSTRA_EXPORT void SetQuestionWaitWithoutFrame(std::int64_t milliseconds);
inline constexpr std::int64_t kDefaultQuestionWaitWithoutFrameMs = 10000;

// The texts of the fallback box, which needs no allocation.
inline constexpr const char* kFallbackText = "Out of Memory";
inline constexpr const char* kFallbackCaption = "Error";

} // namespace ostra
