// What the main windows share about their button bars and command rows: the bar's controls made
// from their design, every row's button and menu item running the row, and a document opening
// with the desktop's viewer.
#pragma once

#include <user-interface/shell/bar_control.h>
#include <user-interface/shell/expert_commands.h>

#include <QAction>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>

namespace kyr710 {

// Connects the button (a control-pack button among `controls`) and the menu item (among
// `items`) of every row of `table` to `run`, in `window`'s context.
void BindCommandRows(QObject& window, std::span<const ExpertCommand> table,
                     const std::map<std::string, QWidget*>& controls,
                     const std::map<std::string, QAction*>& items,
                     const std::function<void(const ExpertCommand&)>& run);

// The control of `design`: a page selector in `selectors` that calls `showPage` with its page
// when chosen, a tube-slider radio or a command button with its picture on `page`; named, placed
// and shown as designed, radios and buttons in the control pack's small font.
QWidget* MakeBarControl(const BarControl& design, QWidget& selectors, QWidget& page,
                        const std::function<void(int page)>& showPage);

// The array index in a control's name "Name(i)"; -1 for a name without one.
int ArrayIndexOf(const std::string& name);

// Opens the file with the desktop's viewer; false (and said on standard error) when none does.
bool OpenWithDesktop(const std::filesystem::path& file);

// The entry of that name, or null.
template <class T>
T* Named(const std::map<std::string, T*>& entries, const std::string& name) {
    const auto found = entries.find(name);
    return found == entries.end() ? nullptr : found->second;
}

} // namespace kyr710
