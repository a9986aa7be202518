// The device families of this program and their registration in the boot order.
#pragma once

#include <platform/base/result.h>

#include <span>

namespace mavik {

class CBootOrder;
struct FamilyDescriptor;

// Every device family built into the program, in boot order.
std::span<const FamilyDescriptor* const> DeviceFamilies();

// Registers a family's collection factory in its boot slot.
platform::Status RegisterFamily(CBootOrder& order, const FamilyDescriptor& family);

// Registers each device family built into the program in its boot slot. Called once at
// program start, before the first boot; fails, naming the slot, when a slot is taken.
platform::Status RegisterDeviceFamilies(CBootOrder& order);

} // namespace mavik
