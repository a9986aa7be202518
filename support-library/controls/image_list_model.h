// The image list's rules without pictures (cImgList's key table): one optional text key per
// image, the resolution of keys and positions, adds that append or insert a block of new images,
// removes and exchanges, over an ImageStore that holds the images (controls/ui/qt_image_store.h
// keeps Qt pixmaps; tests record the calls).
//
// Positions: the store counts images from 0; the public members take positions from 1 (a
// number, or a text that reads as one: "7" always means the seventh image, never a key) and
// ItemIndex answers from 0. Keys are exact, case-sensitive texts; a blank key (empty or all
// blanks) is no key. A key already held by another image is refused: the image stays with a blank
// key, and nothing is reported.
//
// Invariants, after every member: while a list exists, the key table has one entry per image of
// the store, entry i belonging to image i; non-blank keys are unique. Without a list the table is
// empty, ImageCount is 0, adds add nothing and every member that resolves a key raises 9 (source
// "Calivox.cImageList").
#pragma once

#include <platform/automation/variant.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace calivox {

// eImgTypes and eilColorDepth, and the flags a list is made with.
enum eImgTypes : std::int32_t { IMG_BITMAP = 0, IMG_ICON = 1, IMG_CURSOR = 2 };
inline constexpr std::int32_t ILC_COLOR = 0;
inline constexpr std::int32_t ILC_MASK = 1;
inline constexpr std::int32_t kInitialImages = 4;
inline constexpr std::int32_t kGrowImages = 4;
inline constexpr std::int32_t kNoColour = -1; // CLR_NONE, a bgClr of -1: "take the corner's"

class ImageStore {
public:
    virtual ~ImageStore() = default;
    // A new empty list of cells cx x cy: its handle (positive), 0 when it cannot be made. The old
    // one is gone by then (destroy).
    virtual std::int32_t create(std::int32_t cx, std::int32_t cy, std::int32_t flags,
                                std::int32_t initial, std::int32_t grow) = 0;
    virtual void destroy() = 0;
    virtual int count() const = 0;
    // The colour of the bitmap's top-left pixel as a COLORREF, kNoColour when it cannot be read.
    virtual std::int32_t cornerColour(std::int32_t bitmap) = 0;
    // Adds the bitmap (a strip of cells when wider than one) with `maskColour` transparent, or
    // the icon: the position of the first new image, -1 when nothing was added.
    virtual int addMasked(std::int32_t bitmap, std::int32_t maskColour) = 0;
    virtual int addIcon(std::int32_t icon) = 0;
    virtual bool remove(int position) = 0;
    // Copies the image at `source` over `destination`, or exchanges the two.
    virtual bool copy(int destination, int source, bool swap) = 0;
};

class ImageListModel {
public:
    explicit ImageListModel(ImageStore& store) : m_store(store) {}
    ImageListModel(const ImageListModel&) = delete;
    ImageListModel& operator=(const ImageListModel&) = delete;

    std::int32_t IconSizeX() const { return m_cx; }
    std::int32_t IconSizeY() const { return m_cy; }
    void SetIconSizeX(std::int32_t cx) { m_cx = cx; }
    void SetIconSizeY(std::int32_t cy) { m_cy = cy; }
    std::int32_t ColorDepth() const { return m_depth; }
    void SetColorDepth(std::int32_t depth) { m_depth = depth; }
    std::int32_t hIml() const { return m_handle; }

    bool Create();
    void Destroy();
    void Clear() { (void)Create(); }
    // 6 (overflow) above 32767 images.
    std::int16_t ImageCount() const;
    // The zero-based position `key` names; 9 when it names none.
    std::int32_t ItemIndex(const platform::Variant& key) const;
    bool AddFromHandle(std::int32_t hImg, std::int32_t typ, const platform::Variant& key,
                       std::int32_t bgClr, const platform::Variant& keyAfter);
    void RemoveImage(const platform::Variant& key);
    bool KeyExists(const std::string& key);
    std::string ItemKey(std::int32_t index) const;
    void SetItemKey(std::int32_t index, const platform::Variant& key);
    void SwapOrCopyImage(const platform::Variant& source, const platform::Variant& destination,
                         bool swap);

    const std::vector<std::string>& keys() const { return m_keys; }

private:
    void storeKey(int position, const platform::Variant& key);
    void fitKeyTable();
    [[noreturn]] static void subscriptError();

    ImageStore& m_store;
    std::int32_t m_handle = 0;
    std::int32_t m_cx = 16;
    std::int32_t m_cy = 16;
    std::int32_t m_depth = ILC_COLOR;
    std::vector<std::string> m_keys;
};

// A key argument's position from 1 when it is a number, or a text that reads as one (a C-locale
// signed decimal with blanks around it), rounded half to even; none for other texts.
std::optional<std::int32_t> numericKey(const platform::Variant& key);

} // namespace calivox
