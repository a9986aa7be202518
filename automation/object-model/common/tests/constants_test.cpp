// The constants object: its values by DISPID and by name, none of them writable.
#include <automation/object-model/common/constants.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Each row ties a DISPID, a name and a typed value together, so changing any of them in Constants
// means changing the row here as well. The loop reads a member, resolves its name, tries to write
// it and reads it again.
TEST(Constants, AFreshObjectAnswersItsValuesAndRefusesEveryWrite) {
    const ComPtr<IDispatch> constants(platform::makeCom<Constants>());
    const struct {
        platform::DispId id;
        const char* name;
        Variant value;
    } cases[] = {{1, "StandBrev", Variant("Brev")},
                 {2, "StandTall", Variant("Tall")},
                 {3, "SubStandBaseport", Variant("Baseport")},
                 {4, "SubStandSideport", Variant("Sideport")},
                 {5, "MaxActiveChannelsPerTrack", Variant(std::int32_t{4})},
                 {6, "MaxActiveChannels", Variant(std::int32_t{8})},
                 {7, "MaxTracks", Variant(std::int32_t{5})},
                 {8, "MaxBleachTracks", Variant(std::int32_t{1})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant read = platform::getProperty(constants, c.id).valueOr(Variant());
        // The type is compared separately because the text comparison below could not tell the
        // integer 4 from the string "4".
        EXPECT_EQ(read.type(), c.value.type());
        // The two fallbacks differ on purpose: if neither side converts to text, "?" against "!"
        // still fails instead of matching.
        EXPECT_EQ(read.toString().valueOr("?"), c.value.toString().valueOr("!"));
        EXPECT_EQ(constants->GetIDsOfNames(c.name).valueOr(-1), c.id);
        // 99 is none of the expected values, so a write that reported failure but still took
        // effect would show in the read that follows.
        EXPECT_FALSE(platform::putProperty(constants, c.id, Variant(std::int32_t{99})).ok());
        EXPECT_EQ(platform::getProperty(constants, c.id).valueOr(Variant()).toString().valueOr(""),
                  c.value.toString().valueOr("!"));
    }
    // These two members are reached by name only, so their DISPIDs are not fixed by this test.
    EXPECT_EQ(platform::callByName(constants, "GetNothingString")
                  .valueOr(Variant())
                  .toString()
                  .valueOr(""),
              "None");
    EXPECT_EQ(
        platform::callByName(constants, "InterfaceName").valueOr(Variant()).toString().valueOr(""),
        "Constants");
    EXPECT_TRUE(Constants::dispatchMap().validate().ok())
        << Constants::dispatchMap().validate().message();
}

} // namespace
} // namespace kyr7vba
