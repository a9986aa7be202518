// The tests' sink of cHeaderCtrl's events: keeps each event as a line ("ColumnEndDrag 0 2"),
// cancels begin-track or track notifications when told to, and runs a check inside each event.
#pragma once

#include <support-library/interface/header_rows.h>

#include <platform/automation/dispatch_map.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace calivox::testing {

// Receives the header control's events and turns them into lines of text that a test can compare.
// The dispatch map leads each bound event to a lambda, which passes the name and arguments to
// seen_; that appends the line and then runs the test's check. The two events with a cancel
// argument get their answer after seen_ returns, so a check can still set the flag for the event
// it is running in.
class HeaderSink : public platform::DispatchObject<HeaderSink> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using E = IcHeaderCtrlEvents;
        using S = HeaderSink;
        using platform::bind;
        using I = std::int32_t;
        // Built once and shared by the sinks of this class; the sink that an event is for arrives
        // as s.
        static const platform::DispatchMap map(
            E::kName, E::kRows,
            {bind<E::ColumnWidthChanged>(
                 [](S& s, I& c, I w) { s.seen_("ColumnWidthChanged", c, w); }),
             bind<E::ColumnWidthChanging>([](S& s, I& c, I w, bool& cancel) {
                 s.seen_("ColumnWidthChanging", c, w);
                 // Answered at each step of a running width change, whereas cancelStart refuses
                 // the change at its beginning.
                 cancel = s.cancelTrack;
             }),
             bind<E::StartColumnWidthChange>([](S& s, I& c, I w, bool& cancel) {
                 s.seen_("StartColumnWidthChange", c, w);
                 cancel = s.cancelStart;
             }),
             bind<E::DividerDblClick>([](S& s, I& c) { s.seen_("DividerDblClick", c); }),
             bind<E::ColumnClick>([](S& s, I& c) { s.seen_("ColumnClick", c); }),
             bind<E::ColumnDblClick>([](S& s, I& c) { s.seen_("ColumnDblClick", c); }),
             bind<E::ColumnBeginDrag>([](S& s, I& c) { s.seen_("ColumnBeginDrag", c); }),
             bind<E::ColumnEndDrag>([](S& s, I& c, I& o) { s.seen_("ColumnEndDrag", c, o); }),
             bind<E::RightClick>([](S& s, float& x, float& y) {
                 // Rounded to whole numbers, because std::to_string would write a float with six
                 // decimals: 12.0 gives "12" and not "12.000000".
                 s.seen_("RightClick", static_cast<int>(std::lround(x)),
                         static_cast<int>(std::lround(y)));
             }),
             bind<E::RecreateControl>([](S& s) { s.seen_("RecreateControl"); })});
        return map;
    }

    std::vector<std::string> seen;
    bool cancelStart = false;
    bool cancelTrack = false;
    // Runs inside every event, after it was kept.
    std::function<void()> inside;

    // The events whose line starts with `name`.
    std::vector<std::string> named(const std::string& name) const {
        std::vector<std::string> found;
        // Searching backwards from position 0 can match at the start of the line alone, so this is
        // a prefix test.
        for (const std::string& line : seen)
            if (line.rfind(name, 0) == 0)
                found.push_back(line);
        return found;
    }

private:
    template <class... A>
    void seen_(const char* name, A... args) {
        std::string line = name;
        ((line += " " + std::to_string(args)), ...);
        seen.push_back(line);
        // An empty std::function throws when it is called, so a sink without a check skips it.
        if (inside)
            inside();
    }
};

} // namespace calivox::testing
