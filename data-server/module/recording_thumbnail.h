// RenderRecordingThumbnail: the thumbnail a recording is stored with, as a bottom-up 24-bit BMP
// file: the diagram of its data for a mean-of-ROIs recording or a single line (as the files'
// previews show them), else the picture of its painter.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CRecordingDocument;

// Fitted into maxWidth x maxHeight (a diagram fills it); empty when nothing can be drawn. A
// diagram that cannot be drawn (no Qt application) gives way to the painter's picture.
std::vector<std::uint8_t> RenderRecordingThumbnail(CRecordingDocument& document,
                                                   std::int32_t maxWidth, std::int32_t maxHeight);

} // namespace ostra
