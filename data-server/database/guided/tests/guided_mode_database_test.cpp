// The guided-mode database: the instrument's configuration number, browsing methods by row and
// by id, deleting one, making a missing file and never replacing an existing one, and the
// recordings that cannot become methods.
#include <data-server/acquisition/parameter_tree_root.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/guided/export_check.h>
#include <data-server/database/guided/guided_mode_support.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/interface/guided_mode_interfaces.h>

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/photo_detector_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/paths.h>
#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <set>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using platform::ComPtr;
using platform::IDispatch;
using platform::Value;
using testing::pathIn;
using testing::ScopedEnv;
using testing::TempFolder;

// A collection of named parts that answers bExists.
template <const platform::MemberInfo& Exists>
class FakeParts : public platform::DispatchObject<FakeParts<Exists>> {
public:
    // The static map belongs to each instance of the template, so detectors and lasers have
    // separate maps, each bound to its own bExists row.
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IParts", {platform::bind<Exists>([](FakeParts& parts, const std::string& name) {
                // Answers in VARIANT_BOOL style, -1 or 0. Names must match exactly, including
                // case.
                return std::int16_t(parts.names.count(name) ? -1 : 0);
            })});
        return map;
    }
    std::set<std::string> names;
};
using FakeDetectors = FakeParts<mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>::bExists>;
using FakeLasers = FakeParts<ILaser::bExists>;

// The middle of the tree that GetHardwareConfigurationNumber walks: from here it gets the detector
// and the laser collection. Tests fill both through the public members.
class FakeHardware : public platform::DispatchObject<FakeHardware> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using H = mavik::IHardware;
        static const platform::DispatchMap map(
            "IHardware", {platform::bind<H::pPhotoDetectors>(
                              [](FakeHardware& h) { return ComPtr<IDispatch>(h.detectors); }),
                          platform::bind<H::pLasers>(
                              [](FakeHardware& h) { return ComPtr<IDispatch>(h.lasers); })});
        return map;
    }
    ComPtr<FakeDetectors> detectors = platform::makeCom<FakeDetectors>();
    ComPtr<FakeLasers> lasers = platform::makeCom<FakeLasers>();
};

// Stands in for the document the factory makes; its one property leads to the hardware objects.
class FakeMavik : public platform::DispatchObject<FakeMavik> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IMavik", {platform::bind<mavik::IMavik::pHardwareObjects>(
                          [](FakeMavik& m) { return ComPtr<IDispatch>(m.hardware); })});
        return map;
    }
    ComPtr<FakeHardware> hardware = platform::makeCom<FakeHardware>();
};

// The lambda copies both sets, so the factory can be called after the arguments are gone. Each
// call builds a fresh tree.
MavikFactory InstrumentWith(std::set<std::string> detectors, std::set<std::string> lasers) {
    return [detectors, lasers]() -> platform::Expected<ComPtr<IDispatch>> {
        auto mavik = platform::makeCom<FakeMavik>();
        mavik->hardware->detectors->names = detectors;
        mavik->hardware->lasers->names = lasers;
        return ComPtr<IDispatch>(mavik);
    };
}

// Fails the way creating an unregistered class does, for the case where the hardware program
// cannot be reached.
MavikFactory NoHardwareProgram() {
    return []() -> platform::Expected<ComPtr<IDispatch>> {
        return platform::Status::failure(platform::REGDB_E_CLASSNOTREG, "no server");
    };
}

TEST(HardwareConfiguration, FollowsTheDetectorsAndLasersOfTheInstrument) {
    const std::set<std::string> three{"Pmt1", "Pmt2", "Pmt3"}, two{"Pmt1", "Pmt2"};
    struct Case {
        std::set<std::string> detectors, lasers;
        std::int32_t number;
    };
    // The table reaches each number from 1 to 9 once and 0 in three ways: three detectors with
    // only Argon and HeNe1, Argon without HeNe1, and a single detector.
    const Case cases[] = {
        {three, {"Ar/Kr", "HeNe2", "Enterprise"}, 7},
        {three, {"Ar/Kr", "HeNe2"}, 4},
        {three, {"Argon", "HeNe1", "Enterprise", "HeNe2"}, 6},
        {three, {"Argon", "HeNe1", "Enterprise"}, 5},
        {three, {"Argon", "HeNe1", "HeNe2"}, 3},
        {three, {"Argon", "HeNe1"}, 0},
        {two, {"Ar/Kr"}, 2},
        {two, {"Argon", "HeNe1", "Enterprise"}, 9},
        {two, {"Argon", "HeNe1", "HeNe2"}, 8},
        {two, {"Argon", "HeNe1"}, 1},
        {two, {"Argon"}, 0},
        {{"Pmt1"}, {"Argon", "HeNe1"}, 0},
    };
    // Goes through the automation calls and not straight to ConfigurationNumberOf, so the steps
    // down the tree and the -1 answers are tested as well.
    for (const Case& c : cases)
        EXPECT_EQ(GetHardwareConfigurationNumber(InstrumentWith(c.detectors, c.lasers)), c.number)
            << c.detectors.size() << " detectors, " << c.lasers.size() << " lasers";
    EXPECT_EQ(GetHardwareConfigurationNumber(NoHardwareProgram()), 0);
}

// Gives each test a user database with the methods 4, 9 and 12. Ids and row positions differ, so
// mixing them up shows: row 1 is id 9. Methods 9 and 12 have one track each, which lets the
// deletion test tell them apart.
class GuidedModeDatabase : public ::testing::Test {
protected:
    GuidedModeDatabase() {
        // The ASSERT macros return from the function and cannot be used in a constructor, hence
        // EXPECT.
        EXPECT_TRUE(CreateEmptyUserDatabase(m_path.c_str()));
        auto db = platform::Database::open(m_path, platform::OpenMode::ReadWrite);
        for (const char* sql :
             {"INSERT INTO [Recordings] ([IDRecording], [RecordingName], [Description]) VALUES "
              "(4, 'Overview', 'low zoom'), (9, 'Detail', 'high zoom'), (12, 'Stack', '')",
              "INSERT INTO [Tracks] ([IDRecording], [TrackName]) VALUES (9, 'T1'), (12, 'T1')"})
            EXPECT_TRUE(db->execute(sql).ok()) << sql;
    }
    std::int64_t Count(const char* sql) { return Count(m_path, sql); }
    // Returns -1 when the file cannot be opened or the query fails, which matches no count a test
    // expects. The queries are count(*), which yields exactly one row, so the first cell exists.
    static std::int64_t Count(const std::string& path, const char* sql) {
        auto db = platform::Database::open(path, platform::OpenMode::ReadOnly);
        if (!db)
            return -1;
        auto rows = db->query(sql);
        return rows ? *rows->at(0).at(0).toLong() : -1;
    }

    // The initialisers run in this order and before the constructor's body: the folder comes
    // first, then the paths inside it, and only then is the database created.
    testing::RegisteredFakeHost m_app;
    TempFolder m_folder;
    std::string m_path = pathIn(m_folder, "methods.mdb");
    ScopedEnv m_home{"KYR_HOME", pathIn(m_folder, "program").c_str()};
    ScopedEnv m_userData{"XDG_DATA_HOME", pathIn(m_folder, "user").c_str()};
};

TEST_F(GuidedModeDatabase, MovesSelectARowOrNothing) {
    auto methods = platform::makeCom<CGuidedModeDatabase>(m_path.c_str());
    EXPECT_TRUE(methods->MoveIndex(1));
    EXPECT_EQ(methods->GetIDRecording(), 9);
    EXPECT_STREQ(methods->GetRecordingName(), "Detail");
    EXPECT_STREQ(methods->GetRecordingDescription(), "high zoom");

    // -1 lies before the first row and 3 is one past the last of the three. Both must also clear
    // the selection that MoveIndex(1) made.
    for (std::int32_t index : {-1, 3}) {
        EXPECT_FALSE(methods->MoveIndex(index)) << index;
        EXPECT_EQ(methods->GetIDRecording(), 0) << index;
        EXPECT_STREQ(methods->GetRecordingName(), "") << index;
    }

    // As a macro calls it: VARIANT_BOOL results.
    const ComPtr<IDispatch> client(methods);
    EXPECT_EQ(*platform::call<IGuidedModeDatabase::MoveID>(client, 12), -1);
    EXPECT_EQ(*platform::call<IGuidedModeDatabase::GetRecordingName>(client), "Stack");
    // No method has id 5, so the move answers 0 and the selection of 12 is lost.
    EXPECT_EQ(*platform::call<IGuidedModeDatabase::MoveID>(client, 5), 0);
    EXPECT_EQ(*platform::call<IGuidedModeDatabase::GetIDRecording>(client), 0);
    // A row that does not exist is an ordinary answer, not an error to show.
    EXPECT_TRUE(m_app.host.boxes().empty());
}

TEST_F(GuidedModeDatabase, DeletingAMethodTakesItsTracksAlong) {
    auto methods = platform::makeCom<CGuidedModeDatabase>(m_path.c_str());
    EXPECT_FALSE(methods->DeleteRecording()); // nothing selected
    ASSERT_TRUE(methods->MoveID(9));
    EXPECT_TRUE(methods->DeleteRecording());
    EXPECT_EQ(methods->GetIDRecording(), 0);
    // Three methods less the deleted one.
    EXPECT_EQ(Count("SELECT count(*) FROM [Recordings]"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM [Tracks] WHERE [IDRecording] = 9"), 0);
    // Two tracks were inserted; the one left belongs to method 12, so the delete took only the
    // tracks of method 9.
    EXPECT_EQ(Count("SELECT count(*) FROM [Tracks]"), 1);
    // The method cannot be selected again, so the row is gone from the file and not just from the
    // object.
    EXPECT_FALSE(methods->MoveID(9));
}

TEST_F(GuidedModeDatabase, AMissingFileIsMadeFromTheDatabaseThatFitsTheInstrument) {
    // Two detectors with Ar/Kr give configuration number 2, which shows in the resource name
    // below.
    CGuidedModeSupport support(InstrumentWith({"Pmt1", "Pmt2"}, {"Ar/Kr"}));
    auto methods = support.GetGuidedModeDatabase();
    ASSERT_TRUE(methods);
    // The session keeps one browser, so both calls return the same object.
    EXPECT_EQ(methods.get(), support.GetGuidedModeDatabase().get());
    EXPECT_EQ(methods->ResourceName(), "GuidedModeDatabase2");

    // The program folder cannot be written here, so the file goes below the user's folder.
    ASSERT_TRUE(platform::writeFileAtomically(pathIn(m_folder, "program"), "").ok());
    const std::string expected = pathIn(m_folder, "user/kyr710/GUIDED/Guided.mdb");
    EXPECT_EQ(methods->GetDatabaseName(), expected);
    ASSERT_TRUE(fs::exists(expected));
    // Removing the file between two calls shows that GetDatabaseName checks the file each time and
    // makes it again, here through the automation call.
    fs::remove(expected);
    EXPECT_EQ(*platform::call<IGuidedModeDatabase::GetDatabaseName>(ComPtr<IDispatch>(methods)),
              expected);
    EXPECT_TRUE(fs::exists(expected));
    CSafeString checked;
    // This route goes through the same browser, so it must arrive at the same path.
    EXPECT_TRUE(support.GetGuidedModeDatabasePathChecked(checked));
    EXPECT_STREQ(checked, expected.c_str());

    // Without the hardware program the number is 0, which still names a database to start from.
    EXPECT_EQ(CGuidedModeDatabase("", false, NoHardwareProgram()).ResourceName(),
              "GuidedModeDatabase0");
    // A browser only reads: a database that is not there is reported, not made.
    const std::string missing = pathIn(m_folder, "new.mdb");
    auto browsed = support.OpenImageDatabaseForReadAccess(missing.c_str());
    ASSERT_TRUE(browsed);
    // Making the browser only stores the path; the first move is what finds the file missing.
    EXPECT_FALSE(browsed->MoveIndex(0));
    EXPECT_FALSE(fs::exists(missing));
    // The box names the path, so the user can tell which database was meant.
    EXPECT_EQ(m_app.host.boxes().back().text, "Unable to open database. \n" + missing);
}

// A routine-mode database left empty, overwritten or without its table is kept aside and set up
// afresh with the delivered methods, with one message naming both files.
TEST_F(GuidedModeDatabase, ADamagedRoutineModeDatabaseIsKeptAsideAndSetUpAfresh) {
    // One kind of damage: a label for the failure output and a function that writes the broken
    // file at the given path.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"an empty file",
         [](const std::string& p) { ASSERT_TRUE(platform::writeFileAtomically(p, "").ok()); }},
        {"no database",
         [](const std::string& p) {
             // The text begins like an SQLite file but is far shorter than the 100 bytes such a
             // file's header takes.
             ASSERT_TRUE(platform::writeFileAtomically(p, "SQLite format 3 and then noise").ok());
         }},
        {"no Recordings table",
         [](const std::string& p) {
             // This file is a proper database; only the table that the methods are read from is
             // absent.
             ASSERT_TRUE(platform::Database::create(p, "CREATE TABLE [Other] ([A] INTEGER);",
                                                    platform::ReplaceExisting::Yes)
                             .ok());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = pathIn(m_folder, "routine");
        // Starting from an empty folder makes the name "Guided.damaged-1.mdb" free again for each
        // case.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string path = folder + "/Guided.mdb";
        c.damage(path);
        // Read before the browser touches the file, to compare with the copy kept aside.
        const std::string damaged = *platform::readWholeFile(path);
        // Boxes add up over the cases, so the test counts from here and not from zero.
        const std::size_t boxes = m_app.host.boxes().size();

        // The path is given but the image-database flag is false, so the file is treated as a
        // routine-mode database and may be repaired.
        CGuidedModeDatabase methods(path.c_str(), false, NoHardwareProgram());
        // This first move triggers the repair, and the row it selects already comes from the fresh
        // database.
        EXPECT_TRUE(methods.MoveIndex(0));
        EXPECT_FALSE(std::string(methods.GetRecordingName().View()).empty());
        EXPECT_GE(Count(path, "SELECT count(*) FROM [Recordings]"), 7);
        const std::string aside = folder + "/Guided.damaged-1.mdb";
        // The copy kept aside must equal the damaged file byte for byte.
        EXPECT_EQ(*platform::readWholeFile(aside), damaged);
        ASSERT_EQ(m_app.host.boxes().size(), boxes + 1);
        const std::string text = m_app.host.boxes().back().text;
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find(aside), std::string::npos) << text;
        // Set up once: the next reader finds it whole and says nothing.
        EXPECT_TRUE(methods.MoveIndex(1));
        EXPECT_EQ(m_app.host.boxes().size(), boxes + 1);
    }
    // A second repair keeps the first copy and takes the next name.
    const std::string path = pathIn(m_folder, "routine/Guided.mdb");
    // The last case has left a repaired file and its "damaged-1" copy in the folder. Damaging the
    // file once more must lead to "damaged-2" and leave the first copy in place.
    ASSERT_TRUE(platform::writeFileAtomically(path, "").ok());
    EXPECT_TRUE(CGuidedModeDatabase(path.c_str(), false, NoHardwareProgram()).MoveIndex(0));
    EXPECT_TRUE(fs::exists(pathIn(m_folder, "routine/Guided.damaged-1.mdb")));
    EXPECT_TRUE(fs::exists(pathIn(m_folder, "routine/Guided.damaged-2.mdb")));
}

TEST_F(GuidedModeDatabase, AFileThatCannotBeUsedIsReportedAndNeverReplaced) {
    const std::string notADatabase = pathIn(m_folder, "notes.mdb");
    ASSERT_TRUE(platform::writeFileAtomically(notADatabase, "user data").ok());
    const std::string folder = pathIn(m_folder, "folder.mdb");
    fs::create_directories(folder);
    CGuidedModeSupport support(NoHardwareProgram());
    // Both are opened as image databases for reading, so they are reported and left as they are,
    // whereas a routine-mode file with unusable content would be set aside and made afresh.
    for (const std::string& path : {notADatabase, folder}) {
        auto browsed = support.OpenImageDatabaseForReadAccess(path.c_str());
        EXPECT_FALSE(browsed->MoveIndex(0)) << path;
        EXPECT_EQ(m_app.host.boxes().back().text, "Unable to open database. \n" + path);
    }
    // The content is compared as well, since a file that merely still exists could have been
    // overwritten.
    EXPECT_EQ(*platform::readWholeFile(notADatabase), "user data");
    EXPECT_TRUE(fs::is_directory(folder));
}

// Builds a parameter tree in memory and asks whether it may be exported; no database file is
// involved.
class GuidedModeExport : public ::testing::Test {
protected:
    // Sets nothing but the order, so a test switches on just the setting it is about.
    ComPtr<COleTrack> AddTrack(std::int32_t order) {
        auto track = platform::comCast<COleTrack>(m_root->GetTracks()->AddNewUnbound());
        track->m_multiplexOrder = order;
        return track;
    }
    ComPtr<COleDataChannel> AddDataChannel(COleTrack& track, std::int32_t ratioType) {
        auto channel =
            platform::comCast<COleDataChannel>(track.GetDataChannelsCollection()->AddNewUnbound());
        channel->m_ratioType = ratioType;
        return channel;
    }
    // Turns the check into text that can be compared: empty when the export is allowed, the
    // message when it is refused. A refusal without a new box gets a text of its own, so an older
    // message cannot be taken for it.
    std::string Refusal(const ExportedRecording& recording) {
        const auto before = m_app.host.boxes().size();
        if (CheckExportableToGuidedMode(recording))
            return "";
        const auto boxes = m_app.host.boxes();
        return boxes.size() > before ? boxes.back().text : "refused without a message";
    }

    testing::RegisteredFakeHost m_app;
    ComPtr<CParameterTreeRoot> m_root = platform::makeCom<CParameterTreeRoot>();
};

TEST_F(GuidedModeExport, RefusesWhatAMethodCannotHold) {
    // Refers to the root's track collection, so tracks added further down count for this same
    // object.
    ExportedRecording plain{"Plane", 0, false, m_root->GetTracks()};
    EXPECT_EQ(Refusal(plain), "There is no scan parameter infomation for the image.\n"
                              "Imported file?"); // no track of order 1
    auto first = AddTrack(1);
    // Tracks are followed from order 1 upwards until an order is absent. With orders 1 and 3 only
    // the first track counts.
    auto later = AddTrack(3); // not reached: no track has order 2
    EXPECT_EQ(Refusal(plain), "");

    EXPECT_EQ(Refusal({"TV", 0, false, m_root->GetTracks()}),
              "There is no scan parameter infomation for the image.\nImported file?");
    EXPECT_EQ(Refusal({"MeanOfRoi", 0, false, m_root->GetTracks()}),
              "Can not export methods for scanning \"Mean of ROIs\" to Routine Mode.");
    // The second field is the only change from the plain recording, and 1 there is enough for the
    // refusal.
    EXPECT_EQ(Refusal({"Plane", 1, false, m_root->GetTracks()}),
              "Can not export methods with bi-directional scan mode to Routine Mode.");

    // Gives the track of order 3 a ratio channel and bleaching. The export is still allowed, even
    // with the third field set to true, because that track is not reached.
    AddDataChannel(*later, 2);
    later->m_isBleachTrack = later->m_useBleachParameters = 1;
    EXPECT_EQ(Refusal({"Plane", 0, true, m_root->GetTracks()}), "");

    // A ratio channel on the track of order 1, which is reached, does lead to a refusal.
    auto ratio = AddDataChannel(*first, 1);
    EXPECT_EQ(Refusal(plain), "Can not export methods with ratio channels to Routine Mode.");
    // A channel that is not acquired does not count, so the ratio type no longer matters.
    ratio->m_acquire = 0;
    EXPECT_EQ(Refusal(plain), "");

    first->m_isBleachTrack = first->m_useBleachParameters = 1;
    EXPECT_EQ(Refusal(plain), ""); // no enabled bleach region
    // The same track is refused once the third field is true: it takes both a bleach track that
    // counts and an enabled region.
    EXPECT_EQ(Refusal({"Plane", 0, true, m_root->GetTracks()}),
              "Can not export methods with \"Bleach\" to Routine Mode.");
}

} // namespace
} // namespace ostra
