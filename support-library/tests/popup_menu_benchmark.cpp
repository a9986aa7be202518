// calivox_benchmark's figures of the popup menu, on an offscreen application:
//   items: 5,000 AddItem into the store and its QMenu tree against building the same QMenu
//   tree (a QAction of the same text per item) directly;
//   stream: the 5,000 items written to a file and read back (StoreToFile, RestoreFromFile)
//   against one QFile write and one read of the same bytes;
//   measuring: the size of a 200-item menu with the owner's measuring against QMenu::sizeHint
//   of the same items in the plain style; painting: one paint of that menu against the plain
//   style's paint of its QMenu.
#include "benchmark_report.h"

#include <support-library/controls/ui/popup_menu.h>
#include <support-library/windows/ui/window_handles.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace calivox::benchmark {

namespace {

constexpr int kItems = 5000;
constexpr int kShownItems = 200;

std::string captionOf(int i) {
    return "Item " + std::to_string(i) + (i % 10 == 0 ? "\tCtrl+F" + std::to_string(i % 12) : "");
}

void itemsAndStream() {
    const double store = bestSeconds([] {
        auto menu = platform::makeCom<cPopupMenu>();
        for (int i = 0; i < kItems; ++i)
            (void)menu->model().AddItem(captionOf(i));
    });
    const double direct = bestSeconds([] {
        QMenu root;
        for (int i = 0; i < kItems; ++i)
            (void)root.addAction(QString::fromStdString(captionOf(i)));
    });
    report("cPopupMenu: 5,000 AddItem, store and QMenus", store, "5,000 QActions in a QMenu",
           direct);

    auto menu = platform::makeCom<cPopupMenu>();
    for (int i = 0; i < kItems; ++i)
        (void)menu->model().AddItem(captionOf(i));
    menu->stored().Store(menu->model(), "bench");
    const auto file = std::filesystem::temp_directory_path() / "calivox-menu-bench.bin";
    QtMenuTree emptyTree;
    PopupMenuModel target(emptyTree); // reading clears its store: nothing to clear
    const double stream = bestSeconds([&] {
        menu->stored().StoreToFile(-1, file.string());
        StoredMenus back;
        (void)back.RestoreFromFile(target, -1, file.string());
    });
    const std::string bytes = menu->stored().streamBytes();
    const double plain = bestSeconds([&] {
        {
            QFile out(QString::fromStdString(file.string()));
            (void)out.open(QIODevice::WriteOnly);
            (void)out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        }
        QFile in(QString::fromStdString(file.string()));
        (void)in.open(QIODevice::ReadOnly);
        (void)in.readAll();
    });
    report("menu store stream: 5,000 items out and in", stream, "QFile write and read, same bytes",
           plain);
    // The two halves: a safe write (a file beside, renamed) against Qt's, which also flushes the
    // file to the disk, and a read.
    const double written = bestSeconds([&] { menu->stored().StoreToFile(-1, file.string()); });
    const double read = bestSeconds([&] {
        StoredMenus back;
        (void)back.RestoreFromFile(target, -1, file.string());
    });
    const double saved = bestSeconds([&] {
        QSaveFile out(QString::fromStdString(file.string()));
        (void)out.open(QIODevice::WriteOnly);
        (void)out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        (void)out.commit();
    });
    const double plainRead = bestSeconds([&] {
        QFile in(QString::fromStdString(file.string()));
        (void)in.open(QIODevice::ReadOnly);
        (void)in.readAll();
    });
    std::filesystem::remove(file);
    report("  StoreToFile alone", written, "QSaveFile write and commit", saved);
    report("  RestoreFromFile alone", read, "QFile read of the same bytes", plainRead);
}

void measuringAndPainting() {
    QWidget owner;
    auto menu = platform::makeCom<cPopupMenu>();
    menu->SetHWndOwner(windowHandle(&owner));
    QMenu plainMenu;
    for (int i = 0; i < kShownItems; ++i) {
        (void)menu->model().AddItem(captionOf(i));
        (void)plainMenu.addAction(QString::fromStdString(captionOf(i)));
    }
    menu->CreateSubClass(windowHandle(&owner));
    QMenu* shown = menu->tree().menuOf(menu->model().rootMenu());
    menu->prepareMenu(*shown);
    const auto relayout = [](QMenu& m) {
        // A new action makes the menu lay its entries out again at the next size request.
        QAction* extra = m.addAction(QStringLiteral("x"));
        m.removeAction(extra);
        delete extra;
        return m.sizeHint();
    };
    int sum = 0;
    const double measured = bestSeconds([&] { sum += relayout(*shown).height(); });
    const double plainMeasured = bestSeconds([&] { sum += relayout(plainMenu).height(); });
    report("cPopupMenu: measuring 200 entries", measured, "QMenu::sizeHint, plain style",
           plainMeasured);
    shown->resize(shown->sizeHint());
    plainMenu.resize(plainMenu.sizeHint());
    QImage image(shown->size().expandedTo(plainMenu.size()), QImage::Format_ARGB32_Premultiplied);
    const double painted = bestSeconds([&] { shown->render(&image); });
    const double plainPainted = bestSeconds([&] { plainMenu.render(&image); });
    report("cPopupMenu: one paint of 200 entries", painted, "the plain style's paint",
           plainPainted);
    menu->DestroySubClass();
    if (sum == 0)
        std::printf("(no size)\n");
}

} // namespace

void popupMenuFigures(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    itemsAndStream();
    measuringAndPainting();
}

} // namespace calivox::benchmark
