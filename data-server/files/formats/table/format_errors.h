// The error code words of the format table and its entries, and the report routine that knows
// their texts.
#pragma once

#include <data-server/core/error_code.h>

#include <cstdint>

namespace ostra {

namespace FormatError {
inline constexpr ErrorCodeWord kInvalidParameterOnReadTiffInfo = 0x1200700B;
inline constexpr ErrorCodeWord kInvalidParameterOnWriteTiff = 0x1200700C;
inline constexpr ErrorCodeWord kUnableToReadImageFile = 0x1300700D;
// With the system's text of why the file could not be opened.
inline constexpr ErrorCodeWord kCannotOpenFile = 0x1310700F;
inline constexpr ErrorCodeWord kNotValidKyrTiff = 0x1500700E;
inline constexpr ErrorCodeWord kUnableToImportTiff = 0x18007011;
inline constexpr ErrorCodeWord kNoImportFilter = 0x1800701A;
inline constexpr ErrorCodeWord kOutOfDiskSpace = 0x1300704C;
inline constexpr ErrorCodeWord kInvalidPixelMemoryParameter = 0x1200704D;
inline constexpr ErrorCodeWord kNoPixelDataForExport = 0x1200704E;
inline constexpr ErrorCodeWord kNoExportFilter = 0x1800704F;
inline constexpr ErrorCodeWord kUnableToImport = 0x18007050;
inline constexpr ErrorCodeWord kInvalidParameterForExport = 0x120070BC;
inline constexpr ErrorCodeWord kNotValid16BitTiff = 0x150070C1;
inline constexpr ErrorCodeWord kInvalidInfoFileParameter = 0x120070D2;
inline constexpr ErrorCodeWord kNotARegularFile = 0x13007112;
inline constexpr ErrorCodeWord kEmptyFile = 0x13007113;
inline constexpr ErrorCodeWord kClaimsMoreThanItHolds = 0x15007115;
} // namespace FormatError

// The text of a message of the format table, else of the own image file's tables; null when
// none has it.
const char* FormatText(std::uint32_t id);

// Reports `code` with `argument` (a file or format name) in place of its "%s"; returns false so
// that failing routines can return it.
bool ReportFormatError(ErrorCodeWord code, const char* argument = nullptr);

} // namespace ostra
