// The remembered workbook paths.
#include <tools/filter/workbook_forms.h>

#include <tools/filter/registry_routines.h>

namespace filterdb {

void RememberWorkbook(std::string_view valueName, const std::string& path) {
    (void)EnsureRegKeyCU(kFilesSubKey);
    WriteRegStringCU(kFilesSubKey, valueName, path);
}

bool TakeRememberedWorkbook(std::string_view valueName, std::string& path) {
    const std::string remembered = ReadRegStringCU(kFilesKey, valueName);
    if (remembered.empty())
        return false;
    path = remembered;
    return true;
}

bool TakeChosenWorkbook(WorkbookChooser& chooser, std::string_view valueName, std::string& path) {
    const auto chosen = chooser.ChooseWorkbook(path);
    if (!chosen)
        return false;
    path = *chosen;
    RememberWorkbook(valueName, *chosen);
    return true;
}

} // namespace filterdb
