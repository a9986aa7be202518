// Gives back a container lock taken with LockData on every path out of a kernel.
#pragma once

#include <data-server/recording/image_container.h>

namespace ostra {

struct ContainerUnlock {
    explicit ContainerUnlock(CImageContainer& locked) : container(locked) {}
    ContainerUnlock(const ContainerUnlock&) = delete;
    ContainerUnlock& operator=(const ContainerUnlock&) = delete;
    CImageContainer& container;
    ~ContainerUnlock() { container.UnlockData(); }
};

} // namespace ostra
