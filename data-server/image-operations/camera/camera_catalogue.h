// ICameraCatalogue: what the camera set-up asks of the camera window: the names of its
// frame-grabber drivers, of each driver's cameras and of each camera's channels. The camera
// window implements it over its drivers; CGrabberListCatalogue implements it over a list of
// grabbers.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CFrameGrabber;
class CSafeString;

class ICameraCatalogue {
public:
    virtual ~ICameraCatalogue() = default;
    // False when `index` is past the last entry.
    virtual bool GetDriverName(std::int32_t index, CSafeString& name) = 0;
    virtual bool GetCameraNameOf(const char* driver, std::int32_t index, CSafeString& name) = 0;
    virtual bool GetChannelNameOf(const char* driver, const char* camera, std::int32_t index,
                                  CSafeString& name) = 0;
};

// The catalogue of the grabbers given (not owned), a driver named by its device name.
class CGrabberListCatalogue final : public ICameraCatalogue {
public:
    explicit CGrabberListCatalogue(std::vector<CFrameGrabber*> grabbers)
        : m_grabbers(std::move(grabbers)) {}

    bool GetDriverName(std::int32_t index, CSafeString& name) override;
    bool GetCameraNameOf(const char* driver, std::int32_t index, CSafeString& name) override;
    bool GetChannelNameOf(const char* driver, const char* camera, std::int32_t index,
                          CSafeString& name) override;

private:
    CFrameGrabber* find(const char* driver) const;

    std::vector<CFrameGrabber*> m_grabbers;
};

} // namespace ostra
