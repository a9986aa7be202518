// What every dialog of the correlation module wears: the module's icon (a carrier's grid of
// chambers with a marked one) and the pattern its dialogs' backgrounds are filled with.
#pragma once

#include <QBrush>
#include <QIcon>

class QPalette;

namespace fluctor {

QIcon FcsModuleIcon();
// A fine pattern in the palette's window colour, made afresh for each dialog.
QBrush FcsDialogBackground(const QPalette& palette);

} // namespace fluctor
