// The pictures of the correlation bars' buttons, drawn for this program and registered by
// bitmap resource id (the shared ones, such as Print, Setup and Info, come with the tool bars).
#pragma once

namespace ostra {

// Registers the pictures once; later calls do nothing.
void EnsureFcsBarPictures();

} // namespace ostra
