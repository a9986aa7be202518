// The fixed values and the read-only object that offers them.
#include <automation/object-model/common/constants.h>

#include <vector>

namespace kyr7vba {

// Offers a fixed set of values to automation clients through a dispatch map, and restores the name
// of the binding object that carries them.
void CConstants::Reset() {
    CKyrBase::Reset();
    // Has to follow the base call, which puts the base name back into m_name while it clears both
    // marks.
    m_name = "CConstants";
}

const platform::DispatchMap& Constants::dispatchMap() {
    using C = IKyr7Constants;
    using V = CConstants;
    // Built on the first call and shared by every Constants object afterwards. The value handlers
    // therefore ignore the object they are given and read the static members of CConstants; only
    // the interface name row looks at the object.
    static const platform::DispatchMap map(
        "IKyr7Constants", platform::InterfaceRows(C::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bind<C::StandBrev>([](Constants&) { return std::string(V::kStandBrev); }),
            platform::bind<C::StandTall>([](Constants&) { return std::string(V::kStandTall); }),
            platform::bind<C::SubStandBaseport>(
                [](Constants&) { return std::string(V::kSubStandBaseport); }),
            platform::bind<C::SubStandSideport>(
                [](Constants&) { return std::string(V::kSubStandSideport); }),
            platform::bind<C::MaxActiveChannelsPerTrack>(
                [](Constants&) { return V::kMaxActiveChannelsPerTrack; }),
            platform::bind<C::MaxActiveChannels>([](Constants&) { return V::kMaxActiveChannels; }),
            platform::bind<C::MaxTracks>([](Constants&) { return V::kMaxTracks; }),
            platform::bind<C::MaxBleachTracks>([](Constants&) { return V::kMaxBleachTracks; }),
            platform::bind<C::GetNothingString>(
                [](Constants&) { return std::string(V::kNothingString); }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
