// The tests' sink of cPopupMenu's events: each event as a line ("Click 2", "InitPopupMenu 6",
// "MenuExit"), and the answers a test sets for MeasureItem and DrawItem.
#pragma once

#include <support-library/interface/popup_menu_rows.h>

#include <platform/automation/dispatch_map.h>

#include <string>
#include <vector>

namespace calivox::testing {

class PopupMenuSink : public platform::DispatchObject<PopupMenuSink> {
public:
    using I = std::int32_t;
    static const platform::DispatchMap& dispatchMap() {
        using E = IcPopupMenuEvents;
        using S = PopupMenuSink;
        static const platform::DispatchMap map(
            E::kName, E::kRows,
            {platform::bind<E::Click>(
                 [](S& s, I& item) { s.events.push_back("Click " + std::to_string(item)); }),
             platform::bind<E::ItemHighlight>([](S& s, I& item, bool& enabled, bool& separator) {
                 s.events.push_back("ItemHighlight " + std::to_string(item) +
                                    (enabled ? " enabled" : " disabled") +
                                    (separator ? " separator" : ""));
             }),
             platform::bind<E::MenuExit>([](S& s) { s.events.emplace_back("MenuExit"); }),
             platform::bind<E::InitPopupMenu>([](S& s, I& parent) {
                 s.events.push_back("InitPopupMenu " + std::to_string(parent));
             }),
             platform::bind<E::DrawItem>(
                 [](S& s, I, I index, I&, I&, I&, I&, bool, bool, bool, bool& doDefault) {
                     s.events.push_back("DrawItem " + std::to_string(index));
                     doDefault = s.drawDefault;
                 }),
             platform::bind<E::MeasureItem>([](S& s, I index, I& width, I& height) {
                 s.events.push_back("MeasureItem " + std::to_string(index));
                 if (s.measuredWidth > 0)
                     width = s.measuredWidth;
                 if (s.measuredHeight > 0)
                     height = s.measuredHeight;
             })});
        return map;
    }

    std::vector<std::string> events;
    bool drawDefault = false;
    I measuredWidth = 0;
    I measuredHeight = 0;

    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& event : events)
            n += event == line ? 1 : 0;
        return n;
    }
};

} // namespace calivox::testing
