// The error code words of image conversion jobs, database saves and copies between databases.
#pragma once

#include <data-server/core/error_code.h>

namespace ostra::ConversionError {

inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
inline constexpr ErrorCodeWord kUnableToReadImageFile = 0x1310700D;
inline constexpr ErrorCodeWord kUnableToWriteImageFile = 0x1310704B;
inline constexpr ErrorCodeWord kOutOfDiskSpace = 0x1300704C;
inline constexpr ErrorCodeWord kCannotCreateSaveDialog = 0x12007061;
inline constexpr ErrorCodeWord kCannotUseImageFileName = 0x15007063;
inline constexpr ErrorCodeWord kDeleteNeedsWriteAccess = 0x13007064;
inline constexpr ErrorCodeWord kNoDatabaseAccess = 0x13007065;
inline constexpr ErrorCodeWord kCannotFillDatabaseList = 0x13007068;
inline constexpr ErrorCodeWord kCannotCopyDataFile = 0x13107083;
inline constexpr ErrorCodeWord kCannotCreateFileName = 0x12007097;
inline constexpr ErrorCodeWord kNoPasteDatabasePath = 0x12007098;
inline constexpr ErrorCodeWord kInvalidImportParameter = 0x120070A3;
inline constexpr ErrorCodeWord kInvalidReadImageParameter = 0x120070CE;
inline constexpr ErrorCodeWord kCannotStartFileCopyThread = 0x13108022;

} // namespace ostra::ConversionError
