// Whether a controller link reports itself connected, as command sets test before they send.
#pragma once

namespace mavik {

class ILinkOperations;

// True when `link` is a hardware object whose status text is "connected" (string 201).
bool IsLinkConnected(ILinkOperations* link);

} // namespace mavik
