// MessageSlot: where a module of the pinhole adjustment sends the texts of its boxes: the
// handler the program installs (it beeps and shows the box), or, without one, a problem line in
// the log with the box's caption. Thread-safe.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace pinhole {

using MessageHandler = std::function<void(std::string_view text)>;

class MessageSlot {
public:
    explicit MessageSlot(const char* caption) : m_caption(caption) {}

    // Returns the previous handler; an empty one restores the log.
    MessageHandler Set(MessageHandler handler);
    void Show(std::string_view text) const;

private:
    const char* m_caption;
    mutable std::mutex m_mutex;
    MessageHandler m_handler; // guarded by m_mutex
};

} // namespace pinhole
