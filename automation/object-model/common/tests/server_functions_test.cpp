// The shared server functions: when the self-closing message shows, where a dialog comes back,
// and which object a ProgID gives.
#include <automation/object-model/common/server_functions.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/remote/server_registration.h>
#include <platform/automation/running_object_table.h>
#include <platform/base/answers.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace kyr7vba {
namespace {

// Drives the shared server functions through fakes that record what they are asked to do, so
// nothing appears on a screen. RecordingUi keeps message boxes, beeps and timed windows, and
// PlacedWindow keeps the last move. The position tests go through a CTools over a registry in a
// temporary folder. The ProgID tests register a counting class and running objects in this
// process, then compare the object the driver holds and the number created. Registrations made
// there are taken back at the end, so that later tests do not find them.
class RecordingUi : public IServerUi {
public:
    struct Shown {
        std::string text;
        std::int32_t seconds;
        std::string positionName;
    };
    void ShowTimedWindow(const std::string& text, std::int32_t seconds,
                         std::string_view positionName) override {
        shown.push_back({text, seconds, std::string(positionName)});
    }
    void Beep(unsigned type) override { beeps.push_back(type); }
    int MessageBox(const std::string& text, const std::string& caption, unsigned type,
                   std::int32_t owner) override {
        boxes.push_back({text, caption, type, owner});
        return answer;
    }
    struct Box {
        std::string text;
        std::string caption;
        unsigned type;
        std::int32_t owner;
    };
    std::vector<Shown> shown;
    std::vector<unsigned> beeps;
    std::vector<Box> boxes;
    // The fake answers Yes unless told otherwise, so an IDCANCEL seen in a test cannot have come
    // from a box that was shown.
    int answer = platform::IDYES;
};

TEST(MessageBoxes, EachKindShowsItsCaptionAndIconOnTopAfterItsSound) {
    RecordingUi ui;
    ShowInformation(ui, "Saved.", 77);
    ShowError(ui, "Failed.", 77);
    EXPECT_EQ(AskQuestion(ui, "Go on?", 77), platform::IDYES);
    // Stops the test here on a wrong count, because the loop below indexes the boxes.
    ASSERT_EQ(ui.boxes.size(), 3u);
    const struct {
        const char* caption;
        unsigned type;
    } expected[] = {{"Information", 0x40}, {"Error", 0x10}, {"Question", 0x20 | 0x4}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ui.boxes[i].caption, expected[i].caption);
        // The box gets two more flags than the sound: for the question the type is 0x24 | 0x40000
        // | 0x10000 = 0x50024, while the beep gets 0x24 alone.
        EXPECT_EQ(ui.boxes[i].type, expected[i].type | 0x40000u | 0x10000u);
        EXPECT_EQ(ui.boxes[i].owner, 77);
        EXPECT_EQ(ui.beeps[i], expected[i].type);
    }
}

// A null argument gives IDCANCEL before either the sound or the box. The ShowMessage call has a
// text and a null in the argument after it, which is enough to suppress the box.
TEST(MessageBoxes, ANullTextShowsNothing) {
    RecordingUi ui;
    EXPECT_EQ(AskQuestion(ui, nullptr, 0), platform::IDCANCEL);
    EXPECT_EQ(ShowMessage(ui, "text", nullptr, 0, 0), platform::IDCANCEL);
    ShowInformation(ui, nullptr, 0);
    ShowError(ui, nullptr, 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.beeps.empty());
}

// The cases sit on both edges of the accepted range: 1 and 19 show, 0 and 20 do not. A line feed
// is added only where the text lacks one, so "Already ends\n" comes through unchanged. The result
// is 0 whether or not a window was shown.
TEST(ShowTimedMessage, ShowsForOneToNineteenSecondsWithOneLineFeed) {
    struct Case {
        const char* text;
        std::int32_t seconds;
        bool shown;
        const char* shownText;
    };
    const Case cases[] = {
        {"Check the laser", 3, true, "Check the laser\n"},
        {"Already ends\n", 3, true, "Already ends\n"},
        {"Long", 19, true, "Long\n"},
        {"Too long", 20, false, ""},
        {"Off", 0, false, ""},
        {"Negative", -1, false, ""},
        {"Short", 1, true, "Short\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingUi ui;
        EXPECT_EQ(ShowTimedMessage(ui, c.text, c.seconds), 0);
        // Also checks that a refused duration leaves no window at all; the assertion protects the
        // access to the first element below.
        ASSERT_EQ(ui.shown.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(ui.shown[0].text, c.shownText);
            EXPECT_EQ(ui.shown[0].seconds, c.seconds);
            EXPECT_EQ(ui.shown[0].positionName, "InfoDlg");
        }
    }
}

class PlacedWindow : public IPlacedWindow {
public:
    // An empty screen stands for a system that cannot tell its screen size.
    PlacedWindow(Size size, std::optional<Size> screen) : m_size(size), m_screen(screen) {}
    std::int32_t Top() const override { return top; }
    std::int32_t Left() const override { return left; }
    Size WindowSize() const override { return m_size; }
    // Leaves the caller's size untouched when there is no screen, so whatever the caller put there
    // beforehand stays in force.
    bool ScreenSize(Size& size) const override {
        if (m_screen)
            size = *m_screen;
        return m_screen.has_value();
    }
    void MoveTo(std::int32_t newLeft, std::int32_t newTop) override {
        left = newLeft;
        top = newTop;
        ++moves;
    }
    // Starts at 0, 0, which differs from the 1, 1 expected when nothing is stored; the result
    // therefore has to come from a move.
    std::int32_t top = 0;
    std::int32_t left = 0;
    int moves = 0;

private:
    Size m_size;
    std::optional<Size> m_screen;
};

// Gives each test its own registry folder. The folder is declared before the tools and so is
// destroyed after them, which keeps it in place while the store exists.
class WindowPositionTest : public ::testing::Test {
protected:
    platform::testing::TempFolder folder;
    std::unique_ptr<CTools> tools =
        std::make_unique<CTools>(std::make_shared<platform::RegistryStore>(folder.path()));
};

// The largest position is the screen less the window: 1280 - 400 = 880 across and 1024 - 300 = 724
// down; the smallest is 1. So the stored pair -50, 20000 comes back as 1, 724. Without a screen
// size the expected -300, -200 match a screen of 100 by 100: 100 - 400 and 100 - 300. The case at
// the limit holds the largest 32-bit value, to which not even the window's width could be added
// without overflow.
TEST_F(WindowPositionTest, AStoredPositionComesBackKeptOnTheScreen) {
    using Size = IPlacedWindow::Size;
    struct Case {
        const char* what;
        std::optional<std::pair<std::int32_t, std::int32_t>> stored; // left, top
        std::optional<Size> screen;
        std::int32_t left;
        std::int32_t top;
    };
    const Case cases[] = {
        {"off to the left and far below", std::pair{-50, 20000}, Size{1280, 1024}, 1, 724},
        {"inside", std::pair{200, 100}, Size{1280, 1024}, 200, 100},
        {"past the right edge", std::pair{1000, 10}, Size{1280, 1024}, 880, 10},
        {"nothing stored", std::nullopt, Size{1280, 1024}, 1, 1},
        {"no screen to ask", std::pair{50, 50}, std::nullopt, -300, -200},
        {"at the limit", std::pair{2147483647, 2147483647}, Size{1280, 1024}, 880, 724},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)tools->DeleteKey("UI\\WindowPositions\\Dialog");
        // The pair holds left and then top, but the call takes top first, hence the swapped order.
        if (c.stored)
            tools->WriteWindowPosition("Dialog", c.stored->second, c.stored->first);
        PlacedWindow window(Size{400, 300}, c.screen);
        RestoreWindowPosition(&window, "Dialog", *tools);
        // The window is moved exactly once in every case, including the one with nothing stored.
        EXPECT_EQ(window.moves, 1);
        EXPECT_EQ(window.left, c.left);
        EXPECT_EQ(window.top, c.top);
    }
    // A null window must be accepted; the test passes here by simply returning.
    RestoreWindowPosition(nullptr, "Dialog", *tools);
}

// Saves from one window and restores into another, so the position can only travel through the
// registry. 320, 240 lies within the limits of 880 and 724 and comes back unaltered.
TEST_F(WindowPositionTest, ASavedPositionIsWhatTheNextRestoreReads) {
    PlacedWindow saved(IPlacedWindow::Size{400, 300}, IPlacedWindow::Size{1280, 1024});
    saved.MoveTo(320, 240);
    SaveWindowPosition(&saved, "LaserDlg", *tools);
    PlacedWindow restored(IPlacedWindow::Size{400, 300}, IPlacedWindow::Size{1280, 1024});
    RestoreWindowPosition(&restored, "LaserDlg", *tools);
    EXPECT_EQ(restored.left, 320);
    EXPECT_EQ(restored.top, 240);
}

// The smallest object with automation: its map has no members, because the tests only compare
// identities.
class Counted : public platform::DispatchObject<Counted> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map("ICounted", {});
        return map;
    }
};

// A face without rows suffices, as no member is called through the driver in these tests.
struct NoFace {
    static constexpr const char* kName = "INone";
    static constexpr std::array<const platform::MemberInfo*, 0> kRows{};
};

// A class served in this process for the length of a test, counting the objects it makes.
class CountedClass {
public:
    // The factory captures this object to count in it, so the registration must not outlive it.
    // The ProgID is kept as a bare pointer for the destructor and must stay valid until then; the
    // tests pass string literals.
    CountedClass(const char* progId, const char* classId) : m_progId(progId) {
        registered =
            platform::classRegistry()
                .registerClass(
                    progId, classId, platform::Instancing::MultipleUse,
                    [this]() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
                        ++created;
                        return platform::ComPtr<platform::IUnknown>(platform::makeCom<Counted>());
                    })
                .ok();
    }
    ~CountedClass() { (void)platform::classRegistry().revokeClass(m_progId); }
    // A copy would revoke the same ProgID when it went, while the factory went on counting in the
    // original.
    CountedClass(const CountedClass&) = delete;
    CountedClass& operator=(const CountedClass&) = delete;

    bool registered = false;
    int created = 0;

private:
    const char* m_progId;
};

// Walks one driver through the order of preference: an unknown ProgID binds nothing, an empty
// driver gets a new object, a bound driver keeps its own, and a running instance replaces the held
// one.
TEST(CreateDispatchByProgID, TakesARunningInstanceBeforeTheHeldOneBeforeANewOne) {
    constexpr const char* kProgId = "Kyr7VbaTest.Document";
    constexpr const char* kClassId = "{5E3C1A10-2B4D-4C6E-8F70-91A2B3C4D5E6}";
    CountedClass served(kProgId, kClassId);
    ASSERT_TRUE(served.registered);

    CDispatchDriver<NoFace> driver;
    EXPECT_FALSE(CreateDispatchByProgID(driver, "Kyr7VbaTest.Unknown"));
    EXPECT_FALSE(driver.IsBound());

    // Written in capitals to show that the ProgID is found regardless of case.
    EXPECT_TRUE(CreateDispatchByProgID(driver, "KYR7VBATEST.DOCUMENT"));
    EXPECT_EQ(served.created, 1);
    // Kept for comparing addresses only; the driver holds the reference that keeps the object
    // alive.
    const platform::IDispatch* first = driver.GetDispatch().get();
    EXPECT_TRUE(CreateDispatchByProgID(driver, kProgId));
    EXPECT_EQ(served.created, 1) << "the held object is kept";
    EXPECT_EQ(driver.GetDispatch().get(), first);

    auto running = platform::makeCom<Counted>();
    const auto cookie = platform::runningObjectTable().registerObject(
        kClassId, platform::ComPtr<platform::IUnknown>(running));
    ASSERT_TRUE(cookie.ok());
    EXPECT_TRUE(CreateDispatchByProgID(driver, kProgId));
    EXPECT_EQ(driver.GetDispatch().get(), running.get()) << "a running instance wins";
    EXPECT_EQ(served.created, 1);
    // Takes the entry out again, since it would otherwise remain in the table after the test.
    ASSERT_TRUE(platform::runningObjectTable().revoke(*cookie).ok());
}

// Local-server registrations go to a registry of the test's own.
class ScopedRegistryDir {
public:
    ScopedRegistryDir() { ::setenv("KYR_REGISTRY_DIR", m_folder.path().c_str(), 1); }
    // Runs before the folder member is destroyed, so the variable never names a folder that is
    // already gone.
    ~ScopedRegistryDir() { ::unsetenv("KYR_REGISTRY_DIR"); }
    ScopedRegistryDir(const ScopedRegistryDir&) = delete;
    ScopedRegistryDir& operator=(const ScopedRegistryDir&) = delete;

private:
    platform::testing::TempFolder m_folder;
};

// A held object does not make up for an unknown ProgID: the call fails, yet the driver is not
// released. Once the ProgID is registered the same driver succeeds.
TEST(CreateDispatchByProgID, AnUnregisteredProgIDFailsEvenWhenTheDriverHoldsAnObject) {
    ScopedRegistryDir registry;
    CDispatchDriver<NoFace> driver;
    auto held = platform::makeCom<Counted>();
    driver.AttachDispatch(platform::ComPtr<platform::IDispatch>(held));

    EXPECT_FALSE(CreateDispatchByProgID(driver, "Kyr7VbaTest.Unknown"));
    EXPECT_EQ(driver.GetDispatch().get(), held.get()) << "the driver keeps what it held";

    // A ProgID that a local server is registered for keeps the held object while no instance
    // of it runs, and starts nothing.
    ASSERT_TRUE(platform::remote::registerLocalServer("Kyr7VbaTest.Remote",
                                                      "{5E3C1A10-2B4D-4C6E-8F70-91A2B3C4D5E7}",
                                                      "/nonexistent/server")
                    .ok());
    // Success here says nothing about the class of the held object, which is a Counted attached by
    // hand. The server path does not exist, so an attempt to start it could not have succeeded.
    EXPECT_TRUE(CreateDispatchByProgID(driver, "KYR7VBATEST.REMOTE"));
    EXPECT_EQ(driver.GetDispatch().get(), held.get());
}

// Offers IUnknown alone, so a request for its automation interface finds nothing.
class NoAutomation : public platform::IUnknown {};

// The running instance is found first and settles the outcome: its lack of automation is a
// failure, although a working factory is registered under the same class. The count of 0 proves
// that the factory was not used as a fallback.
TEST(CreateDispatchByProgID, ARunningInstanceWithoutAutomationFailsInsteadOfStartingAnother) {
    constexpr const char* kClassId = "{5E3C1A10-2B4D-4C6E-8F70-91A2B3C4D5E8}";
    CountedClass served("Kyr7VbaTest.Plain", kClassId);
    ASSERT_TRUE(served.registered);
    const auto cookie = platform::runningObjectTable().registerObject(
        kClassId, platform::ComPtr<platform::IUnknown>(platform::makeCom<NoAutomation>()));
    ASSERT_TRUE(cookie.ok());

    CDispatchDriver<NoFace> driver;
    EXPECT_FALSE(CreateDispatchByProgID(driver, "Kyr7VbaTest.Plain"));
    EXPECT_FALSE(driver.IsBound());
    EXPECT_EQ(served.created, 0);
    ASSERT_TRUE(platform::runningObjectTable().revoke(*cookie).ok());
}

} // namespace
} // namespace kyr7vba
