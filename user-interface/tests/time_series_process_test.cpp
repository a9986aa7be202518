// The time-series form on the real servers, offscreen, on the offline instrument: named timer and
// marker settings kept by the Tools object in the fixture's fresh registry store, a series of
// five cycles started with "Start T", and a series paused, resumed, marked and stopped after its
// second cycle, with a look at the status line while it is paused.
#include <user-interface/shell/late_call.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_doc_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/answers.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraRecordingDoc;
using V = platform::Variant;

class TimeSeriesProcessTest : public test_support::ProgramProcessFixture {
protected:
    TimeSeriesProcessTest() { m_useProgramServerUi = true; }

    TimeControlFrm& OpenTimeSeries() {
        ExpertMainFrm& window = OpenExpertMode();
        qobject_cast<platform::PackButton*>(window.Control("CmdTime"))->click();
        TimeControlFrm* form = m_shell->programForms.timeControlFrm.ifLoaded();
        EXPECT_NE(form, nullptr);
        EXPECT_TRUE(form != nullptr && form->isVisible());
        // Shown and activated, as a person's click leaves it: the recording is in time-series mode.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        EXPECT_TRUE(Call<IOstraRecording::TimeSeries>(m_shell->state.recording));
        return *form;
    }
    Object Timer(int index) {
        V found(std::int16_t{0});
        return Call<IOstraRecording::TimersObjectByIndex>(m_shell->state.recording,
                                                          std::int32_t{index}, V::byRef(found));
    }
    // The current timer's interval in seconds on the "sec" unit.
    static void SetSeconds(TimeControlFrm& form, double seconds) {
        form.RbTimeUnit[1]->setValue(true);
        form.SlSetupTimer->setValue(seconds);
    }
    static bool Listed(const platform::ComboBox& list, const QString& name) {
        for (int i = 0; i < list.listCount(); ++i)
            if (list.list(i) == name)
                return true;
        return false;
    }
    bool Scanning() {
        return Call<kyr7vba::IMavikScancontrol::IsScanning>(
            m_shell->state.proxy(HardwareProxy::Scancontrol));
    }
    std::int32_t TimePoints() {
        const Object document = Call<IKyr7::OstraRecordingActiveDocObject>(m_shell->state.kyr7);
        return document ? Call<IOstraRecordingDoc::GetDimensionTime>(document) : 0;
    }
    bool StateShows(const TimeControlFrm& form, const char* prefix) {
        return form.LScanState->caption().startsWith(prefix);
    }
    static void Keep(const QImage& image, const char* name) {
        if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
            image.save(QString::fromUtf8(keep) + "/" + name);
    }
};

TEST_F(TimeSeriesProcessTest, NamedTimerAndMarkerSettingsAreStoredAppliedAndDeleted) {
    TimeControlFrm& form = OpenTimeSeries();
    SetSeconds(form, 7);
    ASSERT_DOUBLE_EQ(Call<kyr7vba::IOstraTimers::TimeInterval>(Timer(0)), 7);
    const QString timers = "Invented Timers";
    form.CbSetupTimeList->setText(timers);
    form.CmdStoreTime->click();
    EXPECT_TRUE(Listed(*form.CbSetupTimeList, timers));
    EXPECT_EQ(form.CbSetupTimeList->text(), timers) << "the stored name stays in the list's field";

    SetSeconds(form, 3);
    form.CmdApplyTime->click();
    EXPECT_DOUBLE_EQ(Call<kyr7vba::IOstraTimers::TimeInterval>(Timer(0)), 7);
    EXPECT_DOUBLE_EQ(form.SlSetupTimer->value(), 7);

    // Storing under the name again asks before it overwrites; the preset says yes.
    platform::presetAnswer("", platform::IDYES);
    SetSeconds(form, 3);
    form.CmdStoreTime->click();
    SetSeconds(form, 9);
    form.CmdApplyTime->click();
    EXPECT_DOUBLE_EQ(form.SlSetupTimer->value(), 3);
    form.CmdDeleteTime->click();
    EXPECT_FALSE(Listed(*form.CbSetupTimeList, timers));

    const Object& recording = m_shell->state.recording;
    if (Call<IOstraRecording::MarkersCount>(recording) == 0) {
        ASSERT_TRUE(Call<IOstraRecording::MarkersAddNew>(recording, std::string("Marker1")));
    }
    form.DisplayAllData();
    form.EdEventMark[0]->setText("Invented start");
    emit form.EdEventMark[0]->editingFinished();
    const QString markers = "Invented Markers";
    form.CbSetupMarkerList->setText(markers);
    form.CmdStoreMarker->click();
    EXPECT_TRUE(Listed(*form.CbSetupMarkerList, markers));
    form.EdEventMark[0]->setText("Invented change");
    emit form.EdEventMark[0]->editingFinished();
    form.CmdApplyMarker->click();
    EXPECT_EQ(form.EdEventMark[0]->text(), "Invented start");
    form.CmdDeleteMarker->click();
    EXPECT_FALSE(Listed(*form.CbSetupMarkerList, markers));
    platform::clearPresets();
}

TEST_F(TimeSeriesProcessTest, AFiveCycleSeriesStartedWithStartTGivesFiveTimePoints) {
    TimeControlFrm& form = OpenTimeSeries();
    SetSeconds(form, 1);
    form.SlTimeNumber->setValue(5);
    ASSERT_EQ(Call<IOstraRecording::StacksPerRecord>(m_shell->state.recording), 5);
    form.CmdScan->click();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return Scanning(); }))
        << "the series did not start";
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !Scanning(); }))
        << "the series did not end";
    EXPECT_EQ(TimePoints(), 5);
    EXPECT_TRUE(Call<IKyr7::CloseAllImageWindows>(m_shell->state.kyr7, std::int16_t{0}));
}

// The state line shows the wait between cycles and the pause; a marker, a resume and a stop.
TEST_F(TimeSeriesProcessTest, ASeriesPausesResumesTakesAMarkerAndKeepsTwoCyclesWhenStopped) {
    TimeControlFrm& form = OpenTimeSeries();
    constexpr double kDelay = 3;
    SetSeconds(form, kDelay);
    form.SlTimeNumber->setValue(20);
    form.CmdScan->click();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return Scanning(); }));
    const Object document = Call<IKyr7::OstraRecordingActiveDocObject>(m_shell->state.kyr7);
    ASSERT_TRUE(document);
    // A cycle's time stamp is written when the cycle is taken.
    const auto taken = [&](std::int32_t cycle) {
        return Call<IOstraRecordingDoc::TimeStamp>(document, cycle) > 1.0;
    };

    // After the first cycle the series waits its delay, and the state line says how long.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return StateShows(form, "Wait Interval: ");
    })) << form.LScanState->caption().toStdString();
    EXPECT_EQ(form.LScanState->backColor(), 0x404040U);
    Keep(form.grab().toImage(), "time_series_waiting.png");

    form.CmdSetEventMark[0]->click();
    form.ObPause->click();
    EXPECT_TRUE(Call<IKyr7::GetIsTimeSeriesPause>(m_shell->state.kyr7));
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return StateShows(form, "Pause"); }))
        << form.LScanState->caption().toStdString();
    EXPECT_EQ(form.LScanState->backColor(), 0x8080FFU) << "FF8080 in the forms' order";
    EXPECT_EQ(form.ObPause->caption(), "Resume");
    Keep(form.grab().toImage(), "time_series_paused.png");

    form.ObPause->click();
    EXPECT_EQ(form.ObPause->caption(), "Pause");
    EXPECT_FALSE(Call<IKyr7::GetIsTimeSeriesPause>(m_shell->state.kyr7));
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return taken(1); }))
        << "the series did not go on after the pause";
    // The second cycle's frame takes what the first took beyond the delay; the stop comes in the
    // middle of the delay after it.
    QElapsedTimer since;
    since.start();
    const double cycle = Call<IOstraRecordingDoc::TimeStamp>(document, std::int32_t{1}) -
                         Call<IOstraRecordingDoc::TimeStamp>(document, std::int32_t{0});
    const auto stopAtMs = static_cast<qint64>((cycle - kDelay / 2) * 1000);
    ASSERT_TRUE(
        platform::testing::WaitProcessingEvents([&] { return since.elapsed() >= stopAtMs; }));
    ASSERT_FALSE(taken(2)) << "the third cycle began before the stop";
    form.CmdStop->click();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !Scanning(); }));
    EXPECT_EQ(TimePoints(), 2);
    EXPECT_GE(Call<IOstraRecordingDoc::GetNumberEvents>(document), 1) << "the marker's event";
    EXPECT_TRUE(Call<IKyr7::CloseAllImageWindows>(m_shell->state.kyr7, std::int16_t{0}));
}

} // namespace
} // namespace kyr710
