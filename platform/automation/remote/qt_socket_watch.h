// Lets a server whose UI thread runs Qt's event loop read its clients' sockets on that thread,
// as the plain loop does, instead of through a thread per connection.
#pragma once

#include <memory>

namespace platform::remote {

// When the calling thread runs a Qt application's event loop: turns the UI socket loop on and
// returns what keeps Qt watching it (destroy it on the same thread to stop). Otherwise null.
std::shared_ptr<void> watchUiSocketsInQtLoop();

} // namespace platform::remote
