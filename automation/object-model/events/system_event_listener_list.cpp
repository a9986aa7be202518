// Enrolling listeners and walking them for one event.
#include <automation/object-model/events/system_event_listener_list.h>

#include <algorithm>

namespace kyr7vba {

void CSystemEventListener::OnSystemEvent(std::int32_t&, platform::Variant&) {}
void CSystemEventListener::OnPropertyEvent(std::int32_t&, std::string_view, std::int32_t&,
                                           platform::Variant&) {}

namespace {

// The list keeps the bare pointer and does not own it, so a listener must be removed before it is
// destroyed. Duplicates are accepted: one added twice is called twice per event and needs two
// removals.
bool Add(std::vector<CSystemEventListener*>& list, CSystemEventListener* listener) {
    if (!listener)
        return false;
    list.push_back(listener);
    return true;
}

bool Remove(std::vector<CSystemEventListener*>& list, CSystemEventListener* listener) {
    if (!listener)
        return false;
    // Searched from the back, so of several enrolments the latest goes first.
    const auto last = std::find(list.rbegin(), list.rend(), listener);
    if (last == list.rend())
        return false;
    // A reverse iterator's base() lies one element behind the one it refers to, hence the step
    // before converting. In [A, B, A], removing A finds index 2; base() would be the end, while
    // next(last).base() is index 2, leaving [A, B].
    list.erase(std::next(last).base());
    return true;
}

} // namespace

bool CSystemEventListenerList::AddDialog(CSystemEventListener* listener) {
    return Add(m_dialogs, listener);
}
bool CSystemEventListenerList::RemoveDialog(CSystemEventListener* listener) {
    return Remove(m_dialogs, listener);
}
bool CSystemEventListenerList::AddExternalInterface(CSystemEventListener* listener) {
    return Add(m_externalInterfaces, listener);
}
bool CSystemEventListenerList::RemoveExternalInterface(CSystemEventListener* listener) {
    return Remove(m_externalInterfaces, listener);
}

// When a listener calls this during a delivery, the rest of the walk finds nobody enrolled and
// ends without further calls.
void CSystemEventListenerList::Clear() {
    m_dialogs.clear();
    m_externalInterfaces.clear();
}

template <class Call>
bool CSystemEventListenerList::Deliver(const Call& call) {
    // Over a snapshot, telling only those still enrolled: a listener told may close another,
    // which then leaves the list before its turn.
    const auto walk = [&](const std::vector<CSystemEventListener*>& live) {
        // The copy keeps the iteration valid when a listener adds or removes entries. One newly
        // added to the list being walked waits for the next event.
        const std::vector<CSystemEventListener*> snapshot = live;
        // Backwards, so the latest enrolled is told first.
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            if (*it && std::find(live.begin(), live.end(), *it) != live.end())
                call(**it);
    };
    // An exception ends the whole delivery: thrown by a dialog, it also skips all external
    // interfaces. It goes no further than this and shows only as false.
    try {
        walk(m_dialogs);
        walk(m_externalInterfaces);
    } catch (...) {
        return false;
    }
    return true;
}

// Number and value are passed by reference through the whole walk, so a change made by one
// listener is seen by the next ones and by the caller.
bool CSystemEventListenerList::DeliverSystemEvent(std::int32_t& eventNr, platform::Variant& value) {
    return Deliver([&](CSystemEventListener& l) { l.OnSystemEvent(eventNr, value); });
}

bool CSystemEventListenerList::DeliverPropertyEvent(std::int32_t& eventNr,
                                                    std::string_view objectName,
                                                    std::int32_t& propertyNr,
                                                    platform::Variant& value) {
    return Deliver([&](CSystemEventListener& l) {
        l.OnPropertyEvent(eventNr, objectName, propertyNr, value);
    });
}

} // namespace kyr7vba
