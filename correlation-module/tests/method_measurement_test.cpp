// The Method Measurement dialog's rules against a scripted data server: the task and directory
// checks, the file name, the recent directories, the laser check, the carrier map's band, the
// stored distribution and what Start writes.
#include <correlation-module/method_measurement.h>

#include <correlation-module/byte_array_variant.h>
#include <correlation-module/fcs_strings.h>
#include <correlation-module/tests/fake_method_database.h>
#include <correlation-module/tests/measurement_fixture.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fluctor {
namespace {

using platform::Variant;
using test_support::FakeMethodDatabase;
using Ostra = ostra::IOstra;
using Parameters = ostra::IOleFcsMeasureParameters;
using Carrier = ostra::IOleFcsSampleCarrier;
using BeamPath = ostra::IOleFcsBeamPath;
using Device = ostra::IOleFcsDevice;
// The fake server keys its values by member id and index, and this index marks a property that
// takes none. A direct lookup in `values` has to pass it to find such an entry.
constexpr std::int32_t kNoIndex = test_support::FakeObject::kNoIndex;

// The function returns the trimmed name, or nullopt when the name cannot serve as a file name.
// Each row compares the whole result, so an accepted name must also come back in its stored form.
TEST(MeasurementTaskName, RefusesNamesThatAreNoFileOfTheirOwn) {
    struct Case {
        const char* typed;
        std::optional<std::string> stored;
    };
    // Device names are refused in either case, but only in their exact form. LPT3 is refused,
    // while com0, com10, a bare lpt and connect pass. One dot inside a name is allowed and two in
    // a row are not. Control characters such as tab and bell are refused like the separators.
    // Blanks alone count as an empty name, because trimming comes first.
    const Case cases[] = {
        {"con", std::nullopt},  {"LPT3", std::nullopt},      {"a/b", std::nullopt},
        {"a\\b", std::nullopt}, {"c:x", std::nullopt},       {"Clock$", std::nullopt},
        {"nul", std::nullopt},  {"x?", std::nullopt},        {"a|b", std::nullopt},
        {"", std::nullopt},     {"   ", std::nullopt},       {"..", std::nullopt},
        {"a..b", std::nullopt}, {"tab\there", std::nullopt}, {"bell\x07", std::nullopt},
        {"com0", "com0"},       {"com10", "com10"},          {"lpt", "lpt"},
        {"connect", "connect"}, {"  Run 1  ", "Run 1"},      {"a.b", "a.b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckTaskName(c.typed), c.stored) << '"' << c.typed << '"';
}

// A typed directory is either brought into one stored form, with forward slashes and no drive
// letter, or refused with nullopt. Other code can then append a file name without looking at the
// input again.
TEST(MeasurementDirectory, IsAbsoluteWithoutTrailingSeparatorOrDriveLetter) {
    struct Case {
        const char* typed;
        std::optional<std::string> stored;
    };
    // Trimming and removing the trailing separator have to repeat until neither applies: "/a/ /"
    // loses its last slash, then the blank, then the next slash, and ends as "/a". The root stays
    // "/" rather than becoming empty. "C:data" and "C:" are refused because no separator follows
    // the drive, so they name no absolute place. A doubled separator is refused at the start, as
    // in a server share, and also inside the path.
    const Case cases[] = {
        {"/data/", "/data"},
        {"/", "/"},
        {"  /data/run  ", "/data/run"},
        {"C:\\data\\", "/data"},
        {"C:\\", "/"},
        {"d:/x/y", "/x/y"},
        {"\\data\\sub", "/data/sub"},
        {"/dat /", "/dat"}, // stored as it is shown, trimmed
        {"/a/ /", "/a"},
        {"data", std::nullopt},
        {"C:data", std::nullopt},
        {"\\\\server\\share", std::nullopt},
        {"/a//b", std::nullopt},
        {"/a*b", std::nullopt},
        {"/a\"b", std::nullopt},
        {"/a\nb", std::nullopt},
        {"", std::nullopt},
        {"C:", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseAutoSaveDirectory(c.typed), c.stored) << '"' << c.typed << '"';
}

// The check calls back to ask before it creates anything, and its result tells apart a refusal, a
// creation, a directory that was already there and a failure.
TEST(MeasurementDirectory, AMissingDirectoryIsMadeLevelByLevelWhenTheUserAgrees) {
    platform::testing::TempFolder folder;
    const std::string deep = (folder.path() / "a" / "b").string();
    std::vector<std::string> asked;
    // The comma expression records the question first and then yields false, so the callback logs
    // what was asked and declines it.
    const auto no = [&](const std::string& d) { return asked.push_back(d), false; };
    EXPECT_EQ(EnsureAutoSaveDirectory(deep, no).kind, DirectoryCheck::Declined);
    // Two levels are missing, yet the user is asked once, with the full path, and not once per
    // level.
    EXPECT_EQ(asked, std::vector<std::string>{deep});
    EXPECT_FALSE(std::filesystem::exists(deep));

    const auto yes = [](const std::string&) { return true; };
    EXPECT_EQ(EnsureAutoSaveDirectory(deep, yes).kind, DirectoryCheck::Created);
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    // The declining callback is passed on purpose: if an existing directory still raised the
    // question, the result would be Declined instead of Exists.
    EXPECT_EQ(EnsureAutoSaveDirectory(deep, no).kind, DirectoryCheck::Exists);

    // A file where a level should be: that level is named.
    const std::string file = (folder.path() / "file").string();
    // The stream is a temporary that closes at the end of this statement, so the file is on disk
    // before the next check runs.
    std::ofstream(file) << "x";
    const DirectoryCheck blocked = EnsureAutoSaveDirectory(file + "/sub", yes);
    EXPECT_EQ(blocked.kind, DirectoryCheck::CannotCreate);
    // The reported path is the level that blocked the creation, here the plain file, and not the
    // deeper directory that was requested.
    EXPECT_EQ(blocked.failed, file);
}

// Both parts are trimmed before joining, and exactly one separator ends up between them, whether
// the directory has none, ends in one or is the root itself.
TEST(MeasurementFileName, JoinsTheTrimmedDirectoryAndTask) {
    EXPECT_EQ(AutoSaveFileName(" /data ", "  Run 1 "), "/data/Run 1.fcs");
    EXPECT_EQ(AutoSaveFileName("/", "Run"), "/Run.fcs");
    EXPECT_EQ(AutoSaveFileName("/data/", "Run"), "/data/Run.fcs");
}

// The list holds at most ten directories, newest first. Store receives the new entry together with
// the list as last read, so every call here reads again to build on the current state.
TEST(MeasurementRecentDirectories, TheEleventhDropsTheOldestAndTheUsedOneComesFirst) {
    platform::testing::TempFolder folder;
    const CAutoSaveDirectories store(std::make_shared<platform::RegistryStore>(folder.path()));
    EXPECT_TRUE(store.Read().empty());
    // Eleven stores into ten places push out /d1, which leaves /d11 down to /d2.
    for (int n = 1; n <= 11; ++n)
        ASSERT_TRUE(store.Store("/d" + std::to_string(n), store.Read()));
    std::vector<std::string> expected;
    for (int n = 11; n >= 2; --n)
        expected.push_back("/d" + std::to_string(n));
    EXPECT_EQ(store.Read(), expected);

    // /d5 is already in the list, so it moves to the front and nothing is dropped. The order
    // becomes /d5, /d11, /d10 and so on, with /d2 still last.
    ASSERT_TRUE(store.Store("/d5", store.Read()));
    const std::vector<std::string> list = store.Read();
    ASSERT_EQ(list.size(), 10U);
    EXPECT_EQ(list[0], "/d5");
    EXPECT_EQ(std::count(list.begin(), list.end(), "/d5"), 1);
    EXPECT_EQ(list[1], "/d11");
    EXPECT_EQ(list[9], "/d2");

    // The path is 301 characters long. Store still reports success, but the list has to stay
    // exactly as it was.
    ASSERT_TRUE(store.Store("/" + std::string(300, 'x'), store.Read()));
    EXPECT_EQ(store.Read(), list) << "a directory the list could not read back is not stored";
}

// ---- the dialog's model against a scripted data server ------------------------------------------

class RecordingWindow final : public IMethodMeasureWindow {
public:
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    // Questions go into the same list as plain messages, so a test can check the order of
    // everything the user sees. The reply is whatever the test put into `answer`.
    bool AskOkCancel(std::string_view question) override {
        messages.emplace_back(question);
        return answer;
    }
    bool AskYesNo(std::string_view question) override {
        messages.emplace_back(question);
        return answer;
    }
    // The control id is kept because the model reports a refused input together with the control
    // that should take the focus.
    void ShowInputError(int controlId, std::string_view message) override {
        focused = controlId;
        messages.emplace_back(message);
    }
    void UpdateControls() override {}
    void SetCaptionSuffix(const std::string& name) override { caption = name; }
    void StoreAutoSaveChoice(bool) override {}
    void OpenAdjust() override { ++adjusts; }
    void OpenPinhole() override { ++pinholes; }
    void InvalidateMap() override {}
    // Only the latest request is kept, which lets a test see that the cursor is confined during a
    // drag and released after it.
    void ConfineCursor(bool confine) override { confined = confine; }

    std::vector<std::string> messages;
    // Questions are declined unless a test sets this to true.
    bool answer = false;
    int focused = 0;
    int adjusts = 0;
    int pinholes = 0;
    bool confined = false;
    std::string caption;
};

// Each test gets its own scripted server, recording window and registry folder. The lasers are
// plain lists of names that a test may change at any time, because the scripted methods look them
// up at each call.
class MethodMeasurementTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the model already exists when these scripts
    // are installed. The tests call Initialise themselves, after setting up their own data.
    MethodMeasurementTest() {
        m_plate = test_support::SetUpMeasurement(m_db);
        // Lasers: the device knows those in `installed`, switched on those in `on`.
        m_db.device->methods[Device::IsLaserAvailable.id] = [this](std::span<Variant> args) {
            return Variant(Has(installed, args[0].deref().toString().valueOr("")));
        };
        m_db.device->methods[Device::IsLaserOn.id] = [this](std::span<Variant> args) {
            return Variant(Has(on, args[0].deref().toString().valueOr("")));
        };
        // Names are appended in call order, so a test sees which lasers were given a power and in
        // what sequence. The call reports success even for a laser that is not in `installed`.
        m_db.device->methods[Device::SetRelativeLaserPower.id] = [this](std::span<Variant> args) {
            powered.push_back(args[0].deref().toString().valueOr(""));
            return Variant(true);
        };
        // The map gets a fixed area of 300 by 200 pixels, so chamber centres have pixel positions
        // and a point such as 400, 300 lies outside it.
        m_model.Map().Attach({0, 0, 300, 200}, {}, {});
    }

    static bool Has(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    void StoreDistribution(const std::vector<std::int32_t>& chambers) {
        test_support::StoreDistribution(*m_plate, chambers);
    }
    std::vector<std::int32_t> StoredDistribution() {
        return test_support::StoredDistribution(*m_plate);
    }
    // The count and the indexed entries are written together. Entries left from a longer earlier
    // list are not removed, so the count alone decides how many are valid.
    void SetLasers(const std::vector<std::string>& names) {
        m_db.current->Set(Parameters::LaserCount.id,
                          Variant(static_cast<std::int32_t>(names.size())));
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(names.size()); ++i) {
            m_db.current->Set(Parameters::LaserName.id, i, Variant(names[std::size_t(i)]));
            m_db.current->Set(Parameters::LaserRelativePower.id, i, Variant(0.5));
        }
    }
    // The fallback text differs from an empty string, so a test can tell a stored empty text from
    // a value that does not convert to a string.
    std::string Written(const platform::MemberInfo& row) {
        return m_db.current->Value(row.id).toString().valueOr("<none>");
    }
    // Mouse tests aim at the centre, so a shift of one pixel still stays within the same chamber.
    MapPoint Centre(int chamber) { return m_model.Map().ChamberCentrePixels(chamber); }

    platform::testing::TempFolder m_folder;
    FakeMethodDatabase m_db;
    platform::ComPtr<test_support::FakeObject> m_plate;
    std::vector<std::string> installed, on, powered;
    RecordingWindow m_window;
    // The model is declared last because it refers to the server, the window and the folder above
    // it. Members are built in this order and destroyed in reverse, so those outlive it.
    CMethodMeasurement m_model{
        *m_db.server, m_window,
        CAutoSaveDirectories(std::make_shared<platform::RegistryStore>(m_folder.path()))};
};

// This is the complete successful path: the entered values are normalised, written to the current
// parameters, and the server is told once to start.
TEST_F(MethodMeasurementTest, StartWritesTheTrimmedTaskTheDirectionAndStartsTheMeasurement) {
    m_model.Initialise(false);
    EXPECT_TRUE(m_model.CarrierMode());
    EXPECT_EQ(m_window.caption, "Method A");
    m_model.values.autoSave = true;
    m_model.SetTask("  Run 1  ");
    // The trailing separator is added to show that the stored directory, the file name and the
    // list entry all use the normalised form.
    m_model.SetDirectory(m_folder.path().string() + "/");
    m_model.values.workDirection = 1;
    m_model.values.meander = true;
    m_model.values.comment = "cells";
    ASSERT_TRUE(m_model.Start()) << (m_window.messages.empty() ? "" : m_window.messages.back());
    EXPECT_EQ(Written(Parameters::MeasureTask), "Run 1");
    EXPECT_EQ(m_model.FileName(), m_folder.path().string() + "/Run 1.fcs");
    EXPECT_EQ(Written(Parameters::AutoSaveDirectory), m_folder.path().string());
    EXPECT_EQ(Written(Parameters::MeasureSampleComment), "cells");
    // Direction and meander share one stored number: direction 1 with meander on is written as 3.
    EXPECT_EQ(m_db.current->Value(Parameters::WorkingDirection.id).toI4().valueOr(-1), 3);
    EXPECT_EQ(m_db.ostra->CallsTo(Ostra::FcsStartMeasure.id), 1);
    // A successful start also puts the directory into the list the dialog offers.
    EXPECT_EQ(m_model.DirectoryEntries(), std::vector<std::string>{m_folder.path().string()});
}

TEST_F(MethodMeasurementTest, AutoSaveOffWritesNoDirectoryAndChecksNone) {
    m_model.Initialise(false);
    m_model.SetTask("Run");
    // This text would be refused with automatic saving on. Here it must neither block the start
    // nor raise a message, and an empty directory is what the parameters hold.
    m_model.SetDirectory("not absolute");
    ASSERT_TRUE(m_model.Start());
    EXPECT_EQ(Written(Parameters::AutoSaveDirectory), "");
    EXPECT_TRUE(m_window.messages.empty());
}

TEST_F(MethodMeasurementTest, RefusedTaskAndDirectoryFocusTheirControlAndStartNothing) {
    m_model.Initialise(false);
    m_model.SetTask("con");
    EXPECT_FALSE(m_model.Start());
    EXPECT_EQ(m_window.focused, kMeasureTaskEdit);
    EXPECT_EQ(m_window.messages.back(), FcsString(IDS_INVALID_TASK_NAME));

    // The task is made valid first, so that the start gets as far as the directory check.
    m_model.SetTask("Run");
    m_model.values.autoSave = true;
    m_model.SetDirectory("C:data");
    EXPECT_FALSE(m_model.Start());
    EXPECT_EQ(m_window.focused, kMeasureDirectoryCombo);
    EXPECT_EQ(m_window.messages.back(), FcsString(IDS_INVALID_DIRECTORY));

    // The directory is still the refused one, yet the focus goes to the task, which shows that the
    // task is checked first. A name of 101 characters is too long.
    m_model.SetTask(std::string(101, 'x'));
    EXPECT_FALSE(m_model.Start());
    EXPECT_EQ(m_window.focused, kMeasureTaskEdit);
    EXPECT_EQ(m_db.ostra->CallsTo(Ostra::FcsStartMeasure.id), 0);
    // The stored entry itself is looked up, since a refused start must not leave even the task
    // behind in the parameters.
    EXPECT_EQ(m_db.current->values.count({Parameters::MeasureTask.id, kNoIndex}), 0U)
        << "nothing written";
}

TEST_F(MethodMeasurementTest, AMissingLaserIsNamedBeforeOneThatIsOffAndPowersAreSetAnyway) {
    SetLasers({"Blue", "Red"});
    // Red is installed but not switched on, because `on` is still empty. The message must
    // nevertheless name only Blue, as missing lasers are reported before those that are off.
    installed = {"Red"};
    m_model.Initialise(false);
    // Loading may already have produced messages and set powers, so both records are emptied to
    // leave only what Start does.
    m_window.messages.clear();
    powered.clear();
    m_model.SetTask("Run");
    EXPECT_FALSE(m_model.Start());
    EXPECT_EQ(m_window.messages, std::vector<std::string>{"Laser not available: Blue."});
    EXPECT_EQ(powered, std::vector<std::string>{"Red"}) << "the installed one gets its power";

    installed = {"Blue", "Red"};
    on = {"Blue"};
    m_window.messages.clear();
    powered.clear();
    EXPECT_FALSE(m_model.Start());
    EXPECT_EQ(m_window.messages, std::vector<std::string>{"Please switch on Laser Red."});
    EXPECT_EQ(powered, (std::vector<std::string>{"Blue", "Red"}));

    // All three lasers count as installed here. The list of those switched on is cut back to Blue
    // two lines below, which leaves Red and Green to be named in one message, separated by a
    // comma.
    installed = on = {"Blue", "Red", "Green"};
    SetLasers({"Blue", "Red", "Green"});
    on = {"Blue"};
    m_window.messages.clear();
    EXPECT_FALSE(m_model.CheckLasers());
    EXPECT_EQ(m_window.messages.back(), "Please switch on Laser Red, Green.");
    EXPECT_EQ(m_db.ostra->CallsTo(Ostra::FcsStartMeasure.id), 0);
}

// The faults are set up one after another and each is put right before the next, except where a
// later one takes over. Start returns false even when the user agrees to open the offered dialog,
// so the measurement has to be started again afterwards.
TEST_F(MethodMeasurementTest, TheInstrumentChecksComeInOrderAndOfferTheirDialogs) {
    m_model.Initialise(false);
    m_model.SetTask("Run");
    m_window.answer = true;
    // A negative reference position means the carrier has not been orientated. Zero is a valid
    // position, which is why setting 0.0 below is enough to get past this check.
    m_plate->Set(Carrier::ReferencePositionX.id, Variant(-1.0));
    EXPECT_FALSE(m_model.Start());
    EXPECT_EQ(m_window.messages.back(), FcsString(IDS_ORIENTATE_CARRIER));
    EXPECT_EQ(m_window.adjusts, 1);

    m_plate->Set(Carrier::ReferencePositionX.id, Variant(0.0));
    // An adjustment date of zero means the beam path was never adjusted, so the pinhole dialog is
    // offered.
    m_db.beamPaths[0]->Set(BeamPath::PinholeAdjustment.id, Variant(platform::OleDate{0.0}));
    EXPECT_FALSE(m_model.Start());
    EXPECT_EQ(m_window.messages.back(), FcsString(IDS_ADJUST_BEAM_PATH));
    EXPECT_EQ(m_window.pinholes, 1);

    // The current beam path is looked up by name in the database. A name with no match gets its
    // own message.
    m_db.currentBeamPath->Set(BeamPath::Name.id, Variant("Gone"));
    EXPECT_FALSE(m_model.Start());
    EXPECT_EQ(m_window.messages.back(), FcsString(IDS_BEAM_PATH_NOT_FOUND));
    EXPECT_EQ(m_db.ostra->CallsTo(Ostra::FcsStartMeasure.id), 0);
}

TEST_F(MethodMeasurementTest, ACheckAnsweredWithCancelOpensNothingAndSaysNothingStarted) {
    m_model.Initialise(false);
    m_model.SetTask("Run");
    m_window.answer = false;
    m_plate->Set(Carrier::ReferencePositionX.id, Variant(-1.0));
    m_window.messages.clear();
    EXPECT_FALSE(m_model.Start());
    // The whole list is compared, so the question must be followed by exactly one notice and
    // nothing else.
    EXPECT_EQ(m_window.messages,
              (std::vector<std::string>{std::string(FcsString(IDS_ORIENTATE_CARRIER)),
                                        "The measurement was not started."}));

    m_plate->Set(Carrier::ReferencePositionX.id, Variant(0.0));
    m_db.beamPaths[0]->Set(BeamPath::PinholeAdjustment.id, Variant(platform::OleDate{0.0}));
    m_window.messages.clear();
    EXPECT_FALSE(m_model.Start());
    EXPECT_EQ(m_window.messages,
              (std::vector<std::string>{std::string(FcsString(IDS_ADJUST_BEAM_PATH)),
                                        "The measurement was not started."}));
    // Both counters only go up, so a sum of zero proves that neither dialog was opened.
    EXPECT_EQ(m_window.adjusts + m_window.pinholes, 0);
    EXPECT_EQ(m_db.ostra->CallsTo(Ostra::FcsStartMeasure.id), 0);
}

// Pressing confines the cursor, releasing frees it and writes the marks to the carrier. What a
// drag does depends on the distribution mode and on where it began.
TEST_F(MethodMeasurementTest, ADragOnOneChamberTogglesItAndOneFromOutsideDoesNothing) {
    m_model.Initialise(false);
    ASSERT_EQ(m_model.Map().ChamberCount(), 6);
    // Chambers count from zero, so chamber 4 is the fifth entry of the stored distribution.
    const MapPoint c = Centre(4);
    m_model.MouseMove(c.x, c.y);
    m_model.MouseDown(1, c.x, c.y);
    EXPECT_TRUE(m_window.confined);
    m_model.MouseMove(c.x + 1, c.y);
    m_model.MouseUp(1, c.x + 1, c.y);
    EXPECT_FALSE(m_window.confined);
    EXPECT_EQ(StoredDistribution(), (std::vector<std::int32_t>{0, 0, 0, 0, 1, 0}));

    m_model.values.distributionMode = 1; // clear
    m_model.MouseMove(c.x, c.y);
    m_model.MouseDown(1, c.x, c.y);
    m_model.MouseUp(1, c.x, c.y);
    EXPECT_EQ(StoredDistribution(), std::vector<std::int32_t>(6, 0));

    m_model.values.distributionMode = 0;
    // The press lies outside the 300 by 200 map. Releasing over a chamber must then change neither
    // the stored distribution nor the marks.
    m_model.MouseMove(400, 300); // outside the map
    m_model.MouseDown(1, 400, 300);
    m_model.MouseMove(c.x, c.y);
    m_model.MouseUp(1, c.x, c.y);
    EXPECT_EQ(StoredDistribution(), std::vector<std::int32_t>(6, 0));
    EXPECT_FALSE(m_model.Map().IsMarked(4));
}

TEST_F(MethodMeasurementTest, AStoredDistributionRestoresItsMarksOnlyAtTheRightLength) {
    StoreDistribution({1, 0, 0, 0, 0, 1});
    m_model.Initialise(false);
    EXPECT_TRUE(m_model.Map().IsMarked(0));
    EXPECT_TRUE(m_model.Map().IsMarked(5));
    EXPECT_FALSE(m_model.Map().IsMarked(1));

    // Four entries do not fit six chambers, so none of them is used. The marks on chambers 0 and 5
    // from the earlier distribution have to disappear as well.
    StoreDistribution({1, 1, 1, 1});
    m_model.RefreshCarrierSection();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(m_model.Map().IsMarked(i)) << i;
    EXPECT_TRUE(m_window.messages.empty()) << "silently";
}

TEST_F(MethodMeasurementTest, OpeningDuringAMeasurementKeepsTheCurrentParameters) {
    // A value of -1 is true in the 16-bit boolean of Automation. With a measurement running,
    // loading the method would overwrite the parameters in use, so Copy must not be called.
    m_db.ostra->Set(Ostra::FcsIsMeasureRunning.id, Variant(std::int16_t{-1}));
    m_model.Initialise(false);
    EXPECT_TRUE(m_model.MeasurementWasRunning());
    EXPECT_EQ(m_db.current->CallsTo(Parameters::Copy.id), 0);

    // Once the measurement has ended, Start makes up for the load that Initialise left out, and
    // the running state is cleared.
    m_db.ostra->Set(Ostra::FcsIsMeasureRunning.id, Variant(std::int16_t{0}));
    m_model.SetTask("Run");
    ASSERT_TRUE(m_model.Start());
    EXPECT_EQ(m_db.current->CallsTo(Parameters::Copy.id), 1) << "Start loads the method first";
    EXPECT_FALSE(m_model.MeasurementWasRunning());
}

TEST_F(MethodMeasurementTest, CarrierEventsForAnotherCarrierAreIgnored) {
    m_model.Initialise(false);
    // The distribution is changed behind the model's back, after Initialise. The map learns of it
    // only through an event that carries the name of its own carrier.
    StoreDistribution({1, 1, 1, 1, 1, 1});
    m_model.OnModuleEvent(503, "Other plate");
    EXPECT_FALSE(m_model.Map().IsMarked(0));
    m_model.OnModuleEvent(504, "Plate");
    EXPECT_TRUE(m_model.Map().IsMarked(0));
}

// Switching to image positions swaps the carrier map for the position table and stores the choice
// in the current carrier.
TEST_F(MethodMeasurementTest, ImagePositionModeShowsTheTableAndPicksThroughTheDataServer) {
    m_db.ostra->Set(Ostra::IsFcsKyr.id, Variant(std::int16_t{-1}));
    m_model.Initialise(false);
    // The check box appears as soon as the server offers image positions, but the map stays until
    // the user switches over.
    EXPECT_TRUE(m_model.IsShown(kMeasureKyrCheck));
    EXPECT_TRUE(m_model.IsShown(kMeasureMapRect));
    EXPECT_FALSE(m_model.IsShown(kMeasurePositionTable));

    m_model.ToggleImagePositions();
    EXPECT_TRUE(m_db.currentCarrier->Value(Carrier::KyrPositions.id).toBool().valueOr(false));
    EXPECT_FALSE(m_model.CarrierMode());
    EXPECT_EQ(m_model.CarrierText(), FcsString(IDS_DEFINE_KYR_POSITIONS));
    EXPECT_FALSE(m_model.IsShown(kMeasureMapRect));
    EXPECT_TRUE(m_model.IsShown(kMeasurePositionTable));

    m_model.SetPicking(true);
    EXPECT_TRUE(m_model.Picking());
    // Adding a position takes one request for the coordinates and one update of the overlay.
    m_model.AddPosition();
    EXPECT_EQ(m_db.ostra->CallsTo(Ostra::FcsGetKyrCoordinates.id), 1);
    EXPECT_EQ(m_db.ostra->CallsTo(Ostra::FcsUpdateKyrCoordinatesToOverlay.id), 1);

    m_model.Destroyed();
    EXPECT_FALSE(m_model.Picking()) << "closing the window ends the picking";
}

} // namespace
} // namespace fluctor
