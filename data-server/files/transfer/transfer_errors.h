// The error code words of the copy of recordings between image databases.
#pragma once

#include <data-server/core/error_code.h>

namespace ostra::TransferError {

inline constexpr ErrorCodeWord kOutOfDiskSpace = 0x1300704C;
inline constexpr ErrorCodeWord kDeleteNeedsWriteAccess = 0x13007064;
inline constexpr ErrorCodeWord kNoDatabaseAccess = 0x13007065;
inline constexpr ErrorCodeWord kCannotCopyDataFile = 0x13107083;
inline constexpr ErrorCodeWord kCannotCreateFileName = 0x12007097;
inline constexpr ErrorCodeWord kNoPasteDatabasePath = 0x12007098;
inline constexpr ErrorCodeWord kCannotStartFileCopyThread = 0x13108022;
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;

} // namespace ostra::TransferError
