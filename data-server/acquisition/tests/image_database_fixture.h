// Image databases of the formats 1.3, 1.4, 1.6 and 1.7 for the acquisition tests: the tables of
// the acquisition objects with the columns each format has, and a Version row.
#pragma once

#include <data-server/core/tests/temp_folder.h>

#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ostra::test_support {

// Builds the SQL for one database format, and the fixture below creates a file from it in a
// temporary folder and adds the Version row. A version carries the major number in its upper 16
// bits and the minor in the lower ones, so 0x10004 is 1.4. The schema test compares these columns
// name by name and type by type with what the acquisition classes declare, so a column changed
// here must change there too. Execute and Query open the file anew on each call and share nothing
// but its path.
inline std::string ImageDatabaseSchema(std::uint32_t version) {
    // The flags build on each other: 0x10006 sets v14 and v16, and 0x10005 gives the same tables
    // as 1.4.
    const bool v14 = version >= 0x10004;
    const bool v16 = version >= 0x10006;
    const bool v17 = version >= 0x10007;
    std::string sql =
        "CREATE TABLE [Version] ([Version Major] INTEGER, [Version Minor] INTEGER);\n";
    // The statement stays open until the closing bracket is appended, so each optional part has to
    // start with a comma and must not end with one.
    sql += "CREATE TABLE [Tracks] ([IDTrack] INTEGER PRIMARY KEY, [IDRecording] INTEGER, "
           "[TrackName] TEXT COLLATE NOCASE, [MultiplexType] INTEGER, [MultiplexOrder] INTEGER, "
           "[SamplingMode] INTEGER, [SamplingMethod] INTEGER, [SamplingNumber] INTEGER, "
           "[SampleObservationTime] DOUBLE";
    // 1.3 has this column in place of [TimeBetweenStacks], and loading puts both into the same
    // field.
    if (!v14)
        sql += ", [TimeBetweenPlanes] DOUBLE";
    if (v14)
        sql += ", [TimeBetweenStacks] DOUBLE, [IDAvailableCollimator1] TEXT, "
               "[IDAvailableCollimator2] TEXT, [CollimatorPosition1] INTEGER, "
               "[CollimatorPosition2] INTEGER, [Acquire] YESNO";
    if (v16)
        sql += ", [IsBleachTrack] YESNO, [IsBleachAfterScanNumber] YESNO, "
               "[BleachScanNumber] INTEGER, [TriggerIn] TEXT, [TriggerOut] TEXT";
    if (v17)
        sql += ", [IsRatioTrack] YESNO, [BleachCount] INTEGER";
    sql += ");\n";

    sql += "CREATE TABLE [DetectionChannels] ([IDDetectionChannel] INTEGER PRIMARY KEY, "
           "[IDTrack] INTEGER, [IDAvailablePointDetector] TEXT, [IDAvailableAmplifier] TEXT, "
           "[IDAvailablePinhole] TEXT, [IDAvailableFilterSet] TEXT, [IDPotentialFilter] TEXT, "
           "[IDAvailableFilterSet1] TEXT, [IDPotentialFilter1] TEXT, [Name] TEXT COLLATE NOCASE, "
           "[PinholeDiameter] DOUBLE";
    // The two sides exclude each other: 1.3 has one value per gain and spells [Aquire] this way,
    // and the loading test for old detection channels relies on both.
    sql += v14 ? ", [IDAvailableIntegrator] TEXT, [DetectorGainFirstImage] DOUBLE, "
                 "[DetectorGainLastImage] DOUBLE, [AmplifierGainFirstImage] DOUBLE, "
                 "[AmplifierGainLastImage] DOUBLE, [AmplifierOffsetFirstImage] DOUBLE, "
                 "[AmplifierOffsetLastImage] DOUBLE, [CountingTrigger] DOUBLE, "
                 "[IntegratorMode] INTEGER, [Acquire] YESNO"
               : ", [DetectorGain] DOUBLE, [AmplifierGain] DOUBLE, [AmplifierOffset] DOUBLE, "
                 "[Aquire] YESNO";
    sql += ");\n";

    sql += "CREATE TABLE [IlluminationChannels] ([IDIlluminationChannel] INTEGER PRIMARY KEY, "
           "[IDTrack] INTEGER, [Power] DOUBLE, [Wavelength] DOUBLE, [Name] TEXT COLLATE NOCASE";
    if (v14)
        sql += ", [Acquire] YESNO";
    if (v17)
        sql += ", [DetectionChannelName] TEXT";
    sql += ");\n";

    // Both keys exist in every format. Rows are looked up by [IDRecording] in 1.3 and by [IDTrack]
    // from 1.4 on.
    sql += "CREATE TABLE [DataChannels] ([IDDataChannel] INTEGER PRIMARY KEY, [IDTrack] INTEGER, "
           "[IDRecording] INTEGER, [MMF Index] INTEGER, [ColorRef] INTEGER, "
           "[Name] TEXT COLLATE NOCASE";
    if (v14)
        sql += ", [SampleType] INTEGER, [BitsPerSample] INTEGER";
    if (v17)
        sql += ", [Acquire] YESNO, [RatioType] INTEGER, [RatioTrack1] INTEGER, "
               "[RatioTrack2] INTEGER, [RatioChannel1] TEXT, [RatioChannel2] TEXT, "
               "[RatioConstant1] DOUBLE, [RatioConstant2] DOUBLE, [RatioConstant3] DOUBLE, "
               "[RatioConstant4] DOUBLE";
    sql += ");\n";

    sql += "CREATE TABLE [BeamSplitters] ([IDBeamSplitter] INTEGER PRIMARY KEY, "
           "[IDTrack] INTEGER, [IDAvailableFilterSet] TEXT, [IDPotentialFilter] TEXT, "
           "[Name] TEXT COLLATE NOCASE);\n";
    // A table that a format lacks is left out altogether, so a test can tell a missing table from
    // an empty one.
    if (v14)
        sql += "CREATE TABLE [Lasers] ([IDLaser] INTEGER PRIMARY KEY, [IDRecording] INTEGER, "
               "[IdAvailableLaser] TEXT COLLATE NOCASE, [Power] DOUBLE, [Acquire] YESNO);\n";
    if (v16) {
        sql += "CREATE TABLE [Timers] ([IDTimer] INTEGER PRIMARY KEY, [IDRecording] INTEGER, "
               "[Name] TEXT COLLATE NOCASE, [Description] TEXT, [TimeInterval] DOUBLE, "
               "[TriggerIn] TEXT, [TriggerOut] TEXT, [ActivationTime] DOUBLE, "
               "[ActivationNumber] INTEGER);\n";
        sql += "CREATE TABLE [Markers] ([IDMarker] INTEGER PRIMARY KEY, [IDRecording] INTEGER, "
               "[Name] TEXT COLLATE NOCASE, [Description] TEXT, [TriggerIn] TEXT, "
               "[TriggerOut] TEXT);\n";
    }
    return sql;
}

// A database of the given format in the test's folder, with its Version row.
class ImageDatabaseFixture {
public:
    explicit ImageDatabaseFixture(std::uint32_t version, const char* name = "Images.mdb")
        : m_path(testing::pathIn(m_folder, name)) {
        // Failures are recorded with EXPECT, as the ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(platform::Database::create(m_path, ImageDatabaseSchema(version)).ok());
        // Splits the version again for the two columns: 0x10006 is stored as major 1 and minor 6.
        Execute("INSERT INTO [Version] ([Version Major], [Version Minor]) VALUES (?, ?)",
                {platform::Value(static_cast<std::int32_t>(version >> 16)),
                 platform::Value(static_cast<std::int32_t>(version & 0xFFFF))});
    }

    // A failed ASSERT leaves only this function. The calling test is marked as failed but runs on.
    void Execute(const char* sql, std::initializer_list<platform::Value> params = {}) {
        auto db = platform::Database::open(m_path, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db.ok());
        auto done = db->execute(sql, params);
        ASSERT_TRUE(done.ok()) << sql << ": " << done.error().message;
    }

    std::vector<std::vector<platform::Value>> Query(const char* sql) {
        auto db = platform::Database::open(m_path, platform::OpenMode::ReadOnly);
        EXPECT_TRUE(db.ok());
        auto rows = db->query(sql);
        EXPECT_TRUE(rows.ok()) << sql;
        // A failed query gives no rows, so a caller that indexes [0][0] depends on a statement
        // that succeeds and returns at least one row.
        return rows.ok() ? *rows : std::vector<std::vector<platform::Value>>{};
    }

    const std::string& path() const { return m_path; }

private:
    // Must stay above m_path: members are initialised in the order of declaration, and the path is
    // built from the folder.
    testing::TempFolder m_folder;
    std::string m_path;
};

} // namespace ostra::test_support
