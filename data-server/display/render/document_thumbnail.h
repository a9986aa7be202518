// RenderDocumentThumbnail: the thumbnail of a recording document as a 24-bit bitmap file, drawn
// by a copy of the document's painter (a fresh one in the channel colours when its windows have
// made none), so that the document's own display stays untouched.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CRecordingDocument;

// The painter's picture at the middle plane, fitted into maxWidth x maxHeight;
// rows bottom-up or top-down as asked. Empty without an image or when rendering fails.
std::vector<std::uint8_t> RenderDocumentThumbnail(CRecordingDocument& document,
                                                  std::int32_t maxWidth, std::int32_t maxHeight,
                                                  bool bottomUp);

} // namespace ostra
