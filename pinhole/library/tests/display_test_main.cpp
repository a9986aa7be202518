// Test entry for cases that also run on a display: offscreen unless QT_QPA_PLATFORM names
// another platform (xcb under Xvfb, for a look at the windows).
#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <QByteArray>

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
