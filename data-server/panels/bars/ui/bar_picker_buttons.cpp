// The picker buttons of the bars' windows.
#include <data-server/panels/bars/ui/bar_picker_buttons.h>

#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>
#include <data-server/panels/controls/ui/color_palette_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/line_width_picker.h>
#include <data-server/panels/controls/ui/toolbar_button.h>

namespace ostra {

// Opens drop-down pickers from strip buttons and collects what was picked in them. Buttons are
// looked up by command id across the bar's strips at the time of the call, so no strip pointer is
// kept between calls. Add registers a button with its answer id, Open replaces its picker with a
// fresh one, and Answer maps the answer id back to the button and reads the picker's value. The
// QPointer in the button's entry ties these steps together and turns null when the picker is
// deleted elsewhere.
CKyrToolbarControl* StripWindowHolding(const CDialogBarWithPipesWindow& bar, std::int32_t id) {
    for (int s = 0; s < bar.StripWindowCount(); ++s) {
        CKyrToolbarControl* strip = bar.StripWindow(s);
        for (int i = 0; i < strip->ButtonCount(); ++i)
            if (strip->Button(i).commandId == id)
                return strip;
    }
    return nullptr;
}

QImage BarButtonPicture(const CDialogBarWithPipesWindow& bar, std::int32_t id) {
    CKyrToolbarControl* strip = StripWindowHolding(bar, id);
    if (!strip)
        return {};
    for (int i = 0; i < strip->ButtonCount(); ++i)
        if (strip->Button(i).commandId == id)
            return strip->Button(i).Bitmap();
    return {};
}

CBarPickerButtons::~CBarPickerButtons() {
    // The pickers are windows of their own: they go with the bar.
    for (Button& button : m_buttons)
        delete button.picker.data();
}

// The entry is stored even when no strip holds the button, but press notification is then not
// switched on, so the strips have to exist before this call.
void CBarPickerButtons::Add(std::int32_t buttonId, Kind kind, std::int32_t answerId) {
    m_buttons.push_back({buttonId, kind, answerId, {}});
    if (CKyrToolbarControl* strip = StripWindowHolding(m_bar, buttonId))
        (void)strip->SetNotifyOnPress(buttonId, true);
}

CDropDownPicker* CBarPickerButtons::OpenPicker(std::int32_t buttonId) const {
    for (const Button& button : m_buttons)
        if (button.id == buttonId)
            return button.picker.data();
    return nullptr;
}

QRect CBarPickerButtons::ScreenRect(std::int32_t buttonId) const {
    CKyrToolbarControl* strip = StripWindowHolding(m_bar, buttonId);
    QRect rect;
    if (!strip || !strip->GetButtonRectById(buttonId, rect))
        return {};
    // Only the corner is mapped and the size is kept: a 23 by 22 button at (40, 2) in a strip
    // whose corner is at screen (300, 100) gives (340, 102), 23 by 22.
    return QRect(strip->mapToGlobal(rect.topLeft()), rect.size());
}

bool CBarPickerButtons::Open(std::int32_t buttonId, std::int32_t current) {
    for (Button& button : m_buttons) {
        if (button.id != buttonId)
            continue;
        // Deleting a null picker does nothing; deleting a live one also clears the entry.
        delete button.picker.data();
        CDropDownPicker* picker = nullptr;
        if (button.kind == Kind::kLineWidth)
            picker = new CLineWidthPicker(&m_bar);
        else
            picker = new CColorPaletteWindow(&m_bar);
        button.picker = picker;
        // On failure the delete nulls the entry again. The result is still true, because the id
        // did belong to a picker button.
        if (!CDropDownPicker::Create(*picker, &m_bar, unsigned(button.answer), current,
                                     ScreenRect(buttonId)))
            delete picker;
        return true;
    }
    return false;
}

bool CBarPickerButtons::Answer(std::int32_t answerId, std::int32_t& buttonId,
                               std::optional<std::int32_t>& value) {
    for (Button& button : m_buttons) {
        if (button.answer != answerId)
            continue;
        buttonId = button.id;
        if (CKyrToolbarControl* strip = StripWindowHolding(m_bar, button.id))
            (void)strip->SetPressed(button.id, false);
        // Emptied first, so a picker that is gone leaves no value from an earlier call. The picker
        // itself is not deleted here.
        value.reset();
        if (button.picker)
            value = button.picker->Value();
        return true;
    }
    return false;
}

} // namespace ostra
