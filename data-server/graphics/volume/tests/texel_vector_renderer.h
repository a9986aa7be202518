// The texture brick renderer with the vector routines in its 4-byte conversion and mixing slots,
// under the name the conversion tests and the benchmark use.
#pragma once

#include <data-server/graphics/volume/vector_texel_brick_renderer.h>

namespace ostra {

using CTexelVectorRenderer = CVectorTexelBrickRenderer;

} // namespace ostra
