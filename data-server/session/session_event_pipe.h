// CSessionEventPipe: the session root's event pipe, the end of every event chain of a session.
// It raises the events that reach it to the session's client through the root's event relay and
// hands the scan-field notice to the root's own pipes.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/session/event_pipe.h>
#include <data-server/session/session_root_pipes.h>

namespace ostra {

class CSessionEventPipe final : public CEventPipe {
public:
    CSessionEventPipe(IEventPipe& events, CSessionRootPipes& pipes)
        : m_events(events), m_pipes(pipes) {}

    CEventPipe* GetFirstTarget() override { return nullptr; }
    CEventPipe* GetSecondTarget() override { return nullptr; }

    bool FireEventVariant(std::int32_t event, const platform::Variant& data) override {
        return m_events.FireEventVariant(event, data);
    }
    bool FireEventLong(std::int32_t event, std::int32_t value) override {
        return m_events.FireEventLong(event, value);
    }
    bool OnScanFieldChanged() override { return m_pipes.ShowScanField(); }
    bool FirePropertyChanged(std::int32_t event, const char* objectName, std::int32_t property,
                             const platform::Variant& data) override {
        return m_events.FirePropertyChanged(event, objectName ? objectName : "", property, data);
    }

private:
    IEventPipe& m_events;
    CSessionRootPipes& m_pipes;
};

} // namespace ostra
