// The overlay model's block through the model's own size and writer.
#include <data-server/files/image-file/stored_overlay_model.h>

#include <data-server/overlay/vector_overlay_model.h>

#include <new>

namespace ostra {

CStoredOverlayModel::CStoredOverlayModel(CVectorOverlayModel& model) : m_model(&model) {
    m_model->AddRef();
}

CStoredOverlayModel::~CStoredOverlayModel() {
    m_model->Release();
}

bool CStoredOverlayModel::HasElements() const {
    return m_model->GetNumberElements() > 0;
}

std::vector<std::byte> CStoredOverlayModel::SaveToMemory() const {
    try {
        std::vector<std::byte> block(m_model->GetSaveSize());
        // A size of 0 (too large) or a list that changed in between leaves the block out.
        if (block.empty() || !m_model->WriteBlock(block))
            return {};
        return block;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool CStoredOverlayModel::LoadFromMemory(std::span<const std::byte> block, double scaleX,
                                         double scaleY) {
    return m_model->LoadFromMemory(block, scaleX, scaleY);
}

void CStoredOverlayModel::RemoveAll() {
    m_model->RemoveAll();
}

} // namespace ostra
