// The ratio and arithmetic dialogs from end to end, with two recordings scanned on the offline
// instrument of a real mavik: the modeless add dialog previews its formula, follows a typed
// coefficient, applies into a new recording that its boxes then offer and stores its
// coefficients; "Click into window" picks a recording by its image window; the ratio dialog
// stores its formula at once and refuses a coefficient out of range; the modal ratio runs one
// operation; sources of different sizes show no preview and fail in the job. The filter dialog
// paints the lowpass kernel where its edits are hidden, previews what the filter kernel makes
// of the plane and filters in place; the copy dialog fills a recording's eight channels and
// makes new recordings, and its modal form runs one copy; the modal filter filters in place.
// The interpolation dialog shows a button per channel, previews what the session's operation
// makes of the shown plane, applies into a new recording of the source's 12-bit type or over the
// source, and stores its two flags; the channel shift dialog names its boxes after the channels,
// previews and applies the shift in place and stores the shift and the channels.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/dialogs/two_source_dialogs.h>
#include <data-server/image-operations/dialogs/ui/calculation_dialog_window.h>
#include <data-server/image-operations/dialogs/ui/filter_dialog_window.h>
#include <data-server/image-operations/dialogs/ui/interpolate_cb_dialog_window.h>
#include <data-server/image-operations/dialogs/ui/pixel_shift_dialog_window.h>
#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/kernels/convolution_filter.h>
#include <data-server/image-operations/kernels/image_operand.h>
#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/parameter_profile.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>
#include <data-server/ui/tests/clipped_texts.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <data-server/module/tests/window_actions.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::Variant;
using testing::Click;
using testing::Eventually;
using testing::Type;

// Drives the modeless and modal calculation dialogs of a real session and checks them against
// pixels the test computes itself. The tests scan small recordings, open a dialog through the
// session's automation interface, then click and type by control id. A preview or result is a
// document whose job runs on its own, so its samples are compared only once that job has ended.
// In-place results are worked out before Apply, while the source still holds its old samples. What
// the dialogs store is read back from the application profile, which the tests also fill before
// opening a dialog.
class CalculationDialogsProcess : public testing::WindowedSessionProcessTest {
protected:
    // The non-interactive switch and the preset answers are reached through free functions, not
    // through this object, so they would carry over into the next test. They are reset here
    // because this also runs after an ASSERT has ended a test early.
    void TearDown() override {
        platform::setNonInteractive(false);
        platform::clearPresets();
        testing::WindowedSessionProcessTest::TearDown();
    }
    // The cast is to a reference, so a session with another kind of document set throws
    // std::bad_cast here instead of handing on a null pointer.
    CSessionRecordingSet& Recordings() {
        return dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments());
    }
    CSessionCommands& Commands() {
        return dynamic_cast<CSessionCommands&>(*m_root->GetSessionCommands());
    }
    // Two one-track scans of 64 x 48, titled A and B.
    void ScanTwo() {
        using test_support::Put;
        // The sizes are set once and serve both scans, so A and B match and the dialogs that take
        // two sources can combine them.
        Put(m_recording.get(), "ScanMode", Variant("Plane"));
        Put(m_recording.get(), "SamplesPerLine", Variant(64));
        Put(m_recording.get(), "LinesPerPlane", Variant(48));
        ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(*m_recording));
        for (const char* title : {"A", "B"}) {
            ASSERT_TRUE(platform::call<IOstra::StartScan>(m_session).ok());
            ASSERT_TRUE(Eventually([&] {
                // Both the session and the recording's hardware have to be idle. A failed
                // IsScanning call counts as not scanning, so the second condition still holds the
                // wait.
                return !platform::call<IOstra::IsScanning>(m_session).valueOr(0) &&
                       !m_recording->IsHardwareScanning();
            }));
            // The set lists documents in the order made, so the last one belongs to the scan just
            // finished. Its own operation may outlast the scan, hence the second wait before it is
            // renamed.
            CRecordingDocument& scanned = *Recordings().GetDocuments().back();
            ASSERT_TRUE(Eventually([&] { return !scanned.IsOperationRunning(); }));
            scanned.SetTitle(title);
            scanned.NeverAgainScanToTheImage(); // the next scan makes a recording of its own
        }
        // The tests address the scans by index, 0 for A and 1 for B, so a second scan that landed
        // in the first recording has to stop them here.
        ASSERT_EQ(Recordings().GetDocuments().size(), 2u);
    }
    // GetDocuments returns a copy of the list, but the reference is to the document itself and
    // outlives that copy. The index is not checked: ask only for documents known to be listed.
    CRecordingDocument& Document(std::size_t i) { return *Recordings().GetDocuments()[i]; }
    // Hidden windows are left out because a closed dialog is hidden first and deleted later by the
    // event loop; until then Qt still lists it. The order is Qt's own, so callers take front()
    // where a single dialog is open.
    static std::vector<CCalculationDialogWindow*> OpenWindows() {
        std::vector<CCalculationDialogWindow*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<CCalculationDialogWindow*>(w); d && d->isVisible())
                windows.push_back(d);
        return windows;
    }
    // Gives null both when the window has no control of that id and when the control is of another
    // widget type, so an ASSERT_NE on the result checks the two together.
    template <class Widget>
    static Widget* Control(QWidget* window, unsigned id) {
        return qobject_cast<Widget*>(platform::findControl(window, int(id)));
    }
    // A missing box gives the same empty list as a box without entries; tests that compare with
    // named titles tell the two apart.
    static std::vector<std::string> Items(QWidget* window, unsigned id) {
        std::vector<std::string> items;
        if (auto* box = Control<QComboBox>(window, id))
            for (int i = 0; i < box->count(); ++i)
                items.push_back(box->itemText(i).toStdString());
        return items;
    }
    static std::vector<std::uint8_t> Plane(CRecordingDocument& document, std::uint32_t channel) {
        CImageContainer& image = *document.GetImageContainer();
        const ImageDimensions d = image.GetDimensions();
        std::vector<std::uint8_t> all(std::size_t(d.samples) * d.lines);
        for (std::uint32_t y = 0; y < d.lines; ++y)
            EXPECT_TRUE(image.ReadLine(channel, 0, 0, y, d.samples, SampleType::k8Bit,
                                       all.data() + std::size_t(y) * d.samples));
        return all;
    }
    // (A * c1 + B * c2) / c3 + c4 stored as an 8-bit sample.
    static std::vector<std::uint8_t> Added(const std::vector<std::uint8_t>& a,
                                           const std::vector<std::uint8_t>& b, double c1, double c2,
                                           double c3, double c4) {
        std::vector<std::uint8_t> out(a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The fraction is cut off, not rounded: 200 and 201 with coefficients 1, 1, 2, 0 give
            // 200.5 and are stored as 200. The limits come before the conversion because a
            // negative value or one of 256 and more does not fit the type; 255.3 passes them and
            // is cut to 255.
            const double v = (a[i] * c1 + b[i] * c2) / c3 + c4;
            out[i] = v < 0.5 ? 0 : v > 255.5 ? 255 : std::uint8_t(v);
        }
        return out;
    }
    // A key that cannot be read gives an empty string, so comparing with the expected text also
    // proves that the key was written.
    static std::string Stored(const char* section, const char* key) {
        CSafeString text;
        if (!GetProfileStringValue(text, section, key, "") || !text.GetString())
            return {};
        return text.GetString();
    }
    // The cast only serves to reach Dialog() from a const window; nothing is changed. The pointer
    // is null while there is no preview and may change when the dialog makes its preview anew, so
    // waits that follow an edit ask for it again.
    CRecordingDocument* PreviewOf(const CCalculationDialogWindow& window) {
        return const_cast<CCalculationDialogWindow&>(window).Dialog().PreviewDocument;
    }
};

// Follows one modeless dialog through its whole life: opened with known coefficients, previewed,
// edited, applied, asked for a second time and closed. The stored values are checked last because
// closing is part of what is tested.
TEST_F(CalculationDialogsProcess, TheAddDialogPreviewsAppliesAndStoresItsCoefficients) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    ParameterProfile& profile = ApplicationParameterProfile();
    // Written before the dialog opens, so that it starts from (A + B) / 2 + 0 whatever the profile
    // held. The third value is the divisor.
    for (const auto& [key, value] :
         {std::pair{"Coeff1", 1.0}, {"Coeff2", 1.0}, {"Coeff3", 2.0}, {"Coeff4", 0.0}})
        ASSERT_TRUE(profile.WriteDouble("ArithAdd", key, value, 2));

    // The call answers with automation's true, -1. A call that fails outright becomes 0 and so
    // cannot pass for success.
    ASSERT_EQ(platform::call<IOstra::CalculateAddModlessDialog>(m_session).valueOr(0), -1);
    ASSERT_EQ(OpenWindows().size(), 1u);
    CCalculationDialogWindow* window = OpenWindows().front();
    EXPECT_EQ(window->windowTitle().toStdString(), "Add");
    EXPECT_EQ(testing::ClippedTexts(*window), std::vector<std::string>{}) << "every text whole";
    const std::vector<std::string> sources{"A", "B"};
    EXPECT_EQ(Items(window, 9208), sources);
    EXPECT_EQ(Control<QComboBox>(window, 9208)->currentText().toStdString(), "A");
    EXPECT_EQ(Control<QComboBox>(window, 9209)->currentText().toStdString(), "B");
    EXPECT_EQ(Control<QComboBox>(window, 9210)->currentText().toStdString(), "New Image 8-bit");

    Click(window, 9358);
    ASSERT_TRUE(Control<QCheckBox>(window, 9358)->isChecked());
    CRecordingDocument* preview = PreviewOf(*window);
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->GetPreviewFlag(), 0);
    // The preview document exists as soon as the box is checked, but its samples are made by an
    // operation of its own; reading earlier could see an unfinished plane.
    ASSERT_TRUE(Eventually([&] { return !preview->IsOperationRunning(); }));
    const auto a = Plane(Document(0), 0);
    // The second source's channel starts at its second.
    const auto b = Plane(Document(1), 1);
    EXPECT_EQ(Plane(*preview, 0), Added(a, b, 1, 1, 2, 0));
    EXPECT_EQ(Items(window, 9208), sources) << "the preview is not offered";

    // Index 2 is the divisor, so the formula turns into (A + B) / 4: samples of 100 and 60 that
    // showed 80 before now show 40.
    Type(window, 9240, "4");
    EXPECT_EQ(dynamic_cast<CTwoSourceDialog&>(window->Dialog()).Coefficients()[2].value[0], 4.0);
    // An idle document alone would not prove the edit arrived, since the old preview is idle too.
    // The wait therefore ends only when the current preview holds the samples of the new divisor.
    ASSERT_TRUE(Eventually([&] {
        CRecordingDocument* now = PreviewOf(*window);
        return now && !now->IsOperationRunning() && Plane(*now, 0) == Added(a, b, 1, 1, 4, 0);
    }));

    // The preview is itself a document of the set, so the count is taken as it stands now and
    // compared relatively, not with a fixed number.
    const std::size_t before = Recordings().GetDocuments().size();
    Click(window, 3);
    ASSERT_EQ(Recordings().GetDocuments().size(), before + 1);
    CRecordingDocument& sum = *Recordings().GetDocuments().back();
    EXPECT_TRUE(sum.GetTitle().starts_with("Add - A , B")) << sum.GetTitle();
    // The preview flag tells the dialog's passing preview from a recording meant to stay; Apply
    // has to make the latter.
    EXPECT_EQ(sum.GetPreviewFlag(), 0);
    ASSERT_TRUE(Eventually([&] { return !sum.IsOperationRunning(); }));
    for (unsigned box : {9208u, 9209u}) {
        const auto items = Items(window, box);
        EXPECT_NE(std::find(items.begin(), items.end(), "Add - A , B"), items.end()) << box;
    }

    // Asking again while the dialog is open has to succeed by using the window there is: still one
    // visible window and one entry in the session's list.
    ASSERT_EQ(platform::call<IOstra::CalculateAddModlessDialog>(m_session).valueOr(0), -1);
    EXPECT_EQ(OpenWindows().size(), 1u);
    EXPECT_EQ(Commands().DialogCount(), 1u);

    Click(window, 8);
    EXPECT_TRUE(Eventually([&] { return OpenWindows().empty(); }));
    EXPECT_EQ(Commands().DialogCount(), 0u);
    EXPECT_FALSE(Recordings().IsRecordingDocument(*preview)) << "the preview goes with the dialog";
    // The coefficients are stored with two decimals. "4.00" is the typed divisor and not the 2
    // written at the start, so the dialog did save its own state.
    EXPECT_EQ(Stored("ArithAdd", "Coeff1"), "1.00");
    EXPECT_EQ(Stored("ArithAdd", "Coeff3"), "4.00");
    EXPECT_EQ(Stored("ArithAdd", "Coeff4"), "0.00");
}

// Paints single items through the list's delegate into an image, without opening the popup, and
// judges them by their pixels.
TEST_F(CalculationDialogsProcess, RecordingItemsShowTheirThumbnailAndTheSelectedOneIsWhiteOnBlack) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    ASSERT_EQ(platform::call<IOstra::CalculateDivideModlessDialog>(m_session).valueOr(0), -1);
    CCalculationDialogWindow* window = OpenWindows().front();
    auto* box = Control<QComboBox>(window, 9208);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->height(), RecordingItemHeight(*box));
    QAbstractItemView& view = *box->view();
    // The row gets the height the delegate asks for and exactly the state under test. The grey
    // ground differs from both expected backgrounds, so a pixel the delegate left unpainted cannot
    // pass as black or white.
    const auto draw = [&](int row, bool selected) {
        const QModelIndex index = box->model()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = QRect(0, 0, 300, view.itemDelegate()->sizeHint(option, index).height());
        option.state = selected ? QStyle::State_Selected : QStyle::State_None;
        QImage item(option.rect.size(), QImage::Format_RGB32);
        item.fill(Qt::gray);
        QPainter painter(&item);
        view.itemDelegate()->paint(&painter, option, index);
        return item;
    };
    const QImage selected = draw(0, true);
    EXPECT_EQ(selected.height(), RecordingItemHeight(*box));
    // The thumbnail at the left, in the middle rows, is the scan's picture: many colours, none
    // of them the background's (the title is drawn beside it).
    std::set<QRgb> colours;
    // Samples a block of 64 by 32 pixels, columns 2 to 65 and 16 rows either side of the middle. A
    // flat fill or a plain frame yields a handful of colours there, a scanned picture more than
    // 16.
    const int middle = selected.height() / 2;
    for (int y = middle - 16; y < middle + 16; ++y)
        for (int x = 2; x < 2 + 64; ++x)
            colours.insert(selected.pixel(x, y));
    EXPECT_GT(colours.size(), 16u);
    // The second column from the right in the second row lies away from the thumbnail and the
    // title, so it shows the bare background.
    EXPECT_EQ(selected.pixel(selected.width() - 2, 1), qRgb(0, 0, 0));
    const QImage plain = draw(1, false);
    EXPECT_EQ(plain.pixel(plain.width() - 2, 1), qRgb(255, 255, 255));
    Click(window, 8);
}

// Starts with A as first source and moves it to B by releasing the mouse over B's image window. A
// release that hits no recording comes first, to show that a miss ends the picking too.
TEST_F(CalculationDialogsProcess, ClickIntoWindowPicksTheRecordingUnderTheMouse) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    ASSERT_EQ(platform::call<IOstra::CalculateSubtractModlessDialog>(m_session).valueOr(0), -1);
    ASSERT_EQ(OpenWindows().size(), 1u);
    CCalculationDialogWindow* window = OpenWindows().front();
    // The cast gives null for a document whose window manager is not the Qt one; the next line
    // stops the test then, before the frame is used.
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&Document(1).GetWindowManager());
    ASSERT_TRUE(windows && windows->Frame());
    QWidget* image = windows->Frame()->Outer();
    image->raise();
    // The dialog stands beside the image window, so that the point is over the image.
    window->move(image->frameGeometry().right() + 40, image->frameGeometry().top());
    ASSERT_TRUE(Eventually([&] { return window->isVisible() && image->isVisible(); }));
    auto* first = Control<QComboBox>(window, 9208);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->currentText().toStdString(), "A");

    // The release is sent to the dialog although the point may lie outside it, in the dialog's own
    // coordinates, as happens while a window holds the mouse. Each call makes one pick: it starts
    // with the button and has to be over after the release, hit or miss.
    const auto releaseAt = [&](const QPoint& global) {
        Click(window, 9285);
        EXPECT_TRUE(window->IsPicking());
        QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(global));
        EXPECT_FALSE(window->IsPicking());
    };
    // Over no recording window nothing changes.
    releaseAt(window->mapToGlobal(QPoint(2, 2)));
    EXPECT_EQ(first->currentText().toStdString(), "A");
    releaseAt(image->mapToGlobal(image->rect().center()));
    EXPECT_EQ(first->currentText().toStdString(), "B");
    // The box shows only a title; this checks that the document the operation will read changed
    // with it.
    EXPECT_EQ(window->Dialog().Target.SourceDocument, &Document(1));
}

// Two ways of saving are told apart here: the formula goes to the profile with the click, while
// the dialog is still open, and a coefficient outside its range never reaches the block.
TEST_F(CalculationDialogsProcess, TheRatioStoresItsFormulaAtOnceAndRefusesCoefficientsOutOfRange) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    // Starting from type 0 makes the click below a real change; with 2 already stored the test
    // could pass without anything having been saved.
    ASSERT_TRUE(ApplicationParameterProfile().WriteLong("Ratio", "Type", 0));
    // Without a user a message box must not wait for an answer. The messages are read from the log
    // instead, which is emptied first so that an older entry cannot satisfy the search.
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    ASSERT_EQ(platform::call<IOstra::CalculateRatioModlessDialog>(m_session).valueOr(0), -1);
    ASSERT_EQ(OpenWindows().size(), 1u);
    CCalculationDialogWindow* window = OpenWindows().front();
    auto& ratio = dynamic_cast<COfflineRatioDialog&>(window->Dialog());
    EXPECT_EQ(testing::ClippedTexts(*window), std::vector<std::string>{}) << "every text whole";
    EXPECT_TRUE(Control<QRadioButton>(window, 9268)->isChecked());

    Click(window, 9270);
    EXPECT_EQ(ratio.Block.Type, 2);
    EXPECT_EQ(Stored("Ratio", "Type"), "2");

    // The value is kept from before the typing because the refusal has two halves: the message is
    // shown, and the block still holds the old number.
    const double before = ratio.Block.RatioCoefficients[0];
    Type(window, 9254, "5000");
    const auto log = platform::dialogLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const platform::DialogLogEntry& e) {
        return e.text.find("Value is out of range") != std::string::npos;
    }));
    EXPECT_EQ(ratio.Block.RatioCoefficients[0], before);

    // Escape leaves without saving the block; the formula was stored already.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(Eventually([&] { return OpenWindows().empty(); }));
    EXPECT_EQ(Stored("Ratio", "Type"), "2");
}

TEST_F(CalculationDialogsProcess, TheModalRatioRunsOneOperationAndSavesItsBlockAfterCancelToo) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    platform::setNonInteractive(true);
    ParameterProfile& profile = ApplicationParameterProfile();
    // The third decimal is the probe. The dialog stores two decimals, so 1.234 turning into "1.23"
    // shows that the block was written again, which an untouched profile would not.
    ASSERT_TRUE(profile.WriteDouble("Ratio", "Coeff1Type1", 1.234, 3));

    // The answer has to be set before the call, since the modal dialog runs inside it and the call
    // returns only when the dialog is over.
    platform::presetAnswer("Ratio", platform::IDCANCEL, 1);
    EXPECT_FALSE(platform::call<IOstra::CalculateRatio>(m_session).valueOr(nullptr));
    EXPECT_EQ(Recordings().GetDocuments().size(), 2u);
    EXPECT_EQ(Stored("Ratio", "Coeff1Type1"), "1.23") << "the block is saved after Cancel";

    platform::presetAnswer("Ratio", platform::IDOK, 1);
    auto result = platform::call<IOstra::CalculateRatio>(m_session);
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(Recordings().GetDocuments().size(), 3u);
    CRecordingDocument& made = *Recordings().GetDocuments().back();
    EXPECT_TRUE(made.GetTitle().starts_with("Ratio - A , B")) << made.GetTitle();
    // Both sides are compared as IDispatch pointers: the client has to get the automation object
    // of the very document just made, not an equal one.
    EXPECT_EQ(result.value().get(),
              platform::ComPtr<platform::IDispatch>(made.GetOleRecordingDocument()).get());
    // The call returns while the operation may still run; the wait lets it finish before the
    // session is torn down.
    ASSERT_TRUE(Eventually([&] { return !made.IsOperationRunning(); }));
}

// A mismatch of sizes is treated differently at two places: the preview just disappears, while
// Apply reports the error through a message and leaves no recording behind.
TEST_F(CalculationDialogsProcess, SourcesOfDifferentSizesShowNoPreviewAndFailInTheJob) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    // 32 by 16 samples against the 64 by 48 of the scans, so it matches neither of them. Being
    // made last, it is entry 2 in the source boxes.
    ASSERT_NE(m_root->MakeNewImageDocument(32, 16, 1, 1, 1, SampleType::k8Bit, 0), nullptr);
    Recordings().GetDocuments().back()->SetTitle("Small");
    ASSERT_EQ(platform::call<IOstra::CalculateMultiplyModlessDialog>(m_session).valueOr(0), -1);
    CCalculationDialogWindow* window = OpenWindows().front();
    auto* first = Control<QComboBox>(window, 9208);
    // Setting the index from code does not send Qt's activated signal, which is meant for choices
    // by the user. The test sends it itself; without it the dialog would not learn of the new
    // source.
    first->setCurrentIndex(0);
    emit first->activated(0); // A beside the small second source
    Click(window, 9358);
    EXPECT_EQ(PreviewOf(*window), nullptr);

    // A matching pair previews; then a smaller source takes the preview away.
    auto* second = Control<QComboBox>(window, 9209);
    second->setCurrentIndex(1);
    emit second->activated(1);
    CRecordingDocument* preview = PreviewOf(*window);
    ASSERT_NE(preview, nullptr);
    second->setCurrentIndex(2);
    emit second->activated(2);
    // The dialog drops its pointer and the set drops the document: a preview of the former pair
    // must not stay on show for a pair that cannot be combined.
    EXPECT_EQ(PreviewOf(*window), nullptr);
    EXPECT_FALSE(Recordings().IsRecordingDocument(*preview));

    // Counted after the preview has gone, so an unchanged number means that Apply added nothing.
    const std::size_t before = Recordings().GetDocuments().size();
    Click(window, 3);
    EXPECT_EQ(Recordings().GetDocuments().size(), before);
    const auto log = platform::dialogLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const platform::DialogLogEntry& e) {
        return e.text.find("must be of same size") != std::string::npos;
    }));

    // Closing a listed source takes it out of the boxes.
    CRecordingDocument& small = *Recordings().GetDocuments().back();
    // Deleting through the set, as the session does, has to reach the open dialog: its boxes lose
    // the title, and its target may no longer point to the closed document. Only addresses are
    // compared afterwards.
    Recordings().DeleteDocument(small);
    EXPECT_EQ(Items(window, 9209), (std::vector<std::string>{"A", "B"}));
    EXPECT_NE(window->Dialog().Target.SecondSourceDocument, &small);
    Click(window, 8);
}

// A progress object to run the filter kernel on the test's thread.
class TestProgress final : public CProgressThread {
public:
    // The object lives on the heap because it is reference counted: the caller owns the first
    // reference and ends it with Release, not with delete.
    static TestProgress* Make() { return new TestProgress; }

private:
    // Private, so that neither a local variable nor a delete from outside compiles; the count
    // alone decides when the object goes.
    ~TestProgress() override = default;
};

// The filter kernel itself on `source`: the section the block's preview indices name into a
// one-channel 8-bit image, or the whole channel.
std::vector<std::uint8_t> KernelFiltered(const FilterParameters& block, CImageContainer& source,
                                         bool preview) {
    const ImageDimensions d = source.GetDimensions();
    // Made with new and given back with Release at the end, like the progress object: the
    // container is reference counted too.
    auto* image = new CImageContainer;
    CImageContainer& destination = *image;
    const std::vector<std::int32_t> types{SampleType::k8Bit};
    // A preview needs room for one plane only, the full run for every stack and plane of the
    // source. The result has a single channel in both cases, since the block names the channel to
    // filter.
    EXPECT_TRUE(destination.Allocate(1, preview ? 1 : d.stacks, preview ? 1 : d.planes, d.lines,
                                     d.samples, types, AllocationKind::kCommitted, nullptr));
    TestProgress* job = TestProgress::Make();
    // Runs on the calling thread and returns when the kernel is through, so the samples can be
    // read at once without any waiting.
    EXPECT_EQ(FilterImage(block, *job, preview, OperandOf(destination), OperandOf(source)),
              KernelResult::kDone);
    (void)job->Release();
    std::vector<std::uint8_t> all(std::size_t(d.samples) * d.lines);
    for (std::uint32_t y = 0; y < d.lines; ++y)
        EXPECT_TRUE(destination.ReadLine(0, 0, 0, y, d.samples, SampleType::k8Bit,
                                         all.data() + std::size_t(y) * d.samples));
    // The samples have been copied into the vector by now; the container must not go earlier.
    image->Release();
    return all;
}

// Compares the dialog's work with the kernel called directly on the same block, so it checks that
// the right channel, plane and parameters reach the kernel, not the filter's arithmetic itself.
TEST_F(CalculationDialogsProcess,
       TheFilterDialogPaintsTheLowpassPreviewsItsKernelAndFiltersInPlace) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    ParameterProfile& profile = ApplicationParameterProfile();
    // Mode, size and selected row have to be in the profile before the dialog opens, since it
    // takes its first state from there. Row 1 of the list is the lowpass.
    ASSERT_TRUE(profile.WriteLong("Filter", "KernelSizeX", 5));
    ASSERT_TRUE(profile.WriteLong("Filter", "Mode", 1));
    ASSERT_TRUE(profile.WriteLong("FilterDialog", "Selection", 1));

    ASSERT_EQ(platform::call<IOstra::CalculateFilterModlessDialog>(m_session).valueOr(0), -1);
    ASSERT_EQ(OpenWindows().size(), 1u);
    auto* window = qobject_cast<CFilterDialogWindow*>(OpenWindows().front());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Filter");
    auto* list = Control<QListWidget>(window, CFilterDialog::kFilterList);
    ASSERT_NE(list, nullptr);
    // At least four, not exactly: the built-in filters come first, and any further entries of the
    // list are left unchecked.
    ASSERT_GE(list->count(), 4);
    const std::vector<std::string> builtIn{"User defined", "Lowpass", "Sharpness", "Median"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->item(i)->text().toStdString(), builtIn[std::size_t(i)]);
    EXPECT_EQ(list->currentRow(), 1);

    // No edit of the kernel shows; the 5 x 5 window is painted framed, the outer ring blank.
    const QImage shot = window->grab().toImage();
    const QPalette& colours = window->palette();
    // The cells form a grid of 7 by 7, counted row by row: cell 8 is row 1, column 1 and inside
    // the 5 by 5 window, cell 6 is row 0, column 6 and on the blank ring.
    for (unsigned cell = 0; cell < 49; ++cell) {
        QWidget* edit = platform::findControl(window, int(CFilterDialog::kFirstCell + cell));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isHidden()) << cell;
        // A hidden edit keeps its place in the layout, so its rectangle still says where the
        // window has to paint the cell.
        const QRect r = edit->geometry();
        const int row = int(cell) / 7, column = int(cell) % 7;
        const bool outer = row == 0 || row == 6 || column == 0 || column == 6;
        const auto rgb = [&](QPalette::ColorRole role) { return colours.color(role).rgb(); };
        if (outer) {
            EXPECT_EQ(shot.pixel(r.center()), rgb(QPalette::Window)) << cell;
        } else {
            EXPECT_EQ(shot.pixel(r.topLeft()), rgb(QPalette::Dark)) << cell;
            EXPECT_EQ(shot.pixel(r.bottomRight()), rgb(QPalette::Light)) << cell;
            EXPECT_EQ(shot.pixel(r.left() + 2, r.top() + 2), rgb(QPalette::Button)) << cell;
        }
    }

    CFilterDialog& dialog = window->Filter();
    CRecordingDocument& source = *dialog.Target.SourceDocument;
    Click(window, 9358);
    CRecordingDocument* preview = PreviewOf(*window);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(Eventually([&] { return !preview->IsOperationRunning(); }));
    // Copied once the preview stands, because the block also holds the indices of the section
    // being previewed; the direct kernel run needs the same ones.
    FilterParameters block = dialog.Filter;
    EXPECT_EQ(block.FilterKernelKind, kKernelLowpass);
    EXPECT_EQ(block.KernelSizeX, 5);
    const std::vector<std::uint8_t> before = Plane(source, std::uint32_t(block.Channel));
    // The preview has one channel, so it is read at 0 whichever channel of the source was
    // filtered.
    EXPECT_EQ(Plane(*preview, 0), KernelFiltered(block, *source.GetImageContainer(), true));

    // "&Apply" filters the source channel in place: no new recording.
    const std::size_t count = Recordings().GetDocuments().size();
    // Has to be computed before Apply: that writes over the source, and a later run would filter
    // samples already filtered. The check below makes sure that the filter alters this image at
    // all; otherwise the comparison at the end would prove nothing.
    const std::vector<std::uint8_t> expected =
        KernelFiltered(block, *source.GetImageContainer(), false);
    ASSERT_NE(expected, before);
    Click(window, 3);
    EXPECT_EQ(Recordings().GetDocuments().size(), count);
    ASSERT_TRUE(Eventually([&] { return !source.IsOperationRunning(); }));
    EXPECT_EQ(Plane(source, std::uint32_t(block.Channel)), expected);

    // A click on "User defined" offers the edits of the 5 x 5 window and "Add to List".
    const QRect userDefined = list->visualItemRect(list->item(0));
    // A list view takes its clicks on the viewport, and the item's rectangle is in viewport
    // coordinates too.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, userDefined.center());
    EXPECT_EQ(dialog.Filter.FilterKernelKind, kKernelUser);
    // Cell 8 is the first inside the 5 by 5 window and now has to offer its edit, while the corner
    // cell 0 lies outside and stays hidden.
    EXPECT_FALSE(platform::findControl(window, int(CFilterDialog::kFirstCell + 8))->isHidden());
    EXPECT_TRUE(platform::findControl(window, int(CFilterDialog::kFirstCell))->isHidden());
    EXPECT_TRUE(platform::findControl(window, int(CFilterDialog::kAddToList))->isEnabled());
    // Goes back to the lowpass so that the row stored on closing is 1 again.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());

    Click(window, 8);
    EXPECT_TRUE(Eventually([&] { return OpenWindows().empty(); }));
    EXPECT_EQ(Stored("FilterDialog", "Selection"), "1");
    EXPECT_EQ(Stored("Filter", "KernelSizeX"), "5");
}

// A 12-bit two-channel stack of three planes, titled "Stack".
void ScanTwelveBitStack(COleRecording& recording, platform::IDispatch* session,
                        CSessionRecordingSet& recordings,
                        const std::function<bool(const std::function<bool()>&)>& eventually) {
    using test_support::Put;
    // A failed ASSERT in here leaves only this function, so the caller has to wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    Put(&recording, "ScanMode", Variant("Stack"));
    Put(&recording, "SamplesPerLine", Variant(64));
    Put(&recording, "LinesPerPlane", Variant(48));
    Put(&recording, "PlanesPerVolume", Variant(3));
    ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(recording));
    // The track just added is the last one in the collection.
    auto track = platform::comCast<COleTrack>(
        recording.GetTracks()->GetItemAt(recording.GetTracks()->GetCount() - 1));
    ASSERT_TRUE(track);
    for (std::int32_t c = 0; c < 2; ++c) {
        auto data =
            platform::comCast<COleDataChannel>(track->GetDataChannelsCollection()->GetItemAt(c));
        ASSERT_TRUE(data);
        // Set for both channels before the scan starts, so that the new recording is made with
        // 12-bit samples from the beginning.
        Put(data.get(), "BitsPerSample", Variant(12));
    }
    ASSERT_TRUE(platform::call<IOstra::StartScan>(session).ok());
    ASSERT_TRUE(eventually([&] {
        return !platform::call<IOstra::IsScanning>(session).valueOr(0) &&
               !recording.IsHardwareScanning();
    }));
    // Expects an empty session at the start; the title would otherwise go to a recording that this
    // scan may not have made.
    ASSERT_EQ(recordings.GetDocuments().size(), 1u);
    CRecordingDocument& scanned = *recordings.GetDocuments().back();
    ASSERT_TRUE(eventually([&] { return !scanned.IsOperationRunning(); }));
    scanned.SetTitle("Stack");
}

// Every sample of channel `c`, plane `z`, on the 12-bit scale.
std::vector<std::uint16_t> Plane12(CRecordingDocument& document, std::uint32_t c, std::uint32_t z) {
    CImageContainer& image = *document.GetImageContainer();
    const ImageDimensions d = image.GetDimensions();
    // The buffer counts in 16-bit samples and not in bytes, so the same line offset as in the
    // 8-bit reader is right here. Keeping the 12-bit scale means that small differences are not
    // lost in a conversion.
    std::vector<std::uint16_t> all(std::size_t(d.samples) * d.lines);
    for (std::uint32_t y = 0; y < d.lines; ++y)
        EXPECT_TRUE(image.ReadLine(c, 0, z, y, d.samples, SampleType::k12Bit,
                                   all.data() + std::size_t(y) * d.samples));
    return all;
}

// Uses a reference recording made by the session's own operation from the dialog's parameters. The
// preview, the new recording and the overwritten source are each compared with a different plane
// of it.
TEST_F(CalculationDialogsProcess,
       TheInterpolationDialogPreviewsTheShownPlaneAndAppliesIntoANewOrTheSameRecording) {
    ASSERT_NO_FATAL_FAILURE(
        ScanTwelveBitStack(*m_recording, m_session.get(), Recordings(), Eventually));
    CRecordingDocument& source = Document(0);
    ASSERT_EQ(source.GetImageContainer()->GetWidestSampleType(), SampleType::k12Bit);
    ASSERT_EQ(source.GetImageContainer()->GetDimensions().planes, 3u);
    // Off at the start, so that the first Apply makes a new recording and the later click on the
    // box turns overwriting on.
    ASSERT_TRUE(ApplicationParameterProfile().WriteLong("InterpolateCB", "Overwrite", 0));
    CChannelColorTable* colors = source.GetImageContainer()->GetChannelColorTable();
    ASSERT_NE(colors, nullptr);
    // Red is the low byte here, unlike in Qt's colours, where it is the high one of the three; the
    // expected values below are therefore built with qRgb.
    ASSERT_TRUE(colors->SetChannelColor(0, 0x0000FF)); // red
    ASSERT_TRUE(colors->SetChannelColor(1, 0x00FF00)); // green

    ASSERT_EQ(platform::call<IOstra::InterpolateContrastModlessDialog>(m_session).valueOr(0), -1);
    ASSERT_EQ(OpenWindows().size(), 1u);
    auto* window = qobject_cast<CInterpolateCbDialogWindow*>(OpenWindows().front());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Interpolate Brightness and Contrast");
    auto& dialog = dynamic_cast<CInterpolateCbDialog&>(window->Dialog());
    ASSERT_EQ(dialog.Target.SourceDocument, &source);
    // Two channels: "Ch 1", "Ch 2" and "All", "All" pressed.
    for (unsigned id : {9192u, 9193u, 9200u}) {
        auto* button = Control<QPushButton>(window, id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->isVisible()) << id;
        EXPECT_EQ(button->isChecked(), id == 9200u) << id;
    }
    // The control for a third channel exists but is not shown, as the stack has two.
    EXPECT_FALSE(platform::findControl(window, 9194)->isVisible());
    // Each channel's button wears its channel's colour.
    for (const auto& [id, rgb] :
         {std::pair{9192u, qRgb(255, 0, 0)}, std::pair{9193u, qRgb(0, 255, 0)}}) {
        QWidget* button = platform::findControl(window, int(id));
        const QImage face = button->grab().toImage();
        // A point a sixth in from the left at half height, beside the centred text. The masks
        // remove the alpha byte, which qRgb sets.
        EXPECT_EQ(face.pixel(face.width() / 6, face.height() / 2) & 0xFFFFFF, rgb & 0xFFFFFF) << id;
    }
    // "Ch 2" pressed alone once chosen, "All" again after. With KYR_XVFB_LOOK set the clicks come
    // from the screen (xdotool at the places printed here), else from the test.
    const auto choose = [&](unsigned id, std::int32_t channel) {
        if (std::getenv("KYR_XVFB_LOOK") == nullptr) {
            Click(window, id);
            return;
        }
        QWidget* button = platform::findControl(window, int(id));
        const QPoint at = button->mapToGlobal(button->rect().center());
        std::printf("look: click %u at %d %d\n", id, at.x(), at.y());
        // The wait below blocks the test, so the printed place has to leave the buffer first or
        // nobody could read where to click.
        std::fflush(stdout);
        ASSERT_TRUE(Eventually([&] { return dialog.ChannelChoice == channel; }));
    };
    ASSERT_NO_FATAL_FAILURE(choose(9193, 1));
    EXPECT_TRUE(Control<QPushButton>(window, 9193)->isChecked());
    EXPECT_FALSE(Control<QPushButton>(window, 9200)->isChecked());
    ASSERT_NO_FATAL_FAILURE(choose(9200, CInterpolateCbDialog::kAllChannels));
    EXPECT_TRUE(Control<QPushButton>(window, 9200)->isChecked());

    // 75 % start and end brightness for both channels, from the first plane to the last.
    Type(window, CInterpolateCbDialog::kStartBrightnessEdit, "75");
    Type(window, CInterpolateCbDialog::kEndBrightnessEdit, "75");
    Click(window, CInterpolateCbDialog::kLastButton);
    Click(window, CInterpolateCbDialog::kFirstButton);
    // Planes are numbered from 1 in the dialog, so the whole stack of three runs from 1 to 3.
    EXPECT_EQ(dialog.StartImage, 1);
    EXPECT_EQ(dialog.EndImage, 3);
    EXPECT_DOUBLE_EQ(dialog.Interpolate.BrightnessFirst[1], 0.75);
    EXPECT_DOUBLE_EQ(dialog.Interpolate.BrightnessLast[0], 0.75);

    // The preview of plane 2 is what the session's operation makes of that plane.
    Click(window, 9358);
    ASSERT_TRUE(Control<QPushButton>(window, CInterpolateCbDialog::kPreviewEndButton)->isVisible());
    // Plane 2 in the dialog's numbering is index 1 in the image, the middle one of the three.
    Type(window, 1949, "2");
    EXPECT_EQ(dialog.PreviewZ, 2);
    CRecordingDocument* preview = PreviewOf(*window);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(Eventually([&] { return !preview->IsOperationRunning(); }));
    ImageOperationTarget whole;
    whole.SourceDocument = &source;
    whole.DestinationMode = 2;
    // Works on the whole stack and into a recording of its own, so the source stays as scanned and
    // later results can still be compared with it.
    CRecordingDocument* reference =
        Commands().RunInterpolateContrastBrightness(whole, dialog.Interpolate);
    ASSERT_NE(reference, nullptr);
    ASSERT_TRUE(Eventually([&] { return !reference->IsOperationRunning(); }));
    // If the parameters left the plane unchanged, an untouched copy would pass every comparison
    // that follows.
    ASSERT_NE(Plane12(*reference, 1, 1), Plane12(source, 1, 1));
    // The preview holds just the plane shown, so its index 0 stands against index 1 of the
    // reference.
    EXPECT_EQ(Plane12(*preview, 1, 0), Plane12(*reference, 1, 1));
    Click(window, 9358);

    // "&Apply" without "Overwrite Source Images": a new 12-bit recording of all three planes.
    const std::size_t count = Recordings().GetDocuments().size();
    Click(window, 3);
    ASSERT_EQ(Recordings().GetDocuments().size(), count + 1);
    CRecordingDocument& made = *Recordings().GetDocuments().back();
    ASSERT_TRUE(Eventually([&] { return !made.IsOperationRunning(); }));
    EXPECT_EQ(made.GetImageContainer()->GetWidestSampleType(), SampleType::k12Bit);
    EXPECT_EQ(made.GetImageContainer()->GetDimensions().planes, 3u);
    EXPECT_EQ(Plane12(made, 0, 2), Plane12(*reference, 0, 2));

    // With it, over the source.
    Click(window, CInterpolateCbDialog::kOverwriteCheck);
    EXPECT_EQ(dialog.Interpolate.Overwrite, 1);
    // Taken from the reference, which was made while the source was still untouched. The Apply
    // below must not add a recording, so the count stays where the first Apply left it.
    const std::vector<std::uint16_t> expected = Plane12(*reference, 0, 0);
    Click(window, 3);
    EXPECT_EQ(Recordings().GetDocuments().size(), count + 1);
    ASSERT_TRUE(Eventually([&] { return !source.IsOperationRunning(); }));
    EXPECT_EQ(Plane12(source, 0, 0), expected);

    Click(window, 8);
    EXPECT_TRUE(Eventually([&] { return OpenWindows().empty(); }));
    EXPECT_EQ(Stored("InterpolateCB", "Overwrite"), "1");
    EXPECT_EQ(Stored("InterpolateCB", "IgnoreOutside"), "0");
}

// The expected image is built here by moving samples by hand, so the check does not depend on the
// shift code it tests.
TEST_F(CalculationDialogsProcess, TheChannelShiftDialogNamesItsBoxesPreviewsAndShiftsInPlace) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    ParameterProfile& profile = ApplicationParameterProfile();
    // No channel chosen and no shift: all that is stored at the end apart from the zero in ShiftY
    // then comes from this test's input.
    ASSERT_TRUE(profile.WriteLong("PixelShift", "NumberChannels", 0));
    ASSERT_TRUE(profile.WriteLong("PixelShift", "ShiftX", 0));
    ASSERT_TRUE(profile.WriteLong("PixelShift", "ShiftY", 0));

    ASSERT_EQ(platform::call<IOstra::CalculatePixelShiftModlessDialog>(m_session).valueOr(0), -1);
    ASSERT_EQ(OpenWindows().size(), 1u);
    auto* window = qobject_cast<CPixelShiftDialogWindow*>(OpenWindows().front());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Channel Shift");
    auto& dialog = dynamic_cast<CPixelShiftDialog&>(window->Dialog());
    CRecordingDocument& source = *dialog.Target.SourceDocument;
    auto* first = Control<QCheckBox>(window, 1894);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text().toStdString(), "Ch1");
    EXPECT_EQ(Control<QCheckBox>(window, 1895)->text().toStdString(), "Ch2");
    EXPECT_FALSE(platform::findControl(window, 1896)->isVisible());

    Type(window, CPixelShiftDialog::kShiftXEdit, "4");
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, first->height() / 2)); // on its box
    // The typed shift and the ticked channel have to be in the block before the preview is asked
    // for. NumberChannels counts the chosen channels, one of two here.
    EXPECT_EQ(dialog.Shift.ShiftX, 4);
    EXPECT_EQ(dialog.Shift.GetUseChannel(0), 1);
    EXPECT_EQ(dialog.Shift.NumberChannels, 1);

    // Channel 1 moved 4 samples to the left, 0 where nothing comes in.
    const std::vector<std::uint8_t> before = Plane(source, 0);
    const ImageDimensions d = source.GetImageContainer()->GetDimensions();
    std::vector<std::uint8_t> shifted(before.size(), 0);
    // With 64 samples a line, x runs from 0 to 59 and takes samples 4 to 63; the last four stay 0.
    // The bound is written as x + 4 because samples - 4 would wrap round in unsigned arithmetic on
    // a shorter line.
    for (std::uint32_t y = 0; y < d.lines; ++y)
        for (std::uint32_t x = 0; x + 4 < d.samples; ++x)
            shifted[std::size_t(y) * d.samples + x] = before[std::size_t(y) * d.samples + x + 4];
    ASSERT_NE(shifted, before);
    Click(window, 9358);
    CRecordingDocument* preview = PreviewOf(*window);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(Eventually([&] { return !preview->IsOperationRunning(); }));
    EXPECT_EQ(Plane(*preview, 0), shifted);
    // The preview has a document of its own; the source may change only with Apply.
    EXPECT_EQ(Plane(source, 0), before);

    const std::size_t count = Recordings().GetDocuments().size();
    Click(window, 3);
    EXPECT_EQ(Recordings().GetDocuments().size(), count);
    ASSERT_TRUE(Eventually([&] { return !source.IsOperationRunning(); }));
    EXPECT_EQ(Plane(source, 0), shifted);

    Click(window, 8);
    EXPECT_TRUE(Eventually([&] { return OpenWindows().empty(); }));
    EXPECT_EQ(Stored("PixelShift", "ShiftX"), "4");
    EXPECT_EQ(Stored("PixelShift", "ShiftY"), "0");
    EXPECT_EQ(Stored("PixelShift", "NumberChannels"), "1");
    EXPECT_EQ(Stored("PixelShift", "UseChannel0"), "1");
}

// Applies the same dialog again and again, which checks that its boxes are refilled properly after
// each copy and keep the chosen destination.
TEST_F(CalculationDialogsProcess, RepeatedCopiesIntoOneRecordingFillItsEightChannels) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    platform::setNonInteractive(true);
    ASSERT_EQ(platform::call<IOstra::DisplayChannelCopyModlessDialog>(m_session).valueOr(0), -1);
    ASSERT_EQ(OpenWindows().size(), 1u);
    CCalculationDialogWindow* window = OpenWindows().front();
    EXPECT_EQ(window->windowTitle().toStdString(), "Copy");
    EXPECT_EQ(platform::findControl(window, 9209), nullptr) << "one source only";
    EXPECT_EQ(platform::findControl(window, 9358), nullptr) << "no preview";

    auto* destination = Control<QComboBox>(window, 9210);
    ASSERT_NE(destination, nullptr);
    // The destination box lists entries for new images besides the recordings, so A is looked up
    // by its title and not by a fixed index.
    const auto items = Items(window, 9210);
    const auto at = std::find(items.begin(), items.end(), "A");
    ASSERT_NE(at, items.end());
    destination->setCurrentIndex(int(at - items.begin()));
    Q_EMIT destination->activated(int(at - items.begin()));
    auto* channel = Control<QComboBox>(window, 9213);
    ASSERT_NE(channel, nullptr);
    CRecordingDocument& into = Document(0);
    std::uint32_t channels = into.GetImageContainer()->GetDimensions().channels;
    // The first copy goes into the channel chosen; from then on the channel is "New".
    Click(window, 3);
    ASSERT_TRUE(Eventually([&] { return !into.IsOperationRunning(); }));
    // Read again after the first copy, which may go into a channel already there; the loop must
    // start from the real number.
    channels = into.GetImageContainer()->GetDimensions().channels;
    // Each pass adds one channel, so a recording that starts with two needs six passes to reach
    // eight.
    while (channels < 8) {
        Click(window, 3);
        // The new size and the idle document are both needed: the size alone could be seen while
        // samples are still being written, and an idle document alone before the copy has begun.
        const auto grown = [&] {
            return into.GetImageContainer()->GetDimensions().channels == channels + 1 &&
                   !into.IsOperationRunning();
        };
        ASSERT_TRUE(Eventually(grown)) << channels;
        ++channels;
        EXPECT_EQ(Control<QComboBox>(window, 9210)->currentText().toStdString(), "A");
        // Not checked at eight, where no further channel can be added and the box need not stand
        // on "New".
        if (channels < 8) {
            EXPECT_EQ(channel->currentText().toStdString(), "New") << "after every refill";
        }
    }
    Click(window, 3);
    ASSERT_TRUE(Eventually([&] { return !into.IsOperationRunning(); }));
    EXPECT_EQ(into.GetImageContainer()->GetDimensions().channels, 8u) << "the eighth overwritten";
    EXPECT_EQ(Recordings().GetDocuments().size(), 2u);

    // "New 8-bit": each copy makes a recording, offered in both boxes.
    const std::size_t sources = Items(window, 9208).size();
    const std::size_t destinations = Items(window, 9210).size();
    for (std::size_t made = 1; made <= 2; ++made) {
        // Chosen again before every Apply, so that each pass makes a recording whatever the
        // previous copy left selected.
        Click(window, 9105);
        Click(window, 3);
        ASSERT_EQ(Recordings().GetDocuments().size(), 2u + made);
        CRecordingDocument& copy = *Recordings().GetDocuments().back();
        ASSERT_TRUE(Eventually([&] { return !copy.IsOperationRunning(); }));
        EXPECT_EQ(Items(window, 9208).size(), sources + made);
        EXPECT_EQ(Items(window, 9210).size(), destinations + made);
    }
    Click(window, 8);
    EXPECT_TRUE(Eventually([&] { return OpenWindows().empty(); }));
}

TEST_F(CalculationDialogsProcess, TheModalCopyAnsweredWithOkRunsOneCopy) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    platform::setNonInteractive(true);
    platform::presetAnswer("Copy", platform::IDOK, 1);
    auto result = platform::call<IOstra::DisplayChannelCopy>(m_session);
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(Recordings().GetDocuments().size(), 3u);
    CRecordingDocument& made = *Recordings().GetDocuments().back();
    EXPECT_EQ(result.value().get(),
              platform::ComPtr<platform::IDispatch>(made.GetOleRecordingDocument()).get());
    ASSERT_TRUE(Eventually([&] { return !made.IsOperationRunning(); }));
    // The copy is compared with B, the recording scanned last, so the modal dialog has to take
    // that one as its source when nothing else was chosen.
    EXPECT_EQ(Plane(made, 0), Plane(Document(1), 0));
}

TEST_F(CalculationDialogsProcess, TheModalFilterAnsweredWithOkFiltersTheActiveRecordingInPlace) {
    ASSERT_NO_FATAL_FAILURE(ScanTwo());
    platform::setNonInteractive(true);
    ParameterProfile& profile = ApplicationParameterProfile();
    ASSERT_TRUE(profile.WriteLong("FilterDialog", "Selection", 1));
    CRecordingDocument& source = Document(1);
    // Built by hand as a 3 by 3 lowpass with every other value at its default. The dialog has to
    // arrive at the same filter from the profile, where this test sets only the selected row;
    // other defaults there would make the images differ.
    FilterParameters block;
    block.FilterKernelKind = kKernelLowpass;
    block.KernelSizeX = block.KernelSizeY = 3;
    // Computed from the unfiltered source, since the modal call changes that same image.
    const std::vector<std::uint8_t> expected =
        KernelFiltered(block, *source.GetImageContainer(), false);
    ASSERT_NE(expected, Plane(source, 0));

    platform::presetAnswer("Filter", platform::IDOK, 1);
    auto result = platform::call<IOstra::CalculateFilter>(m_session);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(Recordings().GetDocuments().size(), 2u) << "in place";
    // Working in place, the call hands back the object of the source recording itself, which here
    // is the one scanned last.
    EXPECT_EQ(result.value().get(),
              platform::ComPtr<platform::IDispatch>(source.GetOleRecordingDocument()).get());
    ASSERT_TRUE(Eventually([&] { return !source.IsOperationRunning(); }));
    EXPECT_EQ(Plane(source, 0), expected);
}

} // namespace
} // namespace ostra
