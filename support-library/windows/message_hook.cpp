// The shared window procedure over a window's registrations.
#include <support-library/windows/message_hook.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/interface/windows_rows.h>

#include <platform/automation/dispatch_client.h>

#include <array>
#include <atomic>

namespace calivox {

namespace {

struct DispatchState {
    std::int32_t message = 0;
    const PreviousProcedure* previous = nullptr;
    std::int32_t hwnd = 0;
};

thread_local DispatchState t_dispatch;

std::atomic<std::int32_t> g_lastToken{0};

std::int32_t nextToken() {
    return ++g_lastToken;
}

} // namespace

std::int32_t currentMessage() {
    return t_dispatch.message;
}

std::int32_t callOldWindowProc(std::int32_t hwnd, std::int32_t msg, std::int32_t wParam,
                               std::int32_t lParam) {
    const PreviousProcedure* previous = t_dispatch.previous;
    return previous != nullptr ? (*previous)(hwnd, msg, wParam, lParam) : 0;
}

MessageHook::MessageHook(std::int32_t hwnd, WindowPropertyList& properties)
    : m_hwnd(hwnd), m_properties(properties) {}

std::string MessageHook::name(std::int32_t msg) const {
    return std::to_string(m_hwnd) + "#" + std::to_string(msg);
}

bool MessageHook::handles(std::int32_t msg) const {
    auto it = m_messages.find(msg);
    return it != m_messages.end() && !it->second.empty();
}

void MessageHook::writeMessage(std::int32_t msg, std::size_t from) {
    const std::vector<Entry>& entries = m_messages[msg];
    const std::string prefix = name(msg);
    m_properties.writeProperty(prefix + "C", static_cast<std::int32_t>(entries.size()));
    for (std::size_t i = from; i < entries.size(); ++i)
        m_properties.writeProperty(prefix + "#" + std::to_string(i + 1), entries[i].token);
}

void MessageHook::writeWindowCount(std::int32_t before) {
    const std::string hwnd = std::to_string(m_hwnd);
    if (m_windowCount == 0) {
        m_properties.removeProperty(hwnd);
        m_properties.removeProperty("C" + hwnd);
        return;
    }
    if (before == 0)
        m_properties.writeProperty(hwnd, nextToken());
    m_properties.writeProperty("C" + hwnd, m_windowCount);
}

void MessageHook::prune(std::int32_t msg) {
    auto it = m_messages.find(msg);
    if (it == m_messages.end())
        return;
    std::vector<Entry>& entries = it->second;
    const std::size_t before = entries.size();
    std::erase_if(entries, [](const Entry& entry) { return entry.client.expired(); });
    if (entries.size() == before)
        return;
    const std::int32_t windowBefore = m_windowCount;
    m_windowCount -= static_cast<std::int32_t>(before - entries.size());
    const std::string prefix = name(msg);
    for (std::size_t i = entries.size(); i < before; ++i)
        m_properties.removeProperty(prefix + "#" + std::to_string(i + 1));
    writeMessage(msg, 0);
    writeWindowCount(windowBefore);
}

void MessageHook::attach(const platform::ComPtr<platform::IUnknown>& client, std::int32_t msg) {
    if (!client)
        raiseRunTimeError(runtime_error::kObjectRequired);
    prune(msg);
    std::vector<Entry>& entries = m_messages[msg];
    for (const Entry& entry : entries)
        if (entry.client.address() == client.get())
            raiseLibraryError(subclass_error::kAlreadyHandled, subclass_error::kSource,
                              subclass_error::kAlreadyHandledText);
    Entry entry;
    entry.native = dynamic_cast<ISubclassClient*>(client.get());
    if (entry.native == nullptr) {
        auto* dispatch = dynamic_cast<platform::IDispatch*>(client.get());
        if (dispatch == nullptr)
            raiseRunTimeError(runtime_error::kObjectRequired);
        auto response = dispatch->GetIDsOfNames(IiSubclass::MsgResponse.name);
        auto procedure = dispatch->GetIDsOfNames(IiSubclass::WindowProc.name);
        if (!response || !procedure)
            raiseRunTimeError(runtime_error::kTypeMismatch);
        entry.response = *response;
        entry.procedure = *procedure;
    }
    entry.client = WeakObject(client.get());
    // One token per client object, as Windows writes one address.
    for (const auto& [other, list] : m_messages)
        for (const Entry& e : list)
            if (e.client.address() == client.get())
                entry.token = e.token;
    if (entry.token == 0)
        entry.token = nextToken();
    const std::int32_t windowBefore = m_windowCount;
    entries.push_back(std::move(entry));
    ++m_windowCount;
    writeWindowCount(windowBefore);
    writeMessage(msg, entries.size() - 1);
}

void MessageHook::detach(const platform::IUnknown* client, std::int32_t msg) {
    prune(msg);
    auto it = m_messages.find(msg);
    if (it == m_messages.end())
        return;
    std::vector<Entry>& entries = it->second;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const Entry& entry) { return entry.client.address() == client; });
    if (found == entries.end())
        return;
    const auto position = static_cast<std::size_t>(found - entries.begin());
    entries.erase(found);
    const std::int32_t windowBefore = m_windowCount;
    --m_windowCount;
    writeWindowCount(windowBefore);
    m_properties.removeProperty(name(msg) + "#" + std::to_string(entries.size() + 1));
    writeMessage(msg, position);
}

std::int32_t MessageHook::responseOf(const Called& client) {
    if (client.native != nullptr)
        return client.native->MsgResponse();
    auto* dispatch = dynamic_cast<platform::IDispatch*>(client.object);
    auto answer =
        platform::getProperty(platform::ComPtr<platform::IDispatch>(dispatch), client.response);
    if (!answer)
        return emrConsume;
    auto value = answer->toI4();
    return value ? *value : emrConsume;
}

std::int32_t MessageHook::callClient(const Called& client, std::int32_t msg, std::int32_t wParam,
                                     std::int32_t lParam) {
    if (client.native != nullptr)
        return client.native->WindowProc(m_hwnd, msg, wParam, lParam);
    auto* dispatch = dynamic_cast<platform::IDispatch*>(client.object);
    std::array<platform::Variant, 4> args{platform::Variant(m_hwnd), platform::Variant(msg),
                                          platform::Variant(wParam), platform::Variant(lParam)};
    platform::Variant answer;
    if (!dispatch->Invoke(client.procedure, platform::InvokeKind::Method, args, &answer))
        return 0;
    auto value = answer.toI4();
    return value ? *value : 0;
}

std::int32_t MessageHook::dispatch(std::int32_t msg, std::int32_t wParam, std::int32_t lParam,
                                   const PreviousProcedure& previous) {
    const DispatchState outer = t_dispatch;
    struct Restore {
        const DispatchState& outer;
        ~Restore() {
            // The message of the last dispatch stays readable; its procedure ends with it.
            if (outer.previous != nullptr)
                t_dispatch = outer;
            else
                t_dispatch.previous = nullptr;
        }
    } restore{outer};
    const std::int32_t hwnd = m_hwnd;
    auto callOld = [&] { return previous(hwnd, msg, wParam, lParam); };
    const auto it = m_messages.find(msg);
    const std::size_t count = it == m_messages.end() ? 0 : it->second.size();
    if (count == 0)
        return callOld();
    bool called = false;
    std::int32_t result = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Read afresh at each position: a client may have detached itself or another.
        auto current = m_messages.find(msg);
        if (current == m_messages.end() || i >= current->second.size()) {
            result = callOld();
            continue;
        }
        const Entry& entry = current->second[i];
        const platform::ComPtr<platform::IUnknown> held = entry.client.lock();
        if (!held) {
            result = callOld();
            continue;
        }
        // What the call needs, as the entry may go while its client runs.
        const Called client{entry.native, entry.response, entry.procedure, held.get()};
        t_dispatch = DispatchState{msg, &previous, hwnd};
        if (i == 0 && responseOf(client) == emrPreprocess && !called) {
            result = callOld();
            called = true;
        }
        result = callClient(client, msg, wParam, lParam);
        if (i + 1 == count && responseOf(client) == emrPostProcess && !called) {
            result = callOld();
            called = true;
        }
    }
    return result;
}

} // namespace calivox
