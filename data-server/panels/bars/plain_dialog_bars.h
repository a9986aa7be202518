// The bars of an image window that once held no state of their own; each now lives in a file of
// its own, included here for the code that still names this header.
#pragma once

#include <data-server/panels/bars/linscan_diagram_dialog_bar.h>
