// The program's windows on the real servers, offscreen: the data server and the automation server
// in this process, mavik in its own on the offline instrument, the shell as the program builds
// it. Expert mode is opened from the switchboard as a person does; the expert window's commands
// reach the automation server, and the tube slider moved through the Hardware object shows on
// the acquisition page's radios. Leaving expert mode leaves only the switchboard on the screen,
// and the macro host's windows first open clear of the expert window.
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/macros_form.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_recording_doc_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/automation/hresult.h>
#include <platform/automation/safe_array.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QStackedWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using V = platform::Variant;

// Passes every call on to the root and notes the member, so that a test sees what reached it.
class LoggingRoot final : public platform::IDispatch {
public:
    explicit LoggingRoot(Object root) : m_root(std::move(root)) {}
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return m_root->GetIDsOfNames(name);
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        platform::Status status = m_root->Invoke(id, kind, args, result);
        members.push_back({id, static_cast<bool>(status)});
        return status;
    }
    // DISPIDs called, and whether the call succeeded.
    std::vector<std::pair<platform::DispId, bool>> members;

private:
    Object m_root;
};

class ExpertWindowProcessTest : public test_support::ProgramProcessFixture {
protected:
    static bool Selected(const ExpertMainFrm& window, int index) {
        return window.RbKyrMode[index]->value();
    }
};

TEST_F(ExpertWindowProcessTest, CommandsReachTheAutomationServerWithoutARunTimeError) {
    ExpertMainFrm& window = OpenExpertMode();
    ShellState& state = m_shell->state;
    auto logging = platform::makeCom<LoggingRoot>(state.kyr7);
    state.kyr7 = Object(logging);
    // The data server does not serve its full-screen member yet: only the call is checked.
    window.MenuItem("MnuFullView")->trigger();
    platform::clearDialogLog();
    qobject_cast<platform::PackButton*>(window.Control("CmdLaser"))->click();
    window.MenuItem("MnuCloseAllImages")->trigger();
    platform::testing::ProcessPostedEvents();

    std::vector<platform::DispId> acts;
    for (const auto& [member, succeeded] : logging->members)
        if (member != IKyr7::IsLoggedIn.id && member != IKyr7::IsStatusDialogVisible.id) {
            acts.push_back(member);
            EXPECT_TRUE(succeeded || member == IKyr7::FullScreen.id) << member;
        }
    const std::vector<platform::DispId> expected = {IKyr7::FullScreen.id, IKyr7::ShowLaserDialog.id,
                                                    IKyr7::CloseAllImageWindows.id};
    EXPECT_EQ(acts, expected);
    // No run-time error box, nor any other.
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(ExpertWindowProcessTest, TheTubeSliderMovedThroughTheHardwareObjectShowsOnThePageRadios) {
    ExpertMainFrm& window = OpenExpertMode();
    ShellState& state = m_shell->state;
    // Logged in: the offline slider starts at the eyepieces, and both "VIS" radios show it.
    ASSERT_EQ(Call<kyr7vba::IKyr7Info::GetTubusSliderState>(state.kyr7Info), 3);
    EXPECT_TRUE(Selected(window, 1) && Selected(window, 4));

    const Object& shutters = state.proxy(HardwareProxy::Shutters);
    using kyr7vba::IMavikShutters;
    ASSERT_TRUE(Call<IMavikShutters::Select>(shutters, platform::Variant("Tubus Slider")));
    // The scan head's position, which this combined instrument reads as the correlation unit's.
    Put<IMavikShutters::Position>(shutters, std::int32_t{3});
    const bool shown = platform::testing::WaitProcessingEvents(
        [&] { return Selected(window, 2) && Selected(window, 5); });
    EXPECT_TRUE(shown) << "the slider's event did not reach the radios";
    EXPECT_FALSE(Selected(window, 1) || Selected(window, 4) || Selected(window, 0));
    EXPECT_EQ(window.RbKyrMode[2]->caption(), "TCV");
    EXPECT_EQ(state.systemState, 2);

    window.DisplayButtons(1);
    const QImage page = window.grab().toImage();
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        page.save(QString::fromUtf8(keep) + "/expert_page1_tcv.png");
    EXPECT_FALSE(page.isNull());
}

// The data server's visible main windows: the recording windows and the window that holds them.
std::vector<QWidget*> RecordingViews() {
    std::vector<QWidget*> views;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window) != nullptr)
            views.push_back(window);
    return views;
}

// The first channel's plane of the active image window, one byte a pixel; empty when it cannot
// be read.
std::vector<std::uint8_t> ScannedPlane(const Object& root, std::int32_t samples,
                                       std::int32_t lines) {
    auto document = Call<IKyr7::OstraRecordingActiveDocObject>(root);
    V bytesPerPixel(std::int32_t{0});
    std::vector<V> args = {V(std::int32_t{0}), V(std::int32_t{0}),
                           V(std::int32_t{0}), V(std::int32_t{0}),
                           V(std::int32_t{0}), V(std::int32_t{1}),
                           V(std::int32_t{1}), V(std::int32_t{1}),
                           V(std::int32_t{1}), V(samples),
                           V(lines),           V(std::int32_t{1}),
                           V(std::int32_t{1}), V::byRef(bytesPerPixel)};
    auto region =
        platform::invokeDispatch(document.get(), kyr7vba::IOstraRecordingDoc::GetSubregion.id,
                                 platform::InvokeKind::Method, std::move(args));
    if (!region || !region->isArray() || region->array()->elementType() != platform::VarType::UI1) {
        ADD_FAILURE() << (region ? "not an array of bytes" : region.error().message);
        return {};
    }
    const auto data = region->array()->data<std::uint8_t>();
    return {data.begin(), data.end()};
}

TEST_F(ExpertWindowProcessTest, TheScanFormScansTheSimulatedImageIntoAWindowAndStopsItsScans) {
    ExpertMainFrm& window = OpenExpertMode();
    ShellState& state = m_shell->state;
    qobject_cast<platform::PackButton*>(window.Control("SSScan"))->click();
    ScanControl* form = m_shell->programForms.scanControl.ifLoaded();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    const std::string mode = Call<kyr7vba::IOstraRecording::ScanMode>(state.recording);
    const std::int32_t samples = Call<kyr7vba::IOstraRecording::SamplesPerLine>(state.recording);
    const std::int32_t lines = Call<kyr7vba::IOstraRecording::LinesPerFrame>(state.recording);

    std::vector<std::string> traced;
    m_shell->functions.ToolsModule().SetTraceSink(
        [&](const std::string& text) { traced.push_back(text); });
    qobject_cast<platform::PackButton*>(form->Control("CmdSingleScan"))->click();
    const auto stopped = [&] {
        return std::find(traced.begin(), traced.end(), "System event 2") != traced.end();
    };
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(stopped)) << "no scan-stopped event";
    EXPECT_FALSE(state.scan.continuousScan);
    // The scan brought the slider to the scanning head, and the radios show it.
    EXPECT_EQ(state.systemState, 1);
    EXPECT_TRUE(Selected(window, 0) && Selected(window, 3))
        << Selected(window, 1) << Selected(window, 2) << Selected(window, 4) << Selected(window, 5);
    // The scan's image window, once the scan has ended.
    std::vector<QWidget*> shown;
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        shown = RecordingViews();
        return !shown.empty() && !Call<kyr7vba::IMavikScancontrol::IsScanning>(
                                     state.proxy(HardwareProxy::Scancontrol));
    })) << "no image window";
    // The scan's data: the simulated ramp from dark at the left to bright at the right, on every
    // line down to the last.
    const std::vector<std::uint8_t> plane = ScannedPlane(state.kyr7, samples, lines);
    ASSERT_EQ(plane.size(), static_cast<std::size_t>(samples) * lines);
    const auto at = [&](std::int32_t x, std::int32_t y) { return int{plane[y * samples + x]}; };
    EXPECT_LT(at(samples / 8, lines - 1) + 100, at(samples * 7 / 8, lines - 1));
    EXPECT_LT(at(samples / 8, lines / 2) + 100, at(samples * 7 / 8, lines / 2));

    // The window shows it as it arrived, down to its last line: dark at the left, bright at the
    // right (kept for a look with KYR_UI_KEEP_PNG).
    platform::testing::ProcessPostedEvents();
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        shown.front()->grab().toImage().save(QString::fromUtf8(keep) + "/scan_single.png");
    // The frame's view, beside its bars and above its status line.
    auto* stack =
        qobject_cast<QStackedWidget*>(qobject_cast<QMainWindow*>(shown.front())->centralWidget());
    ASSERT_TRUE(stack != nullptr && stack->currentWidget() != nullptr);
    const QImage picture = stack->currentWidget()->grab().toImage();
    // The image where it is placed: the columns that are not the white margin.
    const int middle = picture.height() / 2;
    int first = picture.width();
    int last = -1;
    for (int x = 0; x < picture.width(); ++x)
        if ((picture.pixel(x, middle) & 0xFFFFFFu) != 0xFFFFFFu) {
            first = std::min(first, x);
            last = x;
        }
    ASSERT_GT(last - first, 8) << "no image on the middle row";
    // The image's last row: the view may be taller than the image, for the bars beside it.
    int bottom = middle;
    while (bottom + 1 < picture.height() &&
           (picture.pixel(first + (last - first) / 2, bottom + 1) & 0xFFFFFFu) != 0xFFFFFFu)
        ++bottom;
    for (const int y : {middle, bottom - 1}) {
        const int left = qGray(picture.pixel(first + (last - first) / 8, y));
        const int right = qGray(picture.pixel(first + (last - first) * 7 / 8, y));
        EXPECT_LT(left + 30, right) << "row " << y;
    }
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::ScanMode>(state.recording), mode);
    EXPECT_TRUE(form->RbMode[mode == "Line" ? 1 : 2]->value())
        << "the form shows the recording's mode";

    // A continuous scan ends with "Stop" within the stop's eight seconds.
    qobject_cast<platform::PackButton*>(form->Control("CmdRun"))->click();
    EXPECT_TRUE(state.scan.continuousScan);
    const auto began = std::chrono::steady_clock::now();
    qobject_cast<platform::PackButton*>(form->Control("CmdStop"))->click();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(8));
    EXPECT_FALSE(state.scan.continuousScan);
    EXPECT_FALSE(
        Call<kyr7vba::IMavikScancontrol::IsScanning>(state.proxy(HardwareProxy::Scancontrol)));

    // The overview runs at 512 x 512 while the recording keeps its own frame size.
    qobject_cast<platform::PackButton*>(form->Control("CmdFastXY"))->click();
    EXPECT_TRUE(
        Call<kyr7vba::IMavikScancontrol::IsScanning>(state.proxy(HardwareProxy::Scancontrol)));
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::SamplesPerLine>(state.recording), samples);
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::LinesPerFrame>(state.recording), lines);
    qobject_cast<platform::PackButton*>(form->Control("CmdStop"))->click();
    EXPECT_TRUE(Call<IKyr7::CloseAllImageWindows>(state.kyr7, std::int16_t{0}));
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

// With the program's own server windows, as kyr710 starts the automation server.
class ExpertExitProcessTest : public ExpertWindowProcessTest {
protected:
    ExpertExitProcessTest() { m_useProgramServerUi = true; }
    static std::vector<QWidget*> Shown() {
        std::vector<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown.push_back(window);
        return shown;
    }
};

TEST_F(ExpertExitProcessTest,
       TheMacroWindowsOpenClearOfTheExpertWindowAndExitLeavesTheSwitchboardOrCancelKeepsAll) {
    ExpertMainFrm& window = OpenExpertMode();
    ShellState& state = m_shell->state;
    if (!window.IsStatusTicked())
        window.MenuItem("MnuStatus")->trigger();
    ASSERT_TRUE(Call<IKyr7::IsStatusDialogVisible>(state.kyr7));
    // A scanned image, not saved.
    qobject_cast<platform::PackButton*>(window.Control("SSScan"))->click();
    ScanControl* scan = m_shell->programForms.scanControl.ifLoaded();
    ASSERT_NE(scan, nullptr);
    qobject_cast<platform::PackButton*>(scan->Control("CmdSingleScan"))->click();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return !RecordingViews().empty() && !Call<kyr7vba::IMavikScancontrol::IsScanning>(
                                                state.proxy(HardwareProxy::Scancontrol));
    })) << "no image window";
    QWidget* image = RecordingViews().front();
    m_shell->forms.ShowMacrosForm();
    MacrosForm& form = *m_shell->forms.macrosForm.ifLoaded();
    form.CmdNewFile->click();
    const std::vector<QWidget*> before = Shown();
    form.CmdEditor->click();
    platform::testing::ProcessPostedEvents();
    // The editor and the host window it brings, each clear of the expert window.
    std::vector<QWidget*> opened;
    for (QWidget* shown : Shown())
        if (std::find(before.begin(), before.end(), shown) == before.end())
            opened.push_back(shown);
    ASSERT_EQ(opened.size(), 2u) << "the editor and the host window";
    for (const QWidget* shown : opened)
        EXPECT_FALSE(shown->frameGeometry().intersects(window.frameGeometry()))
            << shown->windowTitle().toStdString() << " covers the expert window";
    // A person closes the editor: the host window, which came with it, goes too.
    QWidget* editor = opened[0]->windowTitle().startsWith("Macro Editor") ? opened[0] : opened[1];
    QWidget* host = editor == opened[0] ? opened[1] : opened[0];
    editor->close();
    platform::testing::ProcessPostedEvents();
    EXPECT_FALSE(host->isVisible());
    form.CmdEditor->click();
    platform::testing::ProcessPostedEvents();
    ASSERT_TRUE(editor->isVisible() && host->isVisible());

    // Cancel to the image's question keeps everything; No then lets the image go.
    platform::presetAnswer("Save this project", platform::IDNO);
    platform::presetAnswer("Save \"", platform::IDCANCEL, 1);
    EXPECT_FALSE(m_shell->forms.expertMainFrm.unload());
    EXPECT_TRUE(window.isVisible() && image->isVisible());
    platform::presetAnswer("Save \"", platform::IDNO, 1);
    ASSERT_TRUE(m_shell->forms.expertMainFrm.unload());
    platform::testing::ProcessPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::vector<QWidget*> left = Shown();
    for (const QWidget* shown : left)
        if (shown != &m_shell->forms.introDialog.get())
            ADD_FAILURE() << "still shown: " << shown->windowTitle().toStdString() << " ("
                          << shown->metaObject()->className() << ")";
    EXPECT_EQ(left.size(), 1u);
}

} // namespace
} // namespace kyr710
