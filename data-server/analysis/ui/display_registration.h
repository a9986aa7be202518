// RegisterDisplay: a display class entered in a recording-view factory under its window type, the
// factory making it with the parent window it is given.
#pragma once

#include <data-server/views/ui/recording_view_factory.h>

#include <cstdint>

namespace ostra {

template <class View>
void RegisterDisplay(CRecordingViewFactory& factory, std::int32_t windowType = View::kWindowType) {
    factory.Register(windowType, [](std::int32_t, QWidget* parent) -> CRecordingView* {
        return new View(parent);
    });
}

} // namespace ostra
