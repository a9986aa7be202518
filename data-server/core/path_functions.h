// Default locations of the data server's file kinds, the home, current and images folders,
// and splitting and joining paths into fixed-size buffers.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>

namespace ostra {

class CSafeString;

// Buffer sizes of the bounded path functions: whole paths, the drive ("C:" and its
// terminator), and directory, name and extension parts.
inline constexpr std::int32_t kMaxPathBuffer = 260;
inline constexpr std::int32_t kDriveBuffer = 3;
inline constexpr std::int32_t kPathPartBuffer = 256;

// out := <folder of the running program>/<subdirectory>/<name><extension>. The program folder
// is the one of platform::programFolder().
OSTRA_EXPORT bool GetDefaultFileSpec(CSafeString& out, const char* subdirectory, const char* name,
                                     const char* extension);
OSTRA_EXPORT bool GetDefaultFilterKernelFileSpec(CSafeString& out);   // FILTER/*.krn
OSTRA_EXPORT bool GetDefaultPaletteFileSpec(CSafeString& out);        // PALETTE/*.lut
OSTRA_EXPORT bool GetDefaultRenderFileSpec(CSafeString& out);         // GLRENDER/*.rnd
OSTRA_EXPORT bool GetDefaultRoiFileSpec(CSafeString& out);            // ROIS/*.rls
OSTRA_EXPORT bool GetDefaultCameraFileSpec(CSafeString& out);         // CAMERA/*.ccf
OSTRA_EXPORT bool GetDefaultDatabaseFilterFileSpec(CSafeString& out); // DBFILTER/*.dfl
OSTRA_EXPORT bool GetGuidedModeDatabasePath(CSafeString& out);        // GUIDED/Guided.mdb
OSTRA_EXPORT bool GetFluorescenceDatabasePath(CSafeString& out);      // GUIDED/Fluor.mdb
OSTRA_EXPORT bool GetMethodsDatabasePath(CSafeString& out);           // METHODS/Methods.mdb

// The user's home folder in a new malloc block: HOMEDRIVE joined with HOMEPATH when both are
// set, else HOME; null when neither is.
OSTRA_EXPORT char* GetHomeDirectory();
// The data server's current folder in a new malloc block; null on failure.
OSTRA_EXPORT char* GetCurrentDirectoryAlloc();
// The current folder followed by "/IMAGES".
OSTRA_EXPORT char* GetImagesDirectory();

// Joins the parts (each may be null) into `out` (kMaxPathBuffer bytes). The needed length is
// 5 (a drive: its length + 6) plus, for each other part present, its length + 1; up to
// kMaxPathBuffer the joined path is written and the result is true, a longer one is cut to its
// first kMaxPathBuffer - 1 characters and the result is false.
OSTRA_EXPORT bool MakePathBounded(char* out, const char* drive, const char* directory,
                                  const char* name, const char* extension);
// Splits the path into the buffers (kDriveBuffer and kPathPartBuffer bytes; each may be null
// and is emptied first), cutting parts that do not fit; true only when every part fitted.
OSTRA_EXPORT bool SplitPathBounded(const char* path, char* drive, char* directory, char* name,
                                   char* extension);
// Replaces the path held in the malloc variable by its absolute form; false, the variable
// unchanged, on failure.
OSTRA_EXPORT bool MakeFullPathAlloc(char*& variable);

} // namespace ostra
