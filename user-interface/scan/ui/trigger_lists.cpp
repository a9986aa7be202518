// Filling and selecting in the trigger lists.
#include <user-interface/scan/ui/trigger_lists.h>

#include <user-interface/scan/scan_fkt.h>

#include <platform/ui/forms/controls.h>

namespace kyr710 {

// Fills a trigger list and selects a stored name in it. ShowTrigger compares the name with the
// entries it reads back from the control, so the list has to be filled first.
void FillTriggerList(platform::ComboBox& list, const std::vector<std::string>& entries) {
    list.clearList();
    for (const std::string& entry : entries)
        list.addListItem(QString::fromStdString(entry));
}

void ShowTrigger(platform::ComboBox& list, const std::string& name, const QString& nothing) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.listCount(); ++i)
        entries.push_back(list.list(i).toStdString());
    const int index = SelectComboIndex(entries, name);
    if (index >= 0)
        (void)list.setListIndex(index);
    // Runs after the selection, because the selected entry may itself be an empty text.
    if (!nothing.isEmpty() && list.text().isEmpty())
        (void)list.setText(nothing);
}

} // namespace kyr710
