// CFrameCommandEvent: the notices a recording frame and its window manager post or send to a
// recording view, as Qt events: the frame's 100 ms tick and the frame's commands. A view hands
// each to its command map.
#pragma once

#include <QEvent>

#include <cstdint>

namespace ostra {

namespace FrameCommand {
inline constexpr std::int32_t kTick = 3627;              // the frame's 100 ms timer
inline constexpr std::int32_t kActivationChanged = 8501; // posted to the frame
inline constexpr std::int32_t kFrameDestroy = 1145;      // sent to the active view
inline constexpr std::int32_t kToolWindowClosed = 1264;  // sent to the owner view
} // namespace FrameCommand

// A command or timer tick with its number.
class CFrameCommandEvent final : public QEvent {
public:
    explicit CFrameCommandEvent(std::int32_t command) : QEvent(EventType()), m_command(command) {}
    std::int32_t Command() const { return m_command; }

    static QEvent::Type EventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

private:
    std::int32_t m_command;
};

} // namespace ostra
