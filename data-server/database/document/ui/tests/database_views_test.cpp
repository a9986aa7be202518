// The form and the gallery of a database window offscreen, over records with their recording
// information: the preview sliders and the preview shown, edits written back, loads on
// double-click, the stored thumbnails of the routine mode read without any image file, the
// gallery's cells, keys and thumbnails, and a look at both views over six saved scans.
#include <data-server/database/document/ui/database_form_view.h>
#include <data-server/database/document/ui/database_frame_window.h>
#include <data-server/database/document/ui/database_gallery_view.h>

#include <data-server/database/document/database_pictures.h>
#include <data-server/database/document/tests/database_fixture.h>
#include <data-server/database/document/ui/database_form_field.h>
#include <data-server/database/image-database/recording_information.h>
#include <data-server/database/image-database/thumbnail_column.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <platform/database/database.h>
#include <platform/sync/event.h>
#include <platform/sync/report.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/control_id.h>
#include <platform/ui/tests/classic_palette.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <atomic>
#include <map>
#include <mutex>
#include <set>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using platform::testing::ProcessEventsFor;
using platform::testing::WaitProcessingEvents;
namespace Form = FormControlId;

// Pictures in a colour chosen by the file's name and the plane; counts what it is asked, and
// blocks while the gate is closed (a stop's wake event ends the wait).
class CountingReader final : public IDatabasePictureReader {
public:
    // Accepts each path it is given, so that a picture is never refused here. The count lets a
    // test prove that no image file was even asked about, not just that none was read.
    bool CanOpen(const std::string&) override {
        ++opens;
        return true;
    }
    // Notes the call first and waits at the gate afterwards, so a test that has closed the gate
    // can still see that a read has begun. The result is a picture in one colour, or a null one
    // when the wait ends in some other way than by the gate.
    QImage ReadPicture(const std::string& path, std::int32_t, std::int32_t plane,
                       platform::Event* cancel) override {
        ++reads;
        {
            // The lock is held for the insertion alone. Were it kept through the wait below,
            // WasRead would block the test for as long as the gate is closed.
            const std::lock_guard guard(m_lock);
            m_paths.insert(path);
        }
        // The gate has to stay first: only the result 0, its place in the array, leads on to a
        // picture. The cancel event or the end of the deadline returns a null one.
        platform::Event* gates[] = {&open, cancel};
        if (platform::waitForAny(gates, platform::testing::kWaitDeadlineMs) != 0)
            return {};
        QImage picture(kDatabasePictureSide, kDatabasePictureSide / 2, QImage::Format_RGB32);
        // Red is the length of the path modulo 200 and blue is 20 for each plane: a path of 45
        // characters and plane 2 give RGB 45, 100, 40. ColourOf repeats the formula for the tests,
        // so the two must change together.
        picture.fill(qRgb(int(path.size() % 200), 100, plane * 20));
        return picture;
    }
    // The colour that ReadPicture fills in for the same path and plane. The alpha of qRgb is 255,
    // so the value is never 0, which PreviewCentre keeps for "no preview".
    static QRgb ColourOf(const std::string& path, std::int32_t plane) {
        return qRgb(int(path.size() % 200), 100, plane * 20);
    }

    // Takes the lock because a read may be inserting its path on another thread at the same
    // moment.
    bool WasRead(const std::string& path) const {
        const std::lock_guard guard(m_lock);
        return m_paths.count(path) != 0;
    }

    // Starts set and stays set while reads pass, so a test that never touches it gets its pictures
    // without waiting. A test closes the gate with reset and opens it again with set.
    platform::Event open{true, true};
    std::atomic<int> opens{0};
    std::atomic<int> reads{0};

private:
    // Guards m_paths; mutable so that the const WasRead can lock it too.
    mutable std::mutex m_lock;
    std::set<std::string> m_paths;
};

// What differs between the records of a test. The defaults make a single plane of 512 lines at one
// time point, so {4} alone is a complete record with the id 4; a record of 1 line stands for a
// line scan.
struct RecordSpec {
    std::int32_t id;
    std::int32_t lines = 512;
    std::int32_t planes = 1;
    std::int32_t stacks = 1;
    // Beam splitters of each track.
    std::vector<std::vector<const char*>> splitters{};
};

class DatabaseViews : public testing::DatabaseFixture {
protected:
    // Opens the gate before the window goes, so that a read still held there can finish. The
    // window is deleted before the base class cleans up and before m_document, which it was built
    // on, is destroyed with the fixture. The reader is null in the test that gives it up.
    void TearDown() override {
        if (m_reader)
            m_reader->open.set();
        // The QPointer turns null when the window is destroyed, so a test may delete the window
        // itself and this line then does nothing.
        delete m_frame.data();
        DatabaseFixture::TearDown();
    }
    // A database of records with their information blocks and an image file name each.
    std::string MakeRecords(const char* name, const std::vector<RecordSpec>& records) {
        // Creates the file in the fixture's folder and returns its full path. ImagePath builds its
        // paths from the folder of "Images.mdb", so databases whose pictures are checked have to
        // lie there as well.
        const std::string path = testing::pathIn(m_folder, name);
        EXPECT_TRUE(CreateEmptyUserDatabase(path.c_str()));
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        for (const RecordSpec& r : records) {
            // The stored name keeps the folder as a placeholder and uses backslashes. For record 4
            // it has to lead to the path that ImagePath(4) returns, IMAGES/rec4.kyr beside the
            // database, because the expected colours are computed from that path.
            const std::string stored =
                "%DatabasePath%\\IMAGES\\rec" + std::to_string(r.id) + ".kyr";
            CRecordingInformation information;
            information.m_width = 512;
            information.m_height = r.lines;
            information.m_planes = r.planes;
            information.m_stacks = r.stacks;
            information.m_channels = 1;
            information.m_extentX = 100.0;
            information.m_extentY = 60.0;
            information.m_extentZ = 20.0;
            (void)information.m_storedFileName.Assign(stored.c_str());
            (void)information.m_formDate.Assign("Friday  ,  12 / 18 / 2026");
            // A record without splitters skips this loop and leaves its table as it was; the first
            // track makes the table for all that follow.
            for (std::size_t track = 0; track < r.splitters.size(); ++track) {
                if (!information.m_beamSplitterTable)
                    information.m_beamSplitterTable = std::make_unique<CTextTable>();
                // The item is the first index and the track the second: with {{"HFT 488"}, {"HFT
                // 543", "NFT 635"}} the text "NFT 635" goes to item 1 of track 1.
                for (std::size_t item = 0; item < r.splitters[track].size(); ++item)
                    EXPECT_TRUE(information.m_beamSplitterTable->SetCell(
                        std::int32_t(item), std::int32_t(track), r.splitters[track][item]));
            }
            // Packed after the last member is set, since the block is a copy of the values at this
            // moment. An empty result would mean that the record goes in without its information.
            const std::vector<std::uint8_t> block = information.Pack();
            EXPECT_FALSE(block.empty());
            EXPECT_TRUE(
                db->execute("INSERT INTO [Recordings] ([IDRecording], [RecordingName], "
                            "[SampleData], [PlanesPerStack], [FastViewInformation]) "
                            "VALUES (?, ?, ?, ?, ?)",
                            {r.id, "scan " + std::to_string(r.id), stored, r.planes, block}));
        }
        return path;
    }
    // Opens the document, builds the window on it and only then attaches the session, the same
    // order as the benchmark uses. The caller gets a plain pointer; the window stays in m_frame's
    // care and is deleted by TearDown unless the test does so first.
    CDatabaseFrameWindow* OpenWindow(const std::string& path) {
        m_document = std::make_unique<CDatabaseDocument>();
        EXPECT_TRUE(m_document->OnOpenDocument(path.c_str()));
        CDatabaseFrameWindow::Links links;
        // The window shares the reader with the fixture. If m_reader is null, the link stays empty
        // and the pictures come from the image files themselves.
        links.pictures = m_reader;
        CDatabaseFrameWindow* frame = OpenDatabaseFrame(*m_document, nullptr, std::move(links));
        EXPECT_NE(frame, nullptr);
        m_document->AttachToSession(&m_session);
        // The session keeps a bare pointer, so the document has to live as long as the session may
        // use its list.
        m_session.documents.push_back(m_document.get());
        m_frame = frame;
        // The tests ask for visible sliders and for positions inside the views, which mean
        // something only once the window is on the screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        return frame;
    }
    // The middle pixel stands for the whole preview, as the reader's pictures have one colour
    // throughout. It gives 0 while there is no preview, which no colour of the reader equals, so
    // waiting loops can compare without a check for null.
    static QRgb PreviewCentre(const CDataBaseFormView& form) {
        const QImage& preview = form.Preview();
        return preview.isNull() ? 0 : preview.pixel(preview.width() / 2, preview.height() / 2);
    }
    std::string ImagePath(std::int32_t id) const {
        return (fs::path(testing::pathIn(m_folder, "Images.mdb")).parent_path() / "IMAGES" /
                ("rec" + std::to_string(id) + ".kyr"))
            .string();
    }

    platform::testing::ClassicPalette m_palette;
    // Held by the fixture and, through the links, by the window. Once the window and its threads
    // are gone the use count is back at 1, which one test checks.
    std::shared_ptr<CountingReader> m_reader = std::make_shared<CountingReader>();
    std::unique_ptr<CDatabaseDocument> m_document;
    QPointer<CDatabaseFrameWindow> m_frame;
};

// Planes are counted from 0 inside and from 1 in the label: of 5 planes the middle one has the
// index 2, is shown as "3", and the slider runs up to 4.
TEST_F(DatabaseViews, TheFormOffersSlidersByPlanesAndTimePointsAndPreviewsTheMiddlePlane) {
    struct Case {
        RecordSpec record;
        bool planeSlider;
        int planeMaximum;
        const char* planeText;
        bool timeSlider;
    };
    // The sliders follow lines, planes and stacks together. Three planes and four stacks of a
    // single line give a time slider but no plane slider, with plane 1 shown; a single line and
    // plane with four stacks gives neither.
    const std::vector<Case> cases = {
        {{1, 512, 1, 1}, false, 0, "1", false},
        {{2, 512, 5, 1}, true, 4, "3", false},
        {{3, 1, 3, 4}, false, 0, "1", true}, // a line scan of planes: time only
        {{4, 1, 1, 4}, false, 0, "1", false},
    };
    std::vector<RecordSpec> records;
    for (const Case& c : cases)
        records.push_back(c.record);
    CDatabaseFrameWindow* frame = OpenWindow(MakeRecords("Images.mdb", records));
    CDataBaseFormView* form = frame->FormView();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "record " << c.record.id);
        // Takes the position in the list, not the id: position 0 is the record with the id 1.
        m_document->SetCurrentRecord(std::int32_t(i));
        EXPECT_EQ(form->ShownRecord(), std::int32_t(i));
        EXPECT_EQ(form->PlaneSlider()->isVisible(), c.planeSlider);
        EXPECT_EQ(form->TimeSlider()->isVisible(), c.timeSlider);
        EXPECT_EQ(form->PlaneSlider()->maximum(), c.planeMaximum);
        EXPECT_EQ(qobject_cast<QLabel*>(platform::findControl(form, Form::kPlaneIndex))->text(),
                  c.planeText);
        // The plane is taken from the form, but the label checked just before ties it to the
        // table: for record 2 the label "3" goes with index 2, and so with a blue of 40.
        const std::int32_t plane = form->PreviewRange().planes.index;
        const QRgb wanted = CountingReader::ColourOf(ImagePath(c.record.id), plane);
        // The picture arrives after the record has changed, so the test keeps processing events
        // until the colour is there or the wait runs out.
        EXPECT_TRUE(WaitProcessingEvents([&] { return PreviewCentre(*form) == wanted; }));
    }
}

TEST_F(DatabaseViews, QuickSliderMovesShowOnlyTheLastPlanesPreview) {
    CDatabaseFrameWindow* frame = OpenWindow(MakeRecords("Images.mdb", {{1, 512, 12, 1}}));
    CDataBaseFormView* form = frame->FormView();
    // The first preview has to be in before the gate closes; otherwise the null preview expected
    // after the slider moves would prove nothing.
    ASSERT_TRUE(WaitProcessingEvents([&] { return !form->Preview().isNull(); }));
    m_reader->open.reset();
    const int before = m_reader->reads;
    // Ten moves without events processed in between, as in a quick drag. With the gate closed no
    // picture can come back until all ten are made.
    for (int plane = 0; plane < 10; ++plane)
        form->PlaneSlider()->setValue(plane);
    EXPECT_TRUE(form->Preview().isNull()); // the old plane's preview is gone at once
    // Makes sure that a read is already under way when the gate opens, so the form has to cope
    // with a result asked for during the moves.
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_reader->reads > before; }));
    m_reader->open.set();
    const QRgb last = CountingReader::ColourOf(ImagePath(1), 9);
    // The wait ends with the first preview that appears, and that one must already be plane 9,
    // with a blue of 180. A picture of an earlier plane shown in passing would fail the
    // comparison.
    ASSERT_TRUE(WaitProcessingEvents([&] { return !form->Preview().isNull(); }));
    EXPECT_EQ(PreviewCentre(*form), last);
    // Leaves time for a late picture of an earlier plane to arrive; it must not replace the one
    // shown.
    ProcessEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(PreviewCentre(*form), last);
    EXPECT_EQ(qobject_cast<QLabel*>(platform::findControl(form, Form::kPlaneIndex))->text(), "10");
}

TEST_F(DatabaseViews, AWindowClosedDuringAReadEndsItsThreadsAndReportsNothing) {
    std::vector<std::string> reports;
    // The reporter is one for the program and the lambda refers to a local vector, so the previous
    // one has to be put back before the test ends.
    const platform::ProblemReporter previous =
        platform::setProblemReporter([&](const std::string& text) { reports.push_back(text); });
    // Closed before the window opens, so that its very first read stays waiting.
    m_reader->open.reset();
    OpenWindow(MakeRecords("Images.mdb", {{1, 512, 3, 1}}));
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_reader->reads >= 1; }));
    // The gate is still closed here, so the waiting read can end only through its cancel event or
    // the deadline. Closing the window must bring its threads to an end without a report.
    delete m_frame.data();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(m_reader.use_count(), 1); // no thread reads with it any more
    (void)platform::setProblemReporter(previous);
}

// The ids 4 and 9 differ from the positions 0 and 1, so a mix-up of the two shows in the record
// that is edited and loaded.
TEST_F(DatabaseViews, AClearedNameIsStoredAsABlankAndADoubleClickOnThePreviewLoadsTheRecord) {
    const std::string path = MakeRecords("Images.mdb", {{4}, {9}});
    CDatabaseFrameWindow* frame = OpenWindow(path);
    CDataBaseFormView* form = frame->FormView();
    m_document->SetCurrentRecord(1);
    QLineEdit* name = form->NameEdit();
    EXPECT_EQ(name->text(), "scan 9");
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    // Taking the focus away from the name is what writes the edit back. The database is read
    // directly afterwards with no wait, so the writing must be finished when setFocus returns.
    form->DescriptionEdit()->setFocus();
    // A connection of its own shows what is really stored, not what the document holds in memory.
    auto db = platform::Database::open(path, platform::OpenMode::ReadOnly);
    auto rows = db->query("SELECT [RecordingName] FROM [Recordings] WHERE [IDRecording] = 9");
    ASSERT_TRUE(rows && !rows->empty());
    EXPECT_EQ(*rows->front().front().toText(), " ");

    QTest::mouseDClick(form, Qt::LeftButton, {}, form->PreviewRect().center());
    // The session is given the id 9, not the position 1.
    EXPECT_EQ(m_session.loaded, (std::vector<std::int32_t>{9}));
    QTest::mouseDClick(form, Qt::LeftButton, {}, QPoint(2, 2)); // outside the preview
    EXPECT_EQ(m_session.loaded.size(), 1u);
}

TEST_F(DatabaseViews, ARoutineModeDatabaseShowsItsStoredThumbnailsWithoutOpeningImageFiles) {
    // No flag asks for the routine mode. Apart from the stored thumbnails, this database differs
    // from those of MakeRecords by its folder and name, so both have to stay as they are.
    const fs::path path = m_folder.path() / "program" / "GUIDED" / "Guided.mdb";
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(CreateEmptyUserDatabase(path.c_str()));
    {
        // A 2 x 2 BMP file of 24 bits in one colour.
        std::vector<std::uint8_t> bmp(70, 0);
        const std::uint8_t header[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40,
                                       0,   0,   0,  2, 0, 0, 0, 2, 0, 0, 0,  1, 0, 24};
        std::copy(std::begin(header), std::end(header), bmp.begin());
        // Rows of a BMP file end on a multiple of 4 bytes: two pixels of 3 bytes and 2 bytes of
        // padding make 8. The two rows after the first 54 bytes fill the 70 exactly.
        for (std::size_t row = 0; row < 2; ++row)
            for (std::size_t x = 0; x < 2; ++x) {
                bmp[54 + row * 8 + 3 * x] = 30;      // blue
                bmp[54 + row * 8 + 3 * x + 1] = 160; // green
                bmp[54 + row * 8 + 3 * x + 2] = 90;  // red
            }
        const auto column = MakeThumbnailColumn(bmp);
        ASSERT_TRUE(column);
        // The enclosing block ends this connection before the window opens the same file.
        auto db = platform::Database::open(path.string(), platform::OpenMode::ReadWrite);
        for (int id = 1; id <= 3; ++id)
            ASSERT_TRUE(db->execute("INSERT INTO [Recordings] ([IDRecording], [RecordingName], "
                                    "[SampleData], [Thumbnail]) VALUES (?, 'dye', 'x.kyr', ?)",
                                    {id, *column}));
    }
    CDatabaseFrameWindow* frame = OpenWindow(path.string());
    // The mask drops the alpha; 0x5AA01E is RGB 90, 160, 30, the colour put into the bitmap. There
    // is no wait, since the stored thumbnail has to be there as soon as the window is open.
    EXPECT_EQ(PreviewCentre(*frame->FormView()) & 0xFFFFFF, 0x5AA01Eu);
    ASSERT_TRUE(m_document->OnCommand(DatabaseCommand::kGallery));
    CDataBaseGalleryView* gallery = frame->GalleryView();
    ASSERT_TRUE(WaitProcessingEvents([&] { return gallery->isVisible(); }));
    for (int cell = 0; cell < 3; ++cell) {
        ASSERT_NE(gallery->Entry(cell), nullptr);
        EXPECT_FALSE(gallery->Entry(cell)->thumbnail.isNull()) << cell;
    }
    // Gives a read started in the background the time to show up in the counters, which must both
    // stay at 0.
    ProcessEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(m_reader->opens, 0);
    EXPECT_EQ(m_reader->reads, 0);
}

// Forty records are more than the window can show at once, which lets the test tell the cells in
// view from those below, and four planes make index 2 the middle one.
TEST_F(DatabaseViews, TheGalleryMakesTheVisibleCellsThumbnailsAndMovesWithKeysAndClicks) {
    std::vector<RecordSpec> records;
    for (std::int32_t id = 1; id <= 40; ++id)
        records.push_back({id, 512, 4, 1});
    CDatabaseFrameWindow* frame = OpenWindow(MakeRecords("Images.mdb", records));
    ASSERT_TRUE(m_document->OnCommand(DatabaseCommand::kGallery));
    CDataBaseGalleryView* gallery = frame->GalleryView();
    ASSERT_TRUE(WaitProcessingEvents([&] { return gallery->isVisible(); }));
    const CDatabaseGalleryGrid& grid = gallery->Grid();
    // This and the check of the number shown are conditions of the test: if all 40 cells fitted,
    // record 40 would rightly be read and the later checks would fail for no reason.
    ASSERT_TRUE(grid.ScrollBarShown());
    const std::int32_t shown = grid.Columns() * grid.VisibleRows();
    ASSERT_LT(shown, 40);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        for (std::int32_t cell = 0; cell < shown; ++cell)
            if (gallery->Entry(cell)->thumbnail.isNull())
                return false;
        return true;
    }));
    // Cell 3 belongs to record 4, as cells count from 0 and ids from 1. Its picture is of plane 2,
    // so blue is 40.
    EXPECT_EQ(gallery->Entry(3)->thumbnail.pixel(0, 0), CountingReader::ColourOf(ImagePath(4), 2));
    // Cells below the visible rows are neither read nor filled.
    EXPECT_FALSE(gallery->Entry(39)->filled);
    // Asked only after the visible cells are complete, when a reader that went on past them would
    // have had its chance.
    EXPECT_FALSE(m_reader->WasRead(ImagePath(40)));

    gallery->setFocus();
    QTest::keyClick(gallery, Qt::Key_Right);
    EXPECT_EQ(m_document->GetCurrentIndex(), 1);
    QTest::keyClick(gallery, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(m_document->GetCurrentIndex(), 39);
    // Moving to the last record must also scroll: the first visible row is then the largest one
    // the grid allows.
    EXPECT_EQ(gallery->ScrollBar()->value(), grid.LastFirstRow());
    // The cells that came into view get their thumbnails.
    ASSERT_TRUE(WaitProcessingEvents([&] { return !gallery->Entry(39)->thumbnail.isNull(); }));

    // Cell 1 lies in the first row, so the gallery has to be back at the top before its rectangle
    // is used for clicks.
    QTest::keyClick(gallery, Qt::Key_Home, Qt::ControlModifier);
    const GalleryCellRect second = grid.CellRect(1);
    const QPoint at(second.x + second.width / 2, second.y + second.height / 2);
    QTest::mouseClick(gallery, Qt::LeftButton, Qt::ControlModifier, at);
    EXPECT_TRUE(m_document->IsRecordSelected(1));
    // Position 1 is the record with the id 2, and the id is what the session receives. The
    // selection made by the click before must not add a second load.
    QTest::mouseDClick(gallery, Qt::LeftButton, {}, at);
    EXPECT_EQ(m_session.loaded, (std::vector<std::int32_t>{2}));
}

// Six scans as an offline scan saves them: 8-bit images of 256 x 192 pixels in three planes, each
// with its own channel colour.
constexpr std::array<std::uint32_t, 6> kScanColours = {0x0000FF, 0x00FF00, 0xFF0000,
                                                       0x00FFFF, 0xFF00FF, 0xFFFF00};

// Writes one image with a single channel, whose brightness rises to the right and downwards in
// each plane. The colour is not in the pixels but in the channel colour table saved with them.
void SaveScan(const fs::path& file, std::uint32_t colour) {
    CImageContainer* c = new CImageContainer;
    const std::int32_t types[] = {SampleType::k8Bit};
    ASSERT_TRUE(c->Allocate(1, 1, 3, 192, 256, types, AllocationKind::kCommitted, nullptr));
    std::vector<std::uint8_t> line(256);
    for (std::int64_t plane = 0; plane < 3; ++plane)
        for (std::int64_t y = 0; y < 192; ++y) {
            // The values run from 120 at the top left to 120 + 63 + 47 = 230 at the bottom right.
            // The limit of 255 is therefore not reached, and the darkest pixel still lies above
            // the 100 that PixelsOfHue asks for.
            for (std::size_t x = 0; x < line.size(); ++x)
                line[x] =
                    std::uint8_t(std::min<std::size_t>(255, 120 + x / 4 + std::size_t(y) / 4));
            ASSERT_TRUE(c->WriteLine(0, 0, plane, y, 256, SampleType::k8Bit, line.data()));
        }
    // The table is set to one channel before that channel gets its colour.
    c->GetChannelColorTable()->Reset(1);
    c->GetChannelColorTable()->SetChannelColor(0, colour);
    CKyrImageFile writer;
    EXPECT_EQ(writer.Save(file.string().c_str(), c, nullptr, nullptr, nullptr, false), 1);
    // The container counts its references, so it is given up with Release and not deleted. The
    // file has been written by then.
    c->Release();
}

// Pixels of the image in the rectangle whose colour has the hue of a COLORREF: its non-zero
// components are the brightest and the zero ones dark.
int PixelsOfHue(const QImage& image, const QRect& r, std::uint32_t colour) {
    // A COLORREF has red in its lowest byte: 0x0000FF is red, and 0x00AFFF is red 255 with green
    // 175 and no blue, so its pixels need red and green of 100 or more and blue of 30 or less.
    const bool want[3] = {(colour & 0xFF) != 0, (colour & 0xFF00) != 0, (colour & 0xFF0000) != 0};
    int count = 0;
    // The bottom and right of a QRect are its last row and column, hence the <= in these loops.
    // The rectangle must lie inside the image.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            bool match = true;
            for (int k = 0; k < 3; ++k)
                match = match && (want[k] ? c[k] >= 100 : c[k] <= 30);
            count += match ? 1 : 0;
        }
    return count;
}

// Pixels of text: darker than any face or fill colour.
int DarkPixels(const QImage& image, const QRect& r) {
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return count;
}

// The limit of 220 lies above the gallery's background of 191, so that background does not count
// as light text.
int LightPixels(const QImage& image, const QRect& r) {
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += qGray(image.pixel(x, y)) > 220 ? 1 : 0;
    return count;
}

TEST_F(DatabaseViews, SixSavedScansLookRightInTheFormAndTheGallery) {
    std::vector<RecordSpec> records;
    for (std::int32_t id = 1; id <= 6; ++id)
        records.push_back({id, 192, 3, 1, {{"HFT 488"}, {"HFT 543", "NFT 635"}}});
    const std::string path = MakeRecords("Images.mdb", records);
    // MakeRecords stores only the names of the images; the folder and the files have to be made
    // before the window asks for them.
    fs::create_directories(fs::path(path).parent_path() / "IMAGES");
    for (std::int32_t id = 1; id <= 6; ++id)
        SaveScan(ImagePath(id), kScanColours[std::size_t(id - 1)]);
    // Given up before the window opens, so that OpenWindow passes an empty link. TearDown allows
    // for the null pointer.
    m_reader.reset();
    CDatabaseFrameWindow* frame = OpenWindow(path); // the image files' own reader
    frame->resize(frame->sizeHint()); // the whole form, beyond the small offscreen desktop
    CDataBaseFormView* form = frame->FormView();
    ASSERT_TRUE(WaitProcessingEvents([&] { return !form->Preview().isNull(); }));
    const QImage formShot = form->grab().toImage();
    // The pictures are saved for a person to look at only when this variable names a folder; the
    // checks run either way.
    const char* folder = std::getenv("KYR_SCREENSHOT_DIR");
    if (folder)
        formShot.save(QString::fromUtf8(folder) + "/database_form.png");
    // Record 1 is current after opening, so the preview has to be in the first scan's colour, red.
    EXPECT_GT(PixelsOfHue(formShot, form->PreviewRect(), kScanColours[0]), 1000);
    const QRect volume = form->Field(Form::kVolume)->geometry();
    EXPECT_GT(PixelsOfHue(formShot, volume, 0x00AFFF), 50); // the box's top in RGB 255, 175, 0
    // Two tracks of beam splitters: every item of both is in the field, the field scrolls to
    // what lies below its frame.
    const CDatabaseFormField* splitters = form->Field(Form::kBeamSplitters);
    EXPECT_EQ(splitters->FieldKind(), CDatabaseFormField::Kind::TrackList);
    std::string shown;
    // The separator keeps the end of one text and the start of the next from forming a match
    // together.
    for (const PlacedText& item : splitters->PlacedItems())
        shown += item.text + "|";
    for (const char* item : {"T1 :", "T2 :", "HFT 488", "HFT 543", "NFT 635"})
        EXPECT_NE(shown.find(item), std::string::npos) << item << " in " << shown;
    // Whether the list fits depends on the sizes of fonts and fields, so the test works it out and
    // expects a visible scroll bar in exactly that case.
    const bool taller =
        TrackListHeight(splitters->PlacedItems()) > splitters->ContentRect().height();
    EXPECT_EQ(splitters->ScrollBar() && splitters->ScrollBar()->isVisible(), taller);

    ASSERT_TRUE(m_document->OnCommand(DatabaseCommand::kGallery));
    CDataBaseGalleryView* gallery = frame->GalleryView();
    ASSERT_TRUE(WaitProcessingEvents([&] {
        for (std::int32_t cell = 0; cell < 6; ++cell)
            if (!gallery->Entry(cell) || gallery->Entry(cell)->thumbnail.isNull())
                return false;
        return true;
    }));
    const QImage galleryShot = gallery->grab().toImage();
    if (folder)
        galleryShot.save(QString::fromUtf8(folder) + "/database_gallery.png");
    for (std::int32_t cell = 0; cell < 6; ++cell) {
        const GalleryCellRect r = gallery->Grid().CellRect(cell);
        // The pixel counts below would otherwise read beyond the image's last row.
        if (r.y + r.height > galleryShot.height())
            continue; // a cell below the window
        SCOPED_TRACE(::testing::Message() << "cell " << cell);
        const QRect box(r.x, r.y, r.width, r.height);
        EXPECT_GT(PixelsOfHue(galleryShot, box, kScanColours[std::size_t(cell)]), 500);
        // Captions: dark text in the lines at the cell's foot.
        const QRect captions(r.x + 10, r.y + r.height - 7 - 3 * gallery->LineHeight(), r.width - 20,
                             3 * gallery->LineHeight());
        // The current cell, without other selected records, has the selected look: light text.
        EXPECT_GT(
            cell == 0 ? LightPixels(galleryShot, captions) : DarkPixels(galleryShot, captions), 20);
    }
    // The current cell's band: the background (191) and its inverse (64) in checks.
    const GalleryCellRect first = gallery->Grid().CellRect(0);
    EXPECT_EQ(galleryShot.pixel(first.x + 2, first.y + 20) & 0xFFFFFF, 0xBFBFBFu);
    // Counts down one column of the band, 39 pixels high. The colour 0x404040 is 255 - 191 = 64 in
    // each component; more than 10 such pixels show the checks without fixing their exact size or
    // start.
    int inverted = 0;
    for (int y = first.y + 1; y < first.y + 40; ++y)
        inverted += (galleryShot.pixel(first.x + 2, y) & 0xFFFFFF) == 0x404040u ? 1 : 0;
    EXPECT_GT(inverted, 10);
}

} // namespace
} // namespace ostra
