// The bars of image windows on a desktop: every button of every bar a window shows lies inside
// the window, whatever the image's frame size (the xy, gallery and cut windows of a stack at the
// frame sizes a scan offers, each placed as a new window is placed), and the select bar's Save
// and SaveAs, clicked as a person clicks them, reach the session's save into an image database.
#include "loaded_data_server.h"

#include <data-server/module/session_recording_set.h>
#include <data-server/options/options_store.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/session/session_root.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QRegion>
#include <QTest>

#include <string>

namespace ostra {
namespace {

// The buttons of the frame's shown bars that are not wholly on screen inside the frame, named
// by bar and command id.
std::vector<std::string> ButtonsOutside(CRecordingWindowManager& windows) {
    std::vector<std::string> outside;
    QWidget* outer = windows.Frame()->Outer();
    const QRect window = outer->rect();
    for (std::size_t b = 0; b < kRecordingDialogBarCount; ++b) {
        QDockWidget* bar = windows.Bar(static_cast<RecordingDialogBar>(b));
        if (!bar || bar->isHidden())
            continue;
        for (QWidget* child : bar->findChildren<QWidget*>()) {
            auto* strip = dynamic_cast<CKyrToolbarControl*>(child);
            if (!strip || !strip->isVisibleTo(outer))
                continue;
            const QRect shown = strip->visibleRegion().boundingRect();
            for (int i = 0; i < strip->ButtonCount(); ++i) {
                QRect button;
                if (strip->Button(i).IsHidden() || strip->Button(i).IsStatic() ||
                    !strip->GetButtonRect(i, button) || button.isEmpty())
                    continue;
                const QRect inWindow(strip->mapTo(outer, button.topLeft()), button.size());
                if (!shown.contains(button) || !window.contains(inWindow))
                    outside.push_back("bar " + std::to_string(b) + " button " +
                                      std::to_string(strip->Button(i).commandId));
            }
        }
    }
    return outside;
}

TEST(ImageWindowBars, EveryBarButtonLiesInsideTheWindowAtEveryFrameSize) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    auto root = platform::makeCom<COstraSessionRoot>();
    const struct {
        const char* name;
        std::int32_t type;
    } windowTypes[] = {
        {"xy", RecordingWindowType::kXy},
        {"gallery", RecordingWindowType::kGallery},
        {"cut", RecordingWindowType::kSections},
    };
    // The select bar's Chan, Zoom, Slice and Overlay bars shown with every new window, or not.
    const OptionId optionBars[] = {OptionId::ShowChannelsToolbar, OptionId::ShowZoomToolbar,
                                   OptionId::ShowSliceToolbar, OptionId::ShowOverlayToolbar};
    for (const bool withOptionBars : {false, true})
        for (const std::int32_t size : {128, 256, 512, 1024}) {
            for (const auto& kind : windowTypes) {
                SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(size) +
                             (withOptionBars ? " with the option bars" : ""));
                for (const OptionId option : optionBars)
                    root->GetOptionsStore().SetLong(option, withOptionBars ? 1 : 0);
                ASSERT_NE(root->MakeNewImageDocument(size, size, 4, 1, 2, 1, -1), nullptr);
                auto* documents = dynamic_cast<CSessionRecordingSet*>(root->GetSessionDocuments());
                CRecordingDocument* document = documents->GetDocuments().back();
                auto* windows =
                    dynamic_cast<CRecordingWindowManager*>(&document->GetWindowManager());
                ASSERT_NE(windows, nullptr);
                ASSERT_TRUE(windows->SwitchToWindowType(kind.type, true, false));
                platform::testing::ProcessPostedEvents();
                QWidget* outer = windows->Frame()->Outer();
                for (const std::string& button : ButtonsOutside(*windows))
                    ADD_FAILURE() << button << " outside the " << outer->width() << " x "
                                  << outer->height() << " window";
                // Bars shown later, as their select-bar buttons show them, make room too.
                if (!withOptionBars) {
                    for (const RecordingDialogBar bar :
                         {RecordingDialogBar::Channels, RecordingDialogBar::Zoom,
                          RecordingDialogBar::Slice, RecordingDialogBar::Overlay})
                        EXPECT_TRUE(windows->ShowDialogBar(bar, true));
                    platform::testing::ProcessPostedEvents();
                    for (const std::string& button : ButtonsOutside(*windows))
                        ADD_FAILURE() << button << " outside the " << outer->width() << " x "
                                      << outer->height() << " window once the bars were shown";
                }
                EXPECT_EQ(root->CloseAllImageWindows(0), -1);
            }
        }
}

// The select bar's two save buttons clicked as a person clicks them: each reaches the session's
// save, which without any image database says so.
TEST(ImageWindowBars, TheSelectBarsSaveButtonsReachTheDatabaseSave) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    auto root = platform::makeCom<COstraSessionRoot>();
    platform::setNonInteractive(true);
    ASSERT_NE(root->MakeNewImageDocument(64, 64, 1, 1, 1, 1, -1), nullptr);
    CRecordingDocument* document =
        dynamic_cast<CSessionRecordingSet*>(root->GetSessionDocuments())->GetDocuments().at(0);
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&document->GetWindowManager());
    ASSERT_NE(windows, nullptr);
    QDockWidget* bar = windows->Bar(RecordingDialogBar::Select);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return bar->isVisible(); }));
    for (const std::int32_t id : {SelectBarButton::kSave, SelectBarButton::kSaveAs}) {
        SCOPED_TRACE(id);
        CKyrToolbarControl* strip = nullptr;
        QRect button;
        for (QWidget* child : bar->findChildren<QWidget*>())
            if (auto* candidate = dynamic_cast<CKyrToolbarControl*>(child);
                candidate && candidate->GetButtonRectById(id, button))
                strip = candidate;
        ASSERT_NE(strip, nullptr);
        platform::clearDialogLog();
        QTest::mouseClick(strip->window()->windowHandle(), Qt::LeftButton, {},
                          strip->mapTo(strip->window(), button.center()));
        EXPECT_TRUE(platform::testing::WaitProcessingEvents([] {
            for (const platform::DialogLogEntry& box : platform::dialogLog())
                if (box.text.rfind("No database specified!", 0) == 0)
                    return true;
            return false;
        })) << "the save said nothing";
    }
    platform::setNonInteractive(false);
}

} // namespace
} // namespace ostra
