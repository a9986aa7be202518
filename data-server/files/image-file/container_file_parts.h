// What the image file stores of a container beyond its pixels and display settings, reached
// through the objects that own it: the overlay models and ROI lists, and the recording's scan
// information. The recording document implements it; tests implement it with fakes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class CImageContainer;

// One overlay model or ROI list as its block in the file: a 200-byte model header whose second
// u32 is the block's length, then the elements.
class IStoredOverlay {
public:
    virtual ~IStoredOverlay() = default;
    virtual bool HasElements() const = 0;
    // The block; empty when it cannot be made.
    virtual std::vector<std::byte> SaveToMemory() const = 0;
    // Replaces the elements by the block's, scaled in x and y.
    virtual bool LoadFromMemory(std::span<const std::byte> block, double scaleX, double scaleY) = 0;
    virtual void RemoveAll() = 0;
};

enum class StoredOverlayKind {
    kDrawing,
    kMeanOfRoi,
    kTopography,
    kPreset,
    kAuxiliary,
    kRoiList,
    kBleachRoiList,
};

class IContainerFileParts {
public:
    virtual ~IContainerFileParts() = default;
    // Null when the container has no such overlay (the ROI lists: no recording).
    virtual IStoredOverlay* GetOverlay(CImageContainer& container, StoredOverlayKind kind) = 0;
    // The scan information block of the container's recording; empty without one.
    virtual std::vector<std::byte> WriteScanInformation(CImageContainer& container) = 0;
    // Applies a block to the container's recording; the bytes run at most to the next block.
    virtual void ReadScanInformation(CImageContainer& container,
                                     std::span<const std::byte> block) = 0;
};

} // namespace ostra
