// The copies of a save's blocks.
#include <data-server/files/image-file/saved_file_parts.h>

#include <algorithm>

namespace ostra {

namespace {
// The kinds Capture asks for. A new kind must be added here too, or GetOverlay returns null for it
// and the save omits it.
constexpr StoredOverlayKind kKinds[] = {
    StoredOverlayKind::kDrawing,      StoredOverlayKind::kMeanOfRoi, StoredOverlayKind::kTopography,
    StoredOverlayKind::kPreset,       StoredOverlayKind::kAuxiliary, StoredOverlayKind::kRoiList,
    StoredOverlayKind::kBleachRoiList};
} // namespace

// A frozen overlay: the flag and the bytes are fixed at construction. Loading is refused and
// RemoveAll does nothing, so the copy cannot change while it is being written.
class CSavedFileParts::Block final : public IStoredOverlay {
public:
    Block(bool hasElements, std::vector<std::byte> bytes)
        : m_hasElements(hasElements), m_bytes(std::move(bytes)) {}
    bool HasElements() const override { return m_hasElements; }
    std::vector<std::byte> SaveToMemory() const override { return m_bytes; }
    bool LoadFromMemory(std::span<const std::byte>, double, double) override { return false; }
    void RemoveAll() override {}

private:
    bool m_hasElements;
    std::vector<std::byte> m_bytes;
};

CSavedFileParts::CSavedFileParts() = default;
CSavedFileParts::~CSavedFileParts() = default;

// Entries are filed under the container's address. A kind for which `parts` gives no overlay
// leaves no entry, whereas an overlay without elements is still copied together with its flag.
void CSavedFileParts::Capture(IContainerFileParts& parts, CImageContainer& container) {
    for (const StoredOverlayKind kind : kKinds)
        if (IStoredOverlay* stored = parts.GetOverlay(container, kind))
            m_blocks.push_back(
                {&container, kind,
                 std::make_unique<Block>(stored->HasElements(), stored->SaveToMemory())});
    m_information.push_back({&container, parts.WriteScanInformation(container)});
}

// The block remains owned by this object, and the pointer survives further Capture calls because
// the vector holds blocks through unique_ptr.
IStoredOverlay* CSavedFileParts::GetOverlay(CImageContainer& container, StoredOverlayKind kind) {
    const auto it = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const Taken& t) {
        return t.container == &container && t.kind == kind;
    });
    return it != m_blocks.end() ? it->block.get() : nullptr;
}

std::vector<std::byte> CSavedFileParts::WriteScanInformation(CImageContainer& container) {
    const auto it = std::find_if(m_information.begin(), m_information.end(),
                                 [&](const Information& i) { return i.container == &container; });
    // A container that was not captured and one whose information was empty both give an empty
    // vector.
    return it != m_information.end() ? it->bytes : std::vector<std::byte>{};
}

} // namespace ostra
