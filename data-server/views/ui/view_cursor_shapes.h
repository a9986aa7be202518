// The shapes of the image views' cursor resources (ViewCursor ids).
#pragma once

#include <QCursor>

#include <cstdint>

namespace ostra {

// The arrow for an id without a shape of its own.
QCursor ViewCursorShape(std::int32_t id);

} // namespace ostra
