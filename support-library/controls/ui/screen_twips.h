// The screen cStretchCtrls fits a form to: the primary screen's available size in twips.
#pragma once

namespace calivox {

// Makes it cStretchCtrls's screen (once per process).
void useScreenInTwips();

} // namespace calivox
