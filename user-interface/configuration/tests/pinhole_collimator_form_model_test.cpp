// The pinhole and collimator window's lists, choices and event routing on fake hardware, with
// panels that log what the window hands them.
#include <user-interface/configuration/pinhole_collimator_form_model.h>

#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using Strings = std::vector<std::string>;
using test_support::FakeCallLog;
using test_support::FakeHardware;
using V = platform::Variant;

// Both panels write into one log, so a test can check the order between a pinhole call and a
// collimator call as well as the calls themselves.
class LoggingPanels final : public IPinholeCollimatorPanels {
public:
    void ChoosePinhole(const Object& pinhole) override {
        log.push_back("pinhole " + Name(pinhole));
    }
    // The text keeps the argument order code, sub code, name, so swapped arguments would show up
    // in the log. The value is left out of it.
    void UpdatePinhole(std::int32_t code, std::int32_t subCode, const std::string& name,
                       const V& /*value*/) override {
        log.push_back("pinhole event " + std::to_string(code) + " " + std::to_string(subCode) +
                      " " + name);
    }
    void ChooseCollimator(const Object& collimator) override {
        log.push_back("collimator " + Name(collimator));
    }
    // This panel is told no event code, just the sub code and the name, so its log text has one
    // number where the pinhole's has two.
    void UpdateCollimator(std::int32_t subCode, const std::string& name,
                          const V& /*value*/) override {
        log.push_back("collimator event " + std::to_string(subCode) + " " + name);
    }
    // The cast is unchecked: it holds because the objects handed to the panels here come from the
    // fake hardware. A null object is logged as "none".
    static std::string Name(const Object& object) {
        return object ? static_cast<test_support::FakeDevice*>(object.get())->name() : "none";
    }
    Strings log;
};

class PinholeCollimatorFormModelTest : public ::testing::Test {
protected:
    // The member form is built before this body runs, so the hardware is not yet in the state at
    // that time. The model has to look it up later, in Load.
    PinholeCollimatorFormModelTest() { state.hardwareObjects = Object(hardware); }
    ~PinholeCollimatorFormModelTest() override { log->clear(); }

    // The summary is derived from the name, so a summary shown by the model tells which item it
    // was read from.
    void Item(const mavik::FamilyInterface& family, const std::string& name) {
        hardware->Item(family, name)->values["strSummary"] = V("about " + name);
    }
    // The names are added out of order and in mixed case. A plain byte comparison would put "ph2"
    // after "PH3", so the expected order PH1, ph2, PH3 needs a comparison that ignores case.
    void Instrument() {
        for (const char* name : {"PH3", "ph2", "PH1"})
            Item(mavik::kPinholeInterface, name);
        for (const char* name : {"A_VIS", "A_UV"})
            Item(mavik::kCollimatorInterface, name);
    }

    std::shared_ptr<FakeCallLog> log = std::make_shared<FakeCallLog>();
    platform::ComPtr<FakeHardware> hardware = platform::makeCom<FakeHardware>(log);
    ShellState state;
    MemberNames names;
    LoggingPanels panels;
    // Declared last because it is built from state, names and panels, which must exist before it.
    PinholeCollimatorFormModel form{state, names, panels};
};

TEST_F(PinholeCollimatorFormModelTest, TheListsAreSortedAndTheirFirstNamesChosenAtLoad) {
    Instrument();
    form.Load();
    EXPECT_TRUE(state.open.pinholeCollimatorForm);
    EXPECT_EQ(form.Pinholes().names, (Strings{"PH1", "ph2", "PH3"}));
    EXPECT_EQ(form.Collimators().names, (Strings{"A_UV", "A_VIS"}));
    EXPECT_EQ(form.Pinholes().index, 0);
    EXPECT_EQ(form.Pinholes().summary, "about PH1");
    EXPECT_EQ(form.Collimators().summary, "about A_UV");
    // Load tells each panel its first item once, the pinhole panel first.
    EXPECT_EQ(panels.log, (Strings{"pinhole PH1", "collimator A_UV"}));
    EXPECT_TRUE(form.CollimatorFrameVisible());
    EXPECT_EQ(form.HeightTwips(), 9195);

    panels.log.clear();
    // Picks count in the sorted list: index 2 of PH1, ph2, PH3 is PH3, although PH3 was added
    // first.
    form.PickPinhole(2);
    form.PickCollimator(1);
    EXPECT_EQ(form.Pinholes().summary, "about PH3");
    EXPECT_EQ(panels.log, (Strings{"pinhole PH3", "collimator A_VIS"}));
    form.Unload();
    EXPECT_FALSE(state.open.pinholeCollimatorForm);
}

TEST_F(PinholeCollimatorFormModelTest, WithoutCollimatorsOrPinholesTheListsStayEmpty) {
    struct Case {
        bool pinholes;
        bool collimatorCollection; // present, but empty
        bool hardwareObjects;
    };
    // In order: no collimator collection, an empty one, no pinholes either, and no hardware object
    // at all. The frame must stay hidden in the four cases.
    const Case cases[] = {
        {true, false, true}, {true, true, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        // New hardware for each case, since a family added for one case would otherwise still be
        // there in the next.
        hardware = platform::makeCom<FakeHardware>(log);
        state.hardwareObjects = c.hardwareObjects ? Object(hardware) : Object();
        hardware->Kind(mavik::kPinholeInterface);
        if (c.pinholes)
            Item(mavik::kPinholeInterface, "PH1");
        if (c.collimatorCollection)
            hardware->Kind(mavik::kCollimatorInterface);
        panels.log.clear();
        PinholeCollimatorFormModel fresh(state, names, panels);
        fresh.Load();
        EXPECT_FALSE(fresh.CollimatorFrameVisible());
        // With collimators the height is 9195, so hiding the frame takes 3045 twips off the
        // window.
        EXPECT_EQ(fresh.HeightTwips(), 6150);
        EXPECT_TRUE(fresh.Collimators().names.empty());
        EXPECT_EQ(panels.log, c.pinholes ? Strings{"pinhole PH1"} : Strings{});
        if (!c.pinholes) {
            EXPECT_EQ(fresh.Pinholes().index, -1);
            // Index 0 is already out of range in an empty list: the pick must change no summary
            // and call no panel.
            fresh.PickPinhole(0);
            EXPECT_EQ(fresh.Pinholes().summary, "");
            EXPECT_EQ(panels.log, Strings{});
        }
        // No collimator part: no event reaches a collimator panel.
        fresh.Update(3, "A_VIS", 1, V(std::int32_t{1}));
        EXPECT_TRUE(std::none_of(panels.log.begin(), panels.log.end(),
                                 [](const std::string& l) { return l.starts_with("collimator"); }));
    }
}

TEST_F(PinholeCollimatorFormModelTest, EventsReachEachPanelInItsOwnArgumentOrder) {
    Instrument();
    form.Load();
    struct Case {
        std::int32_t code;
        std::int32_t subCode;
        Strings heard;
    };
    // Code 3 with sub code 1 reaches both panels, the pinhole panel first. Codes 5 and 1 reach the
    // pinhole panel alone, and the remaining rows reach nobody.
    const Case cases[] = {
        {3, 1, {"pinhole event 3 1 X", "collimator event 1 X"}},
        {3, 2, {}},
        {5, 2, {"pinhole event 5 2 X"}},
        {1, 1, {"pinhole event 1 1 X"}},
        {7, 1, {}},
        {33, 1, {}},
    };
    for (const Case& c : cases) {
        panels.log.clear();
        // "X" names no item of either list, so the routing rests on code and sub code and not on a
        // known name.
        form.Update(c.code, "X", c.subCode, V(std::int32_t{9}));
        EXPECT_EQ(panels.log, c.heard) << c.code << " " << c.subCode;
    }
}

} // namespace
} // namespace kyr710
