// A recording test object: it answers any member, logs "Object.Member kind args", fills
// out-parameters with 1 and hands out a new logged object for members that give objects.
#pragma once

#include <platform/automation/dispatch.h>

#include <map>
#include <string>
#include <vector>

namespace platform::macro::testing {

// Objects handed out by Invoke write to the same log as their parent, so one list shows the calls
// on a whole tree of objects in order.
class LoggedObject : public IDispatch {
public:
    LoggedObject(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}

    // Never fails: an unknown name is added and gets the next id, counted from 1. Asking for
    // "Tools", "Name" and "Tools" again gives 1, 2 and 1. The comparison is exact, so another
    // letter case gets an id of its own.
    Expected<DispId> GetIDsOfNames(std::string_view name) override {
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (m_members[i] == name) {
                return static_cast<DispId>(i + 1);
            }
        }
        m_members.emplace_back(name);
        return static_cast<DispId>(m_members.size());
    }

    Status Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override {
        // Undoes the + 1 of GetIDsOfNames; at() throws for an id this object has not given out.
        const std::string& member = m_members.at(static_cast<std::size_t>(id - 1));
        std::string line = m_name + "." + member;
        // The kind is compared as a whole, so a call that combines Method with PropertyGet is
        // logged as a get.
        line += kind == InvokeKind::PropertyPut ? " put"
                : kind == InvokeKind::Method    ? " call"
                                                : " get";
        for (Variant& arg : args) {
            line +=
                " " + (arg.deref().isObject() ? std::string("<object>") : *arg.deref().toString());
            // The argument is already in the log line, so the log keeps the value passed in and
            // the caller's variable then becomes 1.
            if (arg.isByRef()) {
                arg.deref() = Variant(std::int16_t{1});
            }
        }
        m_log.push_back(line);
        // `result` is null when the caller wants no value; the call is logged all the same.
        if (result) {
            static const std::map<std::string, std::string> kGivesObject = {
                {"OstraRecording", "Recording"},
                {"TrackObjectByIndex", "Track"},
                {"StartAutoBC", "RecordingDoc"},
                {"Tools", "Tools"}};
            // A member not in the table answers True. StartAutoBC gives an object named
            // "RecordingDoc", whose own calls are then logged with that prefix.
            const auto it = kGivesObject.find(member);
            *result = it == kGivesObject.end()
                          ? Variant(true)
                          : Variant(ComPtr<IDispatch>(makeCom<LoggedObject>(it->second, m_log)));
        }
        return {};
    }

private:
    std::string m_name;
    // Not owned: the log has to outlive every call on this object and on the objects it hands out.
    std::vector<std::string>& m_log;
    // A name's index plus one is its id, so names are only appended and never moved or removed.
    std::vector<std::string> m_members;
};

// The type names a recorded macro declares its variables with.
inline const std::vector<std::string> kRecordedTypeNames = {
    "OstraRecordingDoc", "OstraRecording",        "OstraTrack",
    "OstraLaser",        "OstraDetectionChannel", "OstraIlluminationChannel",
    "OstraDataChannel",  "OstraBeamSplitter",     "OstraTimers",
    "OstraMarkers"};

} // namespace platform::macro::testing
