// The open dialog of the workbook forms: an existing "*.xls" file, starting at the current path.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace filterdb {

std::optional<std::string> ChooseWorkbookFile(const std::string& current, QWidget* parent);

} // namespace filterdb
