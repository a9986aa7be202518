// "Tolven.Document" created by its registration, as the user interface creates it, called with
// the session root of the data server in this process over a real mavik on the offline
// instrument: until the adjustment procedure exists the call answers 0, shows no box and leaves
// everything it changed as it found it.
#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/library/tests/run_regsvr.h>
#include <pinhole/library/tests/tolven_session_fixture.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/ui/noninteractive.h>

#include <QCoreApplication>
#include <QTimer>

#include <string>
#include <vector>

namespace tolven {
namespace {

using test_support::RunRegsvr;

class TolvenRegisteredSessionTest : public test_support::TolvenSessionTest {
protected:
    void TearDown() override {
        // The program's end ends the started library.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        (void)QCoreApplication::exec();
        TolvenSessionTest::TearDown();
    }
};

TEST_F(TolvenRegisteredSessionTest,
       TheRegisteredDocumentBindsScansRefusesTheDummyModeAndPutsEverythingBack) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(256, 256));
    ASSERT_NO_FATAL_FAILURE(SwitchLasersOn());
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    const test_support::Readings before = Read();
    const auto powersBefore = LinePowers();

    ASSERT_EQ(RunRegsvr({TOLVEN_LIBRARY}), 0);
    auto document = platform::createObject(kTolvenDocumentProgId);
    ASSERT_TRUE(document.ok()) << document.error().message;
    EXPECT_EQ(
        platform::call<ITolven::AdjustPinhole>(*document, std::int32_t{1}, m_session).valueOr(-1),
        0);
    EXPECT_EQ(platform::call<ITolven::ErrorStatus>(*document).valueOr(-1), 0);
    // The offline instrument is mavik's dummy mode, where the procedure refuses to adjust.
    const auto boxes = platform::dialogLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Automatical Adjustment");
    EXPECT_EQ(boxes[0].text, "Can't adjust in dummy mode.");
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Read(), before);
    // The call got through the binding: the chosen laser line stays at full power (which the
    // attenuator's steps give as a little under 100 %).
    const auto powersAfter = LinePowers();
    int raised = 0;
    for (const auto& [nm, power] : powersAfter)
        if (power > 90.0 && powersBefore.at(nm) < 90.0)
            ++raised;
    EXPECT_EQ(raised, 1) << ::testing::PrintToString(powersBefore) << " -> "
                         << ::testing::PrintToString(powersAfter);
}

} // namespace
} // namespace tolven
