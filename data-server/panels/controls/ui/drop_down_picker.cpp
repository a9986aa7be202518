// Value pickers.
#include <data-server/panels/controls/ui/drop_down_picker.h>

namespace ostra {

// Opens a picker on a current value and keeps the outcome in m_value. Create selects the first
// item with that value, or none; Choose replaces m_value when an item is selected, before Close.
bool CDropDownPicker::Create(CDropDownPicker& picker, QWidget* owner, unsigned command,
                             std::int32_t current, const QRect& anchor) {
    picker.m_value = current;
    picker.SelectIndex(-1);
    for (int i = 0; i < picker.ItemCount(); ++i) {
        if (picker.ItemValue(i) == current) {
            picker.SelectIndex(i);
            break;
        }
    }
    return picker.CSelectionPopupFrame::Create(owner, command, anchor);
}

void CDropDownPicker::Choose() {
    if (SelectedIndex() >= 0)
        m_value = ItemValue(SelectedIndex());
    Close();
}

} // namespace ostra
