// Tool tips of the database bars' strips: the text after the line break of the database string
// with the button's command id ("Goes to the first recordset\nGo to first recordset").
#pragma once

class QEvent;

namespace ostra {

class CKyrToolbarControl;

// True when `event` was a tool-tip request on the strip, which it then answered.
bool ShowStripTip(CKyrToolbarControl& strip, QEvent* event);

} // namespace ostra
