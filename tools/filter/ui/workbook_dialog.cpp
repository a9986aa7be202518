// The workbook open dialog.
#include <tools/filter/ui/workbook_dialog.h>

#include <platform/ui/file_dialog.h>

namespace filterdb {

std::optional<std::string> ChooseWorkbookFile(const std::string& current, QWidget* parent) {
    platform::FileDialogOptions options;
    options.caption = "Open";
    options.filter = "*.xls|*.xls";
    options.initialPath = current;
    return platform::getOpenFileName(options, parent);
}

} // namespace filterdb
