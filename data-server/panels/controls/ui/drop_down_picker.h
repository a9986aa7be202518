// CDropDownPicker: a one-choice popup that edits a value (a colour, a line width): opened with
// the current value selected, it keeps the chosen item's value, or the current one when the
// showing ended without a choice, for the owner to read while handling the popup's command.
#pragma once

#include <data-server/panels/controls/ui/selection_popup_frame.h>

#include <cstdint>

namespace ostra {

class CDropDownPicker : public CSelectionPopupFrame {
public:
    // Stores the current value and opens the picker at the anchor (screen coordinates) with
    // that value selected; the owner receives `command` when it ends.
    static bool Create(CDropDownPicker& picker, QWidget* owner, unsigned command,
                       std::int32_t current, const QRect& anchor);
    std::int32_t Value() const { return m_value; }
    virtual std::int32_t ItemValue(int index) const = 0;

protected:
    using CSelectionPopupFrame::CSelectionPopupFrame;
    // The selected item's value becomes the value; then the popup closes.
    void Choose() override;

private:
    std::int32_t m_value = -1;
};

} // namespace ostra
