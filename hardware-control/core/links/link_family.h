// How the hardware root gets its link collection: the environment of the root's links and
// the registration of the link family as the first slot of the boot order.
#pragma once

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/links/interfaces_ole.h>

#include <memory>

namespace mavik {

// The real clock; the update list and the signal processor "Dsp1" of whatever root is
// current when a link asks.
std::shared_ptr<LinkEnvironment> MakeRootLinkEnvironment();

// A link collection object, not yet filled (the boot calls CreateObjects).
platform::ComPtr<CInterfacesOle>
CreateLinkCollection(std::shared_ptr<const LinkEnvironment> environment);

// Registers the factory of the link collection in the Interfaces slot, with the root's
// environment unless one is given. Fails when the slot is taken.
platform::Status RegisterLinkFamily(CBootOrder& order,
                                    std::shared_ptr<const LinkEnvironment> environment = nullptr);

} // namespace mavik
