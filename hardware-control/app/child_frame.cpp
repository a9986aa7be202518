// The document's MDI child frame.
#include <hardware-control/app/child_frame.h>

#include <hardware-control/app/dialog_resources.h>
#include <hardware-control/app/mavik_view.h>

namespace mavik {

CChildFrame::CChildFrame(CMavikView* view, QWidget* parent) : platform::ChildFrame(view, parent) {
    setWindowIcon(programIcon());
}

} // namespace mavik
