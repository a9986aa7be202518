// The remembered workbook paths.
#include <tools/filter/workbook_forms.h>

#include <tools/filter/registry_routines.h>

namespace filterdb {

void RememberWorkbook(std::string_view valueName, const std::string& path) {
    (void)EnsureRegKeyCU(kFilesSubKey);
    WriteRegStringCU(kFilesSubKey, valueName, path);
}

} // namespace filterdb
