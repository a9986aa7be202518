// CStoredOverlayModel: an overlay model as the image file stores it, one block of the model's
// header and elements, and back.
#pragma once

#include <data-server/files/image-file/container_file_parts.h>

namespace ostra {

class CVectorOverlayModel;

class CStoredOverlayModel final : public IStoredOverlay {
public:
    // Holds one reference of the model for its lifetime.
    explicit CStoredOverlayModel(CVectorOverlayModel& model);
    ~CStoredOverlayModel() override;
    CStoredOverlayModel(const CStoredOverlayModel&) = delete;
    CStoredOverlayModel& operator=(const CStoredOverlayModel&) = delete;

    bool HasElements() const override;
    // Also for a model without elements: the drawing overlay is stored with its header alone.
    std::vector<std::byte> SaveToMemory() const override;
    bool LoadFromMemory(std::span<const std::byte> block, double scaleX, double scaleY) override;
    void RemoveAll() override;

private:
    CVectorOverlayModel* m_model;
};

} // namespace ostra
