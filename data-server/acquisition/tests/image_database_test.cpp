// The acquisition objects in image databases of each format: the format version, the select
// statements per version, the columns each class's schema names per format, the column rules of
// each class when loading, and saving.
#include "image_database_fixture.h"

#include <data-server/acquisition/parameter_tree_root.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/database/dao_record_access.h>

#include <gtest/gtest.h>

#include <set>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::Value;
using test_support::ImageDatabaseFixture;

// Runs the acquisition objects against small databases built for each format and compares fields,
// return values and stored rows. Most tests insert rows through ImageDatabaseFixture, open the
// same file again through CDaoRecordAccess and load either a whole collection by its parent's key
// or a single element from a FirstRow. Saving goes the other way, with the result counted and read
// back by SQL. The version is passed to each load and save apart from the file, so a test can pair
// a file with another version on purpose.
constexpr std::uint32_t k13 = 0x10003, k14 = 0x10004, k16 = 0x10006, k17 = 0x10007;

// Keeps one access open for the rest of the scope. A failed open is recorded and the test runs on,
// so the checks that follow may fail as well.
struct OpenDatabase {
    explicit OpenDatabase(const std::string& path) {
        EXPECT_TRUE(access.OpenDatabase(path.c_str(), false));
    }
    CDaoRecordAccess access;
};

// The first row of a statement, standing on it, for loading one element directly.
struct FirstRow {
    // The three calls build on each other: the recordset needs the open database, and the element
    // loads whatever row the recordset stands on. The tests insert a single row, so no ORDER BY is
    // needed.
    FirstRow(const std::string& path, const char* sql) {
        EXPECT_TRUE(records.OpenDatabase(path.c_str(), false));
        EXPECT_TRUE(records.OpenRecordset(sql));
        EXPECT_TRUE(records.MoveTo(0, false));
    }
    CDaoRecordAccess records;
};

class ImageDatabase : public ::testing::Test {
protected:
    // googletest creates a new fixture object for each test, so no test sees the host of another.
    testing::RegisteredFakeHost m_host;
};

TEST_F(ImageDatabase, TheFormatVersionComesFromTheLastVersionRow) {
    for (std::uint32_t version : {k13, k14, k16, k17}) {
        ImageDatabaseFixture db(version);
        OpenDatabase open(db.path());
        EXPECT_EQ(ReadDatabaseVersion(open.access), version);
    }
    ImageDatabaseFixture updated(k14);
    // The file now holds 1.4 followed by 1.7, and the later row has to win.
    updated.Execute("INSERT INTO [Version] ([Version Major], [Version Minor]) VALUES (1, 7)");
    OpenDatabase open(updated.path());
    EXPECT_EQ(ReadDatabaseVersion(open.access), 0x10007u);

    ImageDatabaseFixture without(k17);
    // Without the table the answer is 0, which is lower than any real format.
    without.Execute("DROP TABLE [Version]");
    OpenDatabase none(without.path());
    EXPECT_EQ(ReadDatabaseVersion(none.access), 0u);
}

TEST(SelectStatements, EachCollectionFindsItsRowsInTheFormatsThatHaveThem) {
    // Each row pairs a collection and a version with the exact statement, down to brackets and
    // semicolon. Markers give a statement even for 1.3, where timers give none, so a built
    // statement does not prove that the table exists.
    struct Case {
        const CollectionSpec& spec;
        std::uint32_t version;
        const char* expected; // null: that format has no such table
    } cases[] = {
        {kTracksSpec, k13, "SELECT * FROM [Tracks] WHERE [IDRecording] = 42;"},
        {kLasersSpec, k13, nullptr},
        {kLasersSpec, k14, "SELECT * FROM [Lasers] WHERE [IDRecording] = 42;"},
        {kTimersSpec, k14, nullptr},
        {kTimersSpec, 0x10005, nullptr},
        {kTimersSpec, k16, "SELECT * FROM [Timers] WHERE [IDRecording] = 42;"},
        {kMarkersSpec, k13, "SELECT * FROM [Markers] WHERE [IDRecording] = 42;"},
        {kDetectionChannelsSpec, k14, nullptr},
        {kDetectionChannelsSpec, k17, "SELECT * FROM [DetectionChannels] WHERE [IDTrack] = 42;"},
        {kIlluminationChannelsSpec, k13,
         "SELECT * FROM [IlluminationChannels] WHERE [IDTrack] = 42;"},
        {kBeamSplittersSpec, k13, "SELECT * FROM [BeamSplitters] WHERE [IDTrack] = 42;"},
        {kDataChannelsSpec, k13, "SELECT * FROM [DataChannels] WHERE [IDRecording] = 42;"},
        {kDataChannelsSpec, k14, "SELECT * FROM [DataChannels] WHERE [IDTrack] = 42;"},
        // Versions compare unsigned: a major version 0x8000 is newer, not negative.
        {kTimersSpec, 0x80000000u, "SELECT * FROM [Timers] WHERE [IDRecording] = 42;"},
    };
    for (const Case& c : cases) {
        std::string sql;
        const bool built = FormatSelectSql(c.spec, sql, c.version, 42);
        // The trace shows the version in decimal: a failure for 0x10006 reads 65542.
        SCOPED_TRACE(std::string(c.spec.interfaceName) + " " + std::to_string(c.version));
        EXPECT_EQ(built, c.expected != nullptr);
        if (c.expected) {
            // The text is compared only where a statement is expected; otherwise the false result
            // is all that counts.
            EXPECT_EQ(sql, c.expected);
        }
    }
    std::string negative;
    // Keys are written as signed numbers, so -1 must not turn into 4294967295.
    ASSERT_TRUE(FormatSelectSql(kTracksSpec, negative, k17, -1));
    EXPECT_EQ(negative, "SELECT * FROM [Tracks] WHERE [IDRecording] = -1;");
}

using Column = std::pair<std::string, platform::ValueType>;

// Every column the class reads or writes in a format, with its type, from its schema.
template <class T>
std::set<Column> SchemaColumns(std::uint32_t version) {
    using platform::ValueType;
    std::set<Column> columns;
    for (const AcquisitionField<T>& field : T::Fields()) {
        const DatabaseColumn& column = field.column;
        // Such a field has no place in the database and would otherwise add a column that no table
        // has.
        if (column.role == ColumnRole::None)
            continue;
        // A field with since 0x10004 and before "Aquire" yields "Aquire" for 1.3 and its current
        // name from 1.4 on. A null before means that older formats lack the column, and it is
        // skipped.
        const char* name = version >= column.since ? field.ColumnName() : column.before;
        if (!name)
            continue;
        // A kind without a case stays Null, which then shows up as a type mismatch in the
        // comparison.
        ValueType type = ValueType::Null;
        switch (field.kind) {
        case FieldKind::Long:
            type = ValueType::Long;
            break;
        case FieldKind::Double:
            type = ValueType::Double;
            break;
        case FieldKind::Bool:
            type = ValueType::YesNo;
            break;
        case FieldKind::Text:
            type = ValueType::Text;
            break;
        }
        // The set sorts its entries and merges equal ones, so neither the field order nor two
        // fields on one column affects the comparison.
        columns.emplace(name, type);
    }
    return columns;
}

TEST(ImageDatabaseSchema, EachClassNamesTheColumnsItsTableHasInEveryFormat) {
    using platform::ValueType;
    struct Table {
        const char* name;
        // The first version in which the fixture creates the table; older versions are skipped, as
        // there are no columns to read.
        std::uint32_t since;
        // Points to one SchemaColumns instance per class, which lets classes of different types
        // share one table of cases.
        std::set<Column> (*schema)(std::uint32_t);
        std::set<Column> unused; // keys the class neither reads nor writes
    } tables[] = {
        {"Tracks", 0, SchemaColumns<COleTrack>, {}},
        {"DetectionChannels", 0, SchemaColumns<COleDetectionChannel>, {}},
        {"IlluminationChannels", 0, SchemaColumns<COleIlluminationChannel>, {}},
        // [IDRecording] finds the data channels of formats before 1.4.
        {"DataChannels", 0, SchemaColumns<COleDataChannel>, {{"IDRecording", ValueType::Long}}},
        {"BeamSplitters", 0, SchemaColumns<COleBeamSplitter>, {}},
        {"Lasers", k14, SchemaColumns<COleLaser>, {{"IDLaser", ValueType::Long}}},
        {"Timers", k16, SchemaColumns<COleTimer>, {{"IDTimer", ValueType::Long}}},
        {"Markers", k16, SchemaColumns<COleMarker>, {{"IDMarker", ValueType::Long}}},
    };
    for (std::uint32_t version : {k13, k14, k16, k17}) {
        ImageDatabaseFixture fixture(version);
        auto db = platform::Database::open(fixture.path(), platform::OpenMode::ReadOnly);
        ASSERT_TRUE(db.ok());
        for (const Table& table : tables) {
            if (version < table.since)
                continue;
            SCOPED_TRACE(std::string(table.name) + " " + std::to_string(version >> 16) + "." +
                         std::to_string(version & 0xFFFF));
            // Read from the created file and not from the SQL text, so the types are those the
            // database reports.
            auto fields = db->fields(table.name);
            ASSERT_TRUE(fields.ok());
            std::set<Column> columns;
            for (const platform::FieldInfo& field : *fields)
                columns.emplace(field.name, field.type);
            std::set<Column> expected = table.schema(version);
            // The sets must be equal in both directions: a column the class names but the table
            // lacks fails, and so does a table column the class does not name, unless it is listed
            // as unused. [IDLaser] is such a key.
            expected.insert(table.unused.begin(), table.unused.end());
            EXPECT_EQ(columns, expected);
        }
    }
}

TEST_F(ImageDatabase, TrackColumnsFollowTheFormatAndObservationTimesBecomeSeconds) {
    ImageDatabaseFixture old(k13);
    // The track carries recording key 7, the value passed to LoadFromDatabase below; with another
    // key the collection would stay empty.
    old.Execute("INSERT INTO [Tracks] ([IDTrack], [IDRecording], [TrackName], "
                "[SampleObservationTime], [TimeBetweenPlanes]) VALUES (3, 7, 'Old', 2.0, 4.0)");
    OpenDatabase open(old.path());
    auto root = platform::makeCom<CParameterTreeRoot>();
    (void)root->GetTracks()->LoadFromDatabase(open.access, k13, 7);
    auto track = root->GetTracks()->At(0);
    ASSERT_TRUE(track);
    EXPECT_STREQ(track->m_name, "Old");
    // A stored time above 0.1 is taken as microseconds, so 2.0 becomes 0.000002 seconds.
    EXPECT_DOUBLE_EQ(track->m_sampleObservationTime, 0.000002);
    // The 1.3 column [TimeBetweenPlanes] fills this field.
    EXPECT_EQ(track->m_timeBetweenStacks, 4.0);
    // 1.3 has no columns for the collimators, Acquire or the bleach count, so this and the next
    // three checks expect the defaults.
    EXPECT_EQ(track->m_collimatorPosition1, -1);
    EXPECT_EQ(track->m_collimatorPosition2, -1);
    EXPECT_NE(track->m_acquire, 0);
    EXPECT_EQ(track->m_bleachCount, 1);
    EXPECT_EQ(track->m_idTrack, 3);

    ImageDatabaseFixture current(k17);
    current.Execute(
        "INSERT INTO [Tracks] ([IDRecording], [TrackName], [SampleObservationTime], "
        "[TimeBetweenStacks], [CollimatorPosition1], [CollimatorPosition2], "
        "[BleachCount], [TriggerIn]) VALUES (7, 'New', 0.05, 1.0, 2, 3, 4, 'Trigger2')");
    OpenDatabase openCurrent(current.path());
    auto newer = platform::makeCom<CParameterTreeRoot>();
    // Columns left Null read as failures: only the values matter here.
    (void)newer->GetTracks()->LoadFromDatabase(openCurrent.access, k17, 7);
    auto t = newer->GetTracks()->At(0);
    ASSERT_TRUE(t);
    // 0.05 lies below the limit of 0.1 and is left as it is. Dividing it too would give
    // 0.00000005.
    EXPECT_EQ(t->m_sampleObservationTime, 0.05) << "0.1 or less is seconds already";
    EXPECT_EQ(t->m_collimatorPosition2, 3);
    EXPECT_EQ(t->m_bleachCount, 4);
    EXPECT_STREQ(t->m_triggerIn, "Trigger2");
}

TEST_F(ImageDatabase, OldDetectionChannelsSpreadTheirSingleGainsOverFirstAndLastImage) {
    ImageDatabaseFixture db(k13);
    db.Execute("INSERT INTO [DetectionChannels] ([IDTrack], [Name], [DetectorGain], "
               "[AmplifierGain], [AmplifierOffset], [Aquire], [PinholeDiameter]) "
               "VALUES (5, 'Ch1', 500.0, 2.0, 0.1, 0, 80.0)");
    FirstRow row(db.path(), "SELECT * FROM [DetectionChannels]");
    auto channel = platform::makeCom<COleDetectionChannel>(nullptr);
    // The flag must start as true, because loading reports trouble by clearing it. It is separate
    // from the return value, which can be true while the flag is false.
    bool ok = true;
    ASSERT_TRUE(channel->LoadFromDatabase(ok, &row.records, k13, 5));
    EXPECT_TRUE(ok);
    // The single gain 500.0 goes to both the first and the last image; amplifier gain and offset
    // are treated alike.
    EXPECT_EQ(channel->m_detectorGainFirstImage, 500.0);
    EXPECT_EQ(channel->m_detectorGainLastImage, 500.0);
    EXPECT_EQ(channel->m_amplifierGainLastImage, 2.0);
    EXPECT_EQ(channel->m_amplifierOffsetLastImage, 0.1);
    // 1.3 stores no counting trigger, so this is the default.
    EXPECT_EQ(channel->m_countingTrigger, 5.0);
    EXPECT_EQ(channel->m_acquire, 0) << "read from the misspelt column";
    EXPECT_EQ(channel->m_pinholeDiameter, 80.0);
    // The row and the key argument are both 5, so this check does not tell which of them was used.
    EXPECT_EQ(channel->m_idTrack, 5);
}

TEST_F(ImageDatabase, DataChannelRatiosFollowTheFormat) {
    ImageDatabaseFixture older(k16);
    // Only three columns are filled. The rest are Null and may clear the flag, so ok is not
    // checked after this load.
    older.Execute("INSERT INTO [DataChannels] ([IDTrack], [Name], [SampleType]) "
                  "VALUES (1, 'Ch2', 3)");
    FirstRow oldRow(older.path(), "SELECT * FROM [DataChannels]");
    auto plain = platform::makeCom<COleDataChannel>(nullptr);
    bool ok = true;
    ASSERT_TRUE(plain->LoadFromDatabase(ok, &oldRow.records, k16, 1));
    // The ratio columns come with 1.7, so a 1.6 row leaves the defaults here, while [SampleType]
    // is already read.
    EXPECT_EQ(plain->m_ratioType, 0);
    EXPECT_STREQ(plain->m_ratioChannel1, "Ch1");
    EXPECT_EQ(plain->m_ratioConstant3, 1.0);
    EXPECT_EQ(plain->m_sampleType, 3);

    ImageDatabaseFixture newer(k17);
    // Fills every column but the row's own key, since a Null would clear the flag that is expected
    // to stay true.
    newer.Execute("INSERT INTO [DataChannels] ([IDTrack], [IDRecording], [MMF Index], "
                  "[ColorRef], [Name], [SampleType], [BitsPerSample], [Acquire], [RatioType], "
                  "[RatioTrack1], [RatioTrack2], [RatioChannel1], [RatioChannel2], "
                  "[RatioConstant1], [RatioConstant2], [RatioConstant3], [RatioConstant4]) "
                  "VALUES (1, 1, 0, 255, 'R1', 1, 8, -1, 7, 0, 1, 'Ch2', 'Ch3', 1, 2, 3, 4)");
    FirstRow newRow(newer.path(), "SELECT * FROM [DataChannels]");
    auto ratio = platform::makeCom<COleDataChannel>(nullptr);
    ok = true;
    ASSERT_TRUE(ratio->LoadFromDatabase(ok, &newRow.records, k17, 1));
    EXPECT_TRUE(ok) << "clamping is no failure";
    // The stored 7 is above the highest type and is cut back to 3.
    EXPECT_EQ(ratio->m_ratioType, 3);
    EXPECT_STREQ(ratio->m_ratioChannel2, "Ch3");
    EXPECT_EQ(ratio->m_ratioConstant3, 3.0);
}

TEST_F(ImageDatabase, MissingColumnsGiveDefaultsAndAFalseOkFlag) {
    ImageDatabaseFixture db(k16);
    db.Execute("INSERT INTO [IlluminationChannels] ([IDIlluminationChannel], [IDTrack], [Name], "
               "[Wavelength], [Power], [Acquire]) VALUES (4, 1, 'L1', 488.0, 2.0, -1)");
    FirstRow light(db.path(), "SELECT * FROM [IlluminationChannels]");
    auto channel = platform::makeCom<COleIlluminationChannel>(nullptr);
    // Gives the field a value first, so that the empty text below shows that loading resets it and
    // does not merely leave it untouched.
    ASSERT_TRUE(channel->m_detectionChannelName.Assign("set before"));
    bool ok = true;
    ASSERT_TRUE(channel->LoadFromDatabase(ok, &light.records, k16, 1));
    EXPECT_TRUE(ok) << "a 1.6 row has no DetectionChannelName column to miss";
    EXPECT_TRUE(channel->m_detectionChannelName.IsEmpty());

    db.Execute("INSERT INTO [Lasers] ([IDRecording], [IdAvailableLaser], [Power], [Acquire]) "
               "VALUES (7, 'HeNe1', 3.0, -1)");
    // The table has [Power], but the statement leaves it out, so the recordset lacks a column that
    // 1.6 should have.
    FirstRow laserRow(db.path(),
                      "SELECT [IDRecording], [IdAvailableLaser], [Acquire] FROM [Lasers]");
    auto laser = platform::makeCom<COleLaser>(nullptr);
    ok = true;
    ASSERT_TRUE(laser->LoadFromDatabase(ok, &laserRow.records, k16, 7));
    // The load itself returned true: a missing column clears the flag and gives the default -1.0,
    // and the remaining columns are still read.
    EXPECT_FALSE(ok);
    EXPECT_EQ(laser->m_power, -1.0);
    EXPECT_STREQ(laser->m_idAvailableLaser, "HeNe1");
    // The version argument alone decides this, as the recordset still stands on a valid laser row.
    EXPECT_FALSE(laser->LoadFromDatabase(ok, &laserRow.records, k13, 7)) << "no lasers in 1.3";
}

TEST_F(ImageDatabase, AVersion14RecordingHasLasersButNoTimersOrDetectionChannels) {
    ImageDatabaseFixture db(k14);
    db.Execute("INSERT INTO [Tracks] ([IDTrack], [IDRecording], [TrackName]) VALUES (1, 7, 'T')");
    db.Execute("INSERT INTO [DetectionChannels] ([IDTrack], [Name]) VALUES (1, 'Ch1')");
    // Recording key 99 differs from the 7 being loaded, so the channel can be found only through
    // its track key 1.
    db.Execute("INSERT INTO [DataChannels] ([IDTrack], [IDRecording], [Name]) "
               "VALUES (1, 99, 'Ch1')");
    db.Execute("INSERT INTO [Lasers] ([IDRecording], [IdAvailableLaser], [Power], [Acquire]) "
               "VALUES (7, 'Argon', 5.0, -1)");
    OpenDatabase open(db.path());
    auto root = platform::makeCom<CParameterTreeRoot>();

    // A failure in a child collection makes the whole load return false, yet the track and its
    // data channels are in the tree afterwards.
    EXPECT_FALSE(root->GetTracks()->LoadFromDatabase(open.access, k14, 7))
        << "the track's detection channels report that 1.4 has none";
    auto track = root->GetTracks()->At(0);
    ASSERT_TRUE(track);
    // The file does hold a detection channel row for this track, but no statement is built for
    // 1.4, so it is not read.
    EXPECT_EQ(track->GetDetectionChannelsCollection()->GetCount(), 0);
    auto data = track->GetDataChannelsCollection()->At(0);
    ASSERT_TRUE(data) << "data channels are found by the track's key";
    EXPECT_STREQ(data->m_name, "Ch1");

    EXPECT_TRUE(root->GetLasers()->LoadFromDatabase(open.access, k14, 7));
    ASSERT_EQ(root->GetLasers()->GetCount(), 1);
    EXPECT_EQ(root->GetLasers()->At(0)->m_power, 5.0);
    // The missing collection is reported as a failure and stays empty, unlike the lasers, which
    // 1.4 has.
    EXPECT_FALSE(root->GetTimers()->LoadFromDatabase(open.access, k14, 7));
    EXPECT_EQ(root->GetTimers()->GetCount(), 0);
}

TEST_F(ImageDatabase, ATreeSavedAndLoadedAgainKeepsItsSettings) {
    ImageDatabaseFixture db(k17);
    auto root = platform::makeCom<CParameterTreeRoot>();
    auto track = platform::comCast<COleTrack>(root->GetTracks()->AddNewUnbound());
    ASSERT_TRUE(track->m_name.Assign("Track 1"));
    track->m_collimatorPosition2 = 4;
    // Four microseconds, given in seconds. Saving stores 4.0, and as that is above 0.1, loading
    // divides it again, so the value survives the round trip.
    track->m_sampleObservationTime = 0.000004;
    auto skipped = platform::comCast<COleTrack>(root->GetTracks()->AddNewUnbound());
    skipped->m_acquire = 0;
    // Gives the track that is not stored a child, so that the count of one detection channel below
    // also shows that its children are left out.
    ASSERT_TRUE(skipped->GetDetectionChannelsCollection()->AddNewUnbound());
    auto detection = platform::comCast<COleDetectionChannel>(
        track->GetDetectionChannelsCollection()->AddNewUnbound());
    detection->m_acquire = 0; // channels are stored whatever their Acquire
    detection->m_countingTrigger = 9.0;
    ASSERT_TRUE(track->GetIlluminationChannelsCollection()->AddNewUnbound());
    ASSERT_TRUE(track->GetBeamSplittersCollection()->AddNewUnbound());
    ASSERT_TRUE(track->GetDataChannelsCollection()->AddNewUnbound());
    auto used = platform::comCast<COleLaser>(root->GetLasers()->AddNewUnbound());
    // Marks the laser as in use, without which it would not be stored; the one added below keeps
    // its default.
    used->m_acquire = 1;
    ASSERT_TRUE(used->m_idAvailableLaser.Assign("HeNe1"));
    ASSERT_TRUE(root->GetLasers()->AddNewUnbound()); // not in use: not stored
    auto timer = platform::comCast<COleTimer>(root->GetTimers()->AddNewUnbound());
    timer->m_timeInterval = 2.5;
    ASSERT_TRUE(root->GetMarkers()->AddNewUnbound());

    OpenDatabase open(db.path());
    EXPECT_TRUE(root->GetTracks()->SaveToDatabase(open.access, k17, 7));
    EXPECT_TRUE(root->GetLasers()->SaveToDatabase(open.access, k17, 7));
    EXPECT_TRUE(root->GetTimers()->SaveToDatabase(open.access, k17, 7));
    EXPECT_TRUE(root->GetMarkers()->SaveToDatabase(open.access, k17, 7));
    // Child rows refer to their track by this key, so it has to be known before they are written,
    // or the reload would not find them.
    EXPECT_GT(track->m_idTrack, 0) << "the track's key is read back";

    // Reads the single value of a COUNT query; -1 marks a value that could not be read, which no
    // count can equal.
    auto count = [&](const char* table) {
        return db.Query((std::string("SELECT COUNT(*) FROM [") + table + "]").c_str())[0][0]
            .toLong()
            .valueOr(-1);
    };
    EXPECT_EQ(count("Tracks"), 1) << "the track that does not acquire is not stored";
    // Two detection channels were added, but one of them belongs to the skipped track.
    EXPECT_EQ(count("DetectionChannels"), 1);
    EXPECT_EQ(count("IlluminationChannels"), 1);
    EXPECT_EQ(count("BeamSplitters"), 1);
    EXPECT_EQ(count("DataChannels"), 1);
    EXPECT_EQ(count("Lasers"), 1);
    EXPECT_EQ(count("Timers"), 1);
    EXPECT_EQ(count("Markers"), 1);
    EXPECT_DOUBLE_EQ(
        db.Query("SELECT [SampleObservationTime] FROM [Tracks]")[0][0].toDouble().valueOr(0), 4.0)
        << "stored in microseconds";

    // Loads into a new tree, so that the values checked below can come only from the file.
    auto loaded = platform::makeCom<CParameterTreeRoot>();
    EXPECT_TRUE(loaded->GetTracks()->LoadFromDatabase(open.access, k17, 7));
    auto again = loaded->GetTracks()->At(0);
    ASSERT_TRUE(again);
    EXPECT_STREQ(again->m_name, "Track 1");
    EXPECT_EQ(again->m_collimatorPosition2, 4);
    EXPECT_DOUBLE_EQ(again->m_sampleObservationTime, 0.000004);
    auto channel = again->GetDetectionChannelsCollection()->At(0);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->m_countingTrigger, 9.0);
    // The channel with Acquire 0 comes back, and with its 0 intact, though a track or laser in
    // that state is not stored.
    EXPECT_EQ(channel->m_acquire, 0);
    EXPECT_TRUE(loaded->GetTimers()->LoadFromDatabase(open.access, k17, 7));
    EXPECT_EQ(loaded->GetTimers()->At(0)->m_timeInterval, 2.5);
}

TEST_F(ImageDatabase, SavingTimersOrMarkersIntoAnOlderFormatIsReportedAndWritesNothing) {
    auto root = platform::makeCom<CParameterTreeRoot>();
    ASSERT_TRUE(root->GetTimers()->AddNewUnbound());
    ASSERT_TRUE(root->GetMarkers()->AddNewUnbound());

    ImageDatabaseFixture old(k14);
    OpenDatabase open(old.path());
    // A 1.4 file has neither table, so there is nowhere to write to.
    EXPECT_FALSE(root->GetTimers()->SaveToDatabase(open.access, k14, 7));
    EXPECT_FALSE(root->GetMarkers()->SaveToDatabase(open.access, k14, 7));

    // A database that has the tables, saved as an older format: the elements refuse.
    ImageDatabaseFixture current(k17);
    // This file is 1.7 and has both tables, so a refusal below can come only from the version that
    // is passed in.
    OpenDatabase openCurrent(current.path());
    EXPECT_FALSE(root->GetTimers()->SaveToDatabase(openCurrent.access, k14, 7));
    EXPECT_FALSE(root->GetMarkers()->SaveToDatabase(openCurrent.access, 0x10005, 7));
    // Expects exactly 0: an unreadable count would give -1 and fail, so it cannot pass for an
    // empty table.
    EXPECT_EQ(current.Query("SELECT COUNT(*) FROM [Timers]")[0][0].toLong().valueOr(-1), 0);
    EXPECT_EQ(current.Query("SELECT COUNT(*) FROM [Markers]")[0][0].toLong().valueOr(-1), 0);
    // The same timers and the same file succeed with 1.6, which shows that the version was the
    // only reason for the refusal.
    EXPECT_TRUE(root->GetTimers()->SaveToDatabase(openCurrent.access, k16, 7));
}

} // namespace
} // namespace ostra
