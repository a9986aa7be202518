// The filter-set object over a hardware program that logs its calls: the set's members reach
// their hardware members, filters are read by 0-based index at the program's 1-based position,
// band-only filters get the middle of their band, names match exactly, and the filter in the
// beam is found by position.
#include <automation/object-model/hardware-objects/mavik_filter_sets.h>
#include <automation/object-model/hardware-objects/tests/device_object_cases.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using namespace test_support;

// The inner list holds the DISPIDs on the device side, the last one those the macro uses, in the
// order of DeviceObject::standard. The two numberings are independent: 7 is the name on the device
// but Exist on the object.
const DeviceObject kFilterSets{"MavikFilterSets",
                               {1, {.count = 1, .exists = 2, .item = 3, .name = 7}},
                               Attached<MavikFilterSets>,
                               {6, 7, 8, 20, 15, 16, 17}};
const DeviceObject* const kFilterSetObjects[] = {&kFilterSets};

// Each row reads: object, member, kind and arguments from the macro; member, kind and arguments at
// the device; then the value served, expected, and given without a current set. In the first row a
// get of member 1 becomes a call to 16, which serves 2, or 0 without a set. Member 15 serves
// nothing because the fake item answers its own name, Amp1.
std::vector<MemberCase> FilterSetMembers() {
    const Variant none;
    const Variant empty("");
    return {
        {&kFilterSets, 1, kGet, {}, 16, kCall, {}, I4(2), I4(2), I4(0)},
        // The position and the name are set through the set's own methods.
        {&kFilterSets, 1, kPut, {I4(3)}, 17, kCall, {I4(3)}, none, none, none},
        {&kFilterSets, 2, kGet, {}, 21, kCall, {}, Variant("BP"), Variant("BP"), empty},
        {&kFilterSets, 2, kPut, {Variant("LP")}, 20, kCall, {Variant("LP")}, none, none, none},
        {&kFilterSets, 4, kGet, {}, 26, kCall, {}, I4(1), I4(1), I4(0)},
        {&kFilterSets,
         5,
         kGet,
         {},
         27,
         kCall,
         {},
         Variant(std::int16_t{1}),
         Variant(true),
         Variant(false)},
        {&kFilterSets, 9, kCall, {}, 1, kCall, {}, I4(6), I4(6), I4(0)},
        {&kFilterSets, 15, kCall, {}, 7, kCall, {}, none, Variant("Amp1"), empty},
        {&kFilterSets, 16, kCall, {}, 8, kCall, {}, Variant("ok"), Variant("ok"), empty},
        {&kFilterSets, 17, kCall, {}, 10, kCall, {}, Variant("sum"), Variant("sum"), empty},
        {&kFilterSets,
         18,
         kCall,
         {Variant("BP")},
         22,
         kCall,
         {Variant("BP")},
         Variant(std::int16_t{1}),
         Variant(true),
         Variant(false)},
    };
}

TEST(MavikFilterSets, EveryItemMemberReachesItsHardwareMember) {
    ExpectEveryMemberReachesItsHardwareMember(FilterSetMembers());
}

TEST(MavikFilterSets, WithoutACurrentSetMembersAnswerTheirDefaultWithoutACall) {
    ExpectDefaultsWithoutACurrentItem(FilterSetMembers());
}

// All seven standard members have an id here, so the optional Name and IsSelected checks run too.
// After the failed Select it is Status, not Summary, that is asked for the empty text.
TEST(MavikFilterSets, StandardMembersAndName) {
    ExpectStandardMembers(kFilterSetObjects);
}

struct Filter {
    const char* name;
    // The position is a value of the filter itself, compared with the one in the beam, and not its
    // place in the set: a first filter has place 1 but may have position 10. A centre of 0 stands
    // for a filter that has only a band.
    std::int32_t centre, lower, upper, position;
    double transmission;
};

// A hardware program with one filter set holding these filters (at positions 1, 2, ...) and
// this position in the beam.
class FilterSetFixture : public ::testing::Test {
protected:
    void Build(const std::vector<Filter>& filters, std::int32_t inBeam = 0) {
        auto& sets = m_hardware.AddCollection(kFilterSets.family, {});
        // Made by hand because AddCollection gives its items only a name id, while this one must
        // also hand out filters through member 24, counting from 1.
        auto set = m_hardware.MakeObject("FS1", {.item = 24, .name = 7, .firstPosition = 1});
        set->values[1] = I4(static_cast<std::int32_t>(filters.size()));
        set->values[16] = I4(inBeam);
        for (const Filter& f : filters) {
            auto filter = m_hardware.MakeObject(f.name, {.name = 1});
            filter->values[2] = Variant(std::string(f.name) + " summary");
            filter->values[3] = I4(f.centre);
            filter->values[5] = I4(f.lower);
            filter->values[7] = I4(f.upper);
            filter->values[9] = Variant(f.transmission);
            filter->values[11] = I4(f.position);
            set->items.push_back(filter);
            m_names.push_back(f.name);
        }
        set->values[22] = Variant(std::int16_t{1}); // every name asked about "exists"
        m_set = set.get();
        sets.items.push_back(set);
        // The set must be in the collection by now, since attaching makes item 0 current. The
        // helper serves the free functions and the object serves the dispatch members; the log is
        // cleared last so that tests do not see the calls made while attaching.
        ASSERT_TRUE(m_sets.Attach(&m_hardware.Driver()));
        m_object = Attached<MavikFilterSets>(m_hardware.Driver());
        m_hardware.Log().clear();
    }
    // The text holds the type as well as the value, so a number of the wrong width does not pass;
    // a failed call shows as the string "error".
    std::string Call(DispId id, std::vector<Variant> args = {}) {
        return Shown(InvokeMember(m_object, id, kCall, std::move(args)).valueOr(Variant("error")));
    }

    FakeHardware m_hardware;
    // Does not own the set; the collection inside m_hardware keeps it alive.
    FakeServerObject* m_set = nullptr;
    std::vector<std::string> m_names;
    CMavikFilterSets m_sets;
    ComPtr<IDispatch> m_object;
};

TEST_F(FilterSetFixture, FiltersAreReadByIndexAtTheOneBasedPosition) {
    // The first two filters have no centre: (500 + 550) / 2 is 525, and (500 + 551) / 2 is 525.5,
    // cut to 525.
    Build({{"BP505-530", 0, 500, 550, 10, 0.9},
           {"LP560", 0, 500, 551, 20, 0.8},
           {"BP488", 488, 480, 496, 30, 0.7}});
    struct Case {
        DispId member;
        std::int32_t index;
        Variant expected;
    };
    const Case cases[] = {
        {10, 0, Variant("BP505-530")},
        {10, 2, Variant("BP488")},
        {10, -1, Variant("")}, // position 0: no filter
        {10, 3, Variant("")},
        {11, 1, I4(20)},
        {12, 2, Variant(0.7)},
        {14, 0, Variant("BP505-530 summary")},
        // No centre: the middle of the band, halved on whole numbers.
        {13, 0, I4(525)},
        {13, 1, I4(525)},
        {13, 2, I4(488)},
        {13, 5, I4(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("member " + std::to_string(c.member) + " index " + std::to_string(c.index));
        m_hardware.Log().clear();
        EXPECT_EQ(Call(c.member, {I4(c.index)}), Shown(c.expected));
        // Indices out of range reach the set as well: -1 asks for position 0 and 3 for position 4,
        // and the default comes from finding no filter there.
        const auto calls = m_set->callsTo();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].id, 24);
        EXPECT_EQ(Shown(calls[0].args.at(0)), Shown(I4(c.index + 1)));
    }
    EXPECT_EQ(Call(20), Shown(Variant(true))) << "the current set stays";
}

TEST_F(FilterSetFixture, FiltersByNameMatchExactly) {
    Build({{"BP505-530", 0, 500, 550, 10, 0.9}, {"LP560", 560, 560, 800, 20, 0.8}});
    EXPECT_EQ(Call(22, {Variant("BP505-530")}), Shown(I4(525)));
    // The centre wins over the band, whose middle would be (560 + 800) / 2 = 680.
    EXPECT_EQ(Call(22, {Variant("LP560")}), Shown(I4(560)));
    EXPECT_EQ(Call(23, {Variant("LP560")}), Shown(Variant(0.8)));
    // The fake set says that every name exists, so this 0 comes from the object's own comparison
    // of names.
    EXPECT_EQ(Call(22, {Variant("bp505-530")}), Shown(I4(0))) << "names compare with case";
    EXPECT_EQ(Call(23, {Variant("lp560")}), Shown(Variant(0.0)));
    EXPECT_EQ(LowerWavelengthFromName(m_sets, "BP505-530"), 500);
    EXPECT_EQ(UpperWavelengthFromName(m_sets, "LP560"), 800);
    // A prefix of LP560 is no match; the whole name has to agree.
    EXPECT_EQ(UpperWavelengthFromName(m_sets, "LP56"), 0);

    // A name the set denies is not searched.
    m_set->values[22] = Variant(std::int16_t{0});
    // Without this the lookups above would still be in the log and the check on member 24 would
    // fail.
    m_hardware.Log().clear();
    EXPECT_EQ(Call(22, {Variant("LP560")}), Shown(I4(0)));
    EXPECT_FALSE(m_set->wasCalled(24));
}

TEST_F(FilterSetFixture, FilterInTheBeamIsFoundByPosition) {
    Build({{"A", 1, 0, 0, 10, 0.0}, {"B", 2, 0, 0, 20, 0.0}, {"C", 3, 0, 0, 30, 0.0}});
    struct Case {
        std::int32_t inBeam;
        std::int32_t index;
    };
    // A match at 0 and no match at all both answer 0.
    for (const Case c : {Case{10, 0}, Case{30, 2}, Case{20, 1}, Case{99, 0}}) {
        SCOPED_TRACE(c.inBeam);
        m_set->values[16] = I4(c.inBeam);
        EXPECT_EQ(Call(21), Shown(I4(c.index)));
    }
}

TEST(MavikFilterSets, LastErrorCodeComesFromTheCollectionAndReadOnlyPutsAreRefused) {
    FakeHardware hardware;
    auto& collection = hardware.AddCollection(kFilterSets.family, {});
    // The code sits on the collection, which has no items, so a read that went through a current
    // set could not find it.
    collection.values[5] = I4(17);
    const ComPtr<IDispatch> sets = kFilterSets.make(hardware.Driver());
    hardware.Log().clear();

    EXPECT_EQ(Shown(platform::getProperty(sets, 3).valueOr(Variant())), Shown(I4(17)))
        << "no current set is needed";
    hardware.Log().clear();
    for (DispId readOnly : {3, 4, 5}) {
        SCOPED_TRACE(readOnly);
        // The failure is what matters: with no current set, a put to a writable member such as 1
        // succeeds and also leaves the log empty.
        EXPECT_FALSE(platform::putProperty(sets, readOnly, I4(1)).ok());
    }
    EXPECT_TRUE(hardware.Log().empty());
}

} // namespace
} // namespace kyr7vba
