// Puts the straight integer profile behind the recording documents' line extraction.
#pragma once

namespace ostra {

// Installs it with SetLineProfileFunction; the data server calls this once when it starts.
void InstallDocumentLineProfile();

} // namespace ostra
