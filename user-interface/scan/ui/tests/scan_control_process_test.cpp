// The Scan Control form on the real servers, offscreen: the data server and the automation server
// in this process, mavik in its own on the offline instrument, the form opened from the expert
// window as a person does. Its raster page reaches the hardware: a frame size and speed chosen on
// it are what the next single scan's document has, and the scan time it shows is the hardware's.
#include <user-interface/program_shell.h>
#include <user-interface/scan/ui/tests/scan_control_process_fixture.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/mavik_signal_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_doc_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/root/kyr.h>
#include <automation/object-model/root/tests/message_ui.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/message_dialog_host.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/forms/tab_pages.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraRecording;
using Scancontrol = kyr7vba::IMavikScancontrol;

// The tests click the form's controls and then ask the servers what arrived. Scans run
// asynchronously, so the tests collect the program's trace texts and process events until the
// expected text has come and the scan controller is idle. Dialogs are logged rather than awaited,
// and several tests end by turning each logged one into a failure.
class ScanControlProcessTest : public test_support::ScanControlProcessFixture {
protected:
    // The name must be that of a PackButton on the form, since the result of the cast is
    // dereferenced directly.
    platform::PackButton& Button(ScanControl& form, const char* name) {
        return *qobject_cast<platform::PackButton*>(form.Control(name));
    }
};

TEST_F(ScanControlProcessTest, AFrameSizeAndSpeedChosenOnThePageAreWhatTheSingleScanGives) {
    ScanControl* form = OpenScanControl();
    ASSERT_NE(form, nullptr);
    ShellState& state = m_shell->state;
    // The frame size is meaningful only in frame mode, so the test stops here if the recording
    // starts in another one.
    ASSERT_TRUE(form->RbMode[2]->value()) << "the offline recording scans frames";

    std::vector<std::string> traced;
    m_shell->functions.ToolsModule().SetTraceSink(
        [&](const std::string& text) { traced.push_back(text); });
    // Only the start of the text is compared, so events count whatever follows the name.
    const auto pixelTimeEvents = [&] {
        return std::count_if(traced.begin(), traced.end(), [](const std::string& text) {
            return text.rfind("Full system event 33 SampleObservationTime", 0) == 0;
        });
    };
    Button(*form, "M1024x").click();
    form->SlIntTime->simulateDrag({5});
    platform::testing::ProcessPostedEvents();
    // The recording announces each pixel time it takes; the page shows it and writes nothing
    // back, so that the announcements end.
    const auto announced = pixelTimeEvents();
    EXPECT_GT(announced, 0);
    // If showing the pixel time wrote it back, each write would announce another event and the
    // count would keep rising over these passes.
    for (int pass = 0; pass < 5; ++pass)
        platform::testing::ProcessPostedEvents();
    EXPECT_EQ(pixelTimeEvents(), announced);
    // One click on the size button must set both the samples per line and the lines per frame.
    EXPECT_EQ(Call<IOstraRecording::SamplesPerLine>(state.recording), 1024);
    EXPECT_EQ(Call<IOstraRecording::LinesPerFrame>(state.recording), 1024);
    EXPECT_EQ(form->EdFrameXSize->text(), "1024");
    EXPECT_EQ(form->SlIntTime->value(), 5);
    const Object& scancontrol = state.proxy(HardwareProxy::Scancontrol);
    const double frameTime = Call<Scancontrol::TotalTimePerFrame>(scancontrol);
    EXPECT_GT(frameTime, 0);
    // The label is compared with the hardware's own frame time put through the program's
    // formatter, so the test does not depend on how long a frame takes on this instrument.
    EXPECT_EQ(form->LScanTime->text().toStdString(),
              m_shell->programForms.ScanFunctions().FormatDuration(frameTime));
    EXPECT_FALSE(form->LIntTime->text().isEmpty());

    Button(*form, "CmdSingleScan").click();
    // Both conditions are needed. The controller is also idle before the scan has begun, so
    // idleness alone could end the wait at once, and the stop event alone would not show that the
    // controller has finished.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::find(traced.begin(), traced.end(), "System event 2") != traced.end() &&
               !Call<Scancontrol::IsScanning>(scancontrol);
    })) << "no scan-stopped event";
    const Object document = Call<IKyr7::OstraRecordingActiveDocObject>(state.kyr7);
    ASSERT_TRUE(document);
    EXPECT_EQ(Call<kyr7vba::IOstraRecordingDoc::GetDimensionX>(document), 1024);
    EXPECT_EQ(Call<kyr7vba::IOstraRecordingDoc::GetDimensionY>(document), 1024);

    EXPECT_TRUE(Call<IKyr7::CloseAllImageWindows>(state.kyr7, std::int16_t{0}));
    // A dialog nobody expected fails the test with its caption and text, which tells more than a
    // later wrong value would.
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

// Whether the colour of `pixel` is within a few steps of the COLORREF `color`.
bool Shows(QRgb pixel, std::int32_t color) {
    // Each component may differ by up to 23 steps. The shifts are needed because a COLORREF keeps
    // red in the low byte and blue in the third, so 0x0000FF matches a pixel such as (250, 10, 5).
    const auto near = [](int a, int b) { return std::abs(a - b) < 24; };
    return near(qRed(pixel), color & 0xFF) && near(qGreen(pixel), (color >> 8) & 0xFF) &&
           near(qBlue(pixel), (color >> 16) & 0xFF);
}

TEST_F(ScanControlProcessTest, TheChannelPageShowsTheRecordingsChannelsAndItsGainReachesMavik) {
    ScanControl* form = OpenScanControl();
    ASSERT_NE(form, nullptr);
    ShellState& state = m_shell->state;
    form->RbDisplayMode[2]->click();
    ASSERT_EQ(form->DisplayMode(), 2);

    // The first track's acquiring data channels, as the data server names and colours them, one
    // button each in the first row.
    const Object track = TrackOfOrder(state.recording, 0);
    ASSERT_TRUE(track);
    QCoreApplication::processEvents();
    const QImage page = form->grab().toImage();
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        page.save(QString::fromUtf8(keep) + "/scan_control_page2.png");
    // This is the number of the last button matched, not a channel index. Channels that are
    // missing or not acquiring are skipped without using up a button: if channels 0 and 2 acquire,
    // they belong to buttons 1 and 2.
    int listed = 0;
    const std::int32_t channels = Call<kyr7vba::IOstraTrack::DataChannelCount>(track);
    for (std::int32_t i = 0; i < channels && listed < 4; ++i) {
        // The call reports through this by-reference argument whether the channel exists. It
        // starts as 0, so it reads as false unless the call sets it.
        platform::Variant found(std::int16_t{0});
        const Object data = Call<kyr7vba::IOstraTrack::DataChannelObjectByIndex>(
            track, i, platform::Variant::byRef(found));
        if (!found.toBool().valueOr(false) || !Call<kyr7vba::IOstraDataChannel::Acquire>(data))
            continue;
        // The increment comes before the access because the channel buttons count from 1.
        platform::PackRadio* button = form->Channel[++listed];
        ASSERT_FALSE(button->isHidden()) << listed;
        EXPECT_EQ(button->caption().toStdString(), Call<kyr7vba::IOstraDataChannel::Name>(data));
        // The sample point lies 6 pixels in from the right edge at half height, and is mapped to
        // the form because the picture is of the whole form.
        const QPoint inside =
            button->mapTo(form, QPoint(button->width() - 6, button->height() / 2));
        EXPECT_TRUE(Shows(page.pixel(inside), Call<kyr7vba::IOstraDataChannel::ColorRef>(data)))
            << "button " << listed << " " << std::hex << page.pixel(inside);
    }
    // Without this check a track with no acquiring channel would pass the loop without a single
    // comparison.
    ASSERT_GT(listed, 0);
    EXPECT_TRUE(form->Channel[listed + 1]->isHidden()) << "no button beyond the channels";
    // Beside the button the frame shows its own face, not a channel's colour.
    const QPoint beside = form->Channel[4]->mapTo(form, QPoint(6, form->Channel[4]->height() / 2));
    EXPECT_FALSE(Shows(page.pixel(beside), 0x0000FF));

    // The first channel's detector gain, set on the page, is the photomultiplier's voltage.
    ASSERT_FALSE(form->SlDetectorGain->isHidden());
    platform::Variant found(std::int16_t{0});
    const Object detection = Call<kyr7vba::IOstraTrack::DetectionChannelObjectOfActivatedIndex>(
        track, std::int32_t{0}, platform::Variant::byRef(found));
    ASSERT_TRUE(found.toBool().valueOr(false));
    const std::string pmt = Call<kyr7vba::IOstraDetectionChannel::PointDetector>(detection);
    const Object& pmts = state.proxy(HardwareProxy::Pmts);
    // Voltage takes no detector name, so the photomultiplier has to be selected before any reading
    // of it.
    ASSERT_TRUE(Call<kyr7vba::IMavikPmts::Select>(pmts, platform::Variant(pmt)));
    const double before = Call<kyr7vba::IMavikPmts::Voltage>(pmts);
    // The new gain must be well away from the present voltage, or the wait below could succeed
    // without any change. A voltage of 450 leads to 700 and one of 600 to 400, which is at least
    // 100 away in either case.
    const double gain = before < 500 ? 700 : 400;
    // The gain has to lie inside the slider's range, so that the value dragged to is one the
    // slider can take unchanged.
    ASSERT_TRUE(gain > form->SlDetectorGain->min() && gain < form->SlDetectorGain->max());
    form->SlDetectorGain->simulateDrag({gain});
    // The recording must hold the chosen gain exactly, while the hardware's voltage is only
    // required to come within 1 of it.
    EXPECT_EQ(Call<kyr7vba::IOstraDetectionChannel::DetectorGain>(detection), gain);
    // The high voltage comes in the steps of its converter.
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::abs(Call<kyr7vba::IMavikPmts::Voltage>(pmts) - gain) < 1;
    })) << pmt
        << " stays at " << Call<kyr7vba::IMavikPmts::Voltage>(pmts) << " from " << before;
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(ScanControlProcessTest, ALineSelectionOfAFrameIsFollowedByOneLineScan) {
    ScanControl* form = OpenScanControl();
    ASSERT_NE(form, nullptr);
    ShellState& state = m_shell->state;
    ASSERT_TRUE(form->RbMode[2]->value());
    std::vector<std::string> traced;
    m_shell->functions.ToolsModule().SetTraceSink(
        [&](const std::string& text) { traced.push_back(text); });
    const auto traces = [&](const char* text) {
        return std::count(traced.begin(), traced.end(), std::string(text));
    };
    Button(*form, "CmdLineSel").click();
    // The click only starts the selection scan; the pending flag is what remains to be followed up
    // when that scan ends.
    EXPECT_TRUE(state.scan.lineSelectPending);
    const Object& scancontrol = state.proxy(HardwareProxy::Scancontrol);
    // The controller can be idle between the two scans, so the wait also asks for the trace of the
    // second one. It asks for exactly one, so a repeated line scan does not satisfy it.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return traces("Start SingleLineScan") == 1 && !Call<Scancontrol::IsScanning>(scancontrol);
    })) << "no line scan after the selection";
    EXPECT_EQ(traces("Start LineSelectScan"), 1);
    const Object document = Call<IKyr7::OstraRecordingActiveDocObject>(state.kyr7);
    ASSERT_TRUE(document);
    EXPECT_TRUE(Call<kyr7vba::IOstraRecordingDoc::IsScanTypeLineScan>(document));
    EXPECT_EQ(Call<IOstraRecording::ScanMode>(state.recording), "Plane") << "written back";
    // Events still queued are handled before the count is taken again, so a second line scan set
    // off by the end of the first would be noticed.
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(traces("Start SingleLineScan"), 1) << "one line scan";
    EXPECT_TRUE(Call<IKyr7::CloseAllImageWindows>(state.kyr7, std::int16_t{0}));
}

TEST_F(ScanControlProcessTest, AStackMarkedTenMicronsDeepScansElevenPlanesAndShowsItsSlices) {
    ScanControl* form = OpenScanControl();
    ASSERT_NE(form, nullptr);
    ShellState& state = m_shell->state;
    ASSERT_TRUE(form->ObZMode->isEnabled()) << "the offline instrument has a focus drive";
    form->ObZMode->click();
    ASSERT_EQ(form->DisplayMode(), 3);
    ASSERT_EQ(Call<IOstraRecording::ScanMode>(state.recording), "Stack");

    // The marks' page: first here, last 10 µm higher, eleven slices.
    (void)form->ZTab->setTab(1);
    ASSERT_EQ(state.scan.zTabIndex, 1);
    // Each step's property events are shown before the next, as between a person's clicks.
    platform::testing::ProcessPostedEvents();
    // The slice count is set on the control with the index of the open tab. The marks that follow
    // then give the interval: 11 planes have 10 gaps, so 10 µm makes 1 µm each.
    form->SlNumberZ[1]->simulateDrag({11});
    platform::testing::ProcessPostedEvents();
    Button(*form, "CmdMarkFirst").click();
    platform::testing::ProcessPostedEvents();
    const Object& focus = state.proxy(HardwareProxy::Focus);
    const double first = Call<kyr7vba::IMavikFocus::Position>(focus);
    Call<kyr7vba::IMavikFocus::MoveRelative>(focus, 10.0);
    // The last mark takes the focus position at the time of the click, so the drive must have
    // arrived first. A click during the move would give a shorter stack and a smaller interval.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::abs(Call<kyr7vba::IMavikFocus::Position>(focus) - (first + 10)) < 0.01;
    })) << "the focus did not move";
    Button(*form, "CmdMarkLast").click();
    EXPECT_NEAR(form->ZModel().interval0.value, 1.0, 1e-6)
        << state.scan.zFirstPosition << " " << state.scan.zLastPosition << " "
        << form->ZModel().numberZ[1].value << " " << first;
    EXPECT_EQ(form->LIntervalZ1->text().toStdString(), "1.00 µm");

    // The sink is set only after the marks are made, so no trace from the earlier steps can
    // satisfy the wait for the end of the stack.
    std::vector<std::string> traced;
    m_shell->functions.ToolsModule().SetTraceSink(
        [&](const std::string& text) { traced.push_back(text); });
    ASSERT_EQ(Button(*form, "CmdSingleScan").caption(), "Start");
    Button(*form, "CmdSingleScan").click();
    const Object& scancontrol = state.proxy(HardwareProxy::Scancontrol);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::find(traced.begin(), traced.end(), "System event 2") != traced.end() &&
               !Call<Scancontrol::IsScanning>(scancontrol);
    })) << "the stack did not end";
    // The interval worked out on the page must have reached the recording, and the document must
    // have all eleven planes, both ends included.
    EXPECT_NEAR(Call<IOstraRecording::FrameSpacing>(state.recording), 1.0, 1e-6);
    const Object document = Call<IKyr7::OstraRecordingActiveDocObject>(state.kyr7);
    ASSERT_TRUE(document);
    EXPECT_EQ(Call<kyr7vba::IOstraRecordingDoc::GetDimensionZ>(document), 11);

    Button(*form, "CmdZPinhole").click();
    ZIntervalDisplay* slice = m_shell->programForms.zIntervalDisplay.ifLoaded();
    ASSERT_NE(slice, nullptr);
    EXPECT_TRUE(slice->isVisible());
    EXPECT_TRUE(state.open.zIntervalDisplay);
    const Object track = TrackOfOrder(state.recording, 0);
    int acquired = 0;
    const std::int32_t detections = Call<kyr7vba::IOstraTrack::DetectionChannelCount>(track);
    // The count stops at the number of photomultipliers as well as at the track's own channels,
    // and takes only channels that exist and acquire.
    for (std::int32_t j = 0; j < std::min(detections, state.pmtCount); ++j) {
        platform::Variant found(std::int16_t{0});
        const Object detection = Call<kyr7vba::IOstraTrack::DetectionChannelObjectByIndex>(
            track, j, platform::Variant::byRef(found));
        if (found.toBool().valueOr(false) &&
            Call<kyr7vba::IOstraDetectionChannel::Acquire>(detection))
            ++acquired;
    }
    ASSERT_GT(acquired, 0);
    // The shapes must be filled from the front without gaps. With two acquiring channels, shapes 0
    // and 1 show and 2 to 9 are hidden.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(!slice->ShapeTop[k]->isHidden(), k < acquired) << k;
    const std::string thickness = slice->ZResDescription[0]->text().toStdString();
    EXPECT_NE(thickness, "0.0 µm");
    EXPECT_FALSE(thickness.empty());

    // The z option off takes the Optical Slice form away.
    form->ObZMode->click();
    EXPECT_FALSE(state.open.zIntervalDisplay);
    EXPECT_TRUE(Call<IKyr7::CloseAllImageWindows>(state.kyr7, std::int16_t{0}));
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

} // namespace
} // namespace kyr710
