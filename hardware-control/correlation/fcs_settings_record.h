// A settings record of the correlation controller whose fields automation members read and
// write one at a time under the controller's lock.
#pragma once

#include <hardware-control/correlation/fcs_controller_context.h>

namespace mavik {

// The values are guarded by the controller's lock: every member takes it, and Values() is for a
// caller that holds it.
template <class Settings>
class FcsSettingsRecord {
public:
    explicit FcsSettingsRecord(FcsControllerContext& context) : m_context(context) {}

    template <class T>
    T Get(T Settings::*field) {
        platform::CriticalSectionLock guard(m_context.Lock());
        return m_values.*field;
    }
    template <class T>
    void Put(T Settings::*field, T value) {
        platform::CriticalSectionLock guard(m_context.Lock());
        m_values.*field = value;
    }
    Settings Copy() {
        platform::CriticalSectionLock guard(m_context.Lock());
        return m_values;
    }

    // For a caller that holds the controller's lock.
    Settings& Values() { return m_values; }

private:
    FcsControllerContext& m_context;
    Settings m_values;
};

} // namespace mavik
