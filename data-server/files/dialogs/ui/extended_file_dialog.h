// The data server's file dialogs: a non-native, application-modal open or save dialog that
// starts in the remembered folder of its kind and remembers where it was left.
#pragma once

#include <data-server/options/options_store.h>

#include <platform/ui/file_dialog.h>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ostra {

enum class FileDialogMode { Open, Save };

// `options.initialPath` may hold a file name to propose; the folder comes from the kind (no
// store: the working folder). The chosen path, or nothing after Cancel.
std::optional<std::string> RunExtendedFileDialog(COptionsStore* store, FileDialogKind kind,
                                                 FileDialogMode mode,
                                                 platform::FileDialogOptions options,
                                                 QWidget* parent = nullptr);
// An open dialog in which several files may be chosen at once; none after Cancel. The kind's
// folder becomes that of the files chosen.
std::vector<std::string> RunExtendedOpenFileNames(COptionsStore* store, FileDialogKind kind,
                                                  platform::FileDialogOptions options,
                                                  QWidget* parent = nullptr);

} // namespace ostra
