// The 2.5-D window on a document without windows, as the window tests make it: an image of one
// channel, the view shown in a frame with its bars, the renderer and the scroll bars at hand.
#pragma once

#include <data-server/analysis/ui/pseudo3d_view.h>

#include <data-server/analysis/ui/annotation_window.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/core/profile.h>
#include <data-server/core/property_archive.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/panels/bars/pseudo3d_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/page/relief_block.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <vector>

namespace ostra::test_support {

using Value = std::function<std::uint8_t(std::int32_t stack, std::int32_t plane, std::int32_t line,
                                         std::int32_t column)>;

inline std::uint8_t Waves(std::int32_t stack, std::int32_t plane, std::int32_t line,
                          std::int32_t column) {
    return static_cast<std::uint8_t>((column * 3 + line * 2 + plane * 40 + stack * 17) % 256);
}

// The smallest rectangle around all pixels that are not white, with the alpha byte ignored. It is
// empty for a white image, and it takes any other background for drawing, so callers fill with
// white or cut the picture first.
inline QRect DrawnArea(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                area |= QRect(x, y, 1, 1);
    return area;
}

// A test calls MakeImage first, then ShowView, and after that uses the view, the renderer and the
// bars through the accessors. ResetView comes before another ShowView, since the fixture holds a
// single view.
class Pseudo3dWindow : public ::testing::Test {
protected:
    Pseudo3dWindow() {
        platform::setNonInteractive(true);
        // The profile lives in a temporary folder, so stored choices neither reach the user's
        // settings nor carry over to the next test.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_profile.path()));
        (void)owner.bars.pseudo3d.FillStrips(EveryBarResource());
        // ShowView creates its view through this factory, which needs the registration first.
        RegisterDisplay<CPseudo3dView>(m_factory, RecordingWindowType::kPseudo3d);
    }
    ~Pseudo3dWindow() override {
        // The view goes while the owner and the frame, which are members, still exist. After
        // ResetView the pointer is null and the delete does nothing.
        delete m_view;
        // The store is taken away before the temporary folder beneath it is destroyed with the
        // members.
        SetProfileStore(nullptr);
        platform::clearPresets();
        platform::setNonInteractive(false);
    }

    // An 8-bit (or 12-bit) image of one channel; `scanKind` as the container's scan type.
    bool MakeImage(std::int32_t samples, std::int32_t lines, std::int32_t planes,
                   std::int32_t stacks, std::int32_t type = SampleType::k8Bit,
                   std::int32_t scanKind = 0, const Value& value = Waves) {
        test_support::FakeViewImage& image = owner.image;
        // A second call replaces the image, so the fixture gives back its reference to the old
        // container first.
        if (image.container)
            image.container->Release();
        image.container = new CImageContainer;
        const std::int32_t types[] = {type};
        if (!image.container->Allocate(1, stacks, planes, lines, samples, types,
                                       AllocationKind::kCommitted, nullptr))
            return false;
        image.container->m_scanType = scanKind;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(samples));
        std::vector<std::uint16_t> words(static_cast<std::size_t>(samples));
        for (std::int32_t t = 0; t < stacks; ++t)
            for (std::int32_t z = 0; z < planes; ++z)
                for (std::int32_t y = 0; y < lines; ++y) {
                    // Both buffers are filled through a byte, so a 12-bit image holds values of 0
                    // to 255 as well.
                    for (std::int32_t x = 0; x < samples; ++x)
                        words[std::size_t(x)] = bytes[std::size_t(x)] = value(t, z, y, x);
                    // WriteLine takes an untyped pointer, so the buffer has to match the sample
                    // type: bytes for 8 bits, words otherwise.
                    const void* line = type == SampleType::k8Bit
                                           ? static_cast<const void*>(bytes.data())
                                           : static_cast<const void*>(words.data());
                    if (!image.container->WriteLine(0, t, z, y, samples, type, line))
                        return false;
                }
        (void)image.colors.SetChannelColor(0, 0xFFFFFF);
        owner.channelControl.SetChannelCount(1);
        // The slice bar counts from 1, and its ranges have to match the image before a view reads
        // its position.
        owner.bars.slice.SetPlaneRange(1, planes);
        owner.bars.slice.SetTimeRange(1, stacks);
        return true;
    }
    CPseudo3dView* ShowView(int width = 600, int height = 400) {
        frame.resize(width, height);
        // The cast gives null if the factory made no view or one of another type, and the callers'
        // ASSERT_TRUE then stops the test.
        m_view = dynamic_cast<CPseudo3dView*>(
            m_factory.Create(RecordingWindowType::kPseudo3d, owner, &frame));
        if (!m_view)
            return nullptr;
        m_view->setGeometry(0, 0, width, height);
        frame.active = m_view;
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame))
            return nullptr;
        m_view->OnInitialUpdate();
        // Tests calculate with exactly this size, so it is set once more after the frame has been
        // shown and the view updated.
        m_view->setGeometry(0, 0, width, height);
        m_view->ShowDisplayBars();
        m_view->OnSwitchComplete();
        return m_view;
    }
    void ResetView() {
        // The frame must let go of the view before the delete, or it would keep a dangling
        // pointer.
        frame.active = nullptr;
        delete m_view;
        m_view = nullptr;
    }
    // The accessors dereference without a check, so they may be used between a successful ShowView
    // and ResetView.
    CPseudo3dView& View() { return *m_view; }
    CPseudo3dRenderer& Renderer() { return *m_view->Renderer(); }
    QScrollBar& Bar(Pseudo3dBar bar) { return *m_view->ScrollBar(bar); }
    int BarExtent() {
        return m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    }
    // A move with the left button held, as the user drags.
    void DragTo(const QPoint& to) {
        // A move event names no button as its cause; the held left button stands in the button
        // state. The event is sent directly, so its effect can be checked on the next line.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), m_view->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view, &move);
    }
    QImage Grab() {
        QImage image(m_view->size(), QImage::Format_RGB32);
        // The image starts white so that places the view leaves unpainted do not count in
        // DrawnArea. Child widgets such as the scroll bars are rendered too.
        image.fill(Qt::white);
        m_view->render(&image);
        return image;
    }

    ostra::testing::RegisteredFakeHost app;
    test_support::FakeViewOwner owner;
    test_support::FakeViewFrame frame;

private:
    platform::testing::TempFolder m_profile;
    CRecordingViewFactory m_factory;
    CPseudo3dView* m_view = nullptr;
};

} // namespace ostra::test_support
