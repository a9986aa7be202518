// RecordingPipes: one pipe of each interface that the recording chain (session root, recording
// document, window manager) embeds, so that each member of the chain can hand its neighbours its
// set and the routes can be joined interface by interface. A null entry: that member has no pipe
// of the interface.
#pragma once

#include <data-server/interface/pipes/pipes.h>

#include <tuple>

namespace ostra {

using RecordingPipes =
    std::tuple<COptionsPipe*, CCommandPipe*, CImagePipe*, CScanRegionPipe*, CFcsPositionPipe*,
               CLineScanPipe*, CRoiPipe*, CRangeSelectionPipe*, CChannelColorPipe*, CCropPipe*,
               CEventPipe*, CLineSelectionPipe*, CDatabasePipe*>;

// Points the upward route of each of `lower`'s pipes at `upper`'s pipe of the same interface.
// The upward route of every interface follows the peer link unless its owner computes it; an
// empty `upper` cuts every link.
inline void ConnectUpward(const RecordingPipes& lower, const RecordingPipes& upper) {
    std::apply(
        [&upper](auto*... pipe) {
            ((pipe ? pipe->SetPeer(std::get<decltype(pipe)>(upper)) : void()), ...);
        },
        lower);
}

} // namespace ostra
