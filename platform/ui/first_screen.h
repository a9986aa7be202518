// Where dialogs that ask for files and folders appear: centred on the first screen, whichever
// window opened them.
#pragma once

class QWidget;

namespace platform {

// Moves `window`, at its size hint, to the middle of the first screen's free area.
void centreOnFirstScreen(QWidget& window);

} // namespace platform
