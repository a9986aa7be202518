// The error code words and texts of the palette and shading-model files and dialogs, and the
// routine that reports them.
#pragma once

#include <data-server/core/error_code.h>

#include <cstdint>
#include <string_view>

namespace ostra {

namespace DisplayDialogStringId {
#define OSTRA_DIALOG_STRING(name, id, text) inline constexpr std::uint32_t name = id;
#include <data-server/panels/dialogs/display_dialog_strings.def>
#undef OSTRA_DIALOG_STRING
} // namespace DisplayDialogStringId

namespace DisplayDialogError {
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
inline constexpr ErrorCodeWord kCannotOpenFile = 0x1310700F;
inline constexpr ErrorCodeWord kCannotReadPalette = 0x1310708D;
inline constexpr ErrorCodeWord kCannotWritePalette = 0x1310708E;
inline constexpr ErrorCodeWord kInvalidReadPalette = 0x1200708F;
inline constexpr ErrorCodeWord kNotAPaletteFile = 0x13007090;
inline constexpr ErrorCodeWord kInvalidWritePalette = 0x12007091;
inline constexpr ErrorCodeWord kCannotWritePaletteData = 0x13007092;
inline constexpr ErrorCodeWord kCannotWriteModelData = 0x130070F9;
inline constexpr ErrorCodeWord kCannotWriteRenderFile = 0x1300806D;
inline constexpr ErrorCodeWord kCannotReadRenderFile = 0x1300806E;
// A typed palette or model name that cannot become a file name (the text names the fault).
inline constexpr ErrorCodeWord kInvalidName = 0x15000000;
// A palette name with characters that its file's 8-bit text cannot store.
inline constexpr ErrorCodeWord kNameNotStorable = 0x15007E20;
} // namespace DisplayDialogError

// The text of a string of these dialogs, else of the data server's string table; null when
// neither has it.
const char* DisplayDialogText(std::uint32_t id);

// Shows the code's text with its "%s" replaced by `path` (nothing for a quiet code); false.
bool ReportDisplayDialogError(ErrorCodeWord code, std::string_view path = {});

} // namespace ostra
