// The program's fonts: "MS Sans Serif" 8 of the form, and the bold caption font of the group
// headers (height 8 pixels), as the packaged sans-serif.
#pragma once

#include <QFont>

namespace irisett {

QFont FormFont();
QFont CaptionFont();

} // namespace irisett
