// The list models drawn into combo and list boxes.
#include <tools/filter/ui/list_drawing.h>

namespace filterdb {
namespace {

// Copies a list model into a combo or list box. Draw refills the control only when the count, a
// text or the order differs, and sets the selection afterwards, because clearing the entries would
// lose it. Both public functions share these templates, which need the same list methods of either
// control.
template <class Control>
bool SameItems(const Control& control, const ComboList& list) {
    if (control.listCount() != static_cast<int>(list.items.size()))
        return false;
    for (int i = 0; i < control.listCount(); ++i) {
        if (control.list(i).toStdString() != list.items[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

template <class Control>
void Draw(Control& control, const ComboList& list) {
    if (!SameItems(control, list)) {
        control.clearList();
        for (const std::string& item : list.items)
            control.addListItem(QString::fromStdString(item));
    }
    (void)control.setListIndex(list.listIndex);
    control.setEnabled(list.enabled);
}

} // namespace

void DrawCombo(platform::ComboBox& combo, const ComboList& list) {
    Draw(combo, list);
}

void DrawList(platform::ListBox& box, const ComboList& list) {
    Draw(box, list);
}

} // namespace filterdb
