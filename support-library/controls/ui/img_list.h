// cImgList ("Calivox.cImgList"): an image list with keys (ImageListModel) over Qt pixmaps
// (QtImageStore), filled from image files (Qt's readers: BMP, ICO, CUR), handles, or a block of
// a picture box; drawn normal, selected (a 50 % blend with the highlight colour), cut (a 50 % blend
// with the dither colour) or disabled (the style's disabled look) into a device context; taken
// out as picture objects, icon handles or one picture strip.
//
// AddFromResourceID reads the library's own compiled-in images by id; the library has none yet,
// and hinst 0 (the system's images) adds nothing: both return 0.
#pragma once

#include <support-library/controls/image_list_model.h>
#include <support-library/controls/ui/qt_image_store.h>
#include <support-library/interface/controls_rows.h>

#include <platform/automation/dispatch_map.h>

#include <memory>

class QPainter;

namespace calivox {

class cImgList : public platform::DispatchObject<cImgList> {
public:
    cImgList();
    cImgList(const cImgList&) = delete;
    cImgList& operator=(const cImgList&) = delete;
    ~cImgList() override;
    static const platform::DispatchMap& dispatchMap();

    ImageListModel& model() { return m_model; }
    QtImageStore& store() { return *m_store; }

    std::int32_t AddFromFile(const std::string& fileName, std::int32_t typ,
                             const platform::Variant& key, bool mapSysColors, std::int32_t bgClr,
                             const platform::Variant& keyAfter);
    std::int32_t AddFromPictureBox(std::int32_t hDC, const platform::Variant& key,
                                   std::int32_t left, std::int32_t top, std::int32_t bgClr);
    void DrawImage(const platform::Variant& key, std::int32_t hDC, std::int16_t x, std::int16_t y,
                   const platform::Variant& selected, const platform::Variant& cut,
                   const platform::Variant& disabled, std::int32_t cutDitherColour,
                   std::int32_t externalIml);
    platform::ComPtr<platform::IDispatch> ItemPicture(const platform::Variant& key);
    std::int32_t ItemCopyOfIcon(const platform::Variant& key);
    platform::ComPtr<platform::IDispatch> ImagePictureStrip(const platform::Variant& startKey,
                                                            const platform::Variant& endKey,
                                                            std::int32_t backColour);
    static std::int32_t SystemColorDepth();

private:
    std::shared_ptr<QtImageStore> m_store;
    ImageListModel m_model;
    std::int32_t m_ownerHdc = 0;
};

} // namespace calivox
