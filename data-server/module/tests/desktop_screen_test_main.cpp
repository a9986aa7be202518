// Test entry for windows placed on a desktop: one offscreen application whose screen is 1280 x
// 1024 pixels (the size an X server starts with) instead of the offscreen default of 800 x 600,
// on which no image window with its tool bars fits.
#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QTemporaryDir folder;
    const QString config = QDir(folder.path()).filePath("screen.json");
    QFile file(config);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1280,)"
                   R"( "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 2;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
