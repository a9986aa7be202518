// The tables of registered bitmaps and icons.
#include <platform/ui/ui_resources.h>

#include <map>
#include <string>

namespace platform {
namespace {

// Holds the registered pictures in separate maps, so one number can stand for both a bitmap and an
// icon. Registering writes into the one shared set of maps, and loading goes through a common
// lookup.
struct Tables {
    std::map<int, QImage> bitmaps;
    // The transparent comparison lets a string_view be searched for without building a string.
    std::map<std::string, QImage, std::less<>> namedBitmaps;
    std::map<int, QImage> icons;
};

Tables& tables() {
    // Built at the first call, so registration also works during static initialisation.
    static Tables t;
    return t;
}

template <class Map, class Key>
QImage lookup(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? QImage() : it->second.copy();
}

} // namespace

void registerBitmapResource(int id, const QImage& image) {
    tables().bitmaps[id] = image;
}

void registerBitmapResource(std::string_view name, const QImage& image) {
    tables().namedBitmaps[std::string(name)] = image;
}

void registerIconResource(int id, const QImage& image) {
    tables().icons[id] = image;
}

QImage loadBitmapResource(int id) {
    return lookup(tables().bitmaps, id);
}

QImage loadBitmapResource(std::string_view name) {
    return lookup(tables().namedBitmaps, name);
}

QImage loadIconResource(int id) {
    return lookup(tables().icons, id);
}

} // namespace platform
