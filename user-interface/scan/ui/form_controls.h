// The acquisition forms' controls as they make them: a named button, a label, a drop-down list
// or combo, placed in twips in their parent.
#pragma once

#include <platform/ui/forms/controls.h>
#include <platform/ui/pack_controls.h>

namespace kyr710 {

platform::PackButton* NewButton(QWidget* parent, const char* name, const char* caption, int left,
                                int top, int width = 1500, int height = 435);
platform::Label* NewLabel(QWidget* parent, const char* caption, int left, int top, int width);
platform::ComboBox*
NewList(QWidget* parent, int left, int top, int width,
        platform::ComboBox::Style style = platform::ComboBox::Style::DropDownList);

// A settings list: an empty entry first when `emptyFirst`, then `names`.
void FillSettingList(platform::ComboBox& list, const std::vector<std::string>& names,
                     bool emptyFirst);

} // namespace kyr710
