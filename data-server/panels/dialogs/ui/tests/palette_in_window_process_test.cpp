// The Color Palette and 3D Rendering dialogs over a one-channel plane scanned by the offline
// instrument in a separate mavik. Palette opens "Color Palette" 360 pixels below the frame's
// top; "Glow Scale" tells the view that the palette is in use (1198) and changed (4059), and the
// view's pixels take the palette table's colours; "No Palette" takes it away again (1199). Curves
// added to the list as "Mine" are listed by the dialog made again from the files, a bare palette
// file imported through the file dialog is applied, Remove stays disabled for the built-in
// palettes and while curves are edited, and a press near the green curve while red is edited
// makes green the edited colour without moving it. In a window of type 11 the render properties
// open with the values kept in "Render3D", tell the view of each change (1465) and keep it there,
// and neither the list getting the focus nor a model added through its name dialog replaces the
// edited values. The acquisition headers name members "slots", which Qt's headers make a
// keyword: they come first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/panels/dialogs/render_properties.h>
#include <data-server/panels/dialogs/ui/name_entry_dialog.h>
#include <data-server/panels/dialogs/ui/palette_editor_dialog_window.h>
#include <data-server/panels/dialogs/ui/render_properties_dialog_window.h>
#include <data-server/panels/dialogs/ui/tests/modal_answers.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_stand_in_view.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_xy.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/control_id.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

namespace ostra {
namespace {

namespace PalCmdE2e = PaletteEditorCommand;
using platform::testing::WaitProcessingEvents;

constexpr std::int32_t kPaletteSide = 64;
// The plane's four bands, top to bottom.
constexpr std::array<std::uint8_t, 4> kBandLevels{30, 100, 150, 230};

// The commands that reach the views of the image window, in the order they came.
std::vector<std::int32_t>& ViewCommandLog() {
    static std::vector<std::int32_t> log;
    return log;
}
std::int32_t CountOf(std::int32_t id) {
    const auto& log = ViewCommandLog();
    return std::int32_t(std::count(log.begin(), log.end(), id));
}

// The session's options that turn the palette display on and off with the palette.
class PaletteSwitchOptions final : public COptionsPipe {
public:
    bool GetAutoSwitchToMono() override { return true; }
    bool GetAutoSwitchToColor() override { return true; }
};

class LoggedXyView final : public CRecordingViewXY {
public:
    using CRecordingViewXY::CRecordingViewXY;
    bool OnCommand(std::int32_t id, std::int32_t notification) override {
        ViewCommandLog().push_back(id);
        return CRecordingViewXY::OnCommand(id, notification);
    }
};

class LoggedStandInView final : public CRecordingStandInView {
public:
    using CRecordingStandInView::CRecordingStandInView;
    bool OnCommand(std::int32_t id, std::int32_t notification) override {
        ViewCommandLog().push_back(id);
        return CRecordingStandInView::OnCommand(id, notification);
    }
};

ModalAnswers::Step ChooseFile(std::string path) {
    return [path = std::move(path)](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        // Typed as a person would: selectFile leaves a name field that has the focus alone.
        // Tried again until the file is what the dialog would return.
        const QString wanted = QString::fromStdString(path);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return false;
        name->setText(wanted);
        if (dialog->selectedFiles() != QStringList{wanted})
            return false;
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted); // public in the base
        return true;
    };
}

class PaletteInWindow : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        // The user's palette and shading-model folders, set once mavik runs (it keeps its own).
        std::filesystem::create_directories(m_files.path() / "kyr710" / "PALETTE");
        std::filesystem::create_directories(m_files.path() / "kyr710" / "GLRENDER");
        m_dataHome.emplace("XDG_DATA_HOME", m_files.path().c_str());
        RegisterRecordingViews();
        CRecordingViewFactory& factory = CRecordingViewFactory::Instance();
        factory.Register(2, [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new LoggedXyView(parent);
        });
        factory.Register(11, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new LoggedStandInView(type, parent);
        });
        ViewCommandLog().clear();
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }

    // One channel; the plane's four horizontal bands hold the band levels.
    void ScanPlane() {
        test_support::Put(m_recording.get(), "ScanMode", platform::Variant("Plane"));
        test_support::Put(m_recording.get(), "SamplesPerLine", platform::Variant(kPaletteSide));
        test_support::Put(m_recording.get(), "LinesPerPlane", platform::Variant(kPaletteSide));
        ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(*m_recording, {"Ch1"}));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        CImageContainer* image = m_doc->GetImageContainer();
        ASSERT_EQ(image->GetDimensions().channels, 1U);
        for (std::int64_t y = 0; y < kPaletteSide; ++y) {
            const std::vector<std::uint8_t> line(kPaletteSide,
                                                 kBandLevels[std::size_t(y * 4 / kPaletteSide)]);
            ASSERT_TRUE(image->WriteLine(0, 0, 0, y, kPaletteSide, SampleType::k8Bit, line.data()));
        }
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        // The two options come first; the session answers the others.
        m_options.SetPeer(m_windows->GetOptionsPipe().GetPeer());
        m_windows->GetOptionsPipe().SetPeer(&m_options);
        m_view = m_windows->GetActiveWindow();
        ASSERT_TRUE(m_view);
        m_view->RenderAgain();
    }
    CPaletteEditorDialogWindow* OpenPalette() {
        (void)m_windows->GetViewReferences().paletteEditor->SetDocumentActive(true);
        EXPECT_TRUE(m_view->OnCommand(RecordingViewCommand::kPalette, 0));
        return dynamic_cast<CPaletteEditorDialogWindow*>(
            m_windows->DisplayDialog(RecordingDisplayDialog::PaletteEditor));
    }
    // The colour of each band in the view, and what the palette table gives its level.
    std::vector<QRgb> BandColours() const {
        const QImage shot = m_view->grab().toImage();
        const QRect r = ToQRect(m_view->ImageRect()) & shot.rect();
        std::vector<QRgb> colours;
        for (int band = 0; band < 4; ++band)
            colours.push_back(
                shot.pixel(r.center().x(), r.top() + r.height() * (2 * band + 1) / 8) & 0xFFFFFF);
        return colours;
    }
    // The palette table's colour of a level.
    QRgb PaletteColour(std::int32_t level) const {
        CChannelDisplayTable* table = m_doc->GetImageContainer()->GetPaletteDisplayTable();
        return qRgb(table->LookupOutput(0, level), table->LookupOutput(1, level),
                    table->LookupOutput(2, level)) &
               0xFFFFFF;
    }
    // Each band shows exactly the palette's colour of its level.
    bool ViewShowsThePalette() const {
        const std::vector<QRgb> shown = BandColours();
        for (std::size_t band = 0; band < kBandLevels.size(); ++band)
            if (shown[band] != PaletteColour(kBandLevels[band]))
                return false;
        return true;
    }
    static std::int32_t Row(QListWidget* list, const char* text) {
        const auto found = list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        return found.isEmpty() ? -1 : list->row(found.front());
    }

    // Forgets what reached the views so far, posted notices still under way included.
    static void ClearViewCommands() {
        platform::testing::ProcessPostedEvents();
        ViewCommandLog().clear();
    }

    testing::TempFolder m_files;
    std::optional<testing::ScopedEnv> m_dataHome;
    PaletteSwitchOptions m_options;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    QPointer<CRecordingView> m_view;
};

TEST_F(PaletteInWindow, GlowScaleColoursTheViewAndNoPaletteTakesItAway) {
    ASSERT_NO_FATAL_FAILURE(ScanPlane());
    CPaletteEditorDialogWindow* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->windowTitle(), "Color Palette");
    const QRect d = palette->frameGeometry();
    const QRect o = m_windows->Frame()->Outer()->frameGeometry();
    const DialogRect placed = PlaceDialogBesideOwner(
        {d.left(), d.top(), d.left() + d.width(), d.top() + d.height()},
        {o.left(), o.top(), o.left() + o.width(), o.top() + o.height()},
        ScreenRectOf(*m_windows->Frame()->Outer()), CPaletteEditorDialog::kTopOffset);
    EXPECT_NEAR(d.top(), placed.top, 8) << "360 pixels below the frame's top";
    EXPECT_NEAR(d.left(), placed.left, 8);

    const std::vector<QRgb> grey = BandColours();
    for (std::size_t band = 0; band < grey.size(); ++band)
        EXPECT_TRUE(qRed(grey[band]) == qGreen(grey[band]) &&
                    qGreen(grey[band]) == qBlue(grey[band]))
            << "band " << band << " without a palette: " << std::hex << grey[band];

    ClearViewCommands();
    palette->List()->setCurrentRow(Row(palette->List(), "Glow Scale"));
    EXPECT_TRUE(WaitProcessingEvents([] {
        return CountOf(PalCmdE2e::kPaletteShown) == 1 && CountOf(PalCmdE2e::kPaletteChanged) >= 1;
    }));
    const auto& log = ViewCommandLog();
    EXPECT_LT(std::find(log.begin(), log.end(), PalCmdE2e::kPaletteShown),
              std::find(log.begin(), log.end(), PalCmdE2e::kPaletteChanged))
        << "in use, then changed";
    EXPECT_EQ(PaletteColour(100), qRgb(250, 0, 0) & 0xFFFFFF) << "100 is nearly full red";
    EXPECT_EQ(PaletteColour(230), qRgb(255, 255, 130) & 0xFFFFFF);
    EXPECT_TRUE(WaitProcessingEvents([&] { return ViewShowsThePalette(); }))
        << ::testing::PrintToString(BandColours());

    ClearViewCommands();
    palette->List()->setCurrentRow(Row(palette->List(), "No Palette"));
    EXPECT_TRUE(WaitProcessingEvents([] { return CountOf(PalCmdE2e::kPaletteHidden) == 1; }));
    EXPECT_EQ(CountOf(PalCmdE2e::kPaletteShown), 0);
    EXPECT_TRUE(WaitProcessingEvents([&] { return BandColours() == grey; }));
    EXPECT_EQ(BandColours(), grey);
}

TEST_F(PaletteInWindow, CurvesAddedAsMineAreListedAgainAndAnImportedBareFileIsApplied) {
    ASSERT_NO_FATAL_FAILURE(ScanPlane());
    CPaletteEditorDialogWindow* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    QListWidget* list = palette->List();
    auto button = [&](std::int32_t id) {
        return qobject_cast<QAbstractButton*>(platform::findControl(palette, int(id)));
    };
    list->setCurrentRow(Row(list, "Rainbow"));
    EXPECT_FALSE(button(PalCmdE2e::kRemove)->isEnabled()) << "a built-in palette";

    // Polyline curves, red edited; a press near the green curve, far from its knots.
    button(PalCmdE2e::kPolyline)->click();
    EXPECT_FALSE(button(PalCmdE2e::kRemove)->isEnabled()) << "while curves are edited";
    button(PalCmdE2e::kRed)->click();
    ASSERT_EQ(palette->State().Colour(), 0);
    CChannelDisplayTable* table = m_doc->GetImageContainer()->GetPaletteDisplayTable();
    ASSERT_TRUE(table->SetKnot(1, 4, 255, 100)); // green ends lower than red
    std::int32_t before[2] = {0, 0};
    ASSERT_TRUE(table->GetKnot(1, 3, before));
    QWidget* plot = palette->Plot();
    ASSERT_TRUE(plot && plot->isVisible());
    for (auto [type, buttons] :
         {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
          std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
        const QPointF at(223, 55); // on green between its last two knots
        QMouseEvent event(type, at, plot->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(plot, &event);
    }
    EXPECT_EQ(palette->State().Colour(), 1) << "green is edited";
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(platform::findControl(palette, PalCmdE2e::kGreen))
                    ->isChecked());
    std::int32_t after[2] = {0, 0};
    ASSERT_TRUE(table->GetKnot(1, 3, after));
    EXPECT_TRUE(after[0] == before[0] && after[1] == before[1]) << "nothing moved";
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)palette->grab().save(QString::fromUtf8(shots) + "/palette-curves.png");

    // Added to the list as "Mine" through the name dialog.
    {
        ModalAnswers answers({TypeName<CPaletteNameDialog>("Mine")});
        button(PalCmdE2e::kAddToList)->click();
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_TRUE(std::filesystem::exists(m_files.path() / "kyr710" / "PALETTE" / "Mine.lut"));
    EXPECT_GE(Row(list, "Mine"), 4);

    // The dialog made again from the files lists it, and it can be removed there.
    {
        CPaletteEditorDialog again;
        again.ImagePipe().SetPeer(&m_doc->GetImageContainer()->GetImagePipe());
        CPaletteEditorDialogWindow window(again, m_windows->Frame());
        ASSERT_TRUE(window.CreateWindow());
        (void)again.SetAvailable(true);
        (void)again.SetDocumentActive(true);
        ASSERT_TRUE(again.SetRequested(true));
        const std::int32_t mine = Row(window.List(), "Mine");
        ASSERT_GE(mine, 4);
        window.List()->setCurrentRow(mine);
        auto* remove =
            qobject_cast<QAbstractButton*>(platform::findControl(&window, PalCmdE2e::kRemove));
        EXPECT_TRUE(remove->isEnabled()) << "a user palette";
        EXPECT_EQ(qRgb(table->LookupOutput(0, 255), table->LookupOutput(1, 255), 0),
                  qRgb(255, 100, 0))
            << "its curves are shown";
    }

    // A bare palette file imported: red rises, green is off, blue falls.
    const std::filesystem::path bare = m_files.path() / "Dusk.lut";
    {
        std::ofstream out(bare, std::ios::binary);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                out.put(char(c == 2 ? 255 - i : c == 1 ? 0 : i));
    }
    ClearViewCommands();
    {
        ModalAnswers answers({ChooseFile(bare.string()), TypeName<CPaletteNameDialog>("Dusk")});
        button(PalCmdE2e::kImport)->click();
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_EQ(palette->State().CurveButton(), 0);
    EXPECT_EQ(PaletteColour(30), qRgb(30, 0, 225) & 0xFFFFFF);
    EXPECT_TRUE(std::filesystem::exists(m_files.path() / "kyr710" / "PALETTE" / "Dusk.lut"));
    EXPECT_TRUE(WaitProcessingEvents([] { return CountOf(PalCmdE2e::kPaletteChanged) >= 1; }));
    EXPECT_TRUE(WaitProcessingEvents([&] { return ViewShowsThePalette(); }))
        << "the view shows the imported palette: " << ::testing::PrintToString(BandColours());
}

TEST_F(PaletteInWindow, RenderPropertiesInAType11WindowTellItOfEachChangeAndKeepThem) {
    namespace Id = RenderPropertiesControlId;
    ASSERT_NO_FATAL_FAILURE(ScanPlane());
    ASSERT_TRUE(m_windows->SwitchToWindowType(RecordingWindowType::kPseudo3d, false, false));
    ASSERT_TRUE(WaitProcessingEvents(
        [&] { return dynamic_cast<LoggedStandInView*>(m_windows->GetActiveWindow()) != nullptr; }));
    // The values of the last run, kept in the profile, are what the dialog opens with.
    ASSERT_TRUE(WriteProfileDouble(kRenderSection, "MaterialShininess", 0.5, 3));
    // What the 2.5-D view does to offer the dialog.
    CRenderPropertiesDialog& state = *m_windows->GetViewReferences().renderProperties;
    (void)state.SetAvailable(true);
    ASSERT_TRUE(m_windows->ShowDisplayDialog(RecordingDisplayDialog::RenderProperties, true));
    (void)state.SetDocumentActive(true);
    auto* window = dynamic_cast<CRenderPropertiesDialogWindow*>(
        m_windows->DisplayDialog(RecordingDisplayDialog::RenderProperties));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitProcessingEvents([&] { return window->isVisible(); }));
    EXPECT_EQ(window->windowTitle(), "3D Rendering");
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(state.Selection(), -1) << "no model chosen yet";
    EXPECT_NEAR(state.Properties().GetValue(CRenderProperties::kMaterialShininess), 0.5, 0.001);
    qobject_cast<QAbstractButton*>(platform::findControl(window, RenderPropertiesCommand::kDefine))
        ->click();

    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)window->grab().save(QString::fromUtf8(shots) + "/render-long-form.png");
    // Each change reaches the view (the show conditions of the long form may tell it too).
    auto* ambient = qobject_cast<QSlider*>(platform::findControl(window, Id::kLightAmbientSlider));
    ASSERT_TRUE(ambient && ambient->isVisible());
    ClearViewCommands();
    ambient->setValue(ambient->minimum() + (ambient->maximum() - ambient->minimum()) / 4);
    EXPECT_TRUE(
        WaitProcessingEvents([] { return CountOf(RenderPropertiesCommand::kChanged) >= 1; }));
    const double quarter = state.Properties().GetValue(CRenderProperties::kLightAmbient);
    EXPECT_NEAR(quarter, 0.25, 0.011);
    EXPECT_NEAR(GetProfileDouble(kRenderSection, "LigthAmbient", -1, -1, 100), quarter, 0.001);

    auto* azimuth = qobject_cast<QSlider*>(platform::findControl(window, Id::kLightAzimuthSlider));
    ASSERT_NE(azimuth, nullptr);
    ClearViewCommands();
    azimuth->setValue(azimuth->minimum());
    EXPECT_TRUE(
        WaitProcessingEvents([] { return CountOf(RenderPropertiesCommand::kChanged) >= 1; }));
    EXPECT_NEAR(GetProfileDouble(kRenderSection, "LigthAzimut", -1, -1, 10), 0.0, 0.001);

    // The list reached with the Tab key chooses nothing: the edited values stay.
    window->activateWindow();
    window->List()->setFocus(Qt::TabFocusReason);
    platform::testing::ProcessPostedEvents();
    EXPECT_NEAR(state.Properties().GetValue(CRenderProperties::kLightAmbient), quarter, 0.001);

    // Added to the list through the name dialog.
    {
        ModalAnswers answers({TypeName<CShadingModelNameDialog>("Bright")});
        qobject_cast<QAbstractButton*>(
            platform::findControl(window, RenderPropertiesCommand::kAddToList))
            ->click();
        EXPECT_TRUE(answers.AllAnswered());
    }
    platform::testing::ProcessPostedEvents();
    EXPECT_TRUE(std::filesystem::exists(m_files.path() / "kyr710" / "GLRENDER" / "Bright.rnd"));
    EXPECT_EQ(window->List()->count(), 2);
    EXPECT_NEAR(state.Properties().GetValue(CRenderProperties::kLightAmbient), quarter, 0.001);

    // A dialog made again reads them back from "Render3D".
    CRenderPropertiesDialog again;
    ASSERT_TRUE(again.Open());
    EXPECT_NEAR(again.Properties().GetValue(CRenderProperties::kLightAmbient), quarter, 0.001);
    EXPECT_NEAR(again.Properties().GetValue(CRenderProperties::kLightAzimuth), 0.0, 0.001);
}

} // namespace
} // namespace ostra
