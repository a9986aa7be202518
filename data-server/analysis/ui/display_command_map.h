// DisplayCommand: one row of a display's dispatch map, the command and the handler it runs, and
// the lookup every display's OnCommand makes in its map before handing a command on.
//
// A map is a constant array of rows, written once per display class; a handler the display
// inherits may serve in it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

template <class View>
struct DisplayCommand {
    std::int32_t id;
    void (View::*handler)(std::int32_t id);
};

// Runs the handler of the row of `id` on `view`; false when the map has no such row.
template <class View, std::size_t N>
bool RunDisplayCommand(View& view, const DisplayCommand<View> (&map)[N], std::int32_t id) {
    for (const DisplayCommand<View>& row : map) {
        if (row.id == id) {
            (view.*row.handler)(id);
            return true;
        }
    }
    return false;
}

} // namespace ostra
