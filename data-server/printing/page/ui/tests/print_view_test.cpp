// The print window's page view: paste from the clipboard and the bar's buttons that follow item 0,
// drags between print windows and onto the view itself, the damaged block reported, the sheet
// turned with its frame, printing to a PDF (and a scale that cannot be printed), and the frames'
// placement.
#include <data-server/printing/page/ui/print_bar.h>
#include <data-server/printing/page/ui/print_frame_window.h>
#include <data-server/printing/page/ui/print_view.h>

#include <data-server/core/error_box_host.h>
#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/printing/page/print_sheet_placement.h>
#include <data-server/printing/page/tests/print_sheet_blocks.h>
#include <data-server/printing/page/ui/tests/landscape_page_check.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/print_target.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageSize>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::SheetBlock;
using test_support::SheetEntryKind;
namespace ViewCmd = PrintBarCommand;

// A printer that cannot tell its page, so offers no orientation.
class PagelessTarget final : public platform::PrintTarget {
public:
    std::optional<platform::PageGeometry> geometry() const override { return std::nullopt; }
};

// Built once and shared, so a test that damages the block must work on a copy. The picture is
// entry 0 and the table entry 1, but after insertion the table is item 0 and the picture item 1,
// as each new item goes in front.
const ImageClipboardBlock& PictureAndTable() {
    static const ImageClipboardBlock block = SheetBlock(
        {{SheetEntryKind::Picture, {200, 100, -1, -1, 0}}, {SheetEntryKind::Table, {}}}, "Kappa");
    return block;
}

// The clipboard takes ownership of the QMimeData, so it is not deleted here.
void PutOnClipboard(const QByteArray& block) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kImageClipboardMimeType), block);
    QGuiApplication::clipboard()->setMimeData(data);
}

// sendEvent delivers the press before it returns, and a drag started by it runs inside the call
// through the installed runner. Tests can therefore check the outcome on the next line, without
// waiting and without a release event.
void Press(QWidget* view, const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    QApplication::sendEvent(view, &press);
}

QPoint CentreOf(const ClipRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Gives each test one open print window that prints to a PDF in a temporary directory, with a
// private profile folder and a fake host that collects error texts in place of message boxes.
class PrintViewTest : public ::testing::Test {
protected:
    // The profile folder has to be in place before Open, since opening a window reads and stores
    // its placement there. Clearing the clipboard makes Paste start out disabled, whatever an
    // earlier test left behind.
    void SetUp() override {
        std::string folder = (std::filesystem::temp_directory_path() / "printview-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(folder.data()));
        m_folder = folder;
        ::setenv("KYR_REGISTRY_DIR", m_folder.c_str(), 1);
        QGuiApplication::clipboard()->clear();
        window = Open();
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        // The runners capture locals of the test body by reference, so none may stay installed
        // once the test has ended.
        platform::SetDragRunner(nullptr);
        // Finds windows by type rather than through the member, which also covers the second
        // windows that tests open. topLevelWidgets returns a list of its own, so deleting a window
        // does not change the list being walked.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<CPrintVbFrameWindow*>(widget))
                delete widget;
        ::unsetenv("KYR_REGISTRY_DIR");
        std::filesystem::remove_all(m_folder);
    }
    // A print window on an A4 PDF with 5 mm unprintable all round.
    CPrintVbFrameWindow* Open() {
        CPrintVbFrameWindow* opened = OpenPrintWindow(nullptr, nullptr);
        if (!opened)
            return nullptr;
        // Every window opened here is given the same PDF path, so a test that printed from two of
        // them would write to one file.
        opened->View()->SetTarget(platform::PrintTarget::pdf(
            pdf, QPageSize(QPageSize::A4), QPageLayout::Portrait, 300, {5, 5, 5, 5}));
        opened->View()->AttachBar(opened->Bar());
        return opened;
    }
    CPrintView& View() const { return *window->View(); }
    CPrintBar& Bar() const { return *window->Bar(); }
    bool Enabled(std::int32_t command) const { return Bar().Strip().IsEnabled(command) != 0; }

    // Declaration order matters here: registration refers to boxes and must be destroyed before
    // it, and pdf is initialised from dir.
    testing::FakeErrorBoxHost boxes;
    CErrorHostRegistration registration{boxes, boxes.queue};
    QTemporaryDir dir;
    QString pdf = dir.filePath("sheet.pdf");
    QPointer<CPrintVbFrameWindow> window;

private:
    std::string m_folder;
};

TEST_F(PrintViewTest, PasteInsertsTheBlockAndTheBarFollowsItemZero) {
    // Holds because SetUp cleared the clipboard.
    EXPECT_FALSE(Enabled(ViewCmd::kPaste));
    PutOnClipboard(test_support::SheetBytes(PictureAndTable()));
    ASSERT_TRUE(WaitProcessingEvents([&] { return Enabled(ViewCmd::kPaste); }))
        << "the clipboard's change reaches the button";

    ASSERT_TRUE(View().OnCommand(ViewCmd::kPaste));
    CPrintSheet& sheet = View().Sheet();
    ASSERT_EQ(sheet.Count(), 2);
    EXPECT_EQ(sheet.Item(0).Kind(), PageItemKind::Table);
    EXPECT_FALSE(Enabled(ViewCmd::kDelete)) << "nothing selected yet";
    EXPECT_TRUE(Bar().IsScaleEnabled()) << "the table keeps its aspect";
    // The bar shows the item's scale limited to its own range: a scaleX of 12 would show as 10 and
    // one of 0.1 as 0.25, while 1.5 shows unchanged.
    EXPECT_DOUBLE_EQ(Bar().GetScale(), std::clamp(sheet.Item(0).scaleX, 0.25, 10.0));

    // The picture drawn on the sheet in its red.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    // Drawn before anything is selected, so the centre pixel shows the picture itself.
    const QImage shot = View().grab().toImage();
    if (const char* path = std::getenv("KYR_PRINT_VIEW_SHOT"))
        shot.save(QString::fromLocal8Bit(path));
    EXPECT_EQ(shot.pixelColor(CentreOf(sheet.ScreenRectOf(1))), QColor(Qt::red));

    // A click on the picture (which offers itself for a drag that goes nowhere) selects it.
    platform::SetDragRunner([](const QMimeData&, Qt::DropActions) { return Qt::IgnoreAction; });
    Press(&View(), CentreOf(sheet.ScreenRectOf(1)));
    // Pressing the picture brought it from index 1 to index 0. The bar follows item 0, which is
    // why the scale field goes off in the checks below.
    ASSERT_EQ(sheet.Item(0).Kind(), PageItemKind::Picture);
    EXPECT_TRUE(sheet.IsSelected());
    EXPECT_TRUE(Enabled(ViewCmd::kDelete));
    EXPECT_FALSE(Bar().IsScaleEnabled()) << "the picture does not keep its aspect";

    // Removes the selected picture. The table moves up to item 0 but is not selected by that, so
    // Delete goes off again while the scale field comes back.
    ASSERT_TRUE(View().OnCommand(ViewCmd::kDelete));
    ASSERT_EQ(sheet.Count(), 1);
    EXPECT_EQ(sheet.Item(0).Kind(), PageItemKind::Table);
    EXPECT_FALSE(Enabled(ViewCmd::kDelete));
    EXPECT_TRUE(Bar().IsScaleEnabled());
    // The bar's scale reaches the table.
    ASSERT_TRUE(Bar().SetScale(2.5));
    // SetScale just fills in the bar; the command carries the value to item 0. The bar was
    // compared with scaleX above, so reading scaleY here shows that the other axis follows too.
    ASSERT_TRUE(View().OnCommand(ViewCmd::kScaleEdit));
    EXPECT_EQ(sheet.Item(0).scaleY, 2.5);
}

TEST_F(PrintViewTest, APlainPictureOnTheClipboardIsPastedAsABitmapItem) {
    QImage blue(40, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // No block in the program's own format is offered this time, so Paste has to come on for an
    // ordinary image as well.
    QGuiApplication::clipboard()->setImage(blue);
    ASSERT_TRUE(WaitProcessingEvents([&] { return Enabled(ViewCmd::kPaste); }));
    ASSERT_TRUE(View().OnCommand(ViewCmd::kPaste));
    ASSERT_EQ(View().Sheet().Count(), 1);
    EXPECT_EQ(View().Sheet().Item(0).Kind(), PageItemKind::PackedBitmap);
}

TEST_F(PrintViewTest, ABlockWithADamagedEntryKeepsTheItemsBeforeAndSaysSoOnce) {
    // A copy, because PictureAndTable returns the block shared by the other tests.
    ImageClipboardBlock block = PictureAndTable();
    const std::size_t second = test_support::SheetEntryOffset(block, 1);
    const std::uint32_t huge = 0x7FFFFFF0;
    // Overwrites the first four bytes of the second entry with a value far beyond the block's
    // size. The first entry stays intact, so it can still be placed. memcpy is used because the
    // offset need not be aligned for a 32-bit write.
    std::memcpy(block.data() + second, &huge, sizeof huge);
    // A false result does not mean an unchanged sheet: the item before the damage stays, and the
    // single message gives the count of entries placed.
    EXPECT_FALSE(View().InsertFromData(test_support::SheetBytes(block), std::nullopt));
    EXPECT_EQ(View().Sheet().Count(), 1);
    ASSERT_EQ(boxes.texts().size(), 1U);
    EXPECT_NE(boxes.texts()[0].find("1 entry was placed"), std::string::npos) << boxes.texts()[0];
}

TEST_F(PrintViewTest, DraggedItemsAreCopiedWithCtrlMovedWithoutAndMovedOnTheirOwnView) {
    QPointer<CPrintVbFrameWindow> other = Open();
    ASSERT_TRUE(other);
    const struct {
        const char* what;
        bool toOther;
        Qt::KeyboardModifiers modifiers;
        std::int32_t here;  // items left in the dragging view
        std::int32_t there; // items in the other view
    } cases[] = {
        {"to another window with Ctrl: copied", true, Qt::ControlModifier, 1, 1},
        {"to another window: moved", true, {}, 0, 1},
        {"onto its own view: moved there", false, {}, 1, 0},
    };
    for (const auto& c : cases) {
        // Both views are emptied so that the counts of one case do not run into the next. The
        // assertion also ends the loop if a deletion fails, which would otherwise repeat for ever.
        for (CPrintView* view : {&View(), other->View()})
            while (view->Sheet().Count() > 0)
                ASSERT_TRUE(view->Sheet().DeleteFirstItem());
        ASSERT_TRUE(View().InsertFromData(
            test_support::SheetBytes(SheetBlock({{SheetEntryKind::Table, {}}})), std::nullopt));
        // Copied by value, since the drop changes the item's rectangle.
        const QRect before = View().Sheet().Item(0).rect;
        const QPoint down = CentreOf(View().Sheet().ScreenRectOf(0));
        const QPoint drop = down + QPoint(30, 40);
        CPrintView* target = c.toOther ? other->View() : &View();
        // The drag the platform would run: over the target and dropped there.
        platform::SetDragRunner([&](const QMimeData& data, Qt::DropActions allowed) {
            QDragEnterEvent enter(drop, allowed, &data, Qt::LeftButton, c.modifiers);
            QApplication::sendEvent(target, &enter);
            if (!enter.isAccepted())
                return Qt::IgnoreAction;
            QDropEvent dropped(QPointF(drop), allowed, &data, Qt::LeftButton, c.modifiers);
            QApplication::sendEvent(target, &dropped);
            return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
        });
        Press(&View(), down, c.modifiers);
        // The whole drag has run inside Press, so the dragging state must be over by now.
        EXPECT_FALSE(View().Sheet().IsDraggingOut()) << c.what;
        // A drop onto the view's own sheet is the special case: the item changes place and must
        // not be removed afterwards as if it had left, so the count stays 1.
        ASSERT_EQ(View().Sheet().Count(), c.here) << c.what;
        ASSERT_EQ(other->View()->Sheet().Count(), c.there) << c.what;
        if (c.toOther) {
            EXPECT_FALSE(View().Sheet().IsSelected()) << c.what;
            EXPECT_EQ(other->View()->Sheet().Item(0).Kind(), PageItemKind::Table) << c.what;
        } else {
            EXPECT_TRUE(View().Sheet().IsSelected()) << c.what;
            EXPECT_TRUE(Enabled(ViewCmd::kDelete)) << c.what;
            EXPECT_NE(View().Sheet().Item(0).rect.topLeft(), before.topLeft()) << c.what;
        }
        // When the item has moved to the other window the sheet is empty and has no item 0 to look
        // at.
        if (c.here == 1) {
            EXPECT_EQ(View().Sheet().Item(0).rect.size(), before.size()) << c.what;
        }
    }
}

TEST_F(PrintViewTest, LandscapeTurnsThePrinterAndTheFrameKeepingTheSheetsArea) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    ASSERT_TRUE(Enabled(ViewCmd::kLandscape));
    ASSERT_TRUE(Enabled(ViewCmd::kPortrait));
    EXPECT_FALSE(Bar().IsLandscape());
    // A copy rather than a reference, because turning the sheet recomputes this rectangle.
    const ClipRect before = View().Sheet().Geometry()->pageScreen;
    const QRect frameBefore = window->frameGeometry();

    // Sets the bar's state alone; the command below makes the view act on it and turn the target.
    Bar().SetLandscape(true);
    ASSERT_TRUE(View().OnCommand(ViewCmd::kLandscape));
    EXPECT_EQ(View().Target()->orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(Bar().IsLandscape());
    // The frame's new size arrives through the event loop, so the layout is computed again on each
    // pass until the sheet is wider than high.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        (void)View().CalcPageLayout();
        const ClipRect& s = View().Sheet().Geometry()->pageScreen;
        return RectWidth(s) > RectHeight(s);
    }));
    const ClipRect after = View().Sheet().Geometry()->pageScreen;
    EXPECT_LT(window->frameGeometry().height(), frameBefore.height());
    // The bar's fixed width makes the fit approximate.
    const double areaBefore = double(RectWidth(before)) * RectHeight(before);
    const double areaAfter = double(RectWidth(after)) * RectHeight(after);
    // Accepts 30 percent either way: a sheet of 400 x 566 turned into one of 520 x 368 has a ratio
    // of about 0.85 and passes.
    EXPECT_NEAR(areaAfter / areaBefore, 1.0, 0.3);

    // A printer that offers no orientation leaves both buttons off.
    View().SetTarget(std::make_unique<PagelessTarget>());
    EXPECT_FALSE(Enabled(ViewCmd::kLandscape));
    EXPECT_FALSE(Enabled(ViewCmd::kPortrait));
}

TEST_F(PrintViewTest, AnAcceptedPrinterSetupFitsTheFrameToTheSheet) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    // A frame much wider than its sheet.
    window->resize(window->width() + 300, window->height());
    ASSERT_TRUE(WaitProcessingEvents([&] {
        (void)View().CalcPageLayout();
        const ClipRect& s = View().Sheet().Geometry()->pageScreen;
        return s.left - s.top > 100;
    }));
    // Taken after the widening has settled, as the width that the setup must bring down.
    const int wide = window->frameGeometry().width();
    platform::setNonInteractive(true);
    // Answers the setup dialog in advance, so the command returns without anyone at the screen.
    // The preset and the mode are global and are reset right after, so later dialogs do not see
    // them.
    platform::presetAnswer("Print Setup", 1, 1);
    ASSERT_TRUE(View().OnCommand(ViewCmd::kSetup));
    platform::setNonInteractive(false);
    platform::clearPresets();
    // The spare margin is given up on both sides: the sheet's margins come out alike.
    ASSERT_TRUE(WaitProcessingEvents([&] { return window->frameGeometry().width() < wide; }));
    ASSERT_TRUE(WaitProcessingEvents([&] {
        (void)View().CalcPageLayout();
        const ClipRect& s = View().Sheet().Geometry()->pageScreen;
        // Leaves two pixels for rounding: margins of 22 and 20 pass, 23 and 20 do not.
        return std::abs(s.left - s.top) <= 2;
    }));
    EXPECT_TRUE(Enabled(ViewCmd::kLandscape));
}

TEST_F(PrintViewTest, PrintWritesOneLandscapePageHoldingTheTablesCells) {
    ASSERT_TRUE(View().InsertFromData(test_support::SheetBytes(PictureAndTable()), std::nullopt));
    Bar().SetLandscape(true);
    ASSERT_TRUE(View().OnCommand(ViewCmd::kLandscape));
    ASSERT_TRUE(View().OnCommand(ViewCmd::kPrint));
    EXPECT_TRUE(boxes.texts().empty());
    // QFile::size gives 0 for a missing file, so this also checks that the file was written.
    ASSERT_GT(QFile(pdf).size(), 0);
    test_support::ExpectOneLandscapePageHolding(pdf, {"Kappa", "Beta", "Gamma", "Delta"});
}

TEST_F(PrintViewTest, AScaleThatCannotBeMappedOntoThePageIsAPrintError) {
    ASSERT_TRUE(View().InsertFromData(test_support::SheetBytes(PictureAndTable()), std::nullopt));
    // Item 1 is the picture, since the table inserted after it took index 0.
    View().Sheet().Item(1).scaleX = 1e6; // the picture: its window extent truncates to zero
    EXPECT_FALSE(View().PrintPage());
    ASSERT_EQ(boxes.texts().size(), 1U);
    // rfind from position 0 can match at the very start only, so this is a test for the prefix.
    // The heading, a newline and then the reason is the form ReportPrintError builds.
    EXPECT_EQ(boxes.texts()[0].rfind("Print error!\n", 0), 0U) << boxes.texts()[0];
    // The message counts items from one, so index 1 is reported as item 2.
    EXPECT_NE(boxes.texts()[0].find("item 2"), std::string::npos) << boxes.texts()[0];
    EXPECT_FALSE(QFile::exists(pdf)) << "the job was dropped";
}

TEST_F(PrintViewTest, FramesArePlacedAtTheFirstCentreThenCascadeFromTheLast) {
    // SetUp's window has to go, so that the next one opened counts as the first and takes the
    // stored centre.
    delete window.data();
    ASSERT_TRUE(WriteProfileLong("FirstPrintDocument", "WindowCenterX", 390));
    ASSERT_TRUE(WriteProfileLong("FirstPrintDocument", "WindowCenterY", 280));
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // Works from the frame's own size, so the test holds for any window size. A frame centred at
    // (400, 300) is shifted by (-10, -20) to reach (390, 280), and is then pushed back if it would
    // leave the desktop.
    const auto Expected = [&](const QRect& frame, QPoint centre) {
        return KeepRectInside(frame.translated(centre - FrameCentre(frame)), desktop);
    };
    window = OpenPrintWindow(nullptr, nullptr);
    ASSERT_TRUE(window);
    const QRect first = window->frameGeometry();
    EXPECT_EQ(first, Expected(first, {390, 280}));
    // The last opened window's centre has its own profile section. It holds the centre really
    // used, which differs from (390, 280) if the frame had to be pushed back inside.
    const QPoint kept(GetProfileLong("MROpenedPrintDocument", "WindowCenterX", 0, -100000, 100000),
                      GetProfileLong("MROpenedPrintDocument", "WindowCenterY", 0, -100000, 100000));
    EXPECT_EQ(kept, FrameCentre(first));
    EXPECT_EQ(GetProfileLong("FirstPrintDocument", "WindowCenterX", 0, -100000, 100000), 390)
        << "placing is not the user's move";

    QPointer<CPrintVbFrameWindow> second = OpenPrintWindow(nullptr, nullptr);
    ASSERT_TRUE(second);
    const int caption = second->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect placed = second->frameGeometry();
    // Each further window is offset by one title bar height on both axes: with a caption of 24, a
    // kept centre of (390, 280) leads to (414, 304).
    EXPECT_EQ(placed, Expected(placed, kept + QPoint(caption, caption)));
}

} // namespace
} // namespace ostra
