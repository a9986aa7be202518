// The check a picture (an SVG document) from another program passes before Qt's renderer sees
// it: bounded in size, well-formed, and referring to nothing outside itself.
#pragma once

#include <platform/base/result.h>

#include <QByteArray>

#include <cstdint>

namespace ostra {

inline constexpr std::int64_t kMaxPictureEntryBytes = 64LL * 1024 * 1024;

// Refused: more than 64 MiB, text that is not well-formed XML, a document type declaration
// (entities can name files), any processing instruction but the XML declaration, a reference
// (an href of any namespace, a url(...) in an attribute or a style sheet, an @import) that is
// neither "#..." nor "data:...".
platform::Status CheckSvgEntry(const QByteArray& svg);

} // namespace ostra
