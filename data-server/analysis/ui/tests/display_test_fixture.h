// The fixture of the analysis displays' offscreen tests: a document without windows (the fake
// view owner, its bars as state objects, its overlays as fakes), the profile in a folder of its
// own, boxes and file dialogs answered from presets, and the display of type `View` made by a
// factory in a test frame and shown as a switch to it shows it; what a pane's picture shows of
// the image.
//
// The test's SetUp calls this one first, then fills the bars it uses and routes their commands.
#pragma once

#include <data-server/analysis/ui/display_registration.h>
#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTest>

#include <cstdint>
#include <memory>

namespace ostra::test_support {

template <class View>
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_profile.path()));
        m_owner.painter.SetContainerOverlaySource(&m_overlays);
        RegisterDisplay<View>(m_factory);
    }
    void TearDown() override {
        delete m_view;
        SetProfileStore(nullptr);
        platform::clearPresets();
        platform::setNonInteractive(false);
    }

    // The commands of `bar` go to the display while there is one.
    template <class Bar>
    void RouteCommands(Bar& bar) {
        bar.SetCommandTarget([this](std::int32_t id) {
            if (m_view)
                (void)m_view->OnCommand(id, 0);
        });
    }

    // The display made in the frame at `width` x `height`, exposed, given its first update and
    // its bars; null when it cannot be made or shown.
    View* Open(int width, int height) {
        m_frame.resize(width, height);
        m_view = dynamic_cast<View*>(m_factory.Create(View::kWindowType, m_owner, &m_frame));
        if (!m_view)
            return nullptr;
        m_view->setGeometry(0, 0, width, height);
        m_frame.active = m_view;
        m_frame.show();
        if (!QTest::qWaitForWindowExposed(&m_frame))
            return nullptr;
        m_view->OnInitialUpdate();
        m_view->ShowDisplayBars();
        return m_view;
    }

    // The pixels of the pane's picture that show a voxel in another colour than the white
    // background.
    static int ShownVoxelPixels(CRecordingView& pane) {
        const QImage shot = pane.grab().toImage();
        int shown = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                CRecordingViewState::Position v;
                if (pane.GetVoxelAtPoint({x, y}, v) && shot.pixelColor(x, y) != QColor(Qt::white))
                    ++shown;
            }
        return shown;
    }

    testing::RegisteredFakeHost m_app;
    platform::testing::TempFolder m_profile;
    FakeImageOverlays m_overlays;
    FakeViewOwner m_owner;
    FakeViewFrame m_frame;
    CRecordingViewFactory m_factory;
    View* m_view = nullptr;
};

} // namespace ostra::test_support
