// The document's MDI child frame, which opens maximised.
#pragma once

#include <platform/ui/child_frame.h>

namespace mavik {

class CMavikView;

class CChildFrame : public platform::ChildFrame {
    Q_OBJECT
public:
    explicit CChildFrame(CMavikView* view, QWidget* parent = nullptr);
};

} // namespace mavik
