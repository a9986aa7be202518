// The error code words of the overlay elements and the routine that reports them with their
// texts.
#pragma once

#include <data-server/core/error_code.h>

#include <cstdint>
#include <string_view>

namespace ostra {

namespace OverlayStringId {
#define OSTRA_OVERLAY_STRING(name, id, text) inline constexpr std::uint32_t name = id;
#include <data-server/overlay/overlay_strings.def>
#undef OSTRA_OVERLAY_STRING
} // namespace OverlayStringId

namespace OverlayError {
inline constexpr ErrorCodeWord kCannotSetKnot = 0x12007041;
inline constexpr ErrorCodeWord kCannotMoveKnot = 0x12007042;
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
// Yes/no: whether every element of the overlay shall go.
inline constexpr ErrorCodeWord kDeleteAllQuestion = 0x60000078;
// Region list files; those with a "%s" name the file.
inline constexpr ErrorCodeWord kCannotOpenFile = 0x1310700F;
inline constexpr ErrorCodeWord kNotARoiListFile = 0x130070B2;
inline constexpr ErrorCodeWord kInvalidReadParameters = 0x120070B3;
inline constexpr ErrorCodeWord kInvalidWriteParameters = 0x120070B4;
inline constexpr ErrorCodeWord kCannotWriteListFile = 0x131070B5;
inline constexpr ErrorCodeWord kCannotReadListFile = 0x131070B6;
inline constexpr ErrorCodeWord kCannotWriteList = 0x130070B7;
// The region editor.
inline constexpr ErrorCodeWord kCannotInitDialog = 0x1200701F;
// A list name that cannot become a file name (the text names the fault).
inline constexpr ErrorCodeWord kInvalidListName = 0x15000000;
// An overlay automation object whose model is gone.
inline constexpr ErrorCodeWord kNoAccessToOverlayData = 0x020070DE;
} // namespace OverlayError

// The text of an overlay string, else of the data server's string table; null when neither has
// it.
const char* OverlayText(std::uint32_t id);

// Reports the code with its text (see ReportError); always false, so that a failing operation
// can return it.
bool ReportOverlayError(ErrorCodeWord code);
// The same for a message that names a file: its "%s" becomes the path.
bool ReportOverlayError(ErrorCodeWord code, std::string_view path);

} // namespace ostra
