// The error code words of image conversion jobs and of saves into image databases.
#pragma once

#include <data-server/core/error_code.h>

namespace ostra::ConversionError {

inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
inline constexpr ErrorCodeWord kNoImageData = 0x1500702E;
inline constexpr ErrorCodeWord kUnableToReadImageFile = 0x1310700D;
inline constexpr ErrorCodeWord kUnableToWriteImageFile = 0x1310704B;
inline constexpr ErrorCodeWord kCannotCreateSaveDialog = 0x12007061;
inline constexpr ErrorCodeWord kCannotUseImageFileName = 0x15007063;
inline constexpr ErrorCodeWord kCannotFillDatabaseList = 0x13007068;
inline constexpr ErrorCodeWord kNoDatabaseSpecified = 0x13007069;
inline constexpr ErrorCodeWord kInvalidImportParameter = 0x120070A3;
inline constexpr ErrorCodeWord kAutoSaveDatabaseNotOpened = 0x150070C2;
inline constexpr ErrorCodeWord kInvalidReadImageParameter = 0x120070CE;
inline constexpr ErrorCodeWord kExportFormatNotSupported = 0x150070EA;
// A plane or time index of an export outside the recording.
inline constexpr ErrorCodeWord kInvalidExportImage = 0x1500701C;
// An export's file that cannot be written: a name that names no file in an existing folder, a
// name too long for the file system, a window image of a document without a window.
inline constexpr ErrorCodeWord kNotAValidPath = 0x150070B1;
inline constexpr ErrorCodeWord kNameTooLong = 0x15008011;
inline constexpr ErrorCodeWord kNoCurrentImageWindow = 0x15007060;
// A yes/no question: overwrite the record that the recording is stored in?
inline constexpr ErrorCodeWord kOverwriteStoredRecording = 0x65000141;

} // namespace ostra::ConversionError
