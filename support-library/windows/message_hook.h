// Window subclassing's bookkeeping and dispatch for one window, without the window: the clients
// registered per message in the order of attachment, held weakly, and the shared window
// procedure that runs them around the window's previous procedure. The window layer
// (windows/ui/subclass.h) keeps one per subclassed widget, installs the shared procedure on the
// first registration and removes it with the last; tests drive it over a fake window.
//
// Every change is written to the window's property list as Windows keeps it (handles and
// messages in signed decimal): "<hwnd>" the previous procedure (a non-zero token here), "C<hwnd>"
// the number of registrations, "<hwnd>#<msg>C" the clients of a message (it stays, with 0, after
// the last leaves), "<hwnd>#<msg>#<position>" the client at a position from 1 (the client's
// token: one per client object).
//
// Invariants:
//   1. The window count equals the number of entries over all messages.
//   2. One client object is registered at most once per message.
//   3. An entry whose client ended acts as an empty position (the previous procedure once) and
//      is dropped at the next attach or detach of its message.
// Per thread: the current message and the previous procedure of the dispatch in progress; a
// nested dispatch puts the outer pair back when it returns.
#pragma once

#include <support-library/core/weak_object.h>
#include <support-library/interface/subclass_client.h>

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace calivox {

// The window's property list as the hook writes it.
class WindowPropertyList {
public:
    virtual ~WindowPropertyList() = default;
    virtual void writeProperty(const std::string& name, std::int32_t value) = 0;
    virtual void removeProperty(const std::string& name) = 0;
};

// The window's previous procedure for one message: it handles the message as the window did
// before it was subclassed and gives its answer.
using PreviousProcedure = std::function<std::int32_t(std::int32_t hwnd, std::int32_t msg,
                                                     std::int32_t wParam, std::int32_t lParam)>;

class MessageHook {
public:
    MessageHook(std::int32_t hwnd, WindowPropertyList& properties);
    MessageHook(const MessageHook&) = delete;
    MessageHook& operator=(const MessageHook&) = delete;

    // Registers `client` (an ISubclassClient, or a dispatch object with MsgResponse and
    // WindowProc) for `msg` last. 13082 when it is registered for that message already (nothing
    // changes), 424 for a null client.
    void attach(const platform::ComPtr<platform::IUnknown>& client, std::int32_t msg);
    // Removes the client's registration for `msg`; nothing when it has none.
    void detach(const platform::IUnknown* client, std::int32_t msg);
    // Registrations over all messages; the window is subclassed while it is above 0.
    std::int32_t windowCount() const { return m_windowCount; }
    // Whether any client (or an ended one's entry) is registered for `msg`.
    bool handles(std::int32_t msg) const;

    // The shared window procedure: every client of the message in order, the previous
    // procedure before them when the first answers emrPreprocess, after them when the last
    // answers emrPostProcess, never when both consume, once for each empty position; the
    // answer of the last call made. Without clients, the previous procedure's answer.
    std::int32_t dispatch(std::int32_t msg, std::int32_t wParam, std::int32_t lParam,
                          const PreviousProcedure& previous);

private:
    struct Entry {
        WeakObject client;
        ISubclassClient* native = nullptr; // valid while `client` is locked
        platform::DispId response = 0;     // of a dispatch client
        platform::DispId procedure = 0;
        std::int32_t token = 0;
    };
    // An entry's client as a dispatch reaches it, held locked by the dispatch.
    struct Called {
        ISubclassClient* native = nullptr;
        platform::DispId response = 0;
        platform::DispId procedure = 0;
        platform::IUnknown* object = nullptr;
    };
    std::int32_t callClient(const Called& client, std::int32_t msg, std::int32_t wParam,
                            std::int32_t lParam);
    static std::int32_t responseOf(const Called& client);
    // Drops the entries of `msg` whose clients ended.
    void prune(std::int32_t msg);
    void writeMessage(std::int32_t msg, std::size_t from);
    void writeWindowCount(std::int32_t before);
    std::string name(std::int32_t msg) const;

    std::int32_t m_hwnd;
    WindowPropertyList& m_properties;
    std::map<std::int32_t, std::vector<Entry>> m_messages;
    std::int32_t m_windowCount = 0;
};

// The message of the dispatch in progress on this thread (after it, the last one's).
std::int32_t currentMessage();
// The previous procedure of the dispatch in progress on this thread with these arguments; 0
// when no dispatch runs.
std::int32_t callOldWindowProc(std::int32_t hwnd, std::int32_t msg, std::int32_t wParam,
                               std::int32_t lParam);

} // namespace calivox
