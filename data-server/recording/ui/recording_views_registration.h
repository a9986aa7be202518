// The views of the recording windows, registered with the view factory when the data server
// starts: the image views of the view family, the print preview, and a plain stand-in for every
// window type whose own view does not exist yet.
#pragma once

namespace ostra {

void RegisterRecordingViews();

} // namespace ostra
