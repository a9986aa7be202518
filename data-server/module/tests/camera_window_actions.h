// What the tests of the "Camera" window do in it: a click or a typed value routed to the window
// as its controls route them, and "Setup" run choosing a driver with its first camera and
// channel. Qt's headers make "slots" a keyword: a test includes this after the acquisition
// headers.
#pragma once

#include <data-server/image-operations/camera/camera_dialog_controls.h>
#include <data-server/image-operations/camera/ui/camera_dialog_window.h>
#include <data-server/image-operations/camera/ui/camera_setup_dialog.h>
#include <data-server/ui/binding_host.h>

#include <platform/ui/control_id.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

namespace ostra::testing {

inline void RouteClick(CCameraDialogWindow& w, unsigned id) {
    (void)w.routeCommand(id, BN_CLICKED, platform::findControl(&w, int(id)));
}

// Types `text` into a bound field and leaves it, as the user does.
inline void RouteType(CCameraDialogWindow& w, unsigned editId, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(platform::findControl(&w, int(editId)));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    edit->setModified(true); // as typing leaves it
    (void)w.routeCommand(editId, EN_KILLFOCUS, edit);
}

// Runs "Setup" choosing the driver at `grabberIndex` of its list, its first camera and channel.
inline void ChooseCameraDriver(CCameraDialogWindow& window, int grabberIndex) {
    QTimer::singleShot(0, &window, [grabberIndex] {
        auto* setup = qobject_cast<CCameraSetupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(setup, nullptr);
        for (const auto& [id, index] : {std::pair{kGrabberCombo, grabberIndex},
                                        std::pair{kCameraCombo, 0}, std::pair{kChannelCombo, 0}}) {
            auto* combo = qobject_cast<QComboBox*>(platform::findControl(setup, int(id)));
            ASSERT_NE(combo, nullptr);
            ASSERT_GT(combo->count(), index);
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
        setup->routeCommand(kIdOk, BN_CLICKED, nullptr);
    });
    RouteClick(window, CameraControl::kSetup);
}

} // namespace ostra::testing
