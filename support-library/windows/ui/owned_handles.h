// Handles whose objects a Qt object owns: the id names its object for the owner's life and
// nothing once the owner is destroyed (the table holds it weakly, a child of the owner holds it).
#pragma once

#include <support-library/windows/handle_table.h>

#include <cstdint>
#include <memory>

class QObject;

namespace calivox {

// A new id of `kind` for `object`, kept by `owner`; 0 for a null owner or object.
std::int32_t addHandleOwnedBy(QObject* owner, HandleKind kind, std::shared_ptr<void> object);

} // namespace calivox
