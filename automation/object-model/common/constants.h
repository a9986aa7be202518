// Constants: the automation object of the program's fixed values, and CConstants, the binding
// object that supplies them (it holds no wrapper). The root reads the channel limits and the
// nothing-selected text from its own CConstants.
#pragma once

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/object-model/common/kyr_base.h>
#include <automation/object-model/common/kyr_interface.h>

#include <cstdint>
#include <string>

namespace kyr7vba {

class CConstants : public CKyrBase {
public:
    static constexpr const char* kStandBrev = "Brev";
    static constexpr const char* kStandTall = "Tall";
    static constexpr const char* kSubStandBaseport = "Baseport";
    static constexpr const char* kSubStandSideport = "Sideport";
    static constexpr const char* kNothingString = "None";
    static constexpr std::int32_t kMaxActiveChannelsPerTrack = 4;
    static constexpr std::int32_t kMaxActiveChannels = 8;
    static constexpr std::int32_t kMaxTracks = 5;
    static constexpr std::int32_t kMaxBleachTracks = 1;

    CConstants() { Reset(); }
    void Reset() override;
};

class Constants : public CKyrInterface<Constants> {
public:
    Constants() : CKyrInterface("Constants") {}
    static const platform::DispatchMap& dispatchMap();

    const CConstants& GetValues() const { return m_values; }

private:
    CConstants m_values;
};

} // namespace kyr7vba
