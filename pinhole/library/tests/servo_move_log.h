// The moves of one servo as the hardware control program reports them: the session's client
// event handler, to which the data server relays the program's hardware events, keeping the
// device value of every completed move of the servo of that name, in order.
#pragma once

#include <data-server/interface/iostra_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolven::test_support {

class ServoMoveLog : public platform::DispatchObject<ServoMoveLog> {
public:
    // A completed move fires the servo's event with value 1 and the device value it reached.
    static constexpr std::int32_t kServoEvent = 3;
    static constexpr std::int32_t kValueReached = 1;

    explicit ServoMoveLog(std::string servo) : m_servo(std::move(servo)) {}

    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IEventInferface",
            {platform::bind<ostra::IEventInferface::ThrowEvent>(&ServoMoveLog::onSessionEvent),
             platform::bind<ostra::IEventInferface::ThrowObjectPropertyChanged>(
                 &ServoMoveLog::onHardwareEvent)});
        return map;
    }
    void onSessionEvent(std::int32_t, const platform::Variant&) {}
    void onHardwareEvent(std::int32_t code, const std::string& name, std::int32_t value,
                         const platform::Variant& data) {
        if (code == kServoEvent && value == kValueReached && name == m_servo)
            m_values.push_back(data.toI4().valueOr(-1));
    }
    const std::vector<std::int32_t>& Values() const { return m_values; }

    // The value the servo stood at before its last move to `target` from elsewhere; -1 when
    // there is none.
    std::int32_t BeforeLastMoveTo(std::int32_t target) const {
        for (std::size_t i = m_values.size(); i-- > 1;)
            if (m_values[i] == target && m_values[i - 1] != target)
                return m_values[i - 1];
        return -1;
    }

private:
    std::string m_servo;
    std::vector<std::int32_t> m_values;
};

} // namespace tolven::test_support
