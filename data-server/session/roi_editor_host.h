// IRoiEditorHost: the session's region editor, the modeless dialog in which the user draws and
// edits the regions of the live recording; the program makes it when a client first asks.
#pragma once

#include <cstdint>

namespace ostra {

class CRoiPipe;

class IRoiEditorHost {
public:
    virtual ~IRoiEditorHost() = default;
    // Shows the editor on the scan regions, or (bleach) on the bleach regions of the track with
    // multiplex order `index`; false when it cannot be shown.
    virtual bool Show(bool bleach, std::int32_t index) = 0;
    // The editor's region pipe while its window exists, else null.
    virtual CRoiPipe* Pipe() = 0;
};

} // namespace ostra
