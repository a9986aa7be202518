// Picture objects: the stock picture a client gets from the library and hands to a picture box
// (IPictureDisp: Handle, the bitmap's or icon's id; Type, 1 bitmap or 3 icon; Width and Height in
// HIMETRIC). The picture owns its handle: the id is freed when the picture ends.
#pragma once

#include <support-library/interface/controls_rows.h>
#include <support-library/windows/handle_table.h>

#include <platform/automation/dispatch_map.h>

#include <QPixmap>

#include <cstdint>
#include <optional>

namespace calivox {

class PictureObject : public platform::DispatchObject<PictureObject> {
public:
    PictureObject(HandleKind kind, std::int32_t handle) : m_kind(kind), m_handle(handle) {}
    PictureObject(const PictureObject&) = delete;
    PictureObject& operator=(const PictureObject&) = delete;
    ~PictureObject() override;
    static const platform::DispatchMap& dispatchMap();

    std::int32_t Handle() const { return m_handle; }
    std::int16_t Type() const { return m_kind == HandleKind::Icon ? PICTYPE_ICON : PICTYPE_BITMAP; }
    QPixmap pixmap() const;

private:
    HandleKind m_kind;
    std::int32_t m_handle;
};

// A picture of the bitmap or icon `handle` names, taking it over; null for a handle of no pixmap.
platform::ComPtr<platform::IDispatch> pictureOfHandle(HandleKind kind, std::int32_t handle);
// A picture of a new bitmap.
platform::ComPtr<platform::IDispatch> pictureOfPixmap(QPixmap pixmap);
// The pixmap a picture object shows: one of ours, or any object whose Handle and Type name a
// bitmap or icon of the table; none otherwise.
std::optional<QPixmap> pixmapOfPicture(const platform::ComPtr<platform::IDispatch>& picture);

// Pixels to HIMETRIC (0.01 mm) at the screen's logical dpi.
std::int32_t himetricOfPixels(int pixels, bool vertical);

} // namespace calivox
