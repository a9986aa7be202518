// The application's listeners of queued system events: modeless dialogs and external entry
// objects, each enrolled by its constructor and removed first thing by its destructor. The
// list holds them without owning them; all use is on the user-interface thread.
#pragma once

#include <automation/object-model/events/system_event_listener.h>

#include <vector>

namespace kyr7vba {

class CSystemEventListenerList {
public:
    bool AddDialog(CSystemEventListener* listener);
    // Removes the last entry that matches; false for null or when there is none.
    bool RemoveDialog(CSystemEventListener* listener);
    bool AddExternalInterface(CSystemEventListener* listener);
    bool RemoveExternalInterface(CSystemEventListener* listener);

    // Dialogs from the most recently added to the first, then external interfaces likewise.
    // A listener that throws ends the walk for this event: false. True when every listener
    // returned.
    bool DeliverSystemEvent(std::int32_t& eventNr, platform::Variant& value);
    bool DeliverPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                              std::int32_t& propertyNr, platform::Variant& value);

    void Clear();

private:
    template <class Call>
    bool Deliver(const Call& call);

    std::vector<CSystemEventListener*> m_dialogs;
    std::vector<CSystemEventListener*> m_externalInterfaces;
};

} // namespace kyr7vba
