// The surface projectors the voxel surface engine makes: their slots' kernels are the vector
// kernels of projector_vector.h, each giving the plain kernel's result bit for bit (so that a
// projector's depth and flag images do not depend on the processor).
//
//   CSurfaceProjectorX86  the sampling of 8- and 12-bit line pairs, the column reading, the
//                         folding of markers, the depth, the edge flags' vertical pass and the
//                         filling in vector instructions
//   CSurfaceProjectorMmx  the class made where the processor counts as having MMX (every
//                         processor this system runs on): the 8-bit sampling two vectors a pass
//                         and the 8-bit columns in blocks of 8 x 8
//
// The warp of a depth image stays the plain one (its cells are extrapolated corner by corner
// where an edge breaks them), and so does the horizontal pass of the edge flags.
#pragma once

#include <data-server/graphics/volume/surface/surface_projector.h>

namespace ostra {

class CSurfaceProjectorX86 : public CSurfaceProjector {
public:
    void CompositeLine8(int x0, int x1, int y0, int y1, int z0, int z1, const std::uint8_t* a,
                        const std::uint8_t* b, int length, std::uint8_t marker) override;
    void CompositeLine16(int x0, int x1, int y0, int y1, int z0, int z1, const std::uint16_t* a,
                         const std::uint16_t* b, int length, std::uint16_t marker) override;
    bool ReadColumns8(std::uint8_t* buffer, CPlaneLineAccess& access, int x0, int plane, int stack,
                      int channel) override;
    bool ReadColumns16(std::uint16_t* buffer, CPlaneLineAccess& access, int x0, int plane,
                       int stack, int channel) override;
    void MergeHits(int base) override;
    bool ComputeDepth8(double a, double b, double c, int n, CProgressThread* progress) override;
    bool ComputeDepth16(double a, double b, double c, int n, CProgressThread* progress) override;
    // The horizontal pass of each row plain (its steps depend on the pixels before), the
    // vertical pass in vector instructions.
    void ComputeEdgeFlags(std::uint8_t* flags, const float* depth, int w, int h) override;
    std::uint32_t Fill(void* p, std::uint32_t value, std::size_t n) override;
};

class CSurfaceProjectorMmx : public CSurfaceProjectorX86 {
public:
    // Two vectors of pixels a pass.
    void CompositeLine8(int x0, int x1, int y0, int y1, int z0, int z1, const std::uint8_t* a,
                        const std::uint8_t* b, int length, std::uint8_t marker) override;
    // Blocks of 8 x 8 bytes; a block of fewer than 32 columns as the X86 class reads it.
    bool ReadColumns8(std::uint8_t* buffer, CPlaneLineAccess& access, int x0, int plane, int stack,
                      int channel) override;
};

} // namespace ostra
