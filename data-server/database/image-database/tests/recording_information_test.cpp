// The recording information: its stored block byte for byte, reads of hostile blocks, the text
// rules, the database formats that carry a block, and the block a save stores.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/database/image-database/recording_information.h>
#include <data-server/database/image-database/tests/acquisition_fixture.h>

#include <platform/base/oledate.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace ostra {
namespace fuzz {
// Declared in ostra::fuzz and not in the unnamed namespace below, where it would name a function
// with internal linkage.
int FastViewBlockOneInput(const std::uint8_t* data, std::size_t size);
}
namespace {

using test_support::AddTrack;
using test_support::ScratchRecording;
using Bytes = std::vector<std::uint8_t>;

// ---- an independent writer of the stored layout ------------------------------------------

struct HandEntry {
    // One entry becomes a directory record of 20 bytes plus its value in the data part. The same
    // id may occur several times with different columns or rows; those are the cells of a table.
    std::int32_t id;
    enum { kText, kLong, kDouble } kind;
    // Used for kText only. The two number kinds leave it empty and take their value from number,
    // which for kLong is cut to an int32.
    std::string text; // Windows-1252 bytes
    double number = 0.0;
    std::int32_t column = 0, row = 0;
};

// Writes the lowest byte first, whatever the byte order of the machine: 40 gives 28 00 00 00 in
// hex and -3 gives FD FF FF FF. The shift is done on the unsigned value, so the sign bit plays no
// part in it.
void Put32(Bytes& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// Builds the directory and the data side by side and joins them last, because the header needs the
// size of the finished directory. The layout is a header of 40 bytes, the directory with its end
// entry, the data, and ten zero bytes.
Bytes HandBlock(const std::vector<HandEntry>& entries) {
    Bytes directory, data;
    for (const HandEntry& e : entries) {
        Bytes value;
        if (e.kind == HandEntry::kText) {
            value.assign(e.text.begin(), e.text.end());
            // The closing zero belongs to the value and counts in its size, so "name" takes 5
            // bytes.
            value.push_back(0);
        } else if (e.kind == HandEntry::kLong) {
            Put32(value, static_cast<std::int32_t>(e.number));
        } else {
            std::uint64_t bits;
            // Copies the bits of the double unchanged, so that the block can be compared byte for
            // byte without any rounding.
            std::memcpy(&bits, &e.number, 8);
            for (int i = 0; i < 8; ++i)
                value.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        Put32(directory, e.id);
        Put32(directory, static_cast<std::int32_t>(value.size()));
        // The offset counts from the start of the data part, not of the block, and must be taken
        // before the value is appended. For "name" followed by a long, the entries get offsets 0
        // and 5.
        Put32(directory, static_cast<std::int32_t>(data.size()));
        Put32(directory, e.column);
        Put32(directory, e.row);
        data.insert(data.end(), value.begin(), value.end());
    }
    // An entry whose id is 0 ends the directory; the reader gets no count of entries.
    for (int i = 0; i < 5; ++i)
        Put32(directory, 0); // the end entry
    Bytes block;
    // The header begins with two offsets from the start of the block, first the directory's and
    // then the data's. With two entries and the end entry the directory takes 60 bytes, so the
    // data begins at 100. The rest of the header is zero.
    Put32(block, 40);
    Put32(block, static_cast<std::int32_t>(40 + directory.size()));
    block.resize(40, 0);
    block.insert(block.end(), directory.begin(), directory.end());
    block.insert(block.end(), data.begin(), data.end());
    block.resize(block.size() + 10, 0);
    return block;
}

// ---- the fixture recording ---------------------------------------------------------------

// A two-channel plane scan in two tracks: equal beam splitters, different laser powers,
// different detection channels. Taken on Friday 1999-12-24 at 10:00.
void MakeTwoTrackPlane(COleRecording& r) {
    // ASSERT_TRUE leaves only this function when it fails. The caller goes on with a half-filled
    // recording, and its own comparisons then fail as well.
    ASSERT_TRUE(r.m_name.Assign("Cell layer A") && r.m_description.Assign("two tracks") &&
                r.m_sampleData.Assign("%DatabasePath%\\IMAGES\\Cell layer A.kyr") &&
                r.m_notes.Assign("none") && r.m_availableObjective.Assign("Objective-Q 40x") &&
                r.m_processingSummary.Assign("scanned") && r.m_scanMode.Assign("Plane"));
    r.m_isOriginalScanData = -1;
    r.m_sample0Time.value = platform::oleDateFromCalendar({1999, 12, 24, 10, 0, 0, 0});
    r.m_sample0X = 1.5;
    r.m_sample0Y = -2.5;
    r.m_sample0Z = 10.0;
    r.m_samplesPerLine = 512;
    r.m_linesPerPlane = 256;
    r.m_planesPerVolume = 1;
    // The lateral extents in the expected block come from these: 512 x 0.2 is 102.4 and 256 x 0.2
    // is 51.2. The depth counts the steps between planes, so a single plane gives 0 whatever
    // m_planeSpacing is.
    r.m_sampleSpacing = r.m_lineSpacing = 0.2;
    r.m_planeSpacing = 1.0;
    r.m_imagesWidth = 512;
    r.m_imagesHeight = 256;
    r.m_imagesNumberPlanes = r.m_imagesNumberStacks = 1;
    r.m_imagesNumberChannels = 2;
    r.m_rotation = 0.5;
    AddTrack(r, 1)
        .PixelTime(1.6e-6)
        .Channel("Ch1", "LP 505", 100.0)
        .Laser(488, 10)
        .Splitter("HT488", "Mirror 488");
    // What agrees with the first track is stored once, what differs gets a column for each track.
    // The pixel time and the splitters therefore appear once in the block, while lasers, filters
    // and pinholes take columns 0 and 1.
    AddTrack(r, 2)
        .PixelTime(1.6e-6)
        .Channel("Ch2", "LP 560", 100.0)
        .Laser(543, 50)
        .Splitter("HT488", "Mirror 488");
}

const char* const kMu = "\xB5"; // µ in the block

// The order matters as much as the content, since the result is compared byte for byte: the table
// cells with ids 23 to 26 come after the numbers, which end with id 40. In a cell's line the three
// last values are the unused number, the column and the row.
std::vector<HandEntry> TwoTrackPlaneEntries() {
    const std::string um = std::string(kMu) + "m";
    using E = HandEntry;
    return {
        {1, E::kText, "Cell layer A"},
        {2, E::kText, "two tracks"},
        {3, E::kText, "none"},
        {4, E::kText, "%DatabasePath%\\IMAGES\\Cell layer A.kyr"},
        {5, E::kText, "Objective-Q 40x"},
        {6, E::kText, "Friday  ,  12 / 24 / 1999  ,  10 : 00 : 00   AM"},
        {7, E::kText, "12/24/1999 , 10:00:00 AM"},
        {8, E::kText, "12/24/1999 10:00 AM"},
        {9, E::kText, "Plane , Original Data"},
        {10, E::kText, "8 bit"},
        {11, E::kText, std::string("1.60 ") + kMu + "s"},
        {12, E::kText, "scanned"},
        {13, E::kText, "x: 1.5 " + um + " , y: -2.5 " + um + " , z: 10.0 " + um},
        {14, E::kText, "x: 1.5 " + um + " , y: -2.5 " + um + " , z: 10.0 " + um},
        {15, E::kText, "x: 1.5 " + um + " , y: -2.5 " + um + " , z: 10.0 " + um},
        {16, E::kText, "512 x 256"},
        {17, E::kText, "512 x 256"},
        {18, E::kText, "512 x 256       ,      102.4 " + um + " x 51.2 " + um},
        {19, E::kText, "102.4 " + um + " x 51.2 " + um},
        {20, E::kText, "512 x 256\n2 Channels"},
        {21, E::kText, "512 x 256 , 2 Channels"},
        {22, E::kText, "512 x 256 , 2 Ch"},
        {27, E::kText, "0.20 " + um + " x 0.20 " + um},
        {28, E::kText, "0.20 " + um + " x 0.20 " + um},
        {29, E::kText, "0.20 " + um + " x 0.20 " + um},
        {30, E::kLong, "", 512},
        {31, E::kLong, "", 256},
        {32, E::kLong, "", 1},
        {33, E::kLong, "", 1},
        {34, E::kLong, "", 2},
        {35, E::kDouble, "", 0.5},
        {36, E::kDouble, "", 0.0},
        {37, E::kDouble, "", 0.0},
        {38, E::kDouble, "", 512 * 0.2},
        {39, E::kDouble, "", 256 * 0.2},
        {40, E::kDouble, "", 0.0},
        {23, E::kText, "MBS488 : Mirror 488", 0, 0, 0},
        {24, E::kText, "488 nm , 10 %", 0, 0, 0},
        {24, E::kText, "543 nm , 50 %", 0, 1, 0},
        {25, E::kText, "Ch1-1 : LP 505", 0, 0, 0},
        {25, E::kText, "Ch2-2 : LP 560", 0, 1, 0},
        {26, E::kText, "Ch1-1 : 100 " + um, 0, 0, 0},
        {26, E::kText, "Ch2-2 : 100 " + um, 0, 1, 0},
    };
}

class RecordingInformation : public ::testing::Test {
protected:
    // Comes before m_recording, so the host is there before the recording is made and until after
    // it is gone.
    testing::RegisteredFakeHost m_app;
    ScratchRecording m_recording;
};

TEST_F(RecordingInformation, PacksTheTwoTrackPlaneByteForByteAndUnpacksItBack) {
    MakeTwoTrackPlane(*m_recording);
    CRecordingInformation info;
    ASSERT_TRUE(info.FillFromRecording(*m_recording, "/data/Images.mdb"));
    const Bytes expected = HandBlock(TwoTrackPlaneEntries());
    const Bytes packed = info.CopyPacked();
    // The sizes must agree before the loop, which indexes both blocks with the same i.
    ASSERT_EQ(packed.size(), expected.size());
    for (std::size_t i = 0; i < packed.size(); ++i)
        ASSERT_EQ(packed[i], expected[i]) << "first difference at byte " << i;

    EXPECT_STREQ(info.m_beamSplitters.GetString(), "MBS488 : Mirror 488");
    // With two differing tracks each column of lasers starts with its track, as in "T1 : ".
    // Filters and pinholes carry the track's number behind the channel name instead, so Ch2-2 is
    // channel Ch2 of track 2.
    EXPECT_STREQ(info.m_wavelengths.GetString(), "T1 : 488 nm , 10 %T2 : 543 nm , 50 %");
    EXPECT_STREQ(info.m_filters.GetString(), "Ch1-1 : LP 505Ch2-2 : LP 560");
    EXPECT_STREQ(info.m_imageFilePath.GetString(), "/data/IMAGES/Cell layer A.kyr");

    CRecordingInformation read;
    read.SetPacked(expected);
    // Unpacked for a database in another folder. The block holds the %DatabasePath% marker and not
    // a full path, so the image file is looked for beside the database that is given here.
    ASSERT_TRUE(read.Unpack("/other/Images.mdb"));
    // Walks over pointers to members, so one comparison serves all these texts. They were packed
    // as Windows-1252 and must come back as the same UTF-8.
    for (CSafeString CRecordingInformation::*text :
         {&CRecordingInformation::m_name, &CRecordingInformation::m_formDate,
          &CRecordingInformation::m_pixelTime, &CRecordingInformation::m_formStackSize,
          &CRecordingInformation::m_formSize, &CRecordingInformation::m_listScaling,
          &CRecordingInformation::m_wavelengths, &CRecordingInformation::m_pinholes})
        EXPECT_STREQ((read.*text).GetString(), (info.*text).GetString());
    EXPECT_STREQ(read.m_imageFilePath.GetString(), "/other/IMAGES/Cell layer A.kyr");
    EXPECT_EQ(read.m_width, 512);
    EXPECT_EQ(read.m_channels, 2);
    EXPECT_EQ(read.m_rotation, 0.5);
    EXPECT_DOUBLE_EQ(read.m_extentY, 51.2);
    EXPECT_STREQ(read.GetLaserCell(1, 0), "543 nm , 50 %");
    // The table has columns 0 and 1 only. A cell outside it gives a null pointer, not an empty
    // text.
    EXPECT_EQ(read.GetLaserCell(2, 0), nullptr);
    // This also shows that the expanded image path is not what gets packed, since the marker has
    // to be in the block again.
    EXPECT_EQ(read.CopyPacked(), expected) << "packing what was read gives the block again";
}

// ---- hostile blocks ----------------------------------------------------------------------

Bytes WithInt32(Bytes block, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        block[at + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    return block;
}

TEST_F(RecordingInformation, HostileBlocksFailOrReadTheirBrokenEntriesEmpty) {
    using E = HandEntry;
    // The directory starts at 40 with the name, the width follows at 60 and the end entry at 80,
    // and the data begins at 100. Within an entry the size is at +4 and the offset at +8, which is
    // where the cases below put their broken values.
    const Bytes good = HandBlock({{1, E::kText, "name"}, {30, E::kLong, "", 7}});
    const std::size_t directoryOfName = 40;
    const std::size_t directoryOfWidth = 60;
    // The end entry's id made unknown: the reading runs into the data and off the block.
    const Bytes noEnd = WithInt32(good, 40 + 2 * 20, 99);
    struct Case {
        const char* what;
        Bytes block;
        bool reads;
        const char* name;
        std::int32_t width;
    };
    // Damage to the header or a directory without an end makes Unpack fail, though entries read
    // before the failure keep their values, as "no end entry" shows. A single broken entry does
    // not fail the block: a text becomes empty, a number becomes -1, and the entries after it are
    // still read.
    const Case cases[] = {
        {"15 bytes", Bytes(15, 0), false, "", 0},
        {"directory beyond the end", WithInt32(good, 0, 100000), false, "", 0},
        {"data offset zero", WithInt32(good, 4, 0), false, "", 0},
        {"no end entry", noEnd, false, "name", 7},
        {"a text running past the end", WithInt32(good, directoryOfName + 4, 1000), true, "", 7},
        {"a negative text offset", WithInt32(good, directoryOfName + 8, -3), true, "", 7},
        {"an int32 of size 3", WithInt32(good, directoryOfWidth + 4, 3), true, "name", -1},
        {"an unknown id", WithInt32(good, directoryOfName, 77), true, "", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingInformation info;
        // Starts at 0 so that the two outcomes differ: 0 means that the width was not touched, -1
        // that its entry was found and could not be read.
        info.m_width = 0;
        info.SetPacked(c.block);
        EXPECT_EQ(info.Unpack("/db/x.mdb"), c.reads);
        EXPECT_STREQ(info.m_name.GetString(), c.name);
        EXPECT_EQ(info.m_width, c.width);
    }
}

TEST_F(RecordingInformation, CellsFarOutsideAnyRecordingAreSkipped) {
    using E = HandEntry;
    // Column 63 and row 1023 are still accepted, while column 1000000 and row 5000 are not. Such a
    // cell is passed over without failing the block and without making the table larger.
    const Bytes block = HandBlock({{24, E::kText, "488 nm , 1 %", 0, 0, 0},
                                   {24, E::kText, "far", 0, 1000000, 5},
                                   {24, E::kText, "deep", 0, 0, 5000},
                                   {24, E::kText, "last", 0, 63, 1023}});
    CRecordingInformation info;
    info.SetPacked(block);
    ASSERT_TRUE(info.Unpack("/db/x.mdb"));
    EXPECT_STREQ(info.GetLaserCell(0, 0), "488 nm , 1 %");
    EXPECT_STREQ(info.GetLaserCell(63, 1023), "last");
    ASSERT_TRUE(info.m_laserTable);
    // The size follows from the last accepted cell: 63 + 1 columns and 1023 + 1 rows. Had the
    // skipped cells counted, the table would have over a million columns.
    EXPECT_EQ(info.m_laserTable->GetColumnCount(), 64);
    EXPECT_EQ(info.m_laserTable->GetRowCount(), 1024);
}

// A block whose entries all point at one long text: `copies` name entries over `textBytes`.
Bytes BlockReferencingOneText(std::size_t textBytes, std::int32_t copies) {
    Bytes directory;
    // Each pass writes the five fields of one entry: id, size, offset 0, column 0 and row. Even
    // passes give the name and odd ones a laser cell in row i % 1000, so four copies are the name,
    // the cell in row 1, the name again and the cell in row 3.
    for (std::int32_t i = 0; i < copies; ++i)
        for (const std::int32_t field : {i % 2 == 0 ? 1 : 24, static_cast<std::int32_t>(textBytes),
                                         0, 0, i % 2 == 0 ? 0 : i % 1000})
            Put32(directory, field);
    for (int i = 0; i < 5; ++i)
        Put32(directory, 0);
    Bytes block;
    Put32(block, 40);
    Put32(block, static_cast<std::int32_t>(40 + directory.size()));
    block.resize(40, 0);
    block.insert(block.end(), directory.begin(), directory.end());
    // The closing zero is part of textBytes, so textBytes must be at least 1; with 0 the unsigned
    // subtraction would wrap round to a huge count.
    block.insert(block.end(), textBytes - 1, static_cast<std::uint8_t>('\xE9'));
    block.push_back(0);
    block.resize(block.size() + 10, 0);
    return block;
}

TEST_F(RecordingInformation, ABlockWhoseEntriesCopyOneTextOverAndOverIsDamaged) {
    // 100 KB of text referenced by 2000 entries would unpack into 400 MB of copies.
    CRecordingInformation amplifying;
    // The block itself is only about 140 KB and each of its entries is valid on its own. It is the
    // sum of all the copies that makes Unpack refuse it.
    amplifying.SetPacked(BlockReferencingOneText(100000, 2000));
    EXPECT_FALSE(amplifying.Unpack("/db/x.mdb"));

    // A text shared by a few entries (é grows to two bytes each) is still read.
    CRecordingInformation shared;
    shared.SetPacked(BlockReferencingOneText(1000, 4));
    ASSERT_TRUE(shared.Unpack("/db/x.mdb"));
    // Of the 1000 bytes 999 are characters, and each takes two bytes in UTF-8, so the text is 1998
    // bytes long.
    EXPECT_EQ(std::string_view(shared.m_name).size(), 2 * 999u);
    EXPECT_EQ(std::string_view(shared.GetLaserCell(0, 1)), std::string_view(shared.m_name));
}

TEST(RecordingInformationFuzz, ReplaysTheFixtureBlockAndItsCuts) {
    const Bytes block = HandBlock(TwoTrackPlaneEntries());
    // Steps of 7 have no common factor with the fields of 4 bytes or the entries of 20, so the
    // cuts fall on ever different places within them. The pointer stays the same and only the
    // length changes.
    for (std::size_t n = 0; n <= block.size(); n += 7)
        EXPECT_EQ(fuzz::FastViewBlockOneInput(block.data(), n), 0);
}

// ---- a block in a record -----------------------------------------------------------------

// A user database with the fixture recording saved; its block can be replaced.
struct SavedRecording {
    // Uses EXPECT_TRUE because the ASSERT macros return from the function and cannot be used in a
    // constructor. The key is read after the save, which is what sets it.
    SavedRecording() {
        EXPECT_TRUE(CreateEmptyUserDatabase(path.c_str()));
        MakeTwoTrackPlane(*recording);
        EXPECT_TRUE(SaveToImageDatabase(*recording, path.c_str(), {}, false));
        id = recording->m_idRecording;
    }
    // The order is fixed: move to the record, open it for editing, set the column, then update.
    // Without the update at the end the new block would not reach the table.
    void StoreBlock(const Bytes& block) {
        CDaoRecordAccess records;
        ASSERT_TRUE(records.OpenDatabase(path.c_str(), false));
        ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings] WHERE [IDRecording] = ?",
                                          {platform::Value(id)}));
        ASSERT_TRUE(records.MoveTo(0, false) && records.Edit());
        ASSERT_TRUE(records.SetBlob(block.data(), static_cast<std::int64_t>(block.size()),
                                    "FastViewInformation", false));
        ASSERT_TRUE(records.UpdateAndMoveLast());
    }
    // Returns a value, which rules out the ASSERT macros. The && chain stops at the first step
    // that fails, and the block is then returned empty, which callers have to check. The first
    // record is the right one because the database holds a single recording.
    Bytes ReadBlock() {
        CDaoRecordAccess records;
        Bytes block;
        EXPECT_TRUE(records.OpenDatabase(path.c_str(), false) &&
                    records.OpenRecordset("SELECT * FROM [Recordings]") &&
                    records.MoveTo(0, false) && records.GetBlob(block, "FastViewInformation"));
        return block;
    }
    // LoadFromRecord on the record, as the database document reads it.
    bool Load(CRecordingInformation& info, std::uint32_t version) {
        // The version comes from the caller and is not read from the database, so a test can have
        // the same record read as if it were of another format.
        CDaoRecordAccess records;
        return records.OpenDatabase(path.c_str(), false) &&
               records.OpenRecordset("SELECT * FROM [Recordings]") && records.MoveTo(0, false) &&
               info.LoadFromRecord(path.c_str(), &records, version, "FastViewInformation");
    }

    // Members are initialised in the order of their declaration: path is built from folder, and
    // the constructor's body uses path and recording. The folder therefore has to stay first,
    // which also makes it the last to be destroyed.
    testing::TempFolder folder;
    std::string path = testing::pathIn(folder, "Images.mdb");
    ScratchRecording recording;
    std::int32_t id = 0;
};

TEST_F(RecordingInformation, ASaveStoresTheBlockThatTheRecordingLoadedBackFillsAgain) {
    SavedRecording saved;
    const Bytes stored = saved.ReadBlock();
    ASSERT_FALSE(stored.empty());
    ScratchRecording loaded;
    ASSERT_TRUE(LoadFromImageDatabase(*loaded, saved.path.c_str(), saved.id, false));
    CRecordingInformation fromParameters;
    // No database path is given here, yet m_imageFilePath must equal the one unpacked with
    // saved.path. The recording brings the path along from its load, in m_databasePath.
    ASSERT_TRUE(fromParameters.FillFromRecording(*loaded));
    CRecordingInformation fromBlock;
    fromBlock.SetPacked(stored);
    ASSERT_TRUE(fromBlock.Unpack(saved.path.c_str()));
    for (CSafeString CRecordingInformation::*text :
         {&CRecordingInformation::m_listDate, &CRecordingInformation::m_scanMode,
          &CRecordingInformation::m_pixelTime, &CRecordingInformation::m_formStackSize,
          &CRecordingInformation::m_listSize, &CRecordingInformation::m_formScaling,
          &CRecordingInformation::m_beamSplitters, &CRecordingInformation::m_wavelengths,
          &CRecordingInformation::m_filters, &CRecordingInformation::m_pinholes,
          &CRecordingInformation::m_imageFilePath, &CRecordingInformation::m_listPosition})
        EXPECT_STREQ((fromParameters.*text).GetString(), (fromBlock.*text).GetString());
    const Bytes refilled = fromParameters.CopyPacked();
    // Has to hold before std::mismatch runs, as that call takes only the start of the second range
    // and reads as many bytes from it as the first range has. When nothing differs, the position
    // it gives is the size of the block.
    ASSERT_EQ(refilled.size(), stored.size());
    EXPECT_EQ(std::mismatch(refilled.begin(), refilled.end(), stored.begin()).first -
                  refilled.begin(),
              static_cast<std::ptrdiff_t>(refilled.size()))
        << "the first byte that differs";
}

TEST_F(RecordingInformation, ABlockThatDoesNotReadGivesTheTextsOfTheStoredParameters) {
    SavedRecording saved;
    using E = HandEntry;
    const Bytes named = HandBlock({{1, E::kText, "from the block"}});
    // Four ways to fail: too short for a header, a directory offset beyond the end, a data offset
    // of zero, and a cut. The named block has 105 bytes with its data at 80, so cutting 30 leaves
    // 75 and ends it inside the end entry.
    const Bytes unreadable[] = {Bytes(15, 1), WithInt32(named, 0, 1 << 20), WithInt32(named, 4, 0),
                                Bytes(named.begin(), named.end() - 30)};
    for (const Bytes& block : unreadable) {
        saved.StoreBlock(block);
        CRecordingInformation info;
        // An unreadable block does not fail the load. The texts are then made from the record's
        // other columns and tables, which is why the saved recording's name appears and not "from
        // the block".
        ASSERT_TRUE(saved.Load(info, 0x20004));
        EXPECT_STREQ(info.m_name.GetString(), "Cell layer A");
        EXPECT_STREQ(info.m_scanMode.GetString(), "Plane , Original Data");
        EXPECT_STREQ(info.m_wavelengths.GetString(), "T1 : 488 nm , 10 %T2 : 543 nm , 50 %");
    }
}

TEST_F(RecordingInformation, OnlyFormatsAbove14ReadTheBlock) {
    SavedRecording saved;
    using E = HandEntry;
    saved.StoreBlock(HandBlock({{1, E::kText, "from the block"}}));
    CRecordingInformation info;
    // The same record is read twice, and the name tells the source: as 1.4 the block is passed
    // over and the stored parameters are used, as 1.5 the block wins. The second load also shows
    // that an object already filled is overwritten.
    ASSERT_TRUE(saved.Load(info, 0x10004));
    EXPECT_STREQ(info.m_name.GetString(), "Cell layer A");
    ASSERT_TRUE(saved.Load(info, 0x10005));
    EXPECT_STREQ(info.m_name.GetString(), "from the block");
}

// ---- the text rules ----------------------------------------------------------------------

CRecordingInformation& Filled(CRecordingInformation& info, COleRecording& r) {
    EXPECT_TRUE(info.FillFromRecording(r, "/db/x.mdb"));
    return info;
}

TEST_F(RecordingInformation, ScanModeTexts) {
    struct Case {
        const char* mode;
        const char* special;
        bool timeSeries, original;
        std::int32_t stacks;
        const char* text;
    };
    // The mode is recognised whatever its case, as "plane" shows. Additions follow in a fixed
    // order: time series, original data, then the stacks if there is more than one. An unknown
    // mode drops them all, even with every flag set and four stacks. The special mode matters for
    // ZScan, where ZScanner changes the wording.
    const Case cases[] = {
        {"plane", "", true, false, 1, "Plane , time series"},
        {"Stack", "", true, true, 3, "Stack , time series , Original Data , 3 Stacks"},
        {"ZScan", "ZScanner", false, false, 1, "z - Scan with scanner"},
        {"ZScan", "OnTheFly", false, false, 1, "z-Scan"},
        {"MeanOfRoi", "", true, false, 1, "Mean of ROIs , time series"},
        {"Spiral", "", true, true, 4, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScratchRecording r;
        ASSERT_TRUE(r->m_scanMode.Assign(c.mode) && r->m_specialScanMode.Assign(c.special));
        r->m_timeSeries = c.timeSeries ? -1 : 0;
        r->m_isOriginalScanData = c.original ? -1 : 0;
        r->m_stacksPerRecord = c.stacks;
        CRecordingInformation info;
        EXPECT_STREQ(Filled(info, *r).m_scanMode.GetString(), c.text);
    }
}

TEST_F(RecordingInformation, PixelDepthAndPixelTimeTexts) {
    struct Bits {
        std::int32_t first, second;
    };
    struct Case {
        Bits track1, track2;
        double time1, time2;
        bool secondAcquires;
        const char* depth;
        const char* time;
    };
    // Equal depths give one text, differing ones a list by channel. A depth of 0 counts as 8 bit
    // as long as some channel has a depth; if none has, the text is "Unknown". Pixel times that
    // differ by 1e-11 s count as equal. A track that does not acquire is left out, and with one
    // track remaining the channel names lose their track number.
    const Case cases[] = {
        {{8, 8}, {8, 8}, 1e-6, 1e-6, true, "8 bit", "1.00 \u00b5s"},
        {{12, 12}, {12, 12}, 2e-6, 2e-6 + 1e-11, true, "12 bit", "2.00 \u00b5s"},
        {{0, 8},
         {12, 8},
         1e-6,
         3e-6,
         true,
         "Ch1-1 : 8 bit  Ch2-1 : 8 bit  Ch3-2 : 12 bit  Ch4-2 : 8 bit  ",
         "T1: 1.00 \u00b5s  T2: 3.00 \u00b5s  "},
        {{8, 12}, {12, 12}, 5e-6, 1e-6, false, "Ch1 : 8 bit  Ch2 : 12 bit  ", "5.00 \u00b5s"},
        {{0, 0}, {0, 0}, 0.0, 0.0, true, "Unknown", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        ScratchRecording r;
        AddTrack(*r, 1).PixelTime(c.time1).Data("Ch1", c.track1.first).Data("Ch2", c.track1.second);
        AddTrack(*r, 2)
            .PixelTime(c.time2)
            .Acquire(c.secondAcquires)
            .Data("Ch3", c.track2.first)
            .Data("Ch4", c.track2.second);
        CRecordingInformation info;
        Filled(info, *r);
        EXPECT_STREQ(info.m_pixelDepth.GetString(), c.depth);
        EXPECT_STREQ(info.m_pixelTime.GetString(), c.time);
    }
}

TEST_F(RecordingInformation, APixelTimeWithAMissingTrackBeforeTheFirstQualifyingOneIsUnknown) {
    ScratchRecording r;
    // The tracks are numbered 2 and 3, so there is none with number 1. The fill returns false for
    // that, but it still sets the text that is checked below.
    AddTrack(*r, 2).Channel("Ch1");
    AddTrack(*r, 3).Channel("Ch2");
    CRecordingInformation info;
    EXPECT_FALSE(info.FillFromRecording(*r, "/db/x.mdb"))
        << "the tables cannot tell whether the tracks agree";
    EXPECT_STREQ(info.m_pixelTime.GetString(), "Unknown");
}

TEST_F(RecordingInformation, ScalingAndStackSizeTexts) {
    struct Case {
        const char* mode;
        std::int32_t planes;
        double sx, sz;
        const char* scaling;
        const char* formStack;
        const char* micrometres;
    };
    // In the first case the extents are 10 x 0.5 = 5.0, 20 x 0.5 = 10.0 and, for the five planes,
    // four steps of 2.0 = 8.0. A spacing of -1 makes the scaling unknown and leaves only the pixel
    // counts. A mean of ROIs ignores the planes, so its missing plane spacing does no harm.
    const Case cases[] = {
        {"Stack", 5, 0.5, 2.0, "0.50 \u00b5m x 0.50 \u00b5m x 2.00 \u00b5m",
         "10 x 20 x 5     ,     5.0 \u00b5m x 10.0 \u00b5m x 8.0 \u00b5m",
         "5.0 \u00b5m x 10.0 \u00b5m x 8.0 \u00b5m "},
        {"Stack", 5, 0.5, -1.0, "Unknown", "10 x 20 x 5", " "},
        {"Plane", 1, -1.0, 2.0, "Unknown", "10 x 20", " "},
        {"MeanOfRoi", 5, 0.5, -1.0, "0.50 \u00b5m x 0.50 \u00b5m",
         "10 x 20       ,      5.0 \u00b5m x 10.0 \u00b5m", "5.0 \u00b5m x 10.0 \u00b5m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaling);
        ScratchRecording r;
        ASSERT_TRUE(r->m_scanMode.Assign(c.mode));
        r->m_samplesPerLine = 10;
        r->m_linesPerPlane = 20;
        r->m_planesPerVolume = c.planes;
        r->m_sampleSpacing = r->m_lineSpacing = c.sx;
        r->m_planeSpacing = c.sz;
        CRecordingInformation info;
        Filled(info, *r);
        EXPECT_STREQ(info.m_listScaling.GetString(), c.scaling);
        EXPECT_STREQ(info.m_formStackSize.GetString(), c.formStack);
        EXPECT_STREQ(info.m_stackSizeMicrometres.GetString(), c.micrometres);
    }
}

TEST_F(RecordingInformation, SizeTextsForEveryShape) {
    struct Case {
        std::int32_t planes, stacks, channels;
        const char* list;
        const char* form;
        const char* gallery;
    };
    // The eight rows are all combinations of one or several planes, stacks and channels. A count
    // of 1 drops the planes and the stacks from the text, but the channels are always named, in
    // the singular for one.
    const Case cases[] = {
        {1, 1, 1, "4 x 3 , 1 Channel", "4 x 3\n1 Channel", "4 x 3 , 1 Ch"},
        {1, 1, 2, "4 x 3 , 2 Channels", "4 x 3\n2 Channels", "4 x 3 , 2 Ch"},
        {5, 1, 1, "4 x 3 x 5 , 1 Channel", "4 x 3 x 5\n1 Channel", "4 x 3 x 5 , 1 Ch"},
        {5, 1, 2, "4 x 3 x 5 , 2 Channels", "4 x 3 x 5\n2 Channels", "4 x 3 x 5 , 2 Ch"},
        {1, 7, 1, "4 x 3 , 1 Channel , 7 Stacks", "4 x 3\n1 Channel\n7 Stacks",
         "4 x 3 , 1 Ch , 7 St"},
        {1, 7, 2, "4 x 3 , 2 Channels , 7 Stacks", "4 x 3\n2 Channels\n7 Stacks",
         "4 x 3 , 2 Ch , 7 St"},
        {5, 7, 1, "4 x 3 x 5 , 1 Channel , 7 Stacks", "4 x 3 x 5\n1 Channel\n 7 Stacks",
         "4 x 3 x 5 , 1 Ch , 7 St"},
        {5, 7, 2, "4 x 3 x 5 , 2 Channels , 7 Stacks", "4 x 3 x 5\n2 Channels\n7 Stacks",
         "4 x 3 x 5 , 2 Ch , 7 St"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        ScratchRecording r;
        r->m_imagesWidth = 4;
        r->m_imagesHeight = 3;
        r->m_imagesNumberPlanes = c.planes;
        r->m_imagesNumberStacks = c.stacks;
        r->m_imagesNumberChannels = c.channels;
        CRecordingInformation info;
        Filled(info, *r);
        EXPECT_STREQ(info.m_listSize.GetString(), c.list);
        EXPECT_STREQ(info.m_formSize.GetString(), c.form);
        EXPECT_STREQ(info.m_gallerySize.GetString(), c.gallery);
    }
}

TEST_F(RecordingInformation, AMeanOfRoisRecordingCountsRegionsAndTimePoints) {
    ScratchRecording r;
    ASSERT_TRUE(r->m_scanMode.Assign("MeanOfRoi"));
    r->m_imagesWidth = 64;
    // In this mode the plane count holds the regions and the stack count the time points. The
    // information turns them into its width and height, 3 and 10, and sets its planes to 1; the
    // image width of 64 appears nowhere in the result.
    r->m_imagesNumberPlanes = 3; // regions
    r->m_imagesNumberStacks = 10;
    r->m_imagesNumberChannels = 2;
    CRecordingInformation info;
    Filled(info, *r);
    EXPECT_EQ(info.m_width, 3);
    EXPECT_EQ(info.m_height, 10);
    EXPECT_EQ(info.m_planes, 1);
    EXPECT_STREQ(info.m_listSize.GetString(), "2 Channels , 3 ROIs , 10 Stacks ");
    EXPECT_STREQ(info.m_formSize.GetString(), "2 Channels , 3 ROIs , 10 Stacks ");
    EXPECT_STREQ(info.m_gallerySize.GetString(), "2 Ch , 3 ROIs , 10 St");
}

TEST_F(RecordingInformation, TablesAndSummariesFollowTheTracksConfiguration) {
    {
        // Each block has braces of its own, so its trace message and its recording end before the
        // next one starts.
        SCOPED_TRACE("one track: one column, no track prefix");
        ScratchRecording r;
        // The second channel is given no filter and no pinhole, which shows as an empty filter and
        // a pinhole of 1 µm. Splitter names are reworded for display: NT80/20 becomes DBS80/20,
        // and HT488 in the next block becomes MBS488, while Mirror stays.
        AddTrack(*r, 1)
            .Channel("Ch1", "BP 505-530", 80)
            .Channel("ChD")
            .Laser(488, 20)
            .Laser(543, 0)
            .Splitter("NT80/20", "Glass")
            .Splitter("Mirror", "none");
        CRecordingInformation info;
        Filled(info, *r);
        EXPECT_STREQ(info.m_beamSplitters.GetString(), "DBS80/20 : Glass ,      Mirror : none");
        EXPECT_STREQ(info.m_wavelengths.GetString(), "488 nm , 20 %") << "no line of power 0";
        EXPECT_STREQ(info.m_filters.GetString(), "Ch1 : BP 505-530 ,      ChD : ");
        EXPECT_STREQ(info.m_pinholes.GetString(), "Ch1 : 80 \u00b5m ,      ChD : 1 \u00b5m");
        EXPECT_EQ(info.GetBeamSplitterCell(1, 0), nullptr);
    }
    {
        SCOPED_TRACE("two tracks, one without items, different splitters");
        ScratchRecording r;
        AddTrack(*r, 1).Channel("Ch1", "LP 505").Splitter("HT488", "M1");
        // The second track has the same channel and filter but no splitter. The filters agree and
        // shrink to one column without a track number, while the splitters differ, so both tracks
        // are listed and the second has an empty entry.
        AddTrack(*r, 2).Channel("Ch1", "LP 505");
        CRecordingInformation info;
        Filled(info, *r);
        EXPECT_STREQ(info.m_beamSplitters.GetString(), "T1 : MBS488 : M1T2 :  ");
        EXPECT_STREQ(info.m_filters.GetString(), "Ch1 : LP 505") << "equal filters: one column";
    }
}

TEST_F(RecordingInformation, DimensionsTheRecordingDoesNotKnowComeFromItsImageFile) {
    const std::filesystem::path golden = std::filesystem::path(KYR_TEST_SOURCE_DIR) /
                                         "data-server/files/image-file/tests/golden/"
                                         "two-channels-12bit.kyr";
    testing::TempFolder folder;
    const std::string file = testing::pathIn(folder, "IMAGES/images.kyr");
    // copy_file does not make folders, so IMAGES has to exist before the copy.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::filesystem::copy_file(golden, file);
    ScratchRecording r;
    ASSERT_TRUE(r->m_sampleData.Assign("%DatabasePath%\\IMAGES\\images.kyr"));
    // Only the width is set, and the other dimensions stay unknown, which is what sends the fill
    // to the image file. The stored name carries the marker, so the file is found through the
    // database path; that database is never created here, as only its folder counts.
    r->m_imagesWidth = 4;
    CRecordingInformation info;
    ASSERT_TRUE(info.FillFromRecording(*r, testing::pathIn(folder, "Images.mdb").c_str()));
    EXPECT_EQ(info.m_channels, 2);
    // Checks only that the file supplied usable values; the number of channels is the one
    // dimension with a fixed expectation.
    for (std::int32_t count : {info.m_width, info.m_height, info.m_planes, info.m_stacks})
        EXPECT_GT(count, 0);
    EXPECT_NE(info.m_width, 4) << "the file's record replaces all five";
    // The dimensions from the file go into the information only. Filling it must not write them
    // back into the recording it was given.
    EXPECT_EQ(r->m_imagesWidth, 4) << "the recording keeps its own";
}

} // namespace
} // namespace ostra
