// The session's file commands as a client calls them, with a real mavik on the offline
// instrument in its own process: a scanned three-channel z-stack is stored in a database made from
// the empty schema, opened again, saved over its record, exported as a 16-bit TIFF series and a
// JPEG, and one TIFF of the series imported back holds the pixels of its plane. Hostile arguments
// (NaN, huge numbers, names that are no file names, unknown formats) are refused with a report and
// leave no document, record or file behind.
#include "session_process_fixture.h"

#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/options/options_store.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>
#include <fstream>
#include <limits>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::Put;
using testing::kMakeNewImageDocument;
using testing::kSaveToDatabase;
using testing::kStartScan;

// IOstra
constexpr platform::DispId kOpenRecording = 23;
// callMethod takes these numbers as they are, so a wrong one calls a different member and nothing
// fails to compile.
constexpr platform::DispId kSaveRecording = 24;
constexpr platform::DispId kSaveRecordingAs = 25;
constexpr platform::DispId kImportRecording = 28;
// IRecordingDocument
constexpr platform::DispId kExport = 68;
// Export format numbers
constexpr std::int32_t kJpegAccurate = 4;
constexpr std::int32_t kTiff16Bit = 9;

// The client side sees documents as IDispatch pointers, while the checks need the C++ objects
// behind them. The helpers here cross that gap, wait for background jobs, and turn failed calls
// into numbers that no test expects.
class FileCommandsProcessTest : public testing::SessionProcessTest {
protected:
    void SetUp() override {
        SessionProcessTest::SetUp();
        m_files = m_profileFolder / "files";
        std::filesystem::create_directories(m_files);
    }
    std::string PathOf(const char* name) const { return (m_files / name).string(); }

    // Finds the document behind an automation object by pointer identity. The cast to IDispatch
    // matters because both sides must be the same interface pointer for the comparison to hold.
    // Gives null when no open document matches, so callers assert on the result before using it.
    CRecordingDocument* DocumentOf(const ComPtr<IDispatch>& object) {
        auto* set = dynamic_cast<CSessionRecordingSet*>(m_root->GetSessionDocuments());
        for (CRecordingDocument* document :
             set ? set->GetDocuments() : std::vector<CRecordingDocument*>{})
            if (static_cast<IDispatch*>(document->GetOleRecordingDocument().get()) == object.get())
                return document;
        return nullptr;
    }
    std::size_t DocumentCount() {
        auto* set = dynamic_cast<CSessionRecordingSet*>(m_root->GetSessionDocuments());
        return set ? set->GetDocuments().size() : 0;
    }
    // Saving, opening, importing and exporting may leave a job running after the call returns.
    // This pumps the UI queue until the job is over or the time limit passes. Call it before
    // looking at a document's pixels or at the files a job writes.
    bool JobEnded(CRecordingDocument& document) {
        return platform::uiQueue().runUntil([&] { return !document.IsOperationRunning(); },
                                            kServerWaitMs);
    }
    // A refused command gives 0, a started one -1 or a record number. The codes -99 (the call
    // failed) and -98 (the result is no 32-bit integer) match none of these, so a broken call
    // can't be taken for a refusal.
    template <class... A>
    std::int32_t Call(const ComPtr<IDispatch>& object, platform::DispId member, A&&... args) {
        auto result = platform::callMethod(object, member, std::forward<A>(args)...);
        if (!result)
            return -99;
        return result->toI4().valueOr(-98);
    }
    // As in Call, 98 and 99 lie outside the command's own answers of -1 and 0: 98 means the call
    // failed, 99 that its result was no 16-bit integer.
    std::int16_t Save(platform::DispId member) {
        auto result = platform::callMethod(m_session, member);
        return result ? result->toI2().valueOr(99) : 98;
    }
    // Opens the database anew at each call, so the count comes from what is stored and not from a
    // document in memory. An unreadable database gives -1, which keeps it apart from an empty one
    // with 0 records.
    std::int64_t RecordCount(const std::string& database) {
        CDaoRecordAccess records;
        if (!records.OpenDatabase(database.c_str(), false) ||
            !records.OpenRecordset("SELECT * FROM [Recordings]"))
            return -1;
        return records.GetRecordCount();
    }
    // Reads the whole line at the first time point as 8-bit samples and picks one. A failed read
    // gives 0xFFFF, a value no 8-bit sample can have; an x beyond the line throws from at().
    static std::uint32_t Sample(CImageContainer& images, std::uint32_t channel, std::uint32_t plane,
                                std::uint32_t y, std::uint32_t x) {
        std::vector<std::uint8_t> line(images.GetDimensions().samples);
        if (!images.ReadLine(channel, 0, plane, y, std::uint32_t(line.size()), SampleType::k8Bit,
                             line.data()))
            return 0xFFFF;
        return line.at(x);
    }

    std::filesystem::path m_files;
};

TEST_F(FileCommandsProcessTest, AScannedStackIsStoredOpenedExportedAndImportedBack) {
    // An ASSERT inside the helper leaves just the helper, so the wrapper is what stops this test
    // when the setup fails.
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 48));
    // A third channel on the same track.
    auto track = platform::comCast<COleTrack>(m_recording->GetTracks()->At(0));
    ASSERT_TRUE(track);
    // The new channel needs an entry in both the detection and the data collection, and the two
    // carry the same name.
    auto detection =
        platform::comCast<COleDetectionChannel>(track->GetDetectionChannelsCollection()->AddNew());
    auto data = platform::comCast<COleDataChannel>(track->GetDataChannelsCollection()->AddNew());
    ASSERT_TRUE(detection && data);
    Put(detection.get(), "Name", Variant("Ch3"));
    Put(data.get(), "Name", Variant("Ch3"));
    Put(data.get(), "BitsPerSample", Variant(8));
    Put(m_recording.get(), "ScanMode", Variant("Stack"));
    Put(m_recording.get(), "PlanesPerVolume", Variant(3));
    const ComPtr<IDispatch> scanned = Object(kStartScan);
    ASSERT_TRUE(scanned) << ::testing::PrintToString(BoxTexts());
    // StartScan hands back the document while the scan may still be running, so the plane count is
    // read after the session is idle.
    ASSERT_TRUE(WaitUntilIdle());
    CRecordingDocument* scan = DocumentOf(scanned);
    ASSERT_NE(scan, nullptr);
    ASSERT_EQ(scan->GetImageContainer()->GetDimensions().planes, 3u);

    const std::string database = PathOf("Images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    // The returned number is the key of the new record and is used below to open it again. It can
    // arrive before the save's job is done, hence the wait before the record is read.
    const std::int32_t id = Call(scanned, kSaveToDatabase, database, std::string("Stack"));
    ASSERT_GT(id, 0) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(JobEnded(*scan));

    const ComPtr<IDispatch> opened = Object(kOpenRecording, database, id);
    ASSERT_TRUE(opened) << ::testing::PrintToString(BoxTexts());
    CRecordingDocument* stored = DocumentOf(opened);
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(JobEnded(*stored));
    EXPECT_EQ(stored->GetTitle(), "Stack");
    CImageContainer& images = *stored->GetImageContainer();
    ASSERT_EQ(images.GetDimensions().planes, 3u);
    ASSERT_EQ(images.GetDimensions().channels, 3u);
    for (std::uint32_t channel = 0; channel < 3; ++channel)
        for (std::uint32_t plane = 0; plane < 3; ++plane)
            EXPECT_EQ(Sample(images, channel, plane, 20, 30),
                      Sample(*scan->GetImageContainer(), channel, plane, 20, 30));

    // Saved over its own record: one record still, under a new number. A save asks for a known
    // database, as the client's database window gives one.
    ASSERT_TRUE(m_root->CreateTemplates(false));
    // The templates created just above hold the recent-file lists, so they have to exist before a
    // database can be added to them.
    m_root->AddRecentDatabase(database);
    m_root->GetOptionsStore().SetFlag(OptionId::DatabaseWarnOverwrite, false);
    // SaveRecording takes no document argument and works on the active one. Without this step the
    // save could go to the scanned document instead of the reopened one.
    dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments()).ActivateDocument(*stored);
    EXPECT_EQ(Save(kSaveRecording), -1) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(JobEnded(*stored));
    EXPECT_EQ(RecordCount(database), 1);
    // Save as needs the save dialog, which a session without windows does not have.
    const std::size_t shown = m_errors.boxes().size();
    // Refusal shows in two ways: the result is 0 and the list of message boxes has grown past the
    // size noted before the call. The record count then proves that nothing was added.
    EXPECT_EQ(Save(kSaveRecordingAs), 0);
    EXPECT_GT(m_errors.boxes().size(), shown);
    EXPECT_EQ(RecordCount(database), 1);

    const std::string series = PathOf("series.tif");
    // The flag after the file name is -1 here and 0 in the JPEG export below. With -1 the three
    // planes go to three files; the JPEG call names a single plane, 1, in its fifth argument.
    EXPECT_EQ(Call(opened, kExport, kTiff16Bit, series, std::int16_t{-1}, std::int16_t{0},
                   std::int32_t{0}, std::int32_t{0}, std::int16_t{0}, std::int32_t{0},
                   std::int32_t{1}, std::int32_t{-1}),
              -1)
        << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(JobEnded(*stored));
    const std::string jpeg = PathOf("plane.jpg");
    EXPECT_EQ(Call(opened, kExport, kJpegAccurate, jpeg, std::int16_t{0}, std::int16_t{0},
                   std::int32_t{1}, std::int32_t{0}, std::int16_t{0}, std::int32_t{0},
                   std::int32_t{1}, std::int32_t{-1}),
              -1);
    ASSERT_TRUE(JobEnded(*stored));
    EXPECT_TRUE(std::filesystem::exists(jpeg));

    // The numbering of the series is not assumed: the folder is listed and filtered by extension,
    // which leaves out the database and the JPEG. Sorting is needed because directory_iterator
    // gives no order, and tiffs[1] must be the second plane.
    std::vector<std::string> tiffs;
    for (const auto& entry : std::filesystem::directory_iterator(m_files))
        if (entry.path().extension() == ".tif")
            tiffs.push_back(entry.path().filename().string());
    std::sort(tiffs.begin(), tiffs.end());
    ASSERT_EQ(tiffs.size(), 3u) << "one file per plane";

    // The second file of the series: its first image holds the pixels of the second plane.
    const std::string second = PathOf(tiffs[1].c_str());
    constexpr std::uint32_t plane = 1;
    const ComPtr<IDispatch> imported = Object(kImportRecording, second);
    ASSERT_TRUE(imported) << ::testing::PrintToString(BoxTexts());
    CRecordingDocument* back = DocumentOf(imported);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(JobEnded(*back));
    CImageContainer& read = *back->GetImageContainer();
    // The 16-bit files keep samples on the 12-bit scale: the 8-bit samples times 16.
    const std::int32_t type = read.GetDimensions().GetSampleType(0);
    std::vector<std::uint16_t> wide(64);
    ASSERT_TRUE(read.ReadLine(0, 0, 0, 20, 64, type, wide.data()));
    // A stored 200 must come back as 200 << 4 = 3200, and the largest sample, 255, as 4080, which
    // still fits in 12 bits. The imported image is plane 0 of its own document but is compared
    // with plane 1 of the source.
    for (std::uint32_t x = 0; x < 64; ++x)
        ASSERT_EQ(wide[x], Sample(images, 0, plane, 20, x) << 4) << "x " << x << " of " << second;
}

TEST_F(FileCommandsProcessTest, HostileArgumentsAreRefusedAndLeaveNothingBehind) {
    const ComPtr<IDispatch> document =
        Object(kMakeNewImageDocument, std::int32_t{16}, std::int32_t{8}, std::int32_t{2},
               std::int32_t{1}, std::int32_t{1}, std::int32_t{1}, std::int16_t{0});
    ASSERT_TRUE(document) << ::testing::PrintToString(BoxTexts());
    const std::string database = PathOf("Images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    // Taken after the valid document is made, so any later growth comes from a call that should
    // have been refused.
    const std::size_t documents = DocumentCount();

    // Two of the names hold a path separator, one is empty and one holds a control character. The
    // records are counted after the loop, so one stray record from any of the four would show.
    for (const std::string name : {"../up", "a/b", "", "bad\x01name"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Call(document, kSaveToDatabase, database, name), 0);
    }
    EXPECT_EQ(RecordCount(database), 0);
    EXPECT_EQ(Call(document, kSaveToDatabase, PathOf("absent.mdb"), std::string("Cells")), 0);
    EXPECT_FALSE(std::filesystem::exists(PathOf("absent.mdb")));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Object(kOpenRecording, database, std::numeric_limits<std::int32_t>::max()));
    // Called directly because two outcomes are fine for NaN: the call may fail, or it may succeed
    // and return no object.
    const auto notANumber = platform::callMethod(m_session, kOpenRecording, database, nan);
    EXPECT_TRUE(!notANumber || !notANumber->toDispatch().valueOr(ComPtr<IDispatch>()));
    EXPECT_FALSE(Object(kOpenRecording, PathOf("absent.mdb"), std::int32_t{1}));
    EXPECT_FALSE(Object(kImportRecording, PathOf("missing.tif")));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // import tries to read it.
    std::ofstream(PathOf("garbage.tif")) << "not a picture";
    EXPECT_FALSE(Object(kImportRecording, PathOf("garbage.tif")));
    EXPECT_EQ(DocumentCount(), documents);

    const std::size_t reported = m_errors.boxes().size();
    const std::string out = PathOf("out.tif");
    // Held as Variants so that a double NaN can be passed where the command takes an integer.
    struct Case {
        Variant format;
        Variant z;
    };
    int index = 0;
    // The first two cases vary the format with plane 0, the last two keep format 6 and vary the
    // plane. 1 << 30 is 1073741824, which fits a 32-bit integer but is far beyond the document's
    // planes.
    for (const Case& c : {Case{Variant(std::int32_t{999}), Variant(std::int32_t{0})},
                          Case{Variant(nan), Variant(std::int32_t{0})},
                          Case{Variant(std::int32_t{6}), Variant(nan)},
                          Case{Variant(std::int32_t{6}), Variant(std::int32_t{1 << 30})}}) {
        const auto result = platform::callMethod(
            document, kExport, c.format, out, std::int16_t{0}, std::int16_t{0}, c.z,
            std::int32_t{0}, std::int16_t{0}, std::int32_t{0}, std::int32_t{-1}, std::int32_t{-1});
        SCOPED_TRACE(index++);
        EXPECT_TRUE(!result || result->toI4().valueOr(0) == 0)
            << (result ? std::to_string(result->toI4().valueOr(0)) : result.error().message);
        // Waiting in each round matters for the check after the loop: an export that had started
        // by mistake would have written its file by then.
        CRecordingDocument* made = DocumentOf(document);
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(JobEnded(*made));
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    // Four calls are made but at least two reports are required, since a call may also be turned
    // down with an error of its own instead of a message box.
    EXPECT_GE(m_errors.boxes().size(), reported + 2) << "the format and the plane are reported";
}

} // namespace
} // namespace ostra
