// The client wrappers against a separate mavik process on the offline instrument: every row of
// every face answers by name under its DISPID, items come by position and by name, and a call
// after the program ended fails without losing the wrapper's object.
#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>

#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/row_agreement.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using Shutters = mavik::FamilyCommonRows<mavik::kShutterIds>;

// Each test gets a newly booted server and starts with two bound wrappers, the document and the
// hardware object reached through it. A fatal failure in SetUp skips the test body, but TearDown
// still runs.
class ClientWrappersProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        const ComPtr<IDispatch> document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(document);
        m_document.AttachDispatch(document);
        m_hardware = m_document.Step<HardwareFace, mavik::IMavik::pHardwareObjects>();
        ASSERT_TRUE(m_hardware.IsBound());
    }
    // The wrappers let go of their objects before the base fixture's teardown runs, in the reverse
    // of the order in which SetUp bound them.
    void TearDown() override {
        m_hardware.ReleaseDispatch();
        m_document.ReleaseDispatch();
        ServerProcessFixture::TearDown();
    }

    // The assertion for an unbound driver leaves only this helper, so the test goes on to the
    // remaining faces. The trace carries the face's name, since a failure would otherwise point at
    // the same line for all of them.
    template <class Face>
    void ExpectFaceAnswers(const CDispatchDriver<Face>& driver) {
        SCOPED_TRACE(Face::kName);
        ASSERT_TRUE(driver.IsBound());
        const platform::Status status = platform::checkRowsAnswer(
            driver.GetDispatch().get(), platform::InterfaceRows(Face::kRows));
        EXPECT_TRUE(status.ok()) << status.message();
    }

    CDispatchDriver<MavikFace> m_document;
    CDispatchDriver<HardwareFace> m_hardware;
};

TEST_F(ClientWrappersProcessTest, EveryFaceRowAnswersByNameUnderItsDispid) {
    ExpectFaceAnswers(m_document);
    ExpectFaceAnswers(m_hardware);
    using H = mavik::IHardware;
    const auto& h = m_hardware;
    // The wrapper returned by Step is a temporary that lives until the end of the statement, so
    // its object stays held while the rows are checked. The same goes for the lines below.
    ExpectFaceAnswers(h.Step<AOMDriverFace, H::pAOMDrivers>());
    ExpectFaceAnswers(h.Step<AmplifierFace, H::pAmplifiers>());
    ExpectFaceAnswers(h.Step<CollimFace, H::pCollimators>());
    ExpectFaceAnswers(h.Step<DspFace, H::pDsps>());
    ExpectFaceAnswers(h.Step<FocusFace, H::pFocus>());
    ExpectFaceAnswers(h.Step<HighResFocFace, H::pHighResFoc>());
    ExpectFaceAnswers(h.Step<IntegratorFace, H::pIntegrators>());
    ExpectFaceAnswers(h.Step<LampFace, H::pLamps>());
    ExpectFaceAnswers(h.Step<LaserFace, H::pLasers>());
    ExpectFaceAnswers(h.Step<LaserLinesFace, H::pLaserLines>());
    ExpectFaceAnswers(h.Step<PhotoDetectorFace, H::pPhotoDetectors>());
    ExpectFaceAnswers(h.Step<PinholeFace, H::pPinholes>());
    ExpectFaceAnswers(h.Step<ScanControllerFace, H::pScanController>());
    ExpectFaceAnswers(h.Step<ScannerFace, H::pScanner>());
    ExpectFaceAnswers(h.Step<ServoFace, H::pServos>());
    ExpectFaceAnswers(h.Step<ShutterFace, H::pShutters>());
    ExpectFaceAnswers(h.Step<StageFace, H::pStage>());
    ExpectFaceAnswers(h.Step<SystemInfoFace, H::pSystemInfo>());

    const auto filterSets = h.Step<FiltersetsFace, H::pFilterSets>();
    ExpectFaceAnswers(filterSets);
    // A filter isn't reached from the hardware object directly. The path goes from the collection
    // to its item at position 0, which has the same face as the collection, and from there to a
    // filter.
    const auto filterSet =
        filterSets.Step<FiltersetsFace, mavik::FamilyCommonRows<mavik::kFiltersetsIds>::pItem>(
            Variant(std::int32_t{0}));
    ExpectFaceAnswers(filterSet.Step<FilterFace, mavik::IFiltersets::pFilterByPosition>(1));
    const auto revolvers = h.Step<ObjRevFace, H::pObjectiveRevolvers>();
    ExpectFaceAnswers(revolvers);
    // The objective's face is reached the same way: collection, item at position 0, then that
    // revolver's current objective.
    const auto revolver =
        revolvers.Step<ObjRevFace, mavik::FamilyCommonRows<mavik::kObjRevIds>::pItem>(
            Variant(std::int32_t{0}));
    ExpectFaceAnswers(revolver.Step<ObjectiveFace, mavik::IObjRev::pCurrentObjective>());
}

TEST_F(ClientWrappersProcessTest, ItemsComeByPositionAndByNameAndAnEmptyNameIsAsked) {
    const auto shutters = m_hardware.Step<ShutterFace, mavik::IHardware::pShutters>();
    // The test asks for position 0 next, which needs at least one shutter.
    ASSERT_GT(shutters.Call<Shutters::lCount>(), 0);
    const auto first = shutters.Step<ShutterFace, Shutters::pItem>(Variant(std::int32_t{0}));
    const std::string name = first.Call<Shutters::strName>();
    // With an empty name the lookup by name below would prove nothing.
    ASSERT_FALSE(name.empty());
    // The type inside the Variant selects the lookup: a 32-bit integer asks by position, a string
    // by name.
    const auto named = shutters.Step<ShutterFace, Shutters::pItem>(Variant(name));
    ASSERT_TRUE(named.IsBound());
    EXPECT_EQ(named.Call<Shutters::strName>(), name);
    EXPECT_EQ(shutters.Call<Shutters::bExists>(""), 0);
    // Compared with zero rather than one, so the test doesn't fix which non-zero value means yes.
    EXPECT_NE(shutters.Call<Shutters::bExists>(name), 0);
}

TEST_F(ClientWrappersProcessTest, ACallAfterTheProgramEndedThrowsAndTheWrapperKeepsItsObject) {
    const auto shutters = m_hardware.Step<ShutterFace, mavik::IHardware::pShutters>();
    // A call that works beforehand ties the later exception to the end of the program and not to a
    // wrapper that never worked.
    ASSERT_GT(shutters.Call<Shutters::lCount>(), 0);
    // A plain pointer kept for comparison only. It adds no reference; the wrapper is what keeps
    // the object alive.
    const IDispatch* held = shutters.GetDispatch().get();

    mavik::test_support::endChildProcesses(kServerWaitMs);
    EXPECT_THROW((void)shutters.Call<Shutters::lCount>(), platform::DispatchException);
    EXPECT_EQ(shutters.GetDispatch().get(), held);
}

} // namespace
} // namespace kyr7vba
