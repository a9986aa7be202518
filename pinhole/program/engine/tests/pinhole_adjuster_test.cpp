// The engine object on its own: its gain limits and vectors, the status and collection tests, and
// the attachment of a driver with every way it can fail.
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/tests/fake_servers.h>
#include <pinhole/program/engine/tests/recording_report.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using test_support::FakeObject;
using test_support::RecordingReport;

// Runs CPinholeAdjuster against a recording report, a ProgramState the tests alter, and a fake
// binding that counts CreateObject calls. gtest builds a fresh fixture for each test, so flags,
// lines and boxes start clean, but within one test they add up. That is why g_bError is set back
// to false before a step that has to show whether it raises it. Failures are checked on up to
// three channels: the return value, the shared g_bError flag, and the exact line or box text.
class AdjusterTest : public ::testing::Test {
protected:
    RecordingReport m_report;
    ProgramState m_program;
    test_support::FakeBinding m_binding;
};

TEST_F(AdjusterTest, TheGainLimitsAndLineVectorsFollowTheSampleRange) {
    {
        CPinholeAdjuster engine(m_report, m_program, m_binding);
        EXPECT_EQ(engine.m_nGainHigh, 230);
        EXPECT_EQ(engine.m_nGainLow, 51);
        EXPECT_EQ(engine.m_nGainMid, 127);
        // The limits above are ready after construction; the vectors are asked for separately.
        // Last() gives the highest valid index, not the size.
        ASSERT_TRUE(engine.AllocateBuffers());
        EXPECT_EQ(engine.m_pRawLine.Last(), 522);
        EXPECT_EQ(engine.m_pLine.Last(), 522);
        EXPECT_EQ(engine.m_pFocusValues.Last(), 1510);
        EXPECT_EQ(engine.m_pCurveValues.Last(), 260);
        // The three pointers point into m_pLine itself and own nothing, so they hold only while
        // that vector stays where it is. Right is 507, which is 511 - 4, mirroring left at 4.
        EXPECT_EQ(engine.m_pLeft, &engine.m_pLine[4]);
        EXPECT_EQ(engine.m_pMiddle, &engine.m_pLine[256]);
        EXPECT_EQ(engine.m_pRight, &engine.m_pLine[507]);
        EXPECT_EQ(engine.m_pWeights[512], 1.0);
        double* middle = engine.m_pMiddle;
        // The larger sample count makes a repeated allocation visible: had the second call sized
        // the vectors anew, Last() would no longer be 522 and m_pMiddle could point into freed
        // memory.
        m_program.g_nSamplesPerLine = 1024;
        ASSERT_TRUE(engine.AllocateBuffers()); // a second call changes nothing
        EXPECT_EQ(engine.m_pMiddle, middle);
        EXPECT_EQ(engine.m_pRawLine.Last(), 522);
    }
    m_program.g_nMaxDac = 4095;
    m_program.g_bError = true;
    CPinholeAdjuster wide(m_report, m_program, m_binding);
    // The rounding differs by limit: 90% of 4095 is 3685.5 and 3686 is expected, while half is
    // 2047.5 and 2047 is expected. The low limit is exactly 20%, 819.
    EXPECT_EQ(wide.m_nGainHigh, 3686);
    EXPECT_EQ(wide.m_nGainLow, 819);
    EXPECT_EQ(wide.m_nGainMid, 2047);
    EXPECT_FALSE(m_program.g_bError); // cleared by construction
}

TEST_F(AdjusterTest, VectorsThatCannotBeHadStopTheConnectionBeforeIt) {
    // A negative sample count provokes the allocation failure without using up real memory.
    m_program.g_nSamplesPerLine = -40;
    CPinholeAdjuster engine(m_report, m_program, m_binding);
    EXPECT_FALSE(engine.AllocateBuffers());
    EXPECT_TRUE(m_report.Has(LineList::Error, "Can't adjust : insufficient memory", kRed));
    EXPECT_TRUE(m_program.g_bError);
    // ConnectServers must give up before it asks the binding for the server; created still being 0
    // shows that CreateObject was not reached.
    EXPECT_FALSE(engine.ConnectServers());
    EXPECT_EQ(m_binding.created, 0);
}

TEST_F(AdjusterTest, StatusesAndEmptyCollectionsAreReportedInTheirWords) {
    CPinholeAdjuster engine(m_report, m_program, m_binding);
    EXPECT_TRUE(engine.CheckStatus("ok", "focus", true));
    EXPECT_TRUE(engine.CheckStatus("connected", "focus", true));
    for (const char* unusable : {"error", "do not use", "inaccessible", "access", "", "rdo"}) {
        // Reset on each pass, so that a flag raised by one status can't be blamed on the next.
        m_program.g_bError = false;
        EXPECT_FALSE(engine.CheckStatus(unusable, "focus", false)) << unusable;
        EXPECT_FALSE(m_program.g_bError);
    }
    // With false as the last argument an unusable status is only returned: after six of them there
    // is still no line.
    EXPECT_TRUE(m_report.lines.lines.empty());
    EXPECT_FALSE(engine.CheckStatus("error", "focus", true));
    EXPECT_TRUE(m_report.Has(LineList::Error, "Can't adjust : focus not accessible", kRed));
    EXPECT_TRUE(m_program.g_bError);

    m_program.g_bError = false;
    EXPECT_FALSE(engine.IsCollectionEmpty(3, "detector collection", true));
    // Here false does not mean silent, unlike in CheckStatus: an empty collection still gets a
    // grey warning line, and only the red line and g_bError are left out.
    EXPECT_TRUE(engine.IsCollectionEmpty(0, "lamps", false));
    EXPECT_TRUE(m_report.Has(LineList::Error, "Warning : lamps collection is empty", kGrey));
    EXPECT_FALSE(m_program.g_bError);
    EXPECT_TRUE(engine.IsCollectionEmpty(0, "detector collection", true));
    EXPECT_TRUE(m_report.Has(LineList::Error,
                             "Can't adjust : detector collection collection is empty", kRed));
    EXPECT_TRUE(m_program.g_bError);
    // True means that the pointer is null, so callers treat true as the failure.
    EXPECT_TRUE(engine.CheckAllocation(nullptr));
    EXPECT_FALSE(engine.CheckAllocation(&engine));
}

TEST_F(AdjusterTest, AttachingTakesTheObjectOverAndReportsEachFailureItsWay) {
    CPinholeAdjuster engine(m_report, m_program, m_binding);
    auto first = platform::makeCom<FakeObject>();
    auto second = platform::makeCom<FakeObject>();
    pinhole::CPinholeDriver driver;
    // AttachDriver takes a function that fetches the object, not the object itself, so fetching
    // can fail inside the call. The lambda holds its own reference, released with the temporary at
    // the end of the statement; the counts checked below therefore leave it out.
    const auto give = [](const platform::ComPtr<FakeObject>& object) {
        return [object] { return ComPtr<IDispatch>(object); };
    };

    ASSERT_TRUE(engine.AttachDriver(&driver, give(first), "pinhole", true));
    EXPECT_EQ(first->refCount(), 2u); // the test and the driver
    ASSERT_TRUE(engine.AttachDriver(&driver, give(second), "pinhole", true));
    EXPECT_EQ(driver.GetDispatch().get(), second.get());
    // Attaching a second object releases the first, which leaves only the test's own reference.
    EXPECT_EQ(first->refCount(), 1u);

    // No driver at all.
    EXPECT_FALSE(engine.AttachDriver(static_cast<pinhole::CPinholeDriver*>(nullptr), give(first),
                                     "pinhole", false));
    // A missing driver is reported with line, box and flag even though the last argument is false;
    // that argument quiets only the null object below.
    EXPECT_TRUE(m_report.Has(LineList::Error, "Can't adjust : no driver for pinhole", kRed));
    EXPECT_EQ(m_report.boxes.back(), "AttachToDispatch failed : no driver for pinhole");
    EXPECT_TRUE(m_program.g_bError);

    // A null object: quiet leaves everything as it was.
    m_program.g_bError = false;
    const std::size_t lines = m_report.lines.lines.size();
    EXPECT_FALSE(engine.AttachDriver(
        &driver, [] { return ComPtr<IDispatch>(); }, "pinhole", false));
    EXPECT_EQ(m_report.lines.lines.size(), lines);
    EXPECT_EQ(driver.GetDispatch().get(), second.get());
    EXPECT_FALSE(m_program.g_bError);
    EXPECT_FALSE(engine.AttachDriver(
        &driver, [] { return ComPtr<IDispatch>(); }, "pinhole", true));
    EXPECT_TRUE(
        m_report.Has(LineList::Error, "Can't adjust : no dispatch driver for pinhole", kRed));
    EXPECT_EQ(m_report.boxes.back(), "AttachToDispatch failed : dispatch driver for pinhole is 0");
    EXPECT_TRUE(m_program.g_bError);

    // A null box means that no message box may appear; error is the value expected in g_bError
    // afterwards.
    struct Row {
        std::function<ComPtr<IDispatch>()> get;
        const char* box;
        bool error;
    };
    // The first two rows throw the same exception type and differ only in the code:
    // DISP_E_EXCEPTION leaves g_bError false, while RPC_E_DISCONNECTED sets it. A foreign
    // exception sets the flag but shows no box.
    const Row rows[] = {
        {[]() -> ComPtr<IDispatch> {
             throw platform::DispatchException(platform::DISP_E_EXCEPTION, "the server refused");
         },
         "OLE Dispatch Exception for laser failed", false},
        {[]() -> ComPtr<IDispatch> {
             throw platform::DispatchException(platform::RPC_E_DISCONNECTED, "the server is gone");
         },
         "OLE Exception for laser failed", true},
        {[]() -> ComPtr<IDispatch> { throw std::runtime_error("something else"); }, nullptr, true},
    };
    for (const Row& row : rows) {
        m_program.g_bError = false;
        const std::size_t boxes = m_report.boxes.size();
        EXPECT_FALSE(engine.AttachDriver(&driver, row.get, "laser", true));
        EXPECT_EQ(m_program.g_bError, row.error) << (row.box ? row.box : "other");
        if (row.box != nullptr) {
            ASSERT_EQ(m_report.boxes.size(), boxes + 1);
            EXPECT_EQ(m_report.boxes.back(), row.box);
            // rfind(prefix, 0) == 0 tests for a beginning. The prefix stops after "(the server",
            // which both messages share: "the server refused" and "the server is gone".
            EXPECT_EQ(
                m_report.lines.lines.back().text.rfind(
                    "Can't adjust : can't attach dispatch to driver for laser (the server", 0),
                0u);
        } else {
            EXPECT_EQ(m_report.boxes.size(), boxes);
        }
        EXPECT_EQ(driver.GetDispatch().get(), second.get()); // kept
    }
    // Releasing a driver without an object does nothing.
    pinhole::CPinholeDriver empty;
    engine.DetachLink(&empty, "empty");
    // A null driver is accepted as well, so callers need no check of their own before detaching.
    engine.DetachLink(static_cast<pinhole::CPinholeDriver*>(nullptr), "none");
    EXPECT_FALSE(empty.IsBound());
}

} // namespace
} // namespace irisett
