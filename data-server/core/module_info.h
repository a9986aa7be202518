// Who runs the data server and what it is: the login name, the module's file, product name,
// version and copyright texts.
#pragma once

#include <data-server/core/ostra_export.h>

namespace ostra {

class CSafeString;

inline constexpr const char* kProductName = "KYR 710";
inline constexpr const char* kFileDescription = "KYR710 Data Server";
inline constexpr const char* kLegalCopyright = "Copyright (C) Vebo Halmo Moru GmbH";

// The login name (USERNAME, else USER), at most 256 bytes; empty and false when neither is set.
OSTRA_EXPORT bool GetUserLoginName(CSafeString& out);
// The file of the data server library itself (or of the program it is linked into).
OSTRA_EXPORT bool GetModulePath(CSafeString& out);
OSTRA_EXPORT bool GetProductName(CSafeString& out);
// The suite's version; with the description: "<description> Version <version>".
OSTRA_EXPORT bool GetFileVersionText(CSafeString& out, bool withDescription);
OSTRA_EXPORT bool GetLegalCopyright(CSafeString& out);

} // namespace ostra
