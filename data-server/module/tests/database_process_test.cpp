// Image databases as a client uses them, with a real mavik on the offline instrument in its own
// process: a scan saved into a new database carries the recording information that the
// database views read.
#include "session_process_fixture.h"

#include <data-server/acquisition/beam_splitter.h>
#include <data-server/acquisition/detection_channel.h>
#include <data-server/acquisition/illumination_channel.h>
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/track.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/acquisition_texts.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/database/image-database/recording_information.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using testing::kMakeNewImageDocument;
using testing::kSaveToDatabase;
using testing::kStartScan;

// IOstra
// IRecordingDocument

class DatabaseProcessTest : public testing::SessionProcessTest {
protected:
    // Finds the document behind an object a client holds by identity: both sides are compared as
    // IDispatch pointers, so the same interface of the same object is meant. Gives null when the
    // session's set is of another type or no document matches. The pointer is borrowed, not owned.
    CRecordingDocument* DocumentOf(const ComPtr<IDispatch>& object) {
        auto* set = dynamic_cast<CSessionRecordingSet*>(m_root->GetSessionDocuments());
        for (CRecordingDocument* document :
             set ? set->GetDocuments() : std::vector<CRecordingDocument*>{})
            if (static_cast<IDispatch*>(document->GetOleRecordingDocument().get()) == object.get())
                return document;
        return nullptr;
    }
    // Pumps the queue while waiting, so that work posted to this thread can go on. False means the
    // operation was still running after kServerWaitMs.
    bool JobEnded(CRecordingDocument& document) {
        return platform::uiQueue().runUntil([&] { return !document.IsOperationRunning(); },
                                            kServerWaitMs);
    }
    std::string PathOf(const char* name) const { return (m_profileFolder / name).string(); }
    // Saves the image into a new database of that file name as a client does: its record's ID,
    // 0 (the failure added) when it was not stored.
    std::int32_t SaveIntoNewDatabase(const ComPtr<IDispatch>& image, const std::string& database,
                                     const char* name) {
        // The database has to exist before the save, which is given just its path. Failures are
        // added with ADD_FAILURE because the ASSERT macros cannot be used in a function that
        // returns a value; callers check the ID instead.
        if (!CreateEmptyUserDatabase(database.c_str())) {
            ADD_FAILURE() << "no database " << database;
            return 0;
        }
        auto saved = platform::callMethod(image, kSaveToDatabase, database, std::string(name));
        // A failed call and a result that is no integer both become -1, so the one test for id <=
        // 0 covers them together with a refused save.
        const std::int32_t id = saved.ok() ? saved->toI4().valueOr(-1) : -1;
        if (id <= 0) {
            ADD_FAILURE() << name << " was not saved: " << ::testing::PrintToString(BoxTexts());
            return 0;
        }
        // The ID is returned while the save may still be running. Waiting here lets callers read
        // the record at once; a save that does not end adds a failure, yet the ID is still
        // returned.
        CRecordingDocument* document = DocumentOf(image);
        if (!document || !JobEnded(*document))
            ADD_FAILURE() << name << ": the save did not end";
        return id;
    }
    // The recording information block the record keeps for the database views.
    bool ReadInformation(const std::string& database, std::int32_t id,
                         CRecordingInformation& information) {
        // Opens the file with an access object of its own instead of asking the session, so the
        // check sees what was really stored.
        CDaoRecordAccess records;
        std::vector<std::uint8_t> block;
        // The steps depend on each other and stop at the first that fails: open, select by ID, go
        // to the first row, fetch the block. An ID without a record therefore gives false too.
        if (!records.OpenDatabase(database.c_str(), false) ||
            !records.OpenRecordset("SELECT * FROM [Recordings] WHERE [IDRecording] = ?",
                                   {platform::Value(id)}) ||
            !records.MoveTo(0, false) || !records.GetBlob(block, "FastViewInformation"))
            return false;
        // SetPacked only hands over the stored bytes; the fields can be read once Unpack has
        // succeeded.
        information.SetPacked(block);
        return information.Unpack(database.c_str());
    }
    // The sizes a record's row holds: width, height, planes, time points, channels.
    std::vector<std::int32_t> RowSizes(const std::string& database, std::int32_t id) {
        CDaoRecordAccess records;
        std::vector<std::int32_t> sizes;
        // A failure returns the empty list, which cannot equal the five sizes a test expects, so
        // callers need no check of their own.
        if (!records.OpenDatabase(database.c_str(), false) ||
            !records.OpenRecordset("SELECT * FROM [Recordings] WHERE [IDRecording] = ?",
                                   {platform::Value(id)}) ||
            !records.MoveTo(0, false))
            return sizes;
        for (const char* column : {"ImagesWidth", "ImagesHeight", "ImagesNumberPlanes",
                                   "ImagesNumberStacks", "ImagesNumberChannels"}) {
            std::int32_t value = 0;
            (void)records.GetLong(value, column, 0, -10, 100000);
            // One entry is added per column whatever GetLong reported, so a position in the result
            // always belongs to the same column name.
            sizes.push_back(value);
        }
        return sizes;
    }
};

// Gets the same information in two ways and compares them: unpacked from the block stored with the
// record, and worked out anew from the recording parameters loaded from the database. The two must
// agree, or a database view would show something else than the recording itself says.
TEST_F(DatabaseProcessTest, AScanSavedIntoANewDatabaseCarriesItsRecordingInformation) {
    // The helper's own ASSERTs would only leave the helper; the wrapper makes them end this test
    // as well.
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 48));
    // Filters named as an instrument names them: an empty text would read back from the record
    // as the database's single blank.
    auto track = platform::comCast<COleTrack>(m_recording->GetTracks()->At(0));
    ASSERT_TRUE(track);
    for (std::int32_t i = 0; i < 2; ++i) {
        auto channel = platform::comCast<COleDetectionChannel>(
            track->GetDetectionChannelsCollection()->GetItemAt(i));
        ASSERT_TRUE(channel);
        // The filter is written straight into the member, so the tree is locked for it. The lock
        // ends with each pass and is no longer held when the scan starts.
        CTreeLock lock(m_recording->GetTreeLockTarget());
        ASSERT_TRUE(channel->m_idPotentialFilter.Assign(i == 0 ? "LP 505" : "BP 560-615"));
    }
    const ComPtr<IDispatch> scanned = Object(kStartScan);
    ASSERT_TRUE(scanned) << ::testing::PrintToString(BoxTexts());
    // StartScan returns before the scan has ended; the image is saved only once the session is
    // idle.
    ASSERT_TRUE(WaitUntilIdle());
    CRecordingDocument* scan = DocumentOf(scanned);
    ASSERT_NE(scan, nullptr);

    const std::string database = PathOf("Images.mdb");
    const std::int32_t id = SaveIntoNewDatabase(scanned, database, "Plane A");
    ASSERT_GT(id, 0);
    CRecordingInformation fromBlock;
    ASSERT_TRUE(ReadInformation(database, id, fromBlock));

    // A fresh recording, filled from the database alone, so nothing can come from the recording
    // that was scanned.
    auto loaded = platform::makeCom<COleRecording>();
    ASSERT_TRUE(LoadFromImageDatabase(*loaded, database.c_str(), id, false));
    CRecordingInformation fromParameters;
    ASSERT_TRUE(fromParameters.FillFromRecording(*loaded));
    // Goes through the texts by pointer to member, so both objects are read at the same field. A
    // text added to CRecordingInformation is compared only when it is listed here too.
    for (CSafeString CRecordingInformation::*text :
         {&CRecordingInformation::m_name, &CRecordingInformation::m_storedFileName,
          &CRecordingInformation::m_imageFilePath, &CRecordingInformation::m_listDate,
          &CRecordingInformation::m_formDate, &CRecordingInformation::m_scanMode,
          &CRecordingInformation::m_pixelDepth, &CRecordingInformation::m_pixelTime,
          &CRecordingInformation::m_listPosition, &CRecordingInformation::m_formScaling,
          &CRecordingInformation::m_formStackSize, &CRecordingInformation::m_listSize,
          &CRecordingInformation::m_formSize, &CRecordingInformation::m_gallerySize,
          &CRecordingInformation::m_beamSplitters, &CRecordingInformation::m_wavelengths,
          &CRecordingInformation::m_filters, &CRecordingInformation::m_pinholes})
        EXPECT_STREQ((fromBlock.*text).GetString(), (fromParameters.*text).GetString());
    // Fixed values as well, since two texts that are both empty would pass the loop above. The
    // list size comes from the 64 x 48 samples and two channels set up at the start.
    EXPECT_STREQ(fromBlock.m_name.GetString(), "Plane A");
    EXPECT_STREQ(fromBlock.m_pixelTime.GetString(), "2.00 \u00b5s");
    EXPECT_STREQ(fromBlock.m_listSize.GetString(), "64 x 48 , 2 Channels");
    EXPECT_EQ(fromBlock.m_width, 64);
    EXPECT_EQ(fromBlock.m_channels, 2);

    // What the image window's information bar shows for the scan.
    CSafeString gains;
    CSafeString pixelTime;
    EXPECT_TRUE(FormatDetectorGainText(gains, loaded.get()));
    EXPECT_TRUE(FormatPixelTimeText(pixelTime, loaded.get()));
    EXPECT_STREQ(pixelTime.GetString(), "2.00 \u00b5s");
    EXPECT_NE(std::string(gains.GetString()).find("Ch1 : "), std::string::npos)
        << gains.GetString();
    // The line break in front shows that the second channel starts a line of its own. The gain
    // values themselves are not compared.
    EXPECT_NE(std::string(gains.GetString()).find("\nCh2 : "), std::string::npos);
    loaded->Disconnect();
}

// A recording of two tracks, one channel each (the second's Ch2 green behind a 543 nm line), saved
// from the window it was scanned into: the row holds the image's true sizes, and the record's
// information names what both tracks used.
TEST_F(DatabaseProcessTest, ATwoTrackScanIsStoredWithItsSizesAndBothTracks) {
    test_support::Put(m_recording.get(), "ScanMode", platform::Variant("Plane"));
    test_support::Put(m_recording.get(), "SamplesPerLine", platform::Variant(64));
    test_support::Put(m_recording.get(), "LinesPerPlane", platform::Variant(48));
    struct TrackSpec {
        const char* channel;
        const char* splitter;
        const char* filter;
        double wavelength;
    };
    // The two rows differ in every column, so a text found later can be traced to its track.
    const TrackSpec specs[] = {{"Ch1", "HFT 488", "LP 505", 488.0},
                               {"Ch2", "HFT 488/543", "BP 585-615", 543.0}};
    for (const TrackSpec& spec : specs) {
        ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(*m_recording, {spec.channel}));
        // The helper adds the track at the end of the collection, so the new one is at the count
        // less one.
        auto track = platform::comCast<COleTrack>(
            m_recording->GetTracks()->At(m_recording->GetTracks()->GetCount() - 1));
        ASSERT_TRUE(track);
        // The loop binds by reference, so the address equals specs for the first row alone: the
        // tracks get the orders 1 and 2. With a copy in spec the comparison would never hold.
        test_support::Put(track.get(), "MultiplexOrder", platform::Variant(&spec == specs ? 1 : 2));
        auto detection = platform::comCast<COleDetectionChannel>(
            track->GetDetectionChannelsCollection()->GetItemAt(0));
        auto line = platform::comCast<COleIlluminationChannel>(
            track->GetIlluminationChannelsCollection()->AddNew());
        auto splitter =
            platform::comCast<COleBeamSplitter>(track->GetBeamSplittersCollection()->AddNew());
        // Checks all three casts together before any of them is used below.
        ASSERT_TRUE(detection && line && splitter);
        // Held to the end of the pass, for the direct writes to the members, and released before
        // the next pass adds a track.
        CTreeLock lock(m_recording->GetTreeLockTarget());
        ASSERT_TRUE(detection->m_idPotentialFilter.Assign(spec.filter));
        ASSERT_TRUE(splitter->m_name.Assign("HT"));
        ASSERT_TRUE(splitter->m_idPotentialFilter.Assign(spec.splitter));
        line->m_wavelength = spec.wavelength;
        line->m_power = 50.0;
    }
    const ComPtr<IDispatch> scanned = Object(kStartScan);
    ASSERT_TRUE(scanned) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(WaitUntilIdle());
    CRecordingDocument* scan = DocumentOf(scanned);
    ASSERT_NE(scan, nullptr);
    // One channel from each of the two tracks makes an image of two channels; the row's last size
    // below has to say the same.
    ASSERT_EQ(scan->GetImageContainer()->GetDimensions().channels, 2u);

    const std::string database = PathOf("Tracks.mdb");
    const std::int32_t id = SaveIntoNewDatabase(scanned, database, "Two");
    ASSERT_GT(id, 0);
    // In the order RowSizes reads them: 64 wide, 48 high, one plane, one time point, two channels.
    EXPECT_EQ(RowSizes(database, id), (std::vector<std::int32_t>{64, 48, 1, 1, 2}));
    CRecordingInformation information;
    ASSERT_TRUE(ReadInformation(database, id, information));
    EXPECT_STREQ(information.m_listSize.GetString(), "64 x 48 , 2 Channels");
    const std::string splitters = information.m_beamSplitters.GetString();
    const std::string wavelengths = information.m_wavelengths.GetString();
    const std::string filters = information.m_filters.GetString();
    // This text occurs in the second track's splitter alone, so finding it proves that the
    // information goes beyond the first track.
    EXPECT_NE(splitters.find("488/543"), std::string::npos) << splitters;
    // Looks for each track's part separately, so neither their order nor the separator between
    // them is fixed by this test.
    EXPECT_NE(wavelengths.find("488 nm"), std::string::npos) << wavelengths;
    EXPECT_NE(wavelengths.find("543 nm"), std::string::npos) << wavelengths;
    EXPECT_NE(filters.find("LP 505"), std::string::npos) << filters;
    EXPECT_NE(filters.find("BP 585-615"), std::string::npos) << filters;
}

// An image the recording never scanned (made by a client here; a calculated or imported one is
// alike) is stored with the sizes of its image, not the recording's unknown ones.
TEST_F(DatabaseProcessTest, AnImageNotScannedIsStoredWithItsTrueSizes) {
    // The first five arguments are width, height, planes, time points and channels, in the order
    // of the row's columns. They are five different numbers, so two sizes stored in each other's
    // place would be noticed.
    const ComPtr<IDispatch> made =
        Object(kMakeNewImageDocument, std::int32_t{40}, std::int32_t{30}, std::int32_t{3},
               std::int32_t{1}, std::int32_t{2}, std::int32_t{1}, std::int16_t{-1});
    ASSERT_TRUE(made) << ::testing::PrintToString(BoxTexts());
    const std::string database = PathOf("Made.mdb");
    const std::int32_t id = SaveIntoNewDatabase(made, database, "Made");
    ASSERT_GT(id, 0);
    // No scan ran, so these sizes can only come from the image that was made.
    EXPECT_EQ(RowSizes(database, id), (std::vector<std::int32_t>{40, 30, 3, 1, 2}));
}

} // namespace
} // namespace ostra
