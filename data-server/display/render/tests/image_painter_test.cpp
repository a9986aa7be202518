// The image painter: when it renders, how it places the rendered surface, its outline, work
// buffers, thumbnails, overlay defaults and copies.
#include <data-server/display/render/image_painter.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/render/painter_device.h>
#include <data-server/overlay/overlay_transform.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Draws nothing, remembers the lines and copies asked of it.
struct RecordingDevice final : PainterDevice {
    struct Line {
        std::int32_t x0, y0, x1, y1;
        bool operator==(const Line&) const = default;
    };
    bool IsActive() const override { return active; }
    bool IsPrintSurface() const override { return false; }
    std::int32_t BitsPerPixel() const override { return 32; }
    bool GetClipBox(ClipRect&) const override { return false; }
    bool DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) override {
        lines.push_back({x0, y0, x1, y1});
        return true;
    }
    bool Copy(const CDisplaySurface&, const ClipRect& target, std::int32_t, std::int32_t) override {
        copies.push_back(target);
        return true;
    }
    bool SetClip(const ClipRect*) override { return true; }
    OverlayPainter* DeviceOverlayPainter() override { return nullptr; }
    std::unique_ptr<OverlayPainter> SurfaceOverlayPainter(CDisplaySurface&,
                                                          const ClipRect&) override {
        return nullptr;
    }
    bool active = true;
    std::vector<Line> lines;
    std::vector<ClipRect> copies;
};

// One 8-bit channel of `stacks` x `planes` x lines x samples, every sample `value`, unit voxels.
struct PainterImage {
    PainterImage(std::int32_t samples, std::int32_t lines, std::int32_t planes = 1,
                 std::int32_t stacks = 1, std::uint8_t value = 200) {
        const std::int32_t type = SampleType::k8Bit;
        EXPECT_TRUE(container->Allocate(1, stacks, planes, lines, samples, std::span(&type, 1),
                                        AllocationKind::kCommitted, nullptr));
        container->SetVoxelSize(1e-6, 1e-6, 1e-6);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(samples), value);
        for (std::int32_t t = 0; t < stacks; ++t)
            for (std::int32_t z = 0; z < planes; ++z)
                for (std::int32_t y = 0; y < lines; ++y)
                    container->WriteLine(0, t, z, y, samples, SampleType::k8Bit, row.data());
    }
    ~PainterImage() { container->Release(); }
    PainterImage(const PainterImage&) = delete;
    PainterImage& operator=(const PainterImage&) = delete;
    CImageContainer* container = new CImageContainer;
};

void SetWord(CImagePainter& painter, std::int32_t word) {
    painter.GetFormat().m_formatWord = word;
}

// Overwrites the current surface so that a later render shows.
void Poison(CImagePainter& painter) {
    CDisplaySurface* s = painter.GetSurface(true);
    ASSERT_TRUE(s && s->GetBits());
    std::memset(s->GetBits(), 0x5A, std::size_t(s->GetStride()) * std::size_t(s->GetHeight()));
}
bool StillPoisoned(CImagePainter& painter) {
    return painter.GetSurface(true)->GetBits()[0] == 0x5A;
}

TEST(ImagePainterDraw, EmptyImageRectangleDrawsItsOutline) {
    PainterImage image(8, 8);
    CImagePainter painter;
    RecordingDevice device;
    EXPECT_TRUE(
        painter.Draw(image.container, &device, false, {0, 0, 100, 100}, {10, 20, 10, 50}, false));
    using L = RecordingDevice::Line;
    EXPECT_EQ(device.lines, (std::vector<L>{{10, 20, 11, 20}, {10, 20, 10, 51}}));
    EXPECT_TRUE(device.copies.empty());
}

TEST(ImagePainterDraw, RendersAgainOnlyWhenItMust) {
    struct Case {
        const char* what;
        std::int32_t word;
        bool force;
        bool rendersAgain;
    };
    const Case cases[] = {
        {"cached picture", 0x00, false, false},
        {"forced by a scan redraw", 0x00, true, true},
        {"channel pair kind 0x10", 0x10, false, true},
        {"channel pair kind 0x20", 0x20, false, true},
        {"channel pair kind 0x30", 0x30, false, true},
    };
    PainterImage image(16, 8);
    for (const Case& c : cases) {
        CImagePainter painter;
        SetWord(painter, c.word);
        const ClipRect rect{0, 0, 16, 8};
        ASSERT_TRUE(painter.Draw(image.container, nullptr, false, rect, rect, false)) << c.what;
        Poison(painter);
        ASSERT_TRUE(painter.Draw(image.container, nullptr, c.force, rect, rect, false)) << c.what;
        EXPECT_EQ(!StillPoisoned(painter), c.rendersAgain) << c.what;
    }
}

TEST(ImagePainterDraw, FormatChangeAndChangedWorkBufferRenderAgain) {
    PainterImage image(16, 8);
    const ClipRect rect{0, 0, 16, 8};
    CImagePainter painter;
    ASSERT_TRUE(painter.Draw(image.container, nullptr, false, rect, rect, false));
    EXPECT_TRUE(painter.IsCurrentSurfaceValid());
    painter.GetFormat().SetLineIndex(3); // notifies a change
    EXPECT_FALSE(painter.IsCurrentSurfaceValid());
    Poison(painter);
    ASSERT_TRUE(painter.Draw(image.container, nullptr, false, rect, rect, false));
    EXPECT_FALSE(StillPoisoned(painter));

    SetWord(painter, 0xD0); // region mask: draws its work buffer
    ASSERT_TRUE(painter.GetWorkBuffer()->Resize(16, 8, 1, false));
    ASSERT_TRUE(painter.Draw(image.container, nullptr, false, rect, rect, false));
    Poison(painter);
    ASSERT_TRUE(painter.ClearWorkBuffer()); // marks it changed
    ASSERT_TRUE(painter.Draw(image.container, nullptr, false, rect, rect, false));
    EXPECT_FALSE(StillPoisoned(painter));
    EXPECT_FALSE(painter.IsWorkBufferChanged()) << "the render took the change";
}

TEST(ImagePainterDraw, LongStretchedTimeSeriesRendersOnlyTheVisiblePart) {
    // 2000 samples over 600 time points: 1,200,000 pixels in plane mode 2 (x over t).
    PainterImage series(2000, 1, 1, 600);
    const ClipRect client{100, 100, 200, 150};
    const ClipRect image{0, 0, 2000, 600};
    CImagePainter painter;
    SetWord(painter, 0x2002);
    ASSERT_TRUE(painter.Draw(series.container, nullptr, false, client, image, false));
    const CDisplaySurface* s = painter.GetSurface(true);
    EXPECT_EQ(s->GetOriginX(), 99);
    EXPECT_EQ(s->GetOriginY(), 99);
    EXPECT_EQ(s->GetWidth(), 102);
    EXPECT_EQ(s->GetHeight(), 52);
    EXPECT_EQ(s->GetFullWidth(), 2000);

    // The window lies far out on a very wide picture: offsets times extents pass 2^31.
    const ClipRect wide{-2000000, 0, 2000000, 600};
    ASSERT_TRUE(painter.Draw(series.container, nullptr, false, client, wide, false));
    EXPECT_EQ(s->GetOriginX(), 1000 + 2000 * 100 / 4000000 - 1);

    PainterImage stack(2000, 600);
    CImagePainter whole;
    SetWord(whole, 0x2000);
    ASSERT_TRUE(whole.Draw(stack.container, nullptr, false, client, image, false));
    EXPECT_EQ(whole.GetSurface(true)->GetWidth(), 2000);
    EXPECT_EQ(whole.GetSurface(true)->GetHeight(), 600);
}

TEST(ImagePainterCoordinates, WideWindowsMapPositionsWithoutOverflow) {
    // 2000 samples shown 4,000,000 pixels wide: window offsets times extents pass 2^31.
    PainterImage series(2000, 1, 1, 600);
    CImagePainter painter;
    SetWord(painter, 0x2002);
    const ClipRect image{0, 0, 4000000, 600};
    IntPoint point;
    ASSERT_TRUE(
        painter.PositionToWindowPoint(point, 1000 * 1e-6, 0, 0, 0, series.container, image, false));
    EXPECT_EQ(point.x, 2000000);
    double x = -1;
    ASSERT_TRUE(painter.WindowPointToPosition(&x, nullptr, nullptr, nullptr, {2000000, 0},
                                              series.container, image, false));
    EXPECT_NEAR(x, 1000 * 1e-6, 1e-12);
}

TEST(ImagePainterDraw, NewSurfaceClearsTheClipRegion) {
    PainterImage image(16, 8);
    CImagePainter painter;
    ASSERT_TRUE(painter.Draw(image.container, nullptr, false, {0, 0, 16, 8}, {0, 0, 16, 8}, false));
    painter.GetFormat().SetClipRegion(0, 16, 2, 4, 0, 1, 0, 1);
    // At half size the picture is rendered smaller, into a new surface.
    painter.GetFormat().SetZoomExponent(-1);
    ASSERT_TRUE(painter.Draw(image.container, nullptr, false, {0, 0, 8, 4}, {0, 0, 8, 4}, false));
    EXPECT_EQ(painter.GetSurface(true)->GetWidth(), 8);
    EXPECT_FALSE(painter.GetFormat().IsClipRegionValid());
}

TEST(ImagePainterDraw, ClipRegionCopiesOnlyItsWindowRectangle) {
    PainterImage image(16, 8);
    CImagePainter painter;
    RecordingDevice device;
    const ClipRect rect{0, 0, 16, 8};
    ASSERT_TRUE(painter.Draw(image.container, &device, false, rect, rect, false));
    painter.GetFormat().SetClipRegion(0, 16, 2, 4, 0, 1, 0, 1);
    ASSERT_TRUE(painter.Draw(image.container, &device, false, rect, rect, false));
    ASSERT_EQ(device.copies.size(), 2u);
    // Lines run top down by default: lines 2 and 3 are rows 2 and 3.
    const ClipRect u = device.copies.back();
    EXPECT_EQ(u.left, 0);
    EXPECT_EQ(u.right, 16);
    EXPECT_EQ(u.top, 2);
    EXPECT_EQ(u.bottom, 4);
    painter.GetFormat().m_reverseY = 0; // bottom up: lines 2 and 3 are rows 5 and 4
    painter.GetFormat().SetClipRegion(0, 16, 2, 4, 0, 1, 0, 1);
    ASSERT_TRUE(painter.Draw(image.container, &device, false, rect, rect, false));
    EXPECT_EQ(device.copies.back().top, 4);
    EXPECT_EQ(device.copies.back().bottom, 6);
}

TEST(ImagePainterDraw, KindsWithoutSurfaceAndInactiveDevicesFail) {
    ostra::testing::RegisteredFakeHost app;
    PainterImage image(8, 8);
    const ClipRect rect{0, 0, 8, 8};
    for (const std::int32_t kind : {0x70, 0xF0}) {
        CImagePainter painter;
        SetWord(painter, kind);
        const std::size_t before = app.host.boxes().size();
        EXPECT_EQ(painter.GetSurface(false), nullptr);
        ASSERT_EQ(app.host.boxes().size(), before + 1);
        EXPECT_EQ(app.host.boxes().back().text, "Invalid parameter for preparing image output.");
        EXPECT_FALSE(painter.Draw(image.container, nullptr, false, rect, rect, true));
    }
    CImagePainter painter;
    RecordingDevice device;
    device.active = false;
    EXPECT_FALSE(painter.Draw(image.container, &device, false, rect, rect, true));
    EXPECT_FALSE(painter.Draw(nullptr, nullptr, false, rect, rect, true));
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

TEST(ImagePainterThumbnail, FitsTheExtentIntoABitmapFile) {
    // Bright in the top half, dark below; lines run top down.
    PainterImage image(512, 256, 1, 1, 0);
    std::vector<std::uint8_t> bright(512, 255);
    for (std::int32_t y = 0; y < 128; ++y)
        image.container->WriteLine(0, 0, 0, y, 512, SampleType::k8Bit, bright.data());
    CImagePainter painter;
    painter.GetFormat().SetChannelValue(0, 0xFFFFFF); // shown in white
    std::int32_t w = 0, h = 0, bpp = 0;
    ASSERT_TRUE(painter.FitSize(image.container, 128, 128, w, h, bpp));
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 64);
    EXPECT_EQ(bpp, 3);

    for (const bool bottomUp : {false, true}) {
        const std::vector<std::uint8_t> file =
            painter.RenderToBitmapFile(image.container, 128, 128, bottomUp);
        ASSERT_EQ(file.size(), 24634u);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(Le32(file, 2), 24634u);
        EXPECT_EQ(Le32(file, 10), 58u);
        EXPECT_EQ(Le32(file, 14), 40u);
        EXPECT_EQ(Le32(file, 18), 128u);
        EXPECT_EQ(Le32(file, 22), 64u);
        EXPECT_EQ(file[28], 24);
        EXPECT_EQ(Le32(file, 54), 0u);
        const std::size_t stride = 384;
        const std::uint8_t firstRow = file[58 + 1];
        const std::uint8_t lastRow = file[58 + 63 * stride + 1];
        EXPECT_EQ(firstRow > lastRow, !bottomUp) << "bottom-up " << bottomUp;
    }
    EXPECT_TRUE(painter.RenderToBitmapFile(nullptr, 128, 128, true).empty());
}

TEST(ImagePainterBuffers, ScatterDiagramClearsItsMask) {
    CImagePainter painter;
    CRowBuffer* mask = painter.GetWorkBufferForKind(0x70);
    ASSERT_TRUE(mask->Resize(4, 4, 1, false));
    mask->GetData()[5] = 255;
    SetWord(painter, 0x60);
    ASSERT_TRUE(painter.ClearWorkBuffer());
    EXPECT_EQ(mask->GetData()[5], 0);
    EXPECT_TRUE(mask->IsChanged());
    SetWord(painter, 0x00);
    EXPECT_FALSE(painter.ClearWorkBuffer()) << "the image kind has no buffer";
}

TEST(ImagePainterOverlays, DefaultsWithoutAModel) {
    PainterImage image(8, 8);
    CImagePainter painter;
    SetWord(painter, 0x90);
    EXPECT_EQ(painter.GetOverlayLineWidth(image.container), 3);
    EXPECT_EQ(painter.GetIndexOfCurrentElement(image.container), -1);
    CVectorOverlayModel* own = painter.GetOverlayModel(image.container, true);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetLineWidth(), 3);
    EXPECT_EQ(own->GetColor(), 0x0000FFu);
}

TEST(ImagePainterOverlays, FillToolPaintsTheWorkBufferInsteadOfGestures) {
    PainterImage image(16, 16);
    CImagePainter painter;
    SetWord(painter, 0x60); // the scatter diagram: own model and work buffer
    CRowBuffer* buffer = painter.GetWorkBuffer();
    ASSERT_TRUE(buffer->Resize(16, 16, 1, false));
    painter.SetOverlayDrawingMode(image.container, 13);
    CVectorOverlayModel* model = painter.GetOverlayModel(image.container, false);
    ASSERT_NE(model, nullptr);
    const OverlayPoint corners[2] = {{4, 4}, {12, 12}};
    ASSERT_TRUE(painter.AddElement(image.container, OverlayMode::kRectangle, 2, corners));
    ASSERT_TRUE(
        painter.SetOverlayTransform(image.container, model, {0, 0, 16, 16}, {0, 0, 16, 16}));
    buffer->m_changed = 0;

    EXPECT_TRUE(painter.OnButtonDown(image.container, 1, 1));
    EXPECT_TRUE(painter.OnButtonUp(image.container, 1, 1));
    EXPECT_EQ(model->GetNumberElements(), 1) << "no gesture in fill mode";
    EXPECT_FALSE(buffer->IsChanged());

    EXPECT_TRUE(painter.FinishElement(image.container, 8, 8));
    EXPECT_TRUE(buffer->IsChanged());
    EXPECT_EQ(buffer->m_rows[8][8], 255);
    EXPECT_EQ(buffer->m_rows[1][1], 0);
}

TEST(ImagePainterOverlays, WindowTransformFitsTheExtentKeepingItsShape) {
    // 32 x 16 fitted into a 100 x 100 window: 100 x 50, centred vertically.
    PainterImage image(32, 16);
    CImagePainter painter;
    auto alternative = platform::ComPtr<CVectorOverlayModel>::adopt(new CVectorOverlayModel);
    painter.SetAlternativeOverlay(0, alternative.get());
    painter.EnableAlternativeOverlay(0, true);
    painter.GetFormat().SetFitFlag(1);
    ASSERT_TRUE(painter.SetOverlayTransformForWindow(image.container, {0, 0, 100, 100}, nullptr));
    EXPECT_EQ(alternative->Transform()->WindowRect(), (OverlayRect{0, 25, 100, 75}));
    painter.GetFormat().SetFitFlag(0);
    ASSERT_TRUE(painter.SetOverlayTransformForWindow(image.container, {5, 6, 100, 100}, nullptr));
    EXPECT_EQ(alternative->Transform()->WindowRect(), (OverlayRect{-5, -6, 27, 10}));
}

TEST(ImagePainterOverlays, CropRectangleFollowsItsElement) {
    PainterImage image(64, 64);
    CImagePainter painter;
    SetWord(painter, 0x90);
    const ClipRect crop{4, 6, 20, 16};
    EXPECT_FALSE(painter.SetCropRect(image.container, &crop, 2.0)) << "no model yet";
    CVectorOverlayModel* model = painter.GetOverlayModel(image.container, true);
    ASSERT_TRUE(painter.SetCropRect(image.container, &crop, 2.0));
    OverlayPoint a;
    OverlayPoint b;
    ASSERT_TRUE(model->GetCropRectangle(a, b));
    EXPECT_EQ(a.y, 12.0) << "y is kept scaled";
    ClipRect back;
    ASSERT_TRUE(painter.GetCropRect(image.container, back, 2.0));
    EXPECT_EQ(back.left, 4);
    EXPECT_EQ(back.top, 6);
    EXPECT_EQ(back.right, 20);
    EXPECT_EQ(back.bottom, 16);
    ASSERT_TRUE(painter.SetCropRect(image.container, nullptr, 2.0));
    EXPECT_FALSE(painter.GetCropRect(image.container, back, 2.0));
}

// An element of any type goes onto the drawing overlay in its own width and colour, in image
// coordinates mapped onto the natural rectangle.
TEST(ImagePainterOverlays, ElementsOfAnyTypeGoOntoTheDrawingOverlay) {
    PainterImage image(64, 32);
    CImagePainter painter;
    SetWord(painter, 0x00);
    const OverlayPoint corners[2] = {{4, 4}, {20, 12}};
    ASSERT_TRUE(painter.AddOverlayElement(image.container, OverlayMode::kRectangle, 2, corners, 4,
                                          0x00FF00));
    const OverlayPoint arrow[2] = {{1, 1}, {30, 30}};
    ASSERT_TRUE(
        painter.AddOverlayElement(image.container, OverlayMode::kOpenArrow, 2, arrow, 1, 0x0000FF));
    CVectorOverlayModel* drawing = painter.GetDrawingOverlay(false);
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->GetNumberElements(), 2);
    EXPECT_EQ(drawing->GetElementType(0), OverlayMode::kRectangle);
    EXPECT_EQ(drawing->GetElementLineWidth(0), 4);
    EXPECT_EQ(drawing->GetElementColor(0), 0x00FF00u);
    EXPECT_EQ(drawing->GetElementType(1), OverlayMode::kOpenArrow);
    EXPECT_EQ(drawing->GetElementColor(1), 0x0000FFu);
    ASSERT_NE(drawing->Transform(), nullptr);
    EXPECT_EQ(drawing->Transform()->WindowRect(), (OverlayRect{0, 0, 64, 32}));
    EXPECT_FALSE(painter.AddOverlayElement(nullptr, OverlayMode::kLine, 2, arrow, 1, 0))
        << "no container";
}

TEST(ImagePainterCopy, TakesFormatAndOwnModelsAsCopies) {
    PainterImage image(8, 8);
    CImagePainter source;
    ASSERT_TRUE(source.AddOverlayLine(image.container, 1, 1, 5, 5, 2, 0x00FF00, nullptr));
    source.GetFormat().m_formatWord = 0x0001;
    source.m_windowCoordinateOverlays = true;
    SetWord(source, 0x00);

    CImagePainter target;
    SetWord(target, 0x90);
    ASSERT_NE(target.GetOverlayModel(image.container, true), nullptr);
    ASSERT_TRUE(target.CopyFrom(source));
    EXPECT_TRUE(target.m_windowCoordinateOverlays);
    CVectorOverlayModel* copied = target.GetDrawingOverlay(false);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, source.GetDrawingOverlay(false));
    EXPECT_EQ(copied->GetNumberElements(), 1);
    SetWord(target, 0x90);
    EXPECT_EQ(target.GetOverlayModel(image.container, false), nullptr)
        << "a slot empty in the source is emptied";
}

// Lets the first `allowed` model copies succeed and fails the next.
struct FailingCopyPainter final : CImagePainter {
    bool CopyModel(CVectorOverlayModel& model,
                   platform::ComPtr<CVectorOverlayModel>& copy) const override {
        if (allowed-- == 0)
            return false;
        return CImagePainter::CopyModel(model, copy);
    }
    mutable int allowed = 0;
};

TEST(ImagePainterCopy, AFailedModelCopyLeavesThePainterAsItWas) {
    PainterImage image(8, 8);
    CImagePainter source;
    // Models of its own in plane modes 0 and 1, another zoom, window coordinates.
    SetWord(source, 0x00);
    ASSERT_TRUE(source.AddOverlayLine(image.container, 1, 1, 5, 5, 2, 0x00FF00, nullptr));
    SetWord(source, 0x01);
    ASSERT_TRUE(source.AddOverlayLine(image.container, 2, 2, 6, 6, 2, 0x00FF00, nullptr));
    source.GetFormat().SetZoomExponent(2);
    source.m_windowCoordinateOverlays = true;

    for (const int allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        FailingCopyPainter target;
        SetWord(target, 0x00);
        ASSERT_TRUE(target.AddOverlayLine(image.container, 0, 0, 7, 7, 1, 0x0000FF, nullptr));
        ASSERT_TRUE(target.AddOverlayLine(image.container, 0, 7, 7, 0, 1, 0x0000FF, nullptr));
        CVectorOverlayModel* own = target.GetDrawingOverlay(false);
        ASSERT_NE(own, nullptr);
        target.allowed = allowed;
        EXPECT_FALSE(target.CopyFrom(source));
        EXPECT_EQ(target.GetFormat().m_formatWord, 0x00);
        EXPECT_EQ(target.GetFormat().GetZoomExponent(), 0);
        EXPECT_FALSE(target.m_windowCoordinateOverlays);
        EXPECT_EQ(target.GetDrawingOverlay(false), own);
        EXPECT_EQ(own->GetNumberElements(), 2);
        SetWord(target, 0x01);
        EXPECT_EQ(target.GetDrawingOverlay(false), nullptr);
    }
    FailingCopyPainter target;
    target.allowed = 2;
    EXPECT_TRUE(target.CopyFrom(source)) << "two models, two copies";
}

} // namespace
} // namespace ostra
