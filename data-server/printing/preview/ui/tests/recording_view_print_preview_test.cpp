// The print preview of an image window: the sheet laid out for the view shown before it, drawn
// with its frame, shadow and image, edited with the mouse, and printed as one PDF page; a printer
// without a page leaves the view blank and a file that cannot be written reports "Print error!".
#include <data-server/printing/preview/ui/recording_view_print_preview.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/printing/print_property_editors.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/tests/scan_information_fixture.h>

#include <platform/testing/command_output.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/print_target.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPageSize>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ostra {
namespace {

// The shade expected beside the sheet, and over the whole view when the printer has no page. The
// tests compare it exactly, without tolerance.
const QColor kWorkspaceGray(171, 171, 171);

using platform::testing::CommandOutput;

// Runs of blanks as one: pdftotext gives the label's two blanks as one.
std::string Collapsed(const std::string& text) {
    std::string out;
    // A blank is dropped only when the last character kept is a blank too, so "Scan Mode  :"
    // becomes "Scan Mode :". A single leading blank stays, and tabs and line ends are untouched.
    for (const char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out += c;
    return out;
}

// A printer that cannot tell its page.
class PagelessPrinter final : public platform::PrintTarget {
public:
    // With no geometry there is nothing to lay a sheet out on, so the preview must cope both when
    // it is shown and when it is asked to print.
    std::optional<platform::PageGeometry> geometry() const override { return std::nullopt; }
};

// A printer whose jobs draw into memory and fail at their end (a spooler that refuses the job).
class RefusingPrinter final : public platform::PrintTarget {
public:
    // Starting and drawing succeed and only finishDocument fails, so the error comes up after the
    // sheet has been painted. A check made at the start of the job alone would miss it.
    class Surface final : public platform::PrintSurface {
    public:
        Surface() : m_page(64, 64, QImage::Format_RGB32) {}
        // The call belongs in this destructor: once the base class's destructor runs, m_page is
        // gone and virtual calls no longer reach the overrides below.
        ~Surface() override { finishOnDestroy(); }
        QSize pageSize() const override { return m_page.size(); }
        int resolution() const override { return 96; }
        // Hands out the status of begin(), so that startJob can return an error instead of a
        // surface that never began.
        platform::Status Start() { return begin(); }

    private:
        QPaintDevice& device() override { return m_page; }
        platform::Status startNextPage() override { return {}; }
        platform::Status finishDocument() override {
            // The text must turn up unchanged in the error box, where
            // AJobThatCannotEndIsReportedNotPrinted compares the whole message.
            return platform::Status::failure(5, "the spooler refused the job");
        }
        QImage m_page;
    };
    platform::Expected<std::unique_ptr<platform::PrintSurface>> startJob(const QString&,
                                                                         QWidget*) override {
        auto surface = std::make_unique<Surface>();
        // On a failed start the surface is destroyed on return and the caller gets the error
        // alone.
        if (platform::Status s = surface->Start(); !s.ok())
            return s.error();
        // Converted to a pointer to the base class first, which is the type the Expected holds.
        return std::unique_ptr<platform::PrintSurface>(std::move(surface));
    }
};

// Records the context menus the print settings open; nothing is chosen.
class MenuRecorder final : public IPrintPropertyEditors {
public:
    std::int32_t TrackMenu(QWidget*, std::int32_t, std::int32_t, std::string_view setName,
                           std::span<const PrintPropertyMenuItem> items) override {
        // The name arrives as a view, so it is copied into a string that stays valid after the
        // call.
        menus.emplace_back(setName);
        // Holds the count of the latest menu only, while menus grows with each one opened.
        itemCount = items.size();
        return 0;
    }
    // The three editors answer false and leave the value passed by reference as it was.
    bool EditFactor(QWidget*, PrintFactorKind, double&) override { return false; }
    bool EditColor(QWidget*, std::uint32_t&) override { return false; }
    bool EditFont(QWidget*, LOGFONT&) override { return false; }
    std::vector<std::string> menus;
    std::size_t itemCount = 0;
};

// `button` is the one that changed and `held` is the state after the event. A left press passes
// the left button for both, a move passes none and left, a release passes left and none.
void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint at) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the caller can check the layout at once.
    QApplication::sendEvent(w, &event);
}

QPoint Centre(const ClipRect& r) {
    // Integer division drops the half: edges 10 and 21 give 15.
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Each test gets a document with a red one-channel image shown in an image view, and a preview
// that has been made but not shown. A test may change the target maker or the file path first,
// then calls ShowPreview. The members the document's windows refer to are declared before it and
// outlive its Release in TearDown.
class PrintPreviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, as the window types 2 and 22 asked for below have to be known by then.
        RegisterRecordingViews();
        platform::setNonInteractive(true);
        platform::clearPresets();
        CImageContainer* image = m_document->GetImageContainer();
        const std::vector<std::int32_t> types = {SampleType::k8Bit};
        // One channel of 48 lines with 64 pixels each, matching the lines written below and the
        // width of 64 that the layout test expects.
        ASSERT_TRUE(image->Allocate(1, 1, 1, 48, 64, types, AllocationKind::kCommitted, nullptr));
        // The low byte is red here: 0x0000FF is drawn as QColor(255, 0, 0).
        image->GetChannelColorTable()->SetChannelColor(0, 0x0000FF); // red
        // 255 is the top of the 8-bit range, so every pixel shows the channel's colour at full
        // strength and any point inside the picture can be sampled.
        const std::vector<std::uint8_t> full(64, 255);
        for (std::int32_t y = 0; y < 48; ++y)
            ASSERT_TRUE(image->WriteLine(0, 0, 0, y, 64, SampleType::k8Bit, full.data()));
        // The recording the information block tells of, its scan mode and user printed.
        m_options.printed[1] = m_options.printed[17] = true;
        Windows().GetOptionsPipe().SetPeer(&m_options);
        ASSERT_TRUE(m_recording->m_scanMode.Assign("Plane"));
        ASSERT_TRUE(m_recording->m_user.Assign("inventa"));
        // Ties the image to the recording; without one the information block has no size and
        // cannot be drawn.
        image->SetAcquisitionParameters(
            std::make_shared<CContainerRecordingLink>(m_recording.recording));
        // The preview takes up the view shown before it, so the image view has to be on show
        // before any test switches to type 22.
        ASSERT_TRUE(Windows().ShowWindowOfType(*m_document, 2, 0, false));
        m_imageView = Windows().ViewMadeOnDemand(2);
        m_preview = dynamic_cast<CRecordingViewPrintPreview*>(Windows().ViewMadeOnDemand(22));
        ASSERT_NE(m_preview, nullptr);
        // The path is read when the target is made, not here, so a test can still change m_pdfPath
        // before ShowPreview.
        m_preview->SetTargetMaker([this] { return MakePdfTarget(m_pdfPath); });
        // A fixed size keeps sample points such as (4, 300) beside the sheet.
        m_preview->resize(816, 616);
    }
    void TearDown() override {
        platform::clearPresets();
        platform::setNonInteractive(false);
        m_document->Release();
    }

    CRecordingWindowManager& Windows() {
        // The cast holds because m_document is built below with a CRecordingWindowManager.
        return static_cast<CRecordingWindowManager&>(m_document->GetWindowManager());
    }
    static std::unique_ptr<platform::PrintTarget> MakePdfTarget(const QString& path) {
        return platform::PrintTarget::pdf(path, QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          300, QMarginsF(5, 5, 5, 5));
    }
    bool ShowPreview() { return Windows().SwitchToWindowType(22, false, true); }
    // Dereferenced without a check; the tests call it only after ShowPreview.
    CPrintDialogBar& Bar() { return *Windows().GetViewReferences().printBar; }
    QImage Shot() { return m_preview->grab().toImage(); }

    test_support::ScratchRecording m_recording;
    test_support::ScanRowOptions m_options;
    testing::RegisteredFakeHost m_app;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_document =
        new CRecordingDocument(std::make_unique<CRecordingWindowManager>(m_host));
    CRecordingView* m_imageView = nullptr;
    CRecordingViewPrintPreview* m_preview = nullptr;
    QTemporaryDir m_dir;
    // Must stay below m_dir, from which it is initialised.
    QString m_pdfPath = m_dir.filePath("sheet.pdf");
};

TEST_F(PrintPreviewWindow, TheSheetShowsTheViewShownBeforeWithItsImageScaledUp) {
    ASSERT_TRUE(ShowPreview());
    EXPECT_EQ(m_preview->PreviewedView(), m_imageView);
    const CPrintPreviewLayout& layout = m_preview->Layout();
    ASSERT_EQ(layout.Count(), 2) << "the block and the image";
    const PrintLayoutEntry& image = layout.Entry(1);
    EXPECT_EQ(image.item, 0);
    EXPECT_EQ(RectWidth(image.rect), 64);
    // At 9 the 64 pixels take up 576 page units.
    EXPECT_EQ(image.scaleX, 9.0) << "the largest whole magnification that fits";
    // Info is up: the image is selected and the bar shows its scale.
    EXPECT_EQ(layout.Selected(), 1);
    EXPECT_TRUE(Bar().IsEnlargementEnabled());
    EXPECT_EQ(Bar().GetEnlargement(), 9.0);

    const QImage shot = Shot();
    if (const char* dump = std::getenv("KYR_PREVIEW_SHOT"))
        shot.save(dump);
    const PrintPageGeometry& g = *m_preview->Geometry();
    EXPECT_EQ(shot.pixelColor(4, 300), kWorkspaceGray) << "beside the sheet";
    EXPECT_EQ(shot.pixelColor(g.pageScreen.right + 1, (g.pageScreen.top + g.pageScreen.bottom) / 2),
              QColor(160, 160, 160))
        << "the shadow";
    // The layout is in page units and the grabbed picture in window pixels, so the rectangle is
    // converted before sampling.
    const ClipRect onScreen = PageRectToScreen(g, image.Scaled());
    EXPECT_EQ(shot.pixelColor(Centre(onScreen) + QPoint(0, 5)), QColor(255, 0, 0)) << "the image";
    EXPECT_EQ(shot.pixelColor(onScreen.left - 20, Centre(onScreen).y()), QColor(Qt::white))
        << "the paper";
}

TEST_F(PrintPreviewWindow, PrintWritesOneA4PageWithTheBlocksTextsToTheFile) {
    ASSERT_TRUE(ShowPreview());
    (void)Bar().SetInfo(true);
    // SetInfo only sets the button; the command tells the view about it, as a click would.
    ASSERT_TRUE(m_preview->OnCommand(PrintBarControl::kInfo, 0));
    ASSERT_TRUE(m_preview->OnCommand(PrintBarControl::kPrint, 0));
    ASSERT_TRUE(QFile::exists(m_pdfPath));
    const std::string info = CommandOutput("pdfinfo '" + m_pdfPath.toStdString() + "'");
    // No output means the tool gave nothing to check; the test then rests on the file's existence
    // and the absence of error boxes.
    if (!info.empty()) {
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
        const std::string text =
            CommandOutput("pdftotext -raw '" + m_pdfPath.toStdString() + "' -");
        EXPECT_NE(text.find(Collapsed("Scan Mode  :")), std::string::npos) << text;
        EXPECT_NE(text.find("Plane"), std::string::npos) << text;
        EXPECT_NE(text.find("inventa"), std::string::npos) << text;
    }
    EXPECT_TRUE(m_app.host.texts().empty());
}

TEST_F(PrintPreviewWindow, AFileThatCannotBeWrittenReportsAPrintError) {
    m_pdfPath = "/proc/kyr-preview-sheet.pdf"; // a read-only file system, even for root
    ASSERT_TRUE(ShowPreview());
    EXPECT_FALSE(m_preview->PrintPage());
    const std::vector<std::string> texts = m_app.host.texts();
    ASSERT_EQ(texts.size(), 1U);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(texts[0].rfind("Print error!\n", 0), 0U) << texts[0];
    EXPECT_NE(texts[0].find("/proc/kyr-preview-sheet.pdf"), std::string::npos) << texts[0];
}

TEST_F(PrintPreviewWindow, AJobThatCannotEndIsReportedNotPrinted) {
    m_preview->SetTargetMaker([] { return std::make_unique<RefusingPrinter>(); });
    ASSERT_TRUE(ShowPreview());
    EXPECT_FALSE(m_preview->PrintPage());
    const std::vector<std::string> texts = m_app.host.texts();
    // One message only, although the surface's destructor also runs its own finishing step.
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0], "Print error!\nthe spooler refused the job");
}

TEST_F(PrintPreviewWindow, APrinterWithoutAPageLeavesTheViewBlank) {
    m_preview->SetTargetMaker([] { return std::make_unique<PagelessPrinter>(); });
    // The switch itself succeeds; only the sheet is absent.
    ASSERT_TRUE(ShowPreview());
    EXPECT_FALSE(m_preview->Geometry());
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(200, 200), kWorkspaceGray);
    EXPECT_EQ(shot.pixelColor(20, 20), kWorkspaceGray);
    EXPECT_FALSE(m_preview->PrintPage());
}

TEST_F(PrintPreviewWindow, DraggingTheImageMovesItAndInfoOffLeavesTheBlock) {
    ASSERT_TRUE(ShowPreview());
    const PrintPageGeometry g = *m_preview->Geometry();
    // A copy, since the drag changes the entry in place.
    const ClipRect before = m_preview->Layout().Entry(1).rect;
    const QPoint grab = Centre(PageRectToScreen(g, m_preview->Layout().Entry(1).Scaled()));
    SendMouse(m_preview, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, grab);
    SendMouse(m_preview, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, grab + QPoint(20, 30));
    SendMouse(m_preview, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
              grab + QPoint(20, 30));
    const ClipRect after = m_preview->Layout().Entry(1).rect;
    const PagePoint from = ScreenToPage(g, grab.x(), grab.y());
    const PagePoint to = ScreenToPage(g, grab.x() + 20, grab.y() + 30);
    // Both ends of the drag are converted to page units and then subtracted, so the rounding
    // matches. The shift applies to the unscaled rectangle and is not divided by the magnification
    // of 9.
    EXPECT_EQ(after.left - before.left, to.x - from.x);
    EXPECT_EQ(after.top - before.top, to.y - from.y);

    // Info down, the block selected by a click, then Info up: the image is selected again.
    (void)Bar().SetInfo(true);
    ASSERT_TRUE(m_preview->OnCommand(PrintBarControl::kInfo, 0));
    // Looked up only after the Info command, which may lay the entries out anew.
    const QPoint block = Centre(PageRectToScreen(g, m_preview->Layout().Entry(0).Scaled()));
    SendMouse(m_preview, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, block);
    SendMouse(m_preview, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, block);
    EXPECT_EQ(m_preview->Layout().Selected(), 0);
    (void)Bar().SetInfo(false);
    ASSERT_TRUE(m_preview->OnCommand(PrintBarControl::kInfo, 0));
    EXPECT_EQ(m_preview->Layout().Selected(), 1);
}

TEST_F(PrintPreviewWindow, ARightClickOnTheBlockOpensItsPrintSettingsMenu) {
    MenuRecorder recorder;
    const CPrintPropertyEditorsRegistration registration(recorder);
    ASSERT_TRUE(ShowPreview());
    (void)Bar().SetInfo(true);
    ASSERT_TRUE(m_preview->OnCommand(PrintBarControl::kInfo, 0));
    const PrintPageGeometry g = *m_preview->Geometry();
    const QPoint block = Centre(PageRectToScreen(g, m_preview->Layout().Entry(0).Scaled()));
    // The release alone opens the menu; no press is sent.
    SendMouse(m_preview, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, block);
    ASSERT_EQ(recorder.menus.size(), 1U);
    EXPECT_EQ(recorder.menus[0], "InfoPrintProperties");
    EXPECT_EQ(recorder.itemCount, 2U) << "the colour and the font";
    // On the image, the image view's own menu: it has none.
    const QPoint image = Centre(PageRectToScreen(g, m_preview->Layout().Entry(1).Scaled()));
    SendMouse(m_preview, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, image);
    EXPECT_EQ(recorder.menus.size(), 1U);
    // The right click still selects the image, even though no menu opens.
    EXPECT_EQ(m_preview->Layout().Selected(), 1);
}

} // namespace
} // namespace ostra
