// A bar's window docked at the right side of a frame, as the image windows and the correlation
// windows carry their bars: created hidden with the style below, then put into a dock without
// title or features that only the right side takes; the window manager shows it.
#pragma once

#include <platform/ui/dialog_template.h>

#include <cstdint>

class QDockWidget;
class QMainWindow;
class QString;

namespace ostra {

class CExtendedDialogBar;

// The style of a right-hand bar's window: a child docked at the right with a border at its
// left, tool tips and prompts in the frame's status line, sized by the dock; no WS_VISIBLE. The
// bar bits are this program's own.
namespace RightBarStyle {
inline constexpr std::uint32_t kAlignRight = 0x0001;
inline constexpr std::uint32_t kBorderLeft = 0x0002;
inline constexpr std::uint32_t kTooltips = 0x0004;
inline constexpr std::uint32_t kFlyby = 0x0008;
inline constexpr std::uint32_t kSizeDynamic = 0x0010;
inline constexpr std::uint32_t kWindow =
    platform::WS_CHILD | kAlignRight | kBorderLeft | kTooltips | kFlyby | kSizeDynamic;
} // namespace RightBarStyle

// Creates the bar's window in `frame` and docks it at the right, hidden; null (the window
// deleted) when its Create fails.
QDockWidget* DockBarAtRight(QMainWindow& frame, CExtendedDialogBar* window, const QString& name);

} // namespace ostra
