// Gives back a container lock taken with LockData on every path out of a kernel.
#pragma once

#include <data-server/recording/image_container.h>

namespace ostra {

struct ContainerUnlock {
    CImageContainer& container;
    ~ContainerUnlock() { container.UnlockData(); }
};

} // namespace ostra
