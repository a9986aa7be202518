// The overlay bar's own handling: the modal text dialog and the text it keeps, Multi Draw in the
// profile, the colour choice, hiding the overlay and the column of a tall bar.
#include <data-server/panels/bars/overlay_dialog_bar.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ostra {
namespace {

// Commands and control notifications go into one list, so a test can compare their order. A plain
// command carries -1 as its notification.
struct PostedCommand {
    std::int32_t id;
    std::int32_t notification;
    friend bool operator==(const PostedCommand&, const PostedCommand&) = default;
};

// A text dialog whose modal run plays what a user and the view do meanwhile.
class ScriptedDialog final : public IOverlayTextDialog {
public:
    ScriptedDialog(std::function<bool(ScriptedDialog&)> run) : m_run(std::move(run)) {}
    std::string GetText() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    LogFont GetFont() const override { return font; }
    void SetFont(const LogFont& f) override { font = f; }
    // Runs the script to its end and returns its result, true for OK and false for Cancel, so no
    // message loop is needed.
    bool RunModal() override { return m_run(*this); }
    std::string text;
    LogFont font{};

private:
    std::function<bool(ScriptedDialog&)> m_run;
};

class OverlayBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile lives in the temporary folder, so no test reads or writes the user's own
        // settings.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        Connect(bar);
    }
    // The store is shared by the whole process. It is detached here, before the members are
    // destroyed and the folder with them.
    void TearDown() override { SetProfileStore(nullptr); }
    void Connect(COverlayDialogBar& b) {
        b.SetCommandTarget([this](std::int32_t id) { posted.push_back({id, -1}); });
        b.SetNotificationTarget([this](std::int32_t id, std::int32_t code) {
            posted.push_back({id, code});
        });
    }
    // The dialog the next Text click runs: `run` plays the modal loop, `ok` closes it.
    void NextDialog(std::function<void(COverlayDialogBar&, ScriptedDialog&)> during, bool ok) {
        // `during` and `ok` are captured by copy because the factory runs after this function has
        // returned. What the tests capture by reference must live until the dialog has closed.
        bar.SetTextDialogFactory([this, during, ok] {
            return std::make_unique<ScriptedDialog>([this, during, ok](ScriptedDialog& d) {
                during(bar, d);
                return ok;
            });
        });
    }
    // Answers yes for every bitmap and text, so FillStrips succeeds without real resources.
    struct NoResources final : IBarResources {
        bool HasBitmap(std::int32_t) const override { return true; }
        bool HasText(std::int32_t) const override { return true; }
    };

    testing::TempFolder m_folder;
    COverlayDialogBar bar;
    std::vector<PostedCommand> posted;
};

constexpr std::int32_t kEnChange = COverlayDialogBar::kTextChanged;

TEST_F(OverlayBarTest, TextSwitchesToSelectionAndCancelHandsBackTheKeptTextOnce) {
    ASSERT_TRUE(bar.Click(OverlayBarButton::kRectangle));
    // Leaves out the rectangle's own command, so the list starts with the Text click.
    posted.clear();
    std::vector<std::string> seenWhileOpen;
    NextDialog(
        [&](COverlayDialogBar& b, ScriptedDialog& d) {
            // The tool has already changed when the dialog opens, so a view that reacts meanwhile
            // finds Selection.
            EXPECT_EQ(b.IsSelectionTool(), 1);
            EXPECT_EQ(b.IsRectangleTool(), 0);
            // The view puts the edited element's text in; the user types over it.
            b.SetText("Lamp 3");
            EXPECT_EQ(d.text, "Lamp 3");
            // Typing changes the dialog alone. The bar's kept text stays "Lamp 3", while GetText
            // returns the dialog's text as long as it is open.
            d.text = "Lamp 31";
            b.OnTextChanged();
            seenWhileOpen.push_back(b.GetText());
        },
        false);
    ASSERT_TRUE(bar.Click(OverlayBarButton::kText));
    EXPECT_EQ(seenWhileOpen, std::vector<std::string>{"Lamp 31"});
    // One change notice comes from the typing and the other from Cancel, which tells the view to
    // take the old text back. SetText sends none, as the OK test shows.
    EXPECT_EQ(posted, (std::vector<PostedCommand>{{OverlayBarButton::kText, -1},
                                                  {OverlayBarButton::kSelection, -1},
                                                  {4060, kEnChange},
                                                  {4060, kEnChange}}));
    EXPECT_FALSE(bar.IsTextDialogOpen());
    // Reading hands the kept text out and clears it, so a second read gives nothing. The recorder
    // above never reads it, which is why it is still here.
    EXPECT_EQ(bar.GetText(), "Lamp 3");
    EXPECT_EQ(bar.GetText(), "");
}

TEST_F(OverlayBarTest, OkDropsTheKeptTextAndSendsNoChange) {
    NextDialog([](COverlayDialogBar& b, ScriptedDialog&) { b.SetText("Old words"); }, true);
    // Called directly instead of through a click, so no command for the Text button itself is
    // posted.
    ASSERT_TRUE(bar.OnText());
    EXPECT_EQ(posted, (std::vector<PostedCommand>{{OverlayBarButton::kSelection, -1}}));
    EXPECT_EQ(bar.GetText(), "");
    // Outside the dialog SetText does nothing.
    bar.SetText("stray");
    EXPECT_EQ(bar.GetText(), "");
}

TEST_F(OverlayBarTest, FontChosenInTheDialogReachesTheBarAndTheFrame) {
    LogFont start{};
    start.height = -13;
    bar.SetFont(start);
    NextDialog(
        [&](COverlayDialogBar& b, ScriptedDialog& d) {
            EXPECT_EQ(d.font.height, -13); // the bar's font went in
            d.font.height = -20;
            d.font.weight = 700;
            // The dialog's font is only taken over when this handler runs; it copies the font into
            // the bar and notifies the frame.
            b.OnTextFont();
        },
        true);
    ASSERT_TRUE(bar.OnText());
    EXPECT_EQ(bar.GetFont().height, -20);
    EXPECT_EQ(bar.GetFont().weight, 700);
    // Same control id as a text change, but with code 0, which is how the frame can tell the two
    // apart.
    EXPECT_EQ(posted.back(), (PostedCommand{4060, 0}));
}

TEST_F(OverlayBarTest, NoDialogReportsLowMemoryAndChangesNothing) {
    ASSERT_TRUE(bar.Click(OverlayBarButton::kLine));
    std::vector<std::string> reports;
    bar.SetErrorReporter([&](const char* m) { reports.emplace_back(m); });
    // The factory yields no dialog, as when it cannot be created.
    bar.SetTextDialogFactory([] { return std::unique_ptr<IOverlayTextDialog>(); });
    posted.clear();
    EXPECT_FALSE(bar.OnText());
    EXPECT_EQ(reports, std::vector<std::string>{"System is low on memory."});
    // The switch to Selection must wait until the dialog exists; otherwise a failure would cost
    // the user the chosen tool.
    EXPECT_EQ(bar.IsLineTool(), 1);
    EXPECT_TRUE(posted.empty());
}

TEST_F(OverlayBarTest, MultiDrawSurvivesARestart) {
    ASSERT_EQ(bar.FillStrips(NoResources()), true);
    EXPECT_EQ(bar.IsMultiDraw(), 0);
    ASSERT_TRUE(bar.Click(OverlayBarButton::kMultiDraw));
    // The click itself writes the value, so it is stored before the bar is destroyed.
    EXPECT_EQ(GetProfileLong("Overlay", "MultiDraw", -1, -1, 9), 1);
    {
        // A second bar on the same store plays the program's next start.
        COverlayDialogBar restarted;
        ASSERT_TRUE(restarted.FillStrips(NoResources()));
        EXPECT_EQ(restarted.IsMultiDraw(), 1);
    }
    ASSERT_TRUE(bar.Click(OverlayBarButton::kMultiDraw));
    COverlayDialogBar again;
    ASSERT_TRUE(again.FillStrips(NoResources()));
    // Switching off is stored too; otherwise the old 1 would come back.
    EXPECT_EQ(again.IsMultiDraw(), 0);
}

TEST_F(OverlayBarTest, WidthClicksSetTheWidthAndHideLocksTheColourWindow) {
    // The width buttons have consecutive ids, and 1039 is the one for width 5.
    ASSERT_TRUE(bar.Click(1039));
    EXPECT_EQ(bar.GetLineWidth(), 5);
    EXPECT_TRUE(bar.IsColorWindowShown());
    ASSERT_TRUE(bar.Click(OverlayBarButton::kHide));
    EXPECT_EQ(bar.IsOverlayShown(), 0);
    EXPECT_FALSE(bar.IsColorWindowShown());
    EXPECT_EQ(bar.IsEnabled(OverlayBarButton::kDelete), 0);
    // Hiding locks what works on visible elements, such as Delete and the widths, but Multi Draw
    // and this button stay usable.
    EXPECT_EQ(bar.IsEnabled(OverlayBarButton::kMultiDraw), 1);
    EXPECT_EQ(bar.IsEnabled(OverlayBarButton::kCutRoi), 1);
    EXPECT_FALSE(bar.Click(1036)) << "a disabled width does nothing";
    EXPECT_EQ(bar.GetLineWidth(), 5);
    // Hide is a toggle, and the second click brings back the colour window and the locked buttons.
    ASSERT_TRUE(bar.Click(OverlayBarButton::kHide));
    EXPECT_TRUE(bar.IsColorWindowShown());
    EXPECT_EQ(bar.IsEnabled(OverlayBarButton::kDelete), 1);
}

TEST_F(OverlayBarTest, ColourChoiceKeepsToTheSwatches) {
    EXPECT_EQ(bar.GetColor(), 0x0000FFU); // red at first
    bar.SetColor(0xFF0000);
    EXPECT_EQ(bar.GetColor(), 0xFF0000U);
    // A colour without a swatch is dropped and the earlier choice stays, so colour and marked
    // swatch cannot disagree.
    bar.SetColor(0x123456); // no swatch holds it
    EXPECT_EQ(bar.GetColor(), 0xFF0000U);
    // The path of a choice made in the colour window: it sets the colour and also posts the
    // command.
    bar.OnColor(0x00FF80);
    EXPECT_EQ(bar.GetColor(), 0x00FF80U);
    EXPECT_EQ(posted.back(), (PostedCommand{OverlayBarButton::kColor, -1}));
}

TEST(OverlayBarLayout, ColumnAndTallBars) {
    OverlayBarSizes sizes;
    sizes.title = {40, 13};
    sizes.strips = {ControlSize{66, 132}, ControlSize{66, 44}, ControlSize{60, 50},
                    ControlSize{80, 25}};
    sizes.colorWindow = {58, 58};
    // The widest part is the last strip with 80, which with a border of 4 on both sides gives 88.
    // The other parts are stretched to 80.
    const OverlayBarLayout natural = LayOutOverlayBar(sizes, 0, 0);
    EXPECT_EQ(natural.title, (ControlRect{4, 4, 84, 17}));
    EXPECT_EQ(natural.strips[0], (ControlRect{4, 21, 84, 153}));
    EXPECT_EQ(natural.strips[1], (ControlRect{4, 157, 84, 201}));
    EXPECT_EQ(natural.strips[2], (ControlRect{4, 205, 84, 255}));
    EXPECT_EQ(natural.strips[3], (ControlRect{4, 255, 84, 280})); // no gap above
    EXPECT_EQ(natural.colorWindow, (ControlRect{4, 284, 84, 342}));
    EXPECT_EQ(natural.size, (ControlSize{88, 346}));

    // Somewhat taller: only the colour window grows, to 4 pixels above the bottom.
    const OverlayBarLayout taller = LayOutOverlayBar(sizes, 50, 380);
    EXPECT_EQ(taller.size, (ControlSize{88, 380}));
    // The window ends at 380 - 4 = 376 and is 92 high, still under its limit of 116, so the strips
    // need not move.
    EXPECT_EQ(taller.colorWindow, (ControlRect{4, 284, 84, 376}));
    EXPECT_EQ(taller.strips[1], natural.strips[1]);

    // Much taller: the colour window stops at twice its height; the rest (100 - 58 = 42 ...)
    // is spread in steps of a third over the gaps above widths, region and colour window.
    const OverlayBarLayout tall = LayOutOverlayBar(sizes, 0, 500);
    // 496 - 400 leaves 96, which makes each step 32.
    const int rest = (500 - 4) - (284 + 116);
    const int d = rest / 3;
    EXPECT_EQ(tall.strips[0], natural.strips[0]);
    EXPECT_EQ(tall.strips[1], natural.strips[1].Offset(0, d));
    EXPECT_EQ(tall.strips[2], natural.strips[2].Offset(0, 2 * d));
    // The last strip hangs directly on the one above without a gap, so both move by the same two
    // steps.
    EXPECT_EQ(tall.strips[3], natural.strips[3].Offset(0, 2 * d));
    EXPECT_EQ(tall.colorWindow.top, 284 + 3 * d);
    EXPECT_EQ(tall.colorWindow.bottom, 496);
    // The division by three can leave up to 2 pixels, which end up in the colour window. Here 96
    // divides evenly and the height is exactly 116.
    EXPECT_LE(tall.colorWindow.Height(), 2 * 58 + 2);
}

} // namespace
} // namespace ostra
