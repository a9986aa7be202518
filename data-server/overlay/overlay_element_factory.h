// The element of an internal type code: what the overlay model creates for a drawing tool or a
// stored record.
#pragma once

#include <data-server/overlay/overlay_element.h>

#include <memory>

namespace ostra {

// The element of the type (2 … 18), its type code set; null for a code without element.
std::unique_ptr<COverlayElement> CreateOverlayElement(std::int32_t type);

} // namespace ostra
