// A beam path's texts and flags.
#include <pinhole/program/shell/beam_path.h>

namespace irisett {

// Starts all texts as found and all channels as passing, so a failed lookup only has to clear its
// flag; SetAll gives the channels one common text.
CBeamPath::CBeamPath() {
    for (auto& channel : m_bFound)
        channel.fill(true);
    m_bCheck.fill(true);
}

void CBeamPath::SetAll(PathText text, const std::string& value) {
    for (std::size_t c = 0; c < kPathChannels; ++c)
        Text(c, text) = value;
}

bool IsNonSplitter(const std::string& text) {
    return text == kMirror || text == kPlate || text == kNone;
}

} // namespace irisett
