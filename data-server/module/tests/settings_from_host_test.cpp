// The data server's own host makes the Settings dialog the options store's dialog, so a program
// without windows of its own still gets one when a client asks for the options.
#include "loaded_data_server.h"

#include <data-server/options/options_store.h>
#include <data-server/ui/binding_host.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace ostra {
namespace {

TEST(SettingsFromHost, TheOptionsDialogIsTheSettingsDialog) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    COptionsStore store;

    std::string caption;
    QTimer::singleShot(100, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            caption = dialog->windowTitle().toStdString();
            qobject_cast<QDialog*>(dialog)->done(int(kIdCancel));
        }
    });
    EXPECT_EQ(store.OptionsDialog({}), int(kIdCancel));
    EXPECT_EQ(caption, "Settings");
    SetOptionsSheetFactory(nullptr);
}

} // namespace
} // namespace ostra
