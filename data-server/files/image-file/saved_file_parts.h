// CSavedFileParts: the blocks of a save's containers beyond their pixels (overlays, ROI lists,
// scan information), taken on the user-interface thread when the save starts. The save's own
// thread writes these copies, never the overlay models and recordings that the user interface
// goes on changing meanwhile.
#pragma once

#include <data-server/files/image-file/container_file_parts.h>

#include <memory>
#include <vector>

namespace ostra {

class CSavedFileParts final : public IContainerFileParts {
public:
    CSavedFileParts();
    ~CSavedFileParts() override;
    CSavedFileParts(const CSavedFileParts&) = delete;
    CSavedFileParts& operator=(const CSavedFileParts&) = delete;

    // Copies every block that `parts` gives of `container` now.
    void Capture(IContainerFileParts& parts, CImageContainer& container);

    // The copies; a copy cannot be loaded into.
    IStoredOverlay* GetOverlay(CImageContainer& container, StoredOverlayKind kind) override;
    std::vector<std::byte> WriteScanInformation(CImageContainer& container) override;
    void ReadScanInformation(CImageContainer&, std::span<const std::byte>) override {}

private:
    class Block;
    struct Taken {
        const CImageContainer* container; // identifies the container, never dereferenced
        StoredOverlayKind kind;
        std::unique_ptr<Block> block;
    };
    struct Information {
        const CImageContainer* container;
        std::vector<std::byte> bytes;
    };
    std::vector<Taken> m_blocks;
    std::vector<Information> m_information;
};

} // namespace ostra
