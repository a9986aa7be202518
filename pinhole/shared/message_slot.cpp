// The handler of a module's boxes, or the log.
#include <pinhole/shared/message_slot.h>

#include <platform/sync/report.h>

namespace pinhole {

// Installs a handler or passes a text to it, so a Show that has already taken its copy still calls
// the handler Set replaces.
MessageHandler MessageSlot::Set(MessageHandler handler) {
    std::lock_guard lock(m_mutex);
    MessageHandler previous = std::move(m_handler);
    m_handler = std::move(handler);
    return previous;
}

void MessageSlot::Show(std::string_view text) const {
    // Called from a copy after the lock ends, a handler may itself use Set or Show without
    // deadlocking on the non-recursive mutex.
    MessageHandler handler;
    {
        std::lock_guard lock(m_mutex);
        handler = m_handler;
    }
    if (handler)
        handler(text);
    else
        platform::reportProblem(std::string(m_caption) + ": " + std::string(text));
}

} // namespace pinhole
