// The timer, marker, laser, illumination channel and beam splitter objects on a fake data-server
// item: every member's server property, the line it records and its unbound answer, then the
// transmission limits, the wavelength in whole nanometres, the announcements and the defaults of
// new items.
#include <automation/object-model/data-server-objects/ostra_beam_splitter.h>
#include <automation/object-model/data-server-objects/ostra_illumination_channel.h>
#include <automation/object-model/data-server-objects/ostra_laser.h>
#include <automation/object-model/data-server-objects/ostra_markers.h>
#include <automation/object-model/data-server-objects/ostra_timers.h>
#include <automation/object-model/data-server-objects/tests/member_cases.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/events/local_events.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;
using test_support::FakeServerObject;
using test_support::Long;
using test_support::Maker;
using test_support::MemberCase;
using test_support::Short;
using test_support::Shown;
using test_support::TestRoot;
using test_support::Text;

// Gives the class to build as a template argument, so that Make of a class can be stored as a
// Maker and called later with a root and an item.
template <class T>
ComPtr<IDispatch> Make(std::shared_ptr<IKyrRoot> root, ComPtr<IDispatch> item) {
    return test_support::MakeObject<T>(std::move(root), std::move(item));
}
// Reads through the dispatch interface, so the conversions a macro would meet are part of what is
// tested.
Variant Get(const ComPtr<IDispatch>& object, DispId id) {
    return test_support::GetMember(object, id);
}
void Put(const ComPtr<IDispatch>& object, DispId id, const Variant& value) {
    test_support::PutMember(object, id, value);
}

// The columns are class name, maker, member id, server id, value served, value read, value put,
// value the server then holds, recorder line and unbound answer. The two ids may differ: for the
// timers, members 1, 2 and 3 go to server ids 3, 1 and 2, and from 4 on the numbers agree.
std::vector<MemberCase> MemberCases() {
    const Maker timers = Make<OstraTimers>;
    const Maker markers = Make<OstraMarkers>;
    const Maker laser = Make<OstraLaser>;
    const Maker light = Make<OstraIlluminationChannel>;
    const Maker splitter = Make<OstraBeamSplitter>;
    // Some rows change type on the way. A served wavelength of 488.9 reads as the whole number
    // 488, and a put of 543 is stored as the decimal 543.0. Switches are served as 0 or -1, read
    // as a Boolean and recorded as TRUE or FALSE.
    return {
        {"OstraTimers", timers, 1, 3, Variant(2.5), Variant(2.5), Variant(1.5), Variant(1.5),
         "Timers.TimeInterval = 1.500000", Variant(0.0)},
        {"OstraTimers", timers, 2, 1, Text("T1"), Text("T1"), Text("T2"), Text("T2"),
         "Timers.Name = \"T2\"", Text("")},
        {"OstraTimers", timers, 3, 2, Text("d"), Text("d"), Text("e"), Text("e"),
         "Timers.Description = \"e\"", Text("")},
        {"OstraTimers", timers, 4, 4, Text("None"), Text("None"), Text("In1"), Text("In1"),
         "Timers.TriggerIn = \"In1\"", Text("")},
        {"OstraTimers", timers, 5, 5, Text("None"), Text("None"), Text("Out2"), Text("Out2"),
         "Timers.TriggerOut = \"Out2\"", Text("")},
        {"OstraTimers", timers, 6, 6, Variant(0.25), Variant(0.25), Variant(3.0), Variant(3.0),
         "Timers.ActivationTime = 3.000000", Variant(0.0)},
        {"OstraTimers", timers, 7, 7, Long(3), Long(3), Long(4), Long(4),
         "Timers.ActivationNumber = 4", Long(0)},
        {"OstraMarkers", markers, 1, 1, Text("M1"), Text("M1"), Text("M2"), Text("M2"),
         "Markers.Name = \"M2\"", Text("")},
        {"OstraMarkers", markers, 2, 2, Text("a"), Text("a"), Text("b"), Text("b"),
         "Markers.Description = \"b\"", Text("")},
        {"OstraMarkers", markers, 3, 3, Text("None"), Text("None"), Text("In1"), Text("In1"),
         "Markers.TriggerIn = \"In1\"", Text("")},
        {"OstraMarkers", markers, 4, 4, Text("None"), Text("None"), Text("Out1"), Text("Out1"),
         "Markers.TriggerOut = \"Out1\"", Text("")},
        {"OstraLaser", laser, 1, 1, Text("Argon"), Text("Argon"), Text("HeNe"), Text("HeNe"),
         "Laser.Name = \"HeNe\"", Text("")},
        {"OstraLaser", laser, 2, 2, Variant(5.0), Variant(5.0), Variant(7.5), Variant(7.5),
         "Laser.Power = 7.500000", Variant(0.0)},
        {"OstraLaser", laser, 3, 3, Short(0), Variant(false), Variant(true), Short(-1),
         "Laser.Acquire = TRUE", Variant(false)},
        {"OstraIlluminationChannel", light, 1, 1, Text("488"), Text("488"), Text("543"),
         Text("543"), "IlluminationChannel.Name = \"543\"", Text("")},
        {"OstraIlluminationChannel", light, 2, 2, Variant(488.9), Long(488), Long(543),
         Variant(543.0), "IlluminationChannel.Wavelength = 543", Long(0)},
        {"OstraIlluminationChannel", light, 3, 3, Variant(50.0), Variant(50.0), Variant(75.0),
         Variant(75.0), "IlluminationChannel.Power = 75.000000", Variant(0.0)},
        // A macro's True is -1, but any non-zero value switches on.
        {"OstraIlluminationChannel", light, 4, 4, Short(-1), Variant(true), Long(0), Short(0),
         "IlluminationChannel.Acquire = FALSE", Variant(false)},
        {"OstraIlluminationChannel", light, 5, 5, Text("Ch1"), Text("Ch1"), Text("Ch2"),
         Text("Ch2"), "IlluminationChannel.DetectionChannelName = \"Ch2\"", Text("")},
        {"OstraBeamSplitter", splitter, 1, 1, Text("BP 505"), Text("BP 505"), Text("LP 560"),
         Text("LP 560"), "BeamSplitter.Filter = \"LP 560\"", Text("")},
        {"OstraBeamSplitter", splitter, 2, 2, Text("NT1"), Text("NT1"), Text("NT2"), Text("NT2"),
         "BeamSplitter.FilterSet = \"NT2\"", Text("")},
        {"OstraBeamSplitter", splitter, 3, 3, Text("NT1"), Text("NT1"), Text("EF"), Text("EF"),
         "BeamSplitter.Name = \"EF\"", Text("")},
    };
}

// The fixture is built anew for each test, but the loops inside a test share its root and log.
// That is why they clear the announcements or the log before the step they measure.
class ItemObjectTest : public ::testing::Test {
protected:
    // The item starts without values, so a test has to fill in each member whose old value
    // matters.
    ComPtr<FakeServerObject> NewItem(const char* name = "item") {
        return platform::makeCom<FakeServerObject>(m_log, name);
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
};

TEST_F(ItemObjectTest, EveryMemberReachesItsServerPropertyAndRecordsItsLine) {
    for (const MemberCase& c : MemberCases()) {
        // Clearing here, together with a new item, ties the logged calls to the one case being
        // checked.
        m_log->clear();
        auto item = NewItem();
        test_support::ExpectForwarded(c, *m_root, m_root, *item, *m_log);
    }
}

TEST_F(ItemObjectTest, AnUnboundObjectAnswersItsDefaultsRecordsButNeverCallsTheServer) {
    for (const MemberCase& c : MemberCases())
        test_support::ExpectUnbound(c, *m_root, m_root, *m_log);
    auto item = NewItem();
    auto noRoot = platform::makeCom<OstraTimers>();
    // A valid item is not enough: without a root the attachment is refused, and the object must
    // stay unbound instead of keeping the item half attached.
    EXPECT_FALSE(noRoot->Attach(nullptr, ComPtr<IDispatch>(item)));
    EXPECT_FALSE(noRoot->IsBound());
}

TEST_F(ItemObjectTest, InterfaceNamesOfTheClasses) {
    EXPECT_EQ(platform::makeCom<OstraTimers>()->GetInterfaceName(), "OstraTimers");
    EXPECT_EQ(platform::makeCom<OstraMarkers>()->GetInterfaceName(), "OstraMarkers");
    EXPECT_EQ(platform::makeCom<OstraLaser>()->GetInterfaceName(), "OstraLaser");
    EXPECT_EQ(platform::makeCom<OstraIlluminationChannel>()->GetInterfaceName(),
              "OstraIlluminationChannel");
    EXPECT_EQ(platform::makeCom<OstraBeamSplitter>()->GetInterfaceName(), "OstraBeamSplitter");
    // The interface name is the one macros see, while GetName answers with the C++ class name
    // including its leading C. Both work on an object that was never attached.
    EXPECT_EQ(COstraIlluminationChannel().GetName(), "COstraIlluminationChannel");
}

TEST_F(ItemObjectTest, TransmissionStaysWithinZeroToHundredBothWays) {
    // Both the served and the put value are limited to 0 to 100 before they are compared. A served
    // 130 reads as 100, so putting 100 changes nothing and the server keeps its 130. A served -5
    // reads as 0, so putting 20 is a change and is written. Putting 150 over 100 is limited to 100
    // first and is then no change either.
    const struct {
        double served;
        double put;
        double read;      // what a read answers before the put
        double written;   // -1: nothing written
        double announced; // -1: nothing announced
    } cases[] = {
        {50.0, 120.0, 50.0, 100.0, 100.0}, {50.0, -5.0, 50.0, 0.0, 0.0},
        {100.0, 150.0, 100.0, -1, -1},     {130.0, 100.0, 100.0, -1, -1},
        {-5.0, 0.0, 0.0, -1, -1},          {-5.0, 20.0, 0.0, 20.0, 20.0},
        {50.0, 50.0, 50.0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.served) + " <- " + std::to_string(c.put));
        auto item = NewItem();
        item->values[3] = Variant(c.served);
        const ComPtr<IDispatch> object = Make<OstraIlluminationChannel>(m_root, item);
        // The read has to come before the put, since it checks how the served value is limited and
        // the put may replace that value.
        EXPECT_EQ(Get(object, 3).toR8().valueOr(-99), c.read);
        // Drops the calls and announcements made so far, so that what follows belongs to the put
        // alone.
        m_log->clear();
        m_root->Announced().clear();
        Put(object, 3, Variant(c.put));
        const auto calls = item->callsTo();
        // A put may read the old value before it writes, so the last call decides: a property put
        // means something was written, a read means the comparison ended the matter.
        const bool wrote = !calls.empty() && calls.back().kind == InvokeKind::PropertyPut;
        EXPECT_EQ(wrote, c.written >= 0);
        if (wrote) {
            EXPECT_EQ(calls.back().args[0].toR8().valueOr(-99), c.written);
        }
        // This has to stop the test when the count is wrong, because the first announcement is
        // accessed right after it.
        ASSERT_EQ(m_root->Announced().size(), c.announced >= 0 ? 1u : 0u);
        if (c.announced >= 0) {
            const auto& event = m_root->Announced()[0];
            EXPECT_EQ(event.ObjectName, "AotfPower");
            EXPECT_EQ(event.PropertyNr, 1);
            EXPECT_EQ(event.Param.type(), platform::VarType::R8);
            // The announcement carries the limited value, so a put of 120 is announced as 100, the
            // same number the server received.
            EXPECT_EQ(event.Param.toR8().valueOr(-99), c.announced);
        }
    }
}

TEST_F(ItemObjectTest, WavelengthIsComparedInWholeNanometres) {
    auto item = NewItem();
    item->values[2] = Variant(488.9);
    const ComPtr<IDispatch> object = Make<OstraIlluminationChannel>(m_root, item);
    Put(object, 2, Long(488));
    // The last call must be the read used for the comparison. Taking back() relies on the put
    // having asked the server at least once, otherwise the list would be empty.
    EXPECT_FALSE(item->callsTo().back().kind == InvokeKind::PropertyPut)
        << "488.9 is 488 nm already";
    // This number does not fit a 32-bit integer, and C++ leaves such a conversion undefined, so
    // the range has to be checked before the cast. The expected answer is 0; -99 would mean the
    // read gave no number.
    item->values[2] = Variant(-1e300);
    EXPECT_EQ(Get(object, 2).toI4().valueOr(-99), 0) << "no wavelength beyond the long range";
}

TEST_F(ItemObjectTest, SwitchingInOrOutIsAnnouncedOnlyOnAChange) {
    // Any non-zero served value counts as on, so a server that says 1 and a put of true are equal
    // and nothing is announced. Comparing the raw numbers 1 and -1 would report a false change.
    // Channels and lasers also differ in the property number they announce, 1 against 3.
    const struct {
        const char* what;
        Maker make;
        DispId member;
        std::int16_t served;
        bool put;
        const char* event; // nullptr: none
        std::int32_t propertyNr;
    } cases[] = {
        {"channel on", Make<OstraIlluminationChannel>, 4, 0, true, "AotfAcquire", 1},
        {"channel kept on", Make<OstraIlluminationChannel>, 4, -1, true, nullptr, 0},
        {"channel off", Make<OstraIlluminationChannel>, 4, 1, false, "AotfAcquire", 1},
        {"laser on", Make<OstraLaser>, 3, 0, true, "LaserAcquire", 3},
        {"laser kept on (server says 1)", Make<OstraLaser>, 3, 1, true, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = NewItem();
        item->values[c.member] = Short(c.served);
        const ComPtr<IDispatch> object = c.make(m_root, item);
        m_root->Announced().clear();
        Put(object, c.member, Variant(c.put));
        // A row without an event must produce no announcement at all; the others need exactly one
        // before it is looked at below.
        ASSERT_EQ(m_root->Announced().size(), c.event ? 1u : 0u);
        if (!c.event)
            continue;
        const auto& event = m_root->Announced()[0];
        EXPECT_EQ(event.EventNr, 33);
        EXPECT_EQ(event.ObjectName, c.event);
        EXPECT_EQ(event.PropertyNr, c.propertyNr);
        // The announced value is the 16-bit -1 or 0 in which the switch is also stored, not the
        // Boolean that was put. Comparing the shown forms covers type and value together.
        EXPECT_EQ(Shown(event.Param), Shown(Short(c.put ? -1 : 0)));
    }

    auto item = NewItem();
    item->values[4] = Short(0);
    const ComPtr<IDispatch> object = Make<OstraIlluminationChannel>(m_root, item);
    m_root->Announced().clear();
    {
        // The inner braces limit the life of this object to the single put. The write to the
        // server must still go through, and just the announcement is held back.
        CLocalEventsOff quiet;
        Put(object, 4, Variant(true));
    }
    EXPECT_TRUE(m_root->Announced().empty()) << "announcements are off";
    EXPECT_EQ(Shown(item->values[4]), Shown(Short(-1)));
}

TEST_F(ItemObjectTest, NewItemsGetTheirDefaults) {
    auto timer = NewItem("timer");
    // The values differ from the defaults throughout, so a member that SetDefaultValues forgets
    // keeps its old value and is found by the loop below.
    timer->values = {{2, Text("d")},    {3, Variant(9.0)}, {4, Text("In1")},
                     {5, Text("Out1")}, {6, Variant(1.0)}, {7, Long(5)}};
    COstraTimers timers;
    // Asked before the attachment on purpose: with no item there is nothing to write to, and the
    // call reports that by returning false.
    EXPECT_FALSE(timers.SetDefaultValues()) << "unbound";
    ASSERT_TRUE(timers.Attach(m_root, timer));
    EXPECT_TRUE(timers.SetDefaultValues());
    // Id 1, the timer's name, is left out here because the test sets no expectation for it. The
    // triggers fall back to the word None, not to an empty text.
    const std::map<DispId, Variant> timerDefaults{{2, Text("")},     {3, Variant(0.0)},
                                                  {4, Text("None")}, {5, Text("None")},
                                                  {6, Variant(0.0)}, {7, Long(0)}};
    for (const auto& [id, value] : timerDefaults)
        EXPECT_EQ(Shown(timer->values[id]), Shown(value)) << "timer member " << id;

    auto marker = NewItem("marker");
    // Just the name is given a value, as it is the member that must survive; the triggers start
    // unset and have to be filled in with None.
    marker->values[1] = Text("Marker1");
    COstraMarkers markers;
    ASSERT_TRUE(markers.Attach(m_root, marker));
    EXPECT_TRUE(markers.SetDefaultValues());
    EXPECT_EQ(Shown(marker->values[1]), Shown(Text("Marker1"))) << "the name stays";
    EXPECT_EQ(Shown(marker->values[3]), Shown(Text("None")));
    EXPECT_EQ(Shown(marker->values[4]), Shown(Text("None")));

    auto light = NewItem("light");
    light->values = {{1, Text("488")},
                     {2, Variant(488.0)},
                     {3, Variant(40.0)},
                     {4, Short(-1)},
                     {5, Text("Ch1")}};
    COstraIlluminationChannel channel;
    ASSERT_TRUE(channel.Attach(m_root, light));
    EXPECT_TRUE(channel.SetDefaultValues());
    // Unlike a marker, an illumination channel loses its name as well, together with its
    // wavelength, power, switch and detection channel.
    EXPECT_EQ(Shown(light->values[1]), Shown(Text("")));
    EXPECT_EQ(Shown(light->values[2]), Shown(Variant(0.0)));
    EXPECT_EQ(Shown(light->values[3]), Shown(Variant(0.0)));
    EXPECT_EQ(Shown(light->values[4]), Shown(Short(0)));
    EXPECT_EQ(Shown(light->values[5]), Shown(Text("")));
}

// ILaser of the hardware program: lState 2, bIsPowerChangeable 22, dMaximumPower 26; the
// lasers collection on IHardware 12 with count 7, exists 8, item 9 and name 13.
constexpr test_support::FakeFamily kHardwareLasers{
    12, {.count = 7, .exists = 8, .item = 9, .name = 13}};

TEST_F(ItemObjectTest, ALaserTakesStateAndPowerFromTheHardware) {
    // State 1 switches the laser on, and state 2, standby, leaves it off. Changeable values 1 and
    // 2 both count as changeable and give a power of 15 out of a maximum of 20, while 4 does not
    // and gives the full 20. In the last row the hardware knows just HeNe, so the Argon item keeps
    // its 0 and 1.0.
    const struct {
        const char* what;
        const char* hardwareLaser;
        std::int32_t state;
        std::int16_t changeable;
        double maximum;
        std::int16_t acquire; // after
        double power;         // after
    } cases[] = {
        {"on, changeable power", "Argon", 1, 1, 20.0, -1, 15.0},
        {"on, second bit says changeable", "Argon", 1, 2, 20.0, -1, 15.0},
        {"standby, fixed power", "Argon", 2, 4, 20.0, 0, 20.0},
        {"a laser the hardware lacks stays", "HeNe", 1, 1, 20.0, 0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hardware lives for one round, so lasers of an earlier row cannot be found by a later
        // one.
        test_support::FakeHardware hardware;
        auto& lasers = hardware.AddCollection(kHardwareLasers, {c.hardwareLaser});
        lasers.items[0]->values = {
            {2, Long(c.state)}, {22, Short(c.changeable)}, {26, Variant(c.maximum)}};
        m_root->hardware = &hardware.Driver();
        auto item = NewItem("laser");
        // The item starts switched off and with a power of 1.0, values that a row with a matching
        // laser must visibly replace, except for the switch in standby.
        item->values = {{1, Text("Argon")}, {2, Variant(1.0)}, {3, Short(0)}};
        COstraLaser laser;
        ASSERT_TRUE(laser.Attach(m_root, item));
        // The answer is true even in the row whose laser the hardware lacks: leaving the item as
        // it is does not count as a failure.
        EXPECT_TRUE(laser.TakeStateFromHardware());
        EXPECT_EQ(Shown(item->values[3]), Shown(Short(c.acquire)));
        EXPECT_EQ(item->values[2].toR8().valueOr(-99), c.power);
        // The root outlives this round's hardware, so the pointer is taken back before the
        // hardware goes out of scope.
        m_root->hardware = nullptr;
    }
    COstraLaser unbound;
    // An object that was never attached has no name to look up and answers false.
    EXPECT_FALSE(unbound.TakeStateFromHardware());
}

TEST_F(ItemObjectTest, AServerFailureReachesTheMacroAsAnError) {
    auto item = NewItem();
    // Makes the item raise an error when member 1, the marker's name, is used.
    item->raising.insert(1);
    const ComPtr<IDispatch> object = Make<OstraMarkers>(m_root, item);
    Variant result;
    std::vector<Variant> none;
    // Invoke is called directly because the test needs the returned status. The error must arrive
    // there as the COM code for an exception in the called object, instead of being turned into
    // the empty default an unbound marker would answer.
    const platform::Status status = object->Invoke(1, InvokeKind::PropertyGet, none, &result);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, platform::DISP_E_EXCEPTION);
}

} // namespace
} // namespace kyr7vba
