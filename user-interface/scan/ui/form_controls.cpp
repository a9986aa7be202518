// Making the acquisition forms' controls.
#include <user-interface/scan/ui/form_controls.h>

#include <platform/ui/twips.h>

namespace kyr710 {

// Creates controls as children of `parent`, which owns and deletes them under Qt's rules, and
// returns plain pointers for the forms to keep. Coordinates are twips within the parent.
platform::PackButton* NewButton(QWidget* parent, const char* name, const char* caption, int left,
                                int top, int width, int height) {
    auto* button = new platform::PackButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    platform::placeTwips(*button, left, top, width, height);
    return button;
}

platform::Label* NewLabel(QWidget* parent, const char* caption, int left, int top, int width) {
    auto* label = new platform::Label(parent, caption);
    platform::placeTwips(*label, left, top, width, 255);
    return label;
}

platform::ComboBox* NewList(QWidget* parent, int left, int top, int width,
                            platform::ComboBox::Style style) {
    auto* list = new platform::ComboBox(parent, style);
    platform::placeTwips(*list, left, top, width, 315);
    return list;
}

void FillSettingList(platform::ComboBox& list, const std::vector<std::string>& names,
                     bool emptyFirst) {
    // Emptied first, so a repeated call leaves no duplicates. With no names and `emptyFirst` set,
    // the list holds one empty entry.
    list.clearList();
    if (emptyFirst)
        list.addListItem({});
    for (const std::string& name : names)
        list.addListItem(QString::fromStdString(name));
}

} // namespace kyr710
