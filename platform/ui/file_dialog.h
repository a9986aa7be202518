// File open and save dialogs with filters in the "Text (*.txt)|*.txt|All (*.*)|*.*" form.
#pragma once

#include <platform/ui/modal.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QString;
class QWidget;

namespace platform {

// Converts a filter of description|patterns pairs (patterns separated by ';', a trailing "|"
// or "||" allowed) into Qt's "Text (*.txt);;All (*)" form. A description's own parenthesised
// pattern list is replaced by the pair's patterns, because Qt filters by what stands in the
// parentheses; "*.*" becomes "*" since it means every file, with or without a dot.
QString qtFilterFromWindows(std::string_view filter);

struct FileDialogOptions {
    std::string caption;
    std::string filter;                // Windows form, may be empty
    std::string initialPath;           // folder or file name to start with
    std::string defaultSuffix;         // added to a typed name without suffix ("txt")
    bool centredOnFirstScreen = false; // else where Qt places it, over the window it belongs to
    // The caller's own controls below the file list: called once with an empty panel before
    // the dialog shows, to make them in it (the panel takes their size). They live until the
    // run ends, so the caller takes what they hold from their signals. Not called when nobody
    // is at the screen: the caller's values then stand as they were.
    std::function<void(QWidget& panel)> extraControls = nullptr;
};

// The chosen path, or nullopt when cancelled. Posted messages keep being handled while open;
// ending `handle` with IDCANCEL cancels, with IDOK takes the current selection.
// Non-interactive: the first preset file rule matching the caption or filter answers (a path
// or cancel); with no rule the dialog cancels. Either way it is logged.
std::optional<std::string> getOpenFileName(const FileDialogOptions& options,
                                           QWidget* parent = nullptr,
                                           const ModalHandle& handle = {});
std::optional<std::string> getSaveFileName(const FileDialogOptions& options,
                                           QWidget* parent = nullptr,
                                           const ModalHandle& handle = {});
// Several existing files at once, in the order the dialog gives them; empty when cancelled.
// Non-interactive: as getOpenFileName, and a preset path holding several paths, one per line,
// answers with all of them.
std::vector<std::string> getOpenFileNames(const FileDialogOptions& options,
                                          QWidget* parent = nullptr,
                                          const ModalHandle& handle = {});

} // namespace platform
