// The controls of a server dialog as data: one row per control (id, kind, text, place and size
// in dialog units), made in row order as children of the dialog, each findable by its id.
#pragma once

#include <platform/ui/control_id.h>

#include <span>

class QWidget;

namespace kyr7vba {

enum class ControlKind {
    // The control pack.
    KyrButton,
    KyrSlider,
    KyrFrame,
    KyrStatic,
    KyrRadio,
    KyrOptionButton,
    // Standard controls.
    PushButton,
    DefaultButton,
    CheckBox,
    Radio,
    Label,
    Edit,
    PasswordEdit,
    ReadOnlyEdit,
    TabbedList, // a list box whose lines are split at tabs into columns
    ComboBox,   // drop-down with an edit field
    DropList,   // drop-down list without an edit field
    Icon,       // shows the icon resource named by the row's text ("165")
    OwnerDraw,  // a push button whose face the dialog paints
    Line,       // a horizontal line (a fraction bar)
};

struct ControlSpec {
    int id; // 0: a control nobody looks up (labels)
    ControlKind kind;
    const char* text;
    int x, y, cx, cy; // dialog units
    bool visible = true;
};

// Makes the controls and sizes the dialog's client area to `cx` x `cy` dialog units.
void CreateControls(QWidget& dialog, int cx, int cy, std::span<const ControlSpec> specs);

// The control with that id, when it is of that class.
template <class T>
T* Control(const QWidget& dialog, int id) {
    return dynamic_cast<T*>(platform::findControl(&dialog, id));
}

} // namespace kyr7vba
