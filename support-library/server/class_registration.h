// The library's classes in a class registry: what DllGetClassObject does in a process that
// loaded the library, and what a C++ program that links the library's code calls itself.
#pragma once

#include <platform/automation/class_registry.h>

#include <cstdint>

namespace calivox {

// Registers every creatable class (multiple use) that is not registered there yet.
platform::Status registerClasses(platform::ClassRegistry& registry);

// The objects made by those registrations that are still alive.
std::int64_t liveObjectCount();

} // namespace calivox
