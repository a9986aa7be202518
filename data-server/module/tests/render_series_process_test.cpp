// "3D Reconstruction" from end to end: a two-channel z-stack scanned on the offline instrument of
// a separate mavik, rendered by the session's render series command with the test engines
// registered in this process as a turn about y of ten views, becomes a new recording of three
// 8-bit channels and ten planes whose planes carry the engine's marks in the order of the views;
// saved as the own image file, libtiff reads it as ten pages of three samples of the view's size.
#include "session_process_fixture.h"

#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/graphics/volume/render_job_parameters.h>
#include <data-server/graphics/volume/tests/recording_engines.h>
#include <data-server/graphics/volume/volume_render_modes.h>
#include <data-server/image-operations/image_operation_job.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>

#include <tiffio.h>

#include <filesystem>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::Put;
using testing::kStartScan;
using testing::Log;

class RenderSeriesProcess : public testing::SessionProcessTest {
protected:
    void SetUp() override {
        SessionProcessTest::SetUp();
        Log().Reset();
        testing::RegisterRecordingEngines();
    }
    void TearDown() override {
        testing::UnregisterRecordingEngines();
        Log().Reset();
        SessionProcessTest::TearDown();
    }
    CRecordingDocument* DocumentOf(const ComPtr<IDispatch>& object) {
        auto* set = dynamic_cast<CSessionRecordingSet*>(m_root->GetSessionDocuments());
        for (CRecordingDocument* document :
             set ? set->GetDocuments() : std::vector<CRecordingDocument*>{})
            if (static_cast<IDispatch*>(document->GetOleRecordingDocument().get()) == object.get())
                return document;
        return nullptr;
    }
    static bool JobEnded(CRecordingDocument& document) {
        return platform::uiQueue().runUntil([&] { return !document.IsOperationRunning(); },
                                            kServerWaitMs);
    }
};

TEST_F(RenderSeriesProcess, ATurnAboutYOfTenViewsMakesARecordingOfTenMarkedPlanes) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 64));
    Put(m_recording.get(), "ScanMode", Variant("Stack"));
    Put(m_recording.get(), "PlanesPerVolume", Variant(16));
    const ComPtr<IDispatch> scanned = Object(kStartScan);
    ASSERT_TRUE(scanned) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(WaitUntilIdle());
    CRecordingDocument* scan = DocumentOf(scanned);
    ASSERT_NE(scan, nullptr);
    ASSERT_TRUE(JobEnded(*scan));
    const ImageDimensions source = scan->GetImageContainer()->GetDimensions();
    ASSERT_EQ(source.channels, 2u);
    ASSERT_EQ(source.planes, 16u);

    CRender3dJobParameters order;
    order.Mode = TurnAroundY;
    order.NumberProjections = 10;
    order.FirstAngle = 0;
    order.DifferenceAngle = 10;
    order.Width = 40;
    order.Height = 30;
    order.RenderMode = SurfaceVoxels;
    ImageOperationTarget target;
    target.SourceDocument = scan;
    auto& commands = dynamic_cast<CSessionCommands&>(*m_root->GetSessionCommands());
    CRecordingDocument* result = commands.RunRenderSeries(target, order);
    ASSERT_NE(result, nullptr) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(JobEnded(*result));
    CImageContainer& image = *result->GetImageContainer();
    const ImageDimensions d = image.GetDimensions();
    ASSERT_EQ(d.channels, 3u);
    ASSERT_EQ(d.planes, 10u);
    ASSERT_EQ(d.stacks, 1u);
    ASSERT_EQ(d.samples, 40u);
    ASSERT_EQ(d.lines, 30u);
    // Each engine call saw the scanned stack; each plane holds its view's mark: the view's number
    // in red, the stack in green, the turn in blue.
    EXPECT_EQ(Log().Count("Prepare 0"), 10u);
    for (std::uint32_t z = 0; z < 10; ++z) {
        std::uint8_t mark[3] = {};
        for (std::uint32_t c = 0; c < 3; ++c)
            ASSERT_TRUE(image.ReadLine(c, 0, z, 29, 1, SampleType::k8Bit, &mark[c]));
        EXPECT_EQ(mark[0], z + 1) << z;
        EXPECT_EQ(mark[1], 0) << z;
        EXPECT_EQ(mark[2], 10 * z) << z;
    }
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());

    // The file: an image directory per plane (each followed by its thumbnail's), a strip per
    // channel of 30 rows of 40 samples.
    const std::string file = (m_profileFolder / "series.kyr").string();
    CKyrImageFile writer;
    ASSERT_EQ(writer.Save(file.c_str(), &image, nullptr, nullptr, nullptr, false), 1);
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    int pages = 0;
    do {
        std::uint32_t subfile = 0;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SUBFILETYPE, &subfile);
        std::uint32_t w = 0, h = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
        if (w != 40 || h != 30)
            continue; // a thumbnail
        std::uint16_t samples = 0;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
        EXPECT_EQ(samples, 3) << pages;
        std::vector<std::uint8_t> strip(40 * 30);
        ASSERT_EQ(TIFFReadEncodedStrip(tiff, 0, strip.data(), tmsize_t(strip.size())), 40 * 30);
        EXPECT_EQ(strip[40 * 29], pages + 1) << "the red of page " << pages;
        ++pages;
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    EXPECT_EQ(pages, 10);
}

} // namespace
} // namespace ostra
