// A receiver of the server's events for tests: a sink of EKyr7ApplicationEvents or the user
// interface's event handler (ThrowEvent, ThrowObjectPropertyChanged). It writes
// "<name>:<event number>" into a log that the test shares between receivers, so that the log
// shows who heard what in which order; a failing one raises after writing.
#pragma once

#include <automation/interface/kyr7_application_rows.h>

#include <data-server/interface/iostra_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/hresult.h>
#include <platform/automation/variant.h>

#include <string>
#include <vector>

namespace kyr7vba::test_support {

using Heard = std::vector<std::string>;

class EventReceiver : public platform::DispatchObject<EventReceiver> {
public:
    EventReceiver(std::string name, Heard* heard, bool fails = false)
        : m_name(std::move(name)), m_heard(heard), m_fails(fails) {}

    static const platform::DispatchMap& dispatchMap() {
        using E = EKyr7ApplicationEvents;
        using H = ostra::IEventInferface;
        using platform::Variant;
        static const platform::DispatchMap map(
            "EventReceiver",
            {platform::bind<E::SystemEvent>(
                 [](EventReceiver& r, std::int32_t nr, const Variant&) { r.Hear(nr); }),
             platform::bind<E::FullSystemEvent>([](EventReceiver& r, std::int32_t nr, std::string,
                                                   std::int32_t, const Variant&) { r.Hear(nr); }),
             platform::bind<H::ThrowEvent>(
                 [](EventReceiver& r, std::int32_t nr, const Variant&) { r.Hear(nr); }),
             platform::bind<H::ThrowObjectPropertyChanged>([](EventReceiver& r, std::int32_t nr,
                                                              std::string, std::int32_t,
                                                              const Variant&) { r.Hear(nr); })});
        return map;
    }

private:
    void Hear(std::int32_t nr) {
        m_heard->push_back(m_name + ":" + std::to_string(nr));
        if (m_fails)
            throw platform::DispatchException(platform::E_FAIL, "sink failed");
    }

    std::string m_name;
    Heard* m_heard;
    bool m_fails;
};

} // namespace kyr7vba::test_support
