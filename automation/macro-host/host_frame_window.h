// IHostFrameWindow: the window of the macro host's main frame, with its menus and the windows of
// the projects opened in it. A program with windows installs it; it stays hidden until a person
// needs it (the macro editor shown, a project window opened, the Macros dialog's keys), and it
// belongs to the window the user interface hands over.
#pragma once

#include <cstdint>

namespace kyr7vba {

class CKyr7VbaDoc;

class IHostFrameWindow {
public:
    virtual ~IHostFrameWindow() = default;
    virtual void Show() = 0;
    virtual bool IsShown() const = 0;
    // Hides the window unless it shows a project window: it came for the macro editor, which
    // went.
    virtual void HideUnlessShowingProjects() = 0;
    // The user interface's window that owns it (0: none).
    virtual void SetOwner(std::int32_t window) = 0;
    // The document's project window goes with it.
    virtual void ProjectClosed(const CKyr7VbaDoc& document) = 0;
};

} // namespace kyr7vba
