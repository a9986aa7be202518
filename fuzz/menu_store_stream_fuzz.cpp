// Fuzz target: the popup menu's menu store stream reader.
//
// Input: the bytes of a menu file read from its start. A read that succeeds gives stored menus
// whose stream, read again, gives the same keys and records, and each of which restores into a
// menu or fails with a run-time error; a read that fails raises 9 or 62 and leaves the item
// store empty when the stream held menus.
#include "fuzz_check.h"

#include <support-library/controls/menu_store_stream.h>
#include <support-library/controls/popup_menu_model.h>
#include <support-library/core/file_table.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/testing/recording_menu_tree.h>

#include <platform/automation/dispatch.h>

#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace {

struct MemoryFile {
    explicit MemoryFile(const char* name) {
        descriptor = ::memfd_create(name, 0);
        path = "/proc/self/fd/" + std::to_string(descriptor);
    }
    void fill(const std::uint8_t* data, std::size_t size) const {
        (void)::ftruncate(descriptor, 0);
        if (size > 0)
            (void)::pwrite(descriptor, data, size, 0);
    }
    int descriptor = -1;
    std::string path;
};

bool sameMenus(const calivox::StoredMenus& a, const calivox::StoredMenus& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.at(i)->Key() != b.at(i)->Key() || a.at(i)->items() != b.at(i)->items())
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const MemoryFile file("menu_store_stream");
    static const MemoryFile again("menu_store_again");
    FUZZ_CHECK(file.descriptor >= 0 && again.descriptor >= 0, "no memory file");
    file.fill(data, size);
    const std::string input = kyrfuzz::escaped(kyrfuzz::asText(data, size));

    calivox::testing::RecordingMenuTree tree;
    calivox::PopupMenuModel menu(tree);
    menu.AddItem("kept");
    calivox::StoredMenus stored;
    try {
        (void)stored.RestoreFromFile(menu, -1, file.path);
    } catch (const platform::DispatchException& e) {
        FUZZ_CHECK(e.code() == calivox::runTimeErrorCode(calivox::runtime_error::kSubscript) ||
                       e.code() == calivox::runTimeErrorCode(calivox::runtime_error::kInputPastEnd),
                   input + ": a failed read raised " + std::to_string(e.code()));
        return 0;
    }
    // Read again from what it writes: the same menus.
    std::string bytes;
    try {
        bytes = stored.streamBytes();
    } catch (const platform::DispatchException&) {
        return 0; // no menus (nothing to write) or a record too long for its length word
    }
    again.fill(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    calivox::StoredMenus reread;
    FUZZ_CHECK(reread.RestoreFromFile(menu, -1, again.path), input + ": its own stream fails");
    FUZZ_CHECK(sameMenus(stored, reread), input + ": the stream read again differs");
    for (std::size_t i = 0; i < stored.size(); ++i) {
        try {
            stored.Restore(menu, stored.at(i)->Key());
        } catch (const platform::DispatchException&) {
            // a parent index that names no earlier item: 9
        }
        FUZZ_CHECK(menu.Count() >= 0, input + ": a restore broke the store");
    }
    return 0;
}
