// The program's pictures: the three 11 x 11 status lamps (130 green, 131 red, 132 yellow) and
// the 145 x 107 light-grey texture of the form (133), drawn for this program and registered as
// its bitmap resources.
#pragma once

#include <QImage>

namespace irisett {

// The picture of the id (a null image for another id).
QImage DrawProgramBitmap(int id);
// Registers the four pictures (platform/ui/ui_resources.h); once is enough, again is harmless.
void RegisterProgramBitmaps();

} // namespace irisett
