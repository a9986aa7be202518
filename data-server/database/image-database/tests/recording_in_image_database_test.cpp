// Recordings loaded from and saved into image databases of each format: what older formats
// give, what a save stores and reads back, replacing a row, saving into a database that needs
// the upgrade, and the failures a save reports.
#include <data-server/acquisition/acquisition_collection.h>
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/tests/image_database_fixture.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/database/image-database/thumbnail_column.h>

#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace fuzz {
// The declaration has to stay outside the unnamed namespace: inside it the name would mean a
// different function with internal linkage, and the call below would not link.
int RecordingRowOneInput(const std::uint8_t* data, std::size_t size);
}
namespace {

using platform::ComPtr;
using platform::Value;
using test_support::ImageDatabaseFixture;

// No stored version number, but a marker for the fixture. Being 0, it lies below every real
// version, so the >= comparisons that choose columns treat such a database as the oldest format.
constexpr std::uint32_t kNoVersionTable = 0;
// The major version is in the upper 16 bits and the minor in the lower 16, so plain integer
// comparison orders the formats: 0x10004 is 1.4 and lies below 0x10006.
constexpr std::uint32_t k14 = 0x10004;
constexpr std::uint32_t k16 = 0x10006;
// Compared as a whole with the text of the box, so every blank and line break counts.
constexpr const char* kIncomplete =
    "Warning !\nThe recordset does not contain all expected informations.\nReuse of parameters "
    "for scanning will probably not work.";

// The Recordings table with the columns a format has.
std::string RecordingsTable(std::uint32_t version) {
    // The statement stays open until the return adds the closing parenthesis, so each step below
    // starts its columns with a comma.
    std::string sql =
        "CREATE TABLE [Recordings] ([IDRecording] INTEGER PRIMARY KEY, "
        "[RecordingName] TEXT, [Description] TEXT, [Notes] TEXT, [SampleData] TEXT, "
        "[SamplesPerLine] INTEGER, [LinesPerPlane] INTEGER, [PlanesPerStack] INTEGER, "
        "[StacksPerRecord] INTEGER, [SpacingSample] DOUBLE, [SpacingLine] DOUBLE, "
        "[SpacingPlane] DOUBLE, [Rotation] DOUBLE, [Nutation] DOUBLE, "
        "[Precession] DOUBLE, [Sample0X] DOUBLE, [Sample0Y] DOUBLE, "
        "[Sample0Z] DOUBLE, [Sample0Time] DATETIME, [IDAvailableObjective] TEXT, "
        "[IsOriginalScanData] YESNO, [ProcessingSummary] TEXT, [Timeseries] YESNO, "
        "[SpecialScanMode] TEXT, [Thumbnail] LONGBINARY";
    if (version >= 0x10003)
        sql += ", [ImagesWidth] INTEGER, [ImagesHeight] INTEGER, [ImagesNumberPlanes] INTEGER, "
               "[ImagesNumberStacks] INTEGER, [ImagesNumberChannels] INTEGER";
    // Zoom and the scan columns take the place of Type and SampleSize here; the other steps only
    // add. Version 0x10003 therefore has the image dimensions together with Type and SampleSize,
    // and 0x10004 has the dimensions together with zoom and ScanMode.
    if (version >= k14)
        sql += ", [ZoomX] DOUBLE, [ZoomY] DOUBLE, [ZoomZ] DOUBLE, [ScanMode] TEXT, "
               "[ScanType] TEXT, [ScanDirection] INTEGER";
    else
        sql += ", [Type] TEXT, [SampleSize] INTEGER";
    if (version >= k16)
        sql += ", [StartScanTriggerIn] TEXT, [StopScanTriggerIn] TEXT, "
               "[StartScanTriggerOut] TEXT, [StopScanTriggerOut] TEXT, [StartScanEvent] INTEGER, "
               "[StopScanEvent] INTEGER, [UseROIs] YESNO, [ReducedMemoryForROIs] YESNO, "
               "[StartScanTime] DATETIME, [StopScanTime] DATETIME";
    return sql + ")";
}

// An image database of an older format (no Version table for kNoVersionTable) with recordings
// 3 ("first") and 8 ("second"), each with one track, and a laser for "second" where the format
// has lasers. Zoom 2.0 with ZoomY 0, geometry 100, spacings 0.5 and 200000 (out of range).
struct OldFormatDatabase : ImageDatabaseFixture {
    // Without a Version table the base is built as 0x10003 and the table is then dropped.
    // RecordingsTable still gets the 0, so that Recordings table also lacks the image dimension
    // columns.
    explicit OldFormatDatabase(std::uint32_t version)
        : ImageDatabaseFixture(version == kNoVersionTable ? 0x10003 : version) {
        if (version == kNoVersionTable)
            Execute("DROP TABLE [Version]");
        Execute(RecordingsTable(version).c_str());
        const bool v14 = version >= k14;
        // The column list and the value list grow in step, and their order must agree. The loop
        // puts key and name in front, so for 1.4 the second row reads: 8, 'second', 0.5, 200000.0,
        // 'Stack', 2.0, 0.0, 100.
        std::string columns = "[IDRecording], [RecordingName], [SpacingSample], [SpacingLine], ";
        columns += v14 ? "[ScanMode], [ZoomX], [ZoomY]" : "[Type], [SampleSize]";
        if (version >= 0x10003)
            columns += ", [ImagesWidth]";
        std::string values = ", 0.5, 200000.0, ";
        values += v14 ? "'Stack', 2.0, 0.0" : "'Plane', 12";
        values += version >= 0x10003 ? ", 100)" : ")";
        for (const char* row : {"3, 'first'", "8, 'second'"}) {
            std::string sql = "INSERT INTO [Recordings] (" + columns + ") VALUES (";
            sql += row;
            sql += values;
            Execute(sql.c_str());
        }
        Execute("INSERT INTO [Tracks] ([IDRecording], [TrackName], [MultiplexOrder]) VALUES "
                "(3, 'T1', 1), (8, 'T2', 1)");
        if (v14)
            Execute("INSERT INTO [Lasers] ([IDRecording], [IdAvailableLaser]) VALUES (8, 'Ar')");
    }
};

class RecordingInImageDatabase : public ::testing::Test {
protected:
    // Gives the texts in the order the boxes were shown, from the start of the test. Boxes pile up
    // in the host, so an index into this list counts every earlier box too, questions included.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_app.host.boxes())
            texts.push_back(box.text);
        return texts;
    }

    // Declared before m_recording, so the host is registered before the recording is made and
    // outlives it. Swapping the two members would turn both orders round.
    testing::RegisteredFakeHost m_app;
    ComPtr<COleRecording> m_recording = platform::makeCom<COleRecording>();
};

// Makes 62 bytes that begin with the BMP signature. Bytes 2 to 5 hold the file size in
// little-endian order and must match the length of the vector; the rest is filler, which the test
// only compares with what it reads back.
std::vector<std::uint8_t> ThumbnailBmp() {
    std::vector<std::uint8_t> bmp(62, 0x5A);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[2] = 62; // file size
    bmp[3] = bmp[4] = bmp[5] = 0;
    return bmp;
}

TEST_F(RecordingInImageDatabase, OlderFormatsLoadWithTheirDefaultsAndAreReportedIncomplete) {
    struct Case {
        std::uint32_t version;
        double zoom;           // all three
        std::int32_t geometry; // ImagesWidth
        const char* scanMode;
        std::int32_t lasers;
    };
    // A column that a format lacks is expected as -1, or as "Plane" for the scan mode. Only the
    // 1.4 database gives a zoom and a laser, and ImagesWidth is known from 0x10003 on.
    const Case cases[] = {
        {kNoVersionTable, -1.0, -1, "Plane", 0},
        {0x10003, -1.0, 100, "Plane", 0},
        {k14, 2.0, 100, "Stack", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        OldFormatDatabase db(c.version);
        auto recording = platform::makeCom<COleRecording>();
        // Set beforehand so that the check for 0 below shows that the load resets the field and
        // does not merely leave it alone.
        recording->m_useRois = 1;
        // The cases share one host, so each compares with the number of boxes before its own load.
        const std::size_t boxesBefore = m_app.host.boxes().size();
        ASSERT_TRUE(LoadFromImageDatabase(*recording, db.path().c_str(), 8, false));
        EXPECT_STREQ(recording->m_name.GetString(), "second");
        EXPECT_EQ(recording->m_idRecording, 8);
        EXPECT_STREQ(recording->m_databasePath.GetString(), db.path().c_str());
        EXPECT_EQ(recording->m_zoomX, c.zoom);
        // In the 1.4 row ZoomX is 2.0 and ZoomY 0.0, so both come out as 2.0. The older formats
        // have neither column, and both stay at -1.
        EXPECT_EQ(recording->m_zoomY, c.zoom) << "a ZoomY below 0.01 takes ZoomX";
        EXPECT_EQ(recording->m_imagesWidth, c.geometry);
        EXPECT_STREQ(recording->m_scanMode.GetString(), c.scanMode);
        EXPECT_EQ(recording->m_useRois, 0) << "no trigger columns before 1.6";
        EXPECT_EQ(recording->m_sampleSpacing, 0.5);
        // The stored 200000 is outside the accepted range and is read as -1, as if it were
        // unknown.
        EXPECT_EQ(recording->m_lineSpacing, -1.0);
        EXPECT_EQ(recording->m_planeHeight, -1.0) << "the extent of an unusable spacing";
        EXPECT_EQ(recording->GetTracks()->GetCount(), 1);
        EXPECT_EQ(recording->GetLasers()->GetCount(), c.lasers);
        EXPECT_EQ(recording->GetTimers()->GetCount(), 0);
        const auto boxes = m_app.host.boxes();
        ASSERT_EQ(boxes.size(), boxesBefore + 1);
        EXPECT_EQ(boxes.back().text, kIncomplete);
        recording->Disconnect();
    }
}

// The quiet flag silences the report of incomplete data only. Row 99 does not exist, and that
// failure shows its box although the flag is set here as well.
TEST_F(RecordingInImageDatabase, AQuietLoadReportsNothingAndAMissingRowFails) {
    OldFormatDatabase db(k14);
    EXPECT_TRUE(LoadFromImageDatabase(*m_recording, db.path().c_str(), 3, true));
    EXPECT_TRUE(m_app.host.boxes().empty());
    EXPECT_FALSE(LoadFromImageDatabase(*m_recording, db.path().c_str(), 99, true));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The database \" " + db.path() +
                                                   " \"\nholds no recording number 99."});
}

TEST_F(RecordingInImageDatabase, ASavedRecordingLoadsBackWithItsTreeAndThumbnail) {
    testing::TempFolder folder;
    const std::string path = testing::pathIn(folder, "Images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(path.c_str()));
    COleRecording& r = *m_recording;
    // LineSelect is chosen because it is stored under another name: the ScanMode column is read
    // directly below and holds "Line".
    ASSERT_TRUE(r.m_name.Assign("cells") && r.m_user.Assign("anna") &&
                r.m_scanMode.Assign("LineSelect") && r.m_startScanTriggerIn.Assign("T1"));
    r.m_sampleSpacing = 0.25;
    r.m_zoomX = r.m_zoomY = 3.0;
    r.m_useRois = 1;
    // The orders have gaps on purpose. The save numbers the tracks anew, so 2, 5 and 7 load back
    // as 1, 2 and 3.
    for (std::int32_t order : {2, 5, 7}) {
        auto track = platform::comCast<COleTrack>(r.GetTracks()->AddNewUnbound());
        ASSERT_TRUE(track);
        track->m_multiplexOrder = order;
    }
    auto timer = platform::comCast<COleTimer>(r.GetTimers()->AddNewUnbound());
    ASSERT_TRUE(timer && timer->m_name.Assign("interval"));
    const auto bmp = ThumbnailBmp();

    ASSERT_TRUE(SaveToImageDatabase(r, path.c_str(), bmp, false));
    EXPECT_STREQ(r.m_databasePath.GetString(), path.c_str());
    // The save writes the new row's key and the database path back into the recording, so the key
    // can be taken only after it.
    const std::int32_t id = r.m_idRecording;
    EXPECT_EQ(ReadThumbnailFromDatabase(path.c_str(), id), bmp);
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(path.c_str(), false));
    // Reads the column itself, since a check on the loaded recording alone would not show which
    // text the row holds.
    ASSERT_TRUE(records.OpenRecordset("SELECT [ScanMode] FROM [Recordings] WHERE [IDRecording] = ?",
                                      {Value(id)}));
    CSafeString stored;
    ASSERT_TRUE(records.MoveTo(0, false) && records.GetString(stored, "ScanMode", ""));
    EXPECT_STREQ(stored.GetString(), "Line");
    records.Close();

    auto loaded = platform::makeCom<COleRecording>();
    ASSERT_TRUE(LoadFromImageDatabase(*loaded, path.c_str(), id, false));
    EXPECT_TRUE(m_app.host.boxes().empty()) << "a current database loads complete";
    EXPECT_STREQ(loaded->m_name.GetString(), "cells");
    EXPECT_STREQ(loaded->m_user.GetString(), "anna");
    EXPECT_STREQ(loaded->m_startScanTriggerIn.GetString(), "T1");
    EXPECT_EQ(loaded->m_sampleSpacing, 0.25);
    EXPECT_EQ(loaded->m_zoomY, 3.0);
    // Only compared with zero, because a YESNO column need not give back the 1 that was set; a
    // true value can read as -1.
    EXPECT_NE(loaded->m_useRois, 0);
    ASSERT_EQ(loaded->GetTracks()->GetCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(loaded->GetTracks()->At(i)->m_multiplexOrder, i + 1) << "gaps closed";
    ASSERT_EQ(loaded->GetTimers()->GetCount(), 1);
    EXPECT_STREQ(loaded->GetTimers()->At(0)->m_name.GetString(), "interval");
    loaded->Disconnect();
}

TEST_F(RecordingInImageDatabase, ReplacingWritesANewRowAndThenDeletesTheOldOne) {
    testing::TempFolder folder;
    const std::string path = testing::pathIn(folder, "Images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(path.c_str()));
    ASSERT_TRUE(m_recording->GetTracks()->AddNewUnbound());
    ASSERT_TRUE(SaveToImageDatabase(*m_recording, path.c_str(), {}, false));
    const std::int32_t first = m_recording->m_idRecording;

    // The row to replace is the one the first save left in the recording, in m_databasePath and
    // m_idRecording. The last argument asks for the replacement; with false, as above, a save just
    // adds a row.
    ASSERT_TRUE(SaveToImageDatabase(*m_recording, path.c_str(), {}, true));
    EXPECT_NE(m_recording->m_idRecording, first);
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(path.c_str(), false));
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    EXPECT_EQ(records.GetRecordCount(), 1);
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Tracks]"));
    EXPECT_EQ(records.GetRecordCount(), 1) << "the old row's track went with it";
}

TEST_F(RecordingInImageDatabase, SavingIntoA14DatabaseUpgradesItMapsTheOldRowAndStoresTimers) {
    OldFormatDatabase db(k14);
    // Loading first ties the recording to row 8 of this database, which the replacing save below
    // then has to find again after the upgrade.
    ASSERT_TRUE(LoadFromImageDatabase(*m_recording, db.path().c_str(), 8, true));
    auto timer = platform::comCast<COleTimer>(m_recording->GetTimers()->AddNewUnbound());
    ASSERT_TRUE(timer && timer->m_name.Assign("interval"));

    // The answer has to be queued before the save, because the question about the upgrade is asked
    // inside it. The load was quiet and showed nothing, so that question is the first box.
    m_app.host.answerNext(platform::IDYES);
    ASSERT_TRUE(SaveToImageDatabase(*m_recording, db.path().c_str(), {}, true));
    EXPECT_EQ(m_app.host.boxes().front().type, platform::MB_YESNO);

    const auto version = db.Query("SELECT [Version Major], [Version Minor] FROM [Version]");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(*version[0][1].toLong(), 4);
    // "first" was carried over; "second" was carried over and then replaced under its new key.
    const auto rows = db.Query("SELECT [IDRecording], [RecordingName] FROM [Recordings] "
                               "ORDER BY [IDRecording]");
    // Two rows and not three: the replaced "second" is gone. Ordering by key puts "first" ahead of
    // the row written by the save.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(*rows[0][1].toText(), "first");
    EXPECT_EQ(*rows[1][0].toLong(), m_recording->m_idRecording);
    // The 1.4 row came without timers, so the single one must be the timer added above, stored
    // under the new key.
    const auto timers = db.Query("SELECT [IDRecording], [Name] FROM [Timers]");
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(*timers[0][0].toLong(), m_recording->m_idRecording);
    EXPECT_EQ(*timers[0][1].toText(), "interval");
}

// Three saves fail in turn, and each leaves exactly one box: the refused empty path, the question
// answered with No, and the failed write. Saying No brings no further message, which is why three
// texts are expected and the second is the question itself.
TEST_F(RecordingInImageDatabase, ASaveReportsWhatFailedAndReturnsFalse) {
    EXPECT_FALSE(SaveToImageDatabase(*m_recording, "", {}, false));

    OldFormatDatabase declined(kNoVersionTable);
    m_app.host.answerNext(platform::IDNO);
    EXPECT_FALSE(SaveToImageDatabase(*m_recording, declined.path().c_str(), {}, false));
    EXPECT_EQ(declined.Query("SELECT * FROM [Recordings]").size(), 2u) << "nothing written";

    // A database whose Timers table is gone: the recording's row is stored, its timer is not.
    testing::TempFolder folder;
    const std::string path = testing::pathIn(folder, "Images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(path.c_str()));
    // The table is dropped through a connection of its own, so the save meets a database of the
    // current format in which only the Timers table is absent. It needs a timer in the recording
    // to notice.
    auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
    ASSERT_TRUE(db.ok() && db->execute("DROP TABLE [Timers]").ok());
    ASSERT_TRUE(m_recording->GetTimers()->AddNewUnbound());
    EXPECT_FALSE(SaveToImageDatabase(*m_recording, path.c_str(), {}, false));

    const auto texts = BoxTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Internal program error.\nInvalid parameter for save image!");
    EXPECT_EQ(m_app.host.boxes()[1].type, platform::MB_YESNO);
    EXPECT_EQ(texts[2], "Can not write to database \" " + path + " \"");
}

// The fuzz entry's checks on its seeds: an empty row, and one of NaN and infinite spacings, a
// ZoomY below 0.01, values of the wrong type and bytes that are no UTF-8, in every format.
TEST_F(RecordingInImageDatabase, HostileRowValuesLoadWithinTheirRulesInEveryFormat) {
    const std::string hostile =
        "040563656c6c7301000000000001000001fbffffffffffffff029c7500883ce4377e000200000000000"
        "0f87f02000000000000f07f02000000000000e0bf03000000000000f87f020000000000000840"
        "02fca9f1d24d62503f050200ff040178040a4c696e6553656c65637401ffffffffffffffff0200"
        "0000000000f87f0107000000000000000402c328";
    std::vector<std::uint8_t> row;
    // Two hex digits make one byte, so "0405" gives 0x04 and 0x05. The i + 1 in the condition
    // keeps substr from taking a lone last digit.
    for (std::size_t i = 0; i + 1 < hostile.size(); i += 2)
        row.push_back(static_cast<std::uint8_t>(std::stoi(hostile.substr(i, 2), nullptr, 16)));
    for (std::uint8_t format = 0; format < 5; ++format) {
        SCOPED_TRACE(static_cast<int>(format));
        // The first byte of an input picks the format and the row's bytes follow. The input is run
        // once with that byte alone, which is the empty row, and once with the row appended. The
        // entry returns 0 either way; its own checks judge the values.
        std::vector<std::uint8_t> input{format};
        EXPECT_EQ(fuzz::RecordingRowOneInput(input.data(), input.size()), 0);
        input.insert(input.end(), row.begin(), row.end());
        EXPECT_EQ(fuzz::RecordingRowOneInput(input.data(), input.size()), 0);
    }
}

} // namespace
} // namespace ostra
