// Where the file dialogs appear: centred on the first screen, whichever window opened them.
#pragma once

class QWidget;

namespace ostra {

// Moves `dialog`, at its size hint, to the middle of the first screen's free area.
void CentreOnFirstScreen(QWidget& dialog);

} // namespace ostra
