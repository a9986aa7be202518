// What the server's typed message box shows for a message-box type: its buttons by the low four
// bits, its caption and icon by the icon bits (0xF0).
#pragma once

#include <string_view>

namespace kyr7vba {

// Icon resources of the server's dialogs.
inline constexpr int kDialogIconId = 173;      // the server's own icon, on every dialog
inline constexpr int kAboutIconId = 136;       // the program icon of the About box
inline constexpr int kInformationIconId = 165; // "i"
inline constexpr int kErrorIconId = 187;       // a red stop sign
inline constexpr int kWarningIconId = 240;     // an exclamation mark
// The pattern the dialogs' backgrounds are filled with.
inline constexpr int kDialogBackgroundBitmapId = 144;

enum class InfoBoxButtons { Ok, OkCancel, None };

struct InfoBoxStyle {
    InfoBoxButtons buttons = InfoBoxButtons::Ok;
    std::string_view caption;
    int iconId = 0;
};

// The caption and icon when the type names no icon the box knows.
inline constexpr std::string_view kInfoBoxCaption = "Info";

InfoBoxStyle StyleOfInfoBoxType(unsigned type);

} // namespace kyr7vba
