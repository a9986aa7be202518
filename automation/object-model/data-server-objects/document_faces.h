// The faces of the data server's document and list objects as this server calls them: a
// recording document, its vector overlay, a dye of a fluorescence database, the guided-mode
// database and the recent-database list, each the data server's own published rows.
#pragma once

#include <data-server/interface/guided_mode_interfaces.h>
#include <data-server/interface/ole_vector_overlay_interface.h>
#include <data-server/interface/recording_document_interface.h>

#include <automation/object-model/client-wrappers/client_face.h>

#include <array>

namespace kyr7vba {

struct RecordingDocumentFace {
    static constexpr const char* kName = "IRecordingDocument";
    static constexpr const auto& kRows = ostra::kIRecordingDocumentRows;
};

struct VectorOverlayFace {
    static constexpr const char* kName = "IOleVectorOverlay";
    static constexpr const auto& kRows = ostra::kIOleVectorOverlayRows;
};

struct FlurescenceFace {
    static constexpr const char* kName = "IOleFlurescence";
    static constexpr const auto& kRows = ostra::IOleFlurescence::kRows;
};

struct GuidedModeDatabaseFace {
    static constexpr const char* kName = "IGuidedModeDatabase";
    static constexpr const auto& kRows = ostra::IGuidedModeDatabase::kRows;
};

struct MruListFace {
    static constexpr const char* kName = "IOleMruList";
    static constexpr std::array<const platform::MemberInfo*, 2> kRows{&ostra::IOleMruList::Item,
                                                                      &ostra::IOleMruList::Count};
};

} // namespace kyr7vba
