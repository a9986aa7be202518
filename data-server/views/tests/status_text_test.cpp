// The status line's description of an image, option by option.
#include <data-server/views/status_text.h>

#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/view_document_links.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Checks the text that BuildStatusText returns for one view. The fixture binds the links to a fake
// owner, and Text hands on the owner's options, the bound image information and a per-view input
// that is empty unless a test fills it. Each test changes options or the image in place and calls
// Text again, so the next string must follow the change without a new Bind. Whole strings are
// compared, separators and blanks included.
class StatusText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_links.Bind(&m_owner));
        // Only the option a row names is on.
        m_owner.options.statusBarImageSize = false;
        m_owner.options.statusBarNumberChannels = false;
        m_owner.options.statusBarBitsPerPixel = false;
    }
    std::string Text(const StatusTextInput& in = {}) {
        return BuildStatusText(m_owner.options, m_links.ImageInfo(), in);
    }

    test_support::FakeViewOwner m_owner;
    CViewDocumentLinks m_links;
};

TEST_F(StatusText, TheImageSizeNamesTheCountsAboveOne) {
    m_owner.options.statusBarImageSize = true;
    ASSERT_TRUE(m_owner.image.MakeImage(1, 1, 1, 512, 512));
    EXPECT_EQ(Text(), ", 512 x 512 ");
    // MakeImage takes channels, time points, planes, lines and samples, while the text runs the
    // other way: samples, lines, planes, time points. The channel count is not part of the size.
    ASSERT_TRUE(m_owner.image.MakeImage(1, 3, 4, 8, 16));
    EXPECT_EQ(Text(), ", 16 x 8 x 4 x 3 ");
    ASSERT_TRUE(m_owner.image.MakeImage(1, 1, 1, 1, 1));
    EXPECT_EQ(Text(), "") << "a 1 x 1 x 1 image has no counts";
    // Forty planes of one line each: the line count of 1 drops out, so the samples stand directly
    // before the planes.
    CImageContainer* xz = m_owner.image.MakeImage(1, 1, 40, 1, 512);
    xz->m_scanType = ImageScanKind::kZScan;
    EXPECT_EQ(Text(), ", z-Scan 512 x 40 ");
    ASSERT_TRUE(m_owner.image.MakeImage(1, 5, 40, 1, 512));
    EXPECT_EQ(Text(), ", z-Scan 512 x 40 x 5 ") << "single lines over planes in time";
}

TEST_F(StatusText, ChannelsBitsAndReconstructionFollowTheImage) {
    ASSERT_TRUE(m_owner.image.MakeImage(2, 1, 1, 8, 8));
    m_owner.options.statusBarNumberChannels = true;
    EXPECT_EQ(Text(), ", 2 channels ");
    // The pointer is kept so that the data type can change further down on the same image.
    CImageContainer* image = m_owner.image.MakeImage(1, 1, 1, 8, 8);
    EXPECT_EQ(Text(), ", 1 channel ");
    m_owner.options.statusBarNumberChannels = false;
    m_owner.options.statusBarBitsPerPixel = true;
    EXPECT_EQ(Text(), ", 8 bit ");
    m_owner.options.statusBarBitsPerPixel = false;
    m_owner.options.statusBarReconstructed = true;
    EXPECT_EQ(Text(), ", Raw image data ");
    image->m_dataType = CImageContainer::kDataAnimation;
    EXPECT_EQ(Text(), ", Reconstruction ");
}

TEST_F(StatusText, TheDisplayZoomIsAFractionOrDecimalsWhenFitted) {
    m_owner.options.statusBarZoom = true;
    struct Case {
        double factor;
        bool fit;
        const char* text;
    };
    // Unfitted factors below one read as a fraction, 0.5 as 1/2. Fitted ones get decimals by size:
    // 12 none, 0.30 two, 0.050 three. A factor as small as 1e-7 gives no text at all.
    for (const Case c :
         {Case{4.0, false, ", Display Zoom : 4 "}, Case{0.5, false, ", Display Zoom : 1/2 "},
          Case{0.3, true, ", Display Zoom : 0.30 "}, Case{0.05, true, ", Display Zoom : 0.050 "},
          Case{12.0, true, ", Display Zoom : 12 "}, Case{1e-7, false, ""}}) {
        StatusTextInput in;
        in.zoomFactor = c.factor;
        in.fit = c.fit;
        EXPECT_EQ(Text(in), c.text) << c.factor;
    }
    EXPECT_EQ(Text(), "") << "a view without a zoom factor";
}

TEST_F(StatusText, ThePaletteAndTheIntensityComeLast) {
    m_owner.options.statusBarNumberChannels = true;
    m_owner.options.statusBarPalette = true;
    m_owner.options.statusBarPixelIntensity = true;
    StatusTextInput in;
    in.paletteName = "Glow";
    in.intensityText = " (3, 4): 200";
    // The channel part ends in a blank, so the palette name follows directly, and the intensity
    // text brings its own leading blank.
    EXPECT_EQ(Text(in), ", 1 channel Glow (3, 4): 200");
}

TEST_F(StatusText, ADarkScanSaysWhyFirstWhateverTheOptions) {
    CImageContainer* image = m_owner.image.MakeImage(1, 1, 1, 8, 8);
    image->m_darkScan = DarkScan::NoLineTicked;
    EXPECT_EQ(Text(), ", no laser line was ticked (Acquire > Config > Excitation) ");
    image->m_darkScan = DarkScan::LasersOff;
    m_owner.options.statusBarNumberChannels = true;
    // Each part carries its own leading comma and trailing blank, hence the blank before the
    // second comma.
    EXPECT_EQ(Text(), ", the lasers of its lines were off (Acquire > Laser) , 1 channel ");
}

} // namespace
} // namespace ostra
