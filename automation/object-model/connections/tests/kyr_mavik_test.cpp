// The hardware binding against scripted data server and hardware program: binding every device
// helper through the data server's program, the scan controller only with a scanning unit, and
// quiet zero answers wherever a link is missing.
#include <automation/object-model/connections/kyr_mavik.h>

#include <automation/object-model/common/tests/fake_server_object.h>

#include <gtest/gtest.h>

#include <memory>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeServerObject;

// Tests CKyrMavik on a chain of fakes: the data server answers member 9 with the program, the
// program answers member 3 with the hardware object, and that one hands out a fake per device. All
// fakes write to one shared log, so a test can ask which members were fetched as well as what got
// bound. Replacing one link of the chain before Attach plays a missing program.
constexpr DispId kOstraMavik = 9;      // IOstra
constexpr DispId kHardwareObjects = 3; // IMavik
constexpr DispId kSystemInfo = 21;     // IHardware
constexpr DispId kScanController = 11; // IHardware
constexpr DispId kIsKyr = 17;          // ISystemInfo
// The IHardware members of the twenty device helpers, the scan controller left out.
constexpr DispId kDeviceMembers[] = {1, 2, 19, 17, 3, 7, 20, 12, 13, 5, 9, 6, 10, 8, 4, 24, 25, 18};

class KyrMavikTest : public ::testing::Test {
protected:
    KyrMavikTest() {
        m_ostra = platform::makeCom<FakeServerObject>(m_log, "Ostra");
        m_mavik = platform::makeCom<FakeServerObject>(m_log, "Mavik");
        m_hardware = platform::makeCom<FakeServerObject>(m_log, "Hardware");
        m_ostra->values[kOstraMavik] = Variant(ComPtr<IDispatch>(m_mavik));
        m_mavik->values[kHardwareObjects] = Variant(ComPtr<IDispatch>(m_hardware));
        for (DispId member : kDeviceMembers)
            m_hardware->values[member] = Device("device");
        // Kept out of kDeviceMembers because the loop over that table expects its members to be
        // fetched in both cases, with and without a scanning unit.
        m_hardware->values[kScanController] = Device("scan controller");
        auto system = platform::makeCom<FakeServerObject>(m_log, "System");
        system->values[kIsKyr] = Variant(std::int16_t{1});
        m_hardware->values[kSystemInfo] = Variant(ComPtr<IDispatch>(system));
        m_ostraDriver.AttachDispatch(ComPtr<IDispatch>(m_ostra));
    }

    // Makes a new object on each call, so no two hardware members share a device.
    Variant Device(const char* name) {
        return Variant(ComPtr<IDispatch>(platform::makeCom<FakeServerObject>(m_log, name)));
    }

    // Has its value before the constructor body runs, which hands it to every fake.
    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    ComPtr<FakeServerObject> m_ostra, m_mavik, m_hardware;
    CDispatchDriver<OstraFace> m_ostraDriver;
};

TEST_F(KyrMavikTest, AttachBindsEveryHelperAndTheScanControllerOnlyWithAScanningUnit) {
    // Each pass uses a new link on the same fakes, first without and then with a scanning unit.
    for (bool scanningUnit : {false, true}) {
        SCOPED_TRACE(scanningUnit);
        CKyrMavik link;
        EXPECT_TRUE(link.Attach(&m_ostraDriver, scanningUnit));
        EXPECT_TRUE(link.IsBound());
        EXPECT_TRUE(link.m_filterSets.IsAttached());
        EXPECT_TRUE(link.m_amplifiers.IsAttached());
        EXPECT_TRUE(link.m_dsps.IsAttached());
        EXPECT_TRUE(link.m_laserLines.IsAttached());
        EXPECT_TRUE(link.m_triggers.IsAttached());
        EXPECT_EQ(link.m_system.Get<mavik::ISystemInfo::bIsKYR>(), 1);
        EXPECT_EQ(link.m_scanControl.IsAttached(), scanningUnit);
        // Covers the helpers that are not checked one by one above: their members must at least
        // have been fetched.
        for (DispId member : kDeviceMembers)
            EXPECT_TRUE(m_hardware->wasCalled(member)) << "IHardware member " << member;

        link.Release();
        EXPECT_FALSE(link.IsBound());
        EXPECT_FALSE(link.m_amplifiers.IsAttached());
        EXPECT_FALSE(link.m_scanControl.IsAttached());
        EXPECT_FALSE(link.Hardware().IsBound());
        // Without this the calls of the first pass would satisfy wasCalled in the second.
        m_log->clear();
    }
}

// A released link holds nothing of the hardware program: a client may keep it across a logout
// while the program's objects go.
TEST_F(KyrMavikTest, AReleasedLinkKeepsNoReferenceToTheHardwareTree) {
    // Measured rather than assumed, since the fixture and the scripted value in m_mavik hold
    // references of their own.
    const std::uint32_t before = m_hardware->refCount();
    CKyrMavik link;
    ASSERT_TRUE(link.Attach(&m_ostraDriver, true));
    // Shows that the link did take references; otherwise the final comparison would also hold for
    // a link that never touched the hardware.
    EXPECT_GT(m_hardware->refCount(), before);
    link.Release();
    EXPECT_EQ(m_hardware->refCount(), before);
}

TEST_F(KyrMavikTest, ADataServerWithoutHardwareProgramStillAttaches) {
    // An object value with no object in it: the member answers, but there is no program behind it.
    m_ostra->values[kOstraMavik] = Variant(ComPtr<IDispatch>());
    CKyrMavik link;
    // Attaching succeeds on the data server alone. The helpers stay unattached and answer 0 or an
    // empty string instead of throwing.
    EXPECT_TRUE(link.Attach(&m_ostraDriver, true));
    EXPECT_TRUE(link.IsBound());
    EXPECT_FALSE(link.m_amplifiers.IsAttached());
    EXPECT_FALSE(link.m_system.IsBound());
    EXPECT_EQ(link.m_amplifiers.GetCount(), 0);
    EXPECT_EQ(link.m_system.Get<mavik::ISystemInfo::strSystemVersion>(), "");
    std::int32_t state = 5, kind = 6;
    EXPECT_EQ(link.GetSystemState(state, kind), 0);
    // A missing driver is refused, unlike a driver whose data server has no program.
    EXPECT_FALSE(link.Attach(nullptr, true));
}

TEST_F(KyrMavikTest, ReleasingALinkNeverAttachedIsHarmless) {
    CKyrMavik link;
    link.Release();
    EXPECT_FALSE(link.IsBound());
    EXPECT_EQ(link.SetSystemState(1), 0);
    // Neither Release nor the call after it reached a server object.
    EXPECT_TRUE(m_log->empty());
}

} // namespace
} // namespace kyr7vba
