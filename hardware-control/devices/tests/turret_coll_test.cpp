// The turrets' motorisation texts: the wheels know the fixed turret, the revolvers do not.
#include <hardware-control/devices/turret_coll.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace mavik {
namespace {

TEST(TurretCollTest, MotorizationTextsGiveTheKindTheFamilyKnows) {
    using Fixed = CTurretColl::FixedKind;
    struct Case {
        const char* text;
        Fixed fixed;
        std::int32_t kind;
    };
    // 0 manual, 1 coded, 2 motorised, 3 fixed; the texts compare exactly.
    const Case cases[] = {
        {"manual", Fixed::Known, 0},    {"manual", Fixed::Unknown, 0},
        {"coded", Fixed::Known, 1},     {"coded", Fixed::Unknown, 1},
        {"motorized", Fixed::Known, 2}, {"motorized", Fixed::Unknown, 2},
        {"fixed", Fixed::Known, 3},     {"fixed", Fixed::Unknown, 2},
        {"Manual", Fixed::Known, 2},    {"fixed ", Fixed::Known, 2},
        {"", Fixed::Unknown, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTurretColl::MotorizationOf(c.text, c.fixed), c.kind)
            << '"' << c.text << "\" fixed " << (c.fixed == Fixed::Known ? "known" : "unknown");
}

} // namespace
} // namespace mavik
