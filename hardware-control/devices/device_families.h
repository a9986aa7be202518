// Registration of every device family of this program in the boot order.
#pragma once

namespace mavik {

class CBootOrder;

// Registers each device family built into the program in its boot slot. Called once at
// program start, before the first boot.
void RegisterDeviceFamilies(CBootOrder& order);

} // namespace mavik
