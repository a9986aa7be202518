// The histogram display in a test frame on a document without windows: an image of 8- or 12-bit
// channels whose samples a test writes plane by plane, the channels' colours in the document's
// colour table, the bars as state objects, and the display made, shown and refreshed as a switch
// to it would.
#pragma once

#include <data-server/analysis/ui/histogram_view.h>

#include <data-server/analysis/ui/display_registration.h>
#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/noninteractive.h>

#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ostra::test_support {

class HistogramDisplayFixture {
public:
    HistogramDisplayFixture() {
        // Boxes and file dialogs answer from presets; a test that works a dialog itself turns
        // this off while it runs.
        platform::setNonInteractive(true);
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_profile.path()));
        // As the bar's window fills it: the mask mode on, as the profile has it by default.
        (void)owner.bars.histogram.FillStrips(EveryBarResource());
        owner.bars.histogram.ImagePipe().SetPeer(&owner.image);
        RegisterDisplay<CHistogramView>(m_factory, RecordingWindowType::kHistogram);
    }
    ~HistogramDisplayFixture() {
        delete m_view;
        SetProfileStore(nullptr);
        platform::clearPresets();
        platform::setNonInteractive(false);
    }
    HistogramDisplayFixture(const HistogramDisplayFixture&) = delete;
    HistogramDisplayFixture& operator=(const HistogramDisplayFixture&) = delete;

    // A new image: `channels` channels of `type`, `planes` planes of side x side samples, each
    // sample as `value` (channel, plane, line, column) gives it; channel i coloured colours[i]
    // (0: not displayed).
    using Value =
        std::function<std::uint16_t(std::int32_t, std::int32_t, std::int32_t, std::int32_t)>;
    bool MakeImage(std::int32_t channels, std::int32_t planes, std::int32_t side, std::int32_t type,
                   const Value& value, const std::vector<std::uint32_t>& colours) {
        FakeViewImage& image = owner.image;
        if (image.container)
            image.container->Release();
        image.container = new CImageContainer;
        const std::vector<std::int32_t> types(static_cast<std::size_t>(channels), type);
        if (!image.container->Allocate(channels, 1, planes, side, side, types,
                                       AllocationKind::kCommitted, nullptr))
            return false;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(side));
        std::vector<std::uint16_t> words(static_cast<std::size_t>(side));
        for (std::int32_t c = 0; c < channels; ++c)
            for (std::int32_t z = 0; z < planes; ++z)
                for (std::int32_t y = 0; y < side; ++y) {
                    for (std::int32_t x = 0; x < side; ++x) {
                        words[static_cast<std::size_t>(x)] = value(c, z, y, x);
                        bytes[static_cast<std::size_t>(x)] =
                            static_cast<std::uint8_t>(words[static_cast<std::size_t>(x)]);
                    }
                    const void* line = type == SampleType::k8Bit
                                           ? static_cast<const void*>(bytes.data())
                                           : static_cast<const void*>(words.data());
                    if (!image.container->WriteLine(c, 0, z, y, side, type, line))
                        return false;
                }
        for (std::int32_t c = 0; c < channels; ++c)
            (void)image.colors.SetChannelColor(c, colours[static_cast<std::size_t>(c)]);
        owner.channelControl.SetChannelCount(channels);
        owner.bars.slice.SetPlaneRange(1, planes);
        return true;
    }

    // The display, made and switched to as the window manager does.
    CHistogramView* ShowView(int width = 900, int height = 700) {
        frame.resize(width, height);
        m_view = dynamic_cast<CHistogramView*>(
            m_factory.Create(RecordingWindowType::kHistogram, owner, &frame));
        if (!m_view)
            return nullptr;
        m_view->setGeometry(0, 0, width, height);
        frame.active = m_view;
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame))
            return nullptr;
        m_view->OnInitialUpdate();
        m_view->ShowDisplayBars();
        m_view->OnSwitchComplete();
        return m_view;
    }
    CHistogramView* View() const { return m_view; }
    CHistogramDialogBar& Bar() { return owner.bars.histogram; }
    // A bar click as the user makes it, then its command at the display.
    void ClickBar(std::int32_t id) {
        (void)Bar().UserClick(id);
        (void)m_view->OnCommand(id, 0);
    }

    ostra::testing::RegisteredFakeHost app;
    FakeViewOwner owner;
    FakeViewFrame frame;

private:
    platform::testing::TempFolder m_profile;
    CRecordingViewFactory m_factory;
    CHistogramView* m_view = nullptr;
};

} // namespace ostra::test_support
