// What a track object of this server tells about itself to the objects that take it as an
// argument: the data server's track it is bound to. Any other object passed in their place is
// not a track.
#pragma once

#include <automation/object-model/data-server-objects/recording_walk.h>

namespace kyr7vba {

class ITrackBinding {
public:
    virtual ~ITrackBinding() = default;
    // Unbound while the object is not bound.
    virtual TrackDriver BoundTrack() const = 0;
};

} // namespace kyr7vba
