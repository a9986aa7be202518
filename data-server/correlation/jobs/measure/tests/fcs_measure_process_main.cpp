// Entry of the measurement's process tests: one application for all cases, offscreen unless a
// person (or xdotool under Xvfb) is to press the buttons on a real display, or the cases are to
// click and look there (FCS_MEASURE_ON_DISPLAY).
#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("FCS_MEASURE_STOP_BY_HAND") && !std::getenv("FCS_MEASURE_ON_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
