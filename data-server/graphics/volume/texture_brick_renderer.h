// CTextureBrickRenderer: the common base of the texture volume renderers. A volume is drawn as
// three stacks of semi-transparent textured slices, one perpendicular to each axis; every slice is
// cut into bricks, power-of-two tiles that share one voxel with their neighbours so that their
// filtering meets without a seam. The base owns the render settings, the per-channel transfer
// functions, the brick list of the three stacks and the conversion of voxels into texels.
//
// Texel types (the current type selects the tables' layout and the conversion group):
//   1 colour index, 1 byte: t[v]            2 luminance, 1 byte: t[v]
//   3 luminance and alpha, 2 bytes: t[v], alpha of c[t[v]]
//   4 RGBA, 4 bytes: red, green, blue, alpha of c[t[v]]
//   5 BGRA, 4 bytes: the colour table's own order
// with t the channel's value table and c its colour table. 12-bit channels (sample type 2) index
// 4096-entry tables with min(sample, 4095): a larger stored value reads no table past its end.
//
// The 21 conversions are virtual so that a device's renderer may put faster routines of the same
// result in their place (texel_conversion_vector.h has those of the 4-byte and mixing slots). A
// direct source is a pointer to the first sample with a step in samples; a line source is a table
// of line addresses with a step in entries and a fixed column in each line.
#pragma once

#include <data-server/display/ndim_array.h>
#include <data-server/graphics/volume/default_containers.h>
#include <data-server/graphics/volume/transfer_functions.h>
#include <data-server/graphics/volume/value_arrays.h>
#include <data-server/recording/image_memory_pool.h>

#include <cstdint>

namespace ostra {

class CImageContainer;

enum TexelType : int {
    kTexelNone = 0,
    kTexelColourIndex = 1,
    kTexelLuminance = 2,
    kTexelLuminanceAlpha = 3,
    kTexelRgba = 4,
    kTexelBgra = 5,
};
// 1, 1, 2, 4, 4 for the types above; 0 for any other.
int TexelBytes(int texelType);

// One textured quadrilateral of a stack: its texture, corners (in voxels of the subsampled grid,
// in the order (first, first), (first, last), (last, last), (last, first) of its two axes) and
// texture coordinates, its texture's size and the region of the volume it shows.
struct TextureBrick {
    std::int32_t textureName = 0; // 0 while not resident
    float x[4] = {};
    float y[4] = {};
    float z[4] = {};
    float s[4] = {};
    float t[4] = {};
    std::int32_t width = 0; // powers of two
    std::int32_t height = 0;
    std::int32_t xOrigin = 0, xSize = 0, yOrigin = 0, ySize = 0, zOrigin = 0, zSize = 0;
    std::int32_t axis = 0; // 0 the x stack, 1 the y stack, 2 the z stack
};
using CTextureBrickArray = CDefaultObjectList<TextureBrick>;

// The tiles along one axis of `extent` voxels with sides at most `limit`: sizes halved from the
// limit until one fits, each tile starting on the last voxel of the one before. False (sizes
// empty) when tiles of one voxel would have to cover more than one, or no memory.
bool TextureTileSizes(int extent, int limit, CIntArray& sizes);

class CTextureBrickRenderer {
public:
    // Five int32 per texel of the accumulation row: the weight, then one sum per texel byte.
    static constexpr int kAccumulationValues = 5;
    static constexpr int kChannelTableBytes = 16384;

    CTextureBrickRenderer() = default;
    virtual ~CTextureBrickRenderer() = default;
    CTextureBrickRenderer(const CTextureBrickRenderer&) = delete;
    CTextureBrickRenderer& operator=(const CTextureBrickRenderer&) = delete;

    // ---- the conversions, in their slot order ----
    virtual void Convert8From8(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* table,
                               int count, int step);
    virtual void Convert8From8Lines(std::uint8_t* d, const TableWord* lines,
                                    const std::uint8_t* table, int column, int count, int step);
    virtual void Convert8From16Lines(std::uint8_t* d, const TableWord* lines,
                                     const std::uint8_t* table, int column, int count, int step);
    virtual void Convert8From16(std::uint8_t* d, const std::uint16_t* s, const std::uint8_t* table,
                                int count, int step);
    virtual void Convert16From8(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* table,
                                int count, int step);
    virtual void Convert16From8Lines(std::uint8_t* d, const TableWord* lines,
                                     const std::uint8_t* table, int column, int count, int step);
    virtual void Convert16From16Lines(std::uint8_t* d, const TableWord* lines,
                                      const std::uint8_t* table, int column, int count, int step);
    virtual void Convert16From16(std::uint8_t* d, const std::uint16_t* s, const std::uint8_t* table,
                                 int count, int step);
    virtual void Convert32From8Lines(std::uint8_t* d, const TableWord* lines,
                                     const std::uint8_t* table, int column, int count, int step);
    virtual void Convert32From8(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* table,
                                int count, int step);
    virtual void Convert32From16Lines(std::uint8_t* d, const TableWord* lines,
                                      const std::uint8_t* table, int column, int count, int step);
    virtual void Convert32From16(std::uint8_t* d, const std::uint16_t* s, const std::uint8_t* table,
                                 int count, int step);
    virtual void AccumulateFirstFrom8Lines(std::int32_t* records, const TableWord* lines,
                                           const std::uint8_t* table, int column, int count,
                                           int step);
    virtual void AccumulateFirstFrom8(std::int32_t* records, const std::uint8_t* s,
                                      const std::uint8_t* table, int count, int step);
    virtual void AccumulateFirstFrom16Lines(std::int32_t* records, const TableWord* lines,
                                            const std::uint8_t* table, int column, int count,
                                            int step);
    virtual void AccumulateFirstFrom16(std::int32_t* records, const std::uint16_t* s,
                                       const std::uint8_t* table, int count, int step);
    virtual void AccumulateNextFrom8Lines(std::int32_t* records, const TableWord* lines,
                                          const std::uint8_t* table, int column, int count,
                                          int step);
    virtual void AccumulateNextFrom8(std::int32_t* records, const std::uint8_t* s,
                                     const std::uint8_t* table, int count, int step);
    virtual void AccumulateNextFrom16Lines(std::int32_t* records, const TableWord* lines,
                                           const std::uint8_t* table, int column, int count,
                                           int step);
    virtual void AccumulateNextFrom16(std::int32_t* records, const std::uint16_t* s,
                                      const std::uint8_t* table, int count, int step);
    // Per texel the four bytes (reciprocal[W] x Ck) >> 16: each the weight-averaged table byte
    // of the channels. False without a reciprocal table. The records of a run of n texels are
    // five planes of n values: the weights, then the sums of each texel byte (texel_sources.h).
    virtual bool ResolveAccumulated(std::uint8_t* d, const std::int32_t* records,
                                    const std::int32_t* reciprocal, int count);

    // ---- tables ----
    // The channel tables and identity flags of the container's channels for the current texel
    // type. False for a channel that is neither 8-bit nor 12-bit, or a table that cannot be had.
    bool PrepareChannelTables(CImageContainer* container);
    // A channel's 256 or 4096 entries for the texel type into `buffer` (16384 bytes); identity:
    // the 8-bit value table maps every value to itself and the type is 1 or 2.
    bool BuildChannelTable8(std::uint8_t* buffer, std::int32_t* identity, int channel,
                            int texelType);
    bool BuildChannelTable16(std::uint8_t* buffer, int channel, int texelType);
    // channels x 256 entries: 65536 / i, 65536 for entry 0; kept when it has that size.
    bool BuildReciprocalTable(int channels);
    const CIntArray& GetReciprocalTable() const { return m_reciprocal; }
    // Channel i's table (null before PrepareChannelTables) and identity flag.
    const std::uint8_t* GetChannelTable(int channel) const;
    bool IsIdentityChannel(int channel) const { return m_identity.GetAt(channel) != 0; }

    // ---- slices ----
    // Texels of one rectangle of the subsampled volume, row by row `stride` bytes apart (0: run
    // length x texel bytes). Z: rows along y, runs along x at plane `fixed`; Y: rows along z, runs
    // along x at line `fixed`; X: rows along z, runs along y at column `fixed`. One channel is
    // converted through its table (none for an identity channel); several are mixed by their
    // intensities (texel types 4 and 5 only, with the reciprocal table built). False for a missing
    // argument, runs or a fixed coordinate outside the volume (nothing written), a line that
    // cannot be had, such as a row beyond the volume (the rows before it stay written), or a
    // failing conversion.
    bool ExtractZSlice(std::uint8_t* destination, int stride, int texelType, int runOrigin,
                       int runLength, int rowOrigin, int rowCount, int fixed, int stack,
                       CImageContainer* container);
    bool ExtractYSlice(std::uint8_t* destination, int stride, int texelType, int runOrigin,
                       int runLength, int rowOrigin, int rowCount, int fixed, int stack,
                       CImageContainer* container);
    bool ExtractXSlice(std::uint8_t* destination, int stride, int texelType, int runOrigin,
                       int runLength, int rowOrigin, int rowCount, int fixed, int stack,
                       CImageContainer* container);

    // ---- settings ----
    CTransferFunctionList& TransferFunctions() { return m_transfer; }
    // Below 1 counts as 1; a change makes the textures invalid.
    bool SetSubsampleX(int factor);
    bool SetSubsampleY(int factor);
    bool SetSubsampleZ(int factor);
    int GetSubsampleX() const { return m_subsample[0]; }
    int GetSubsampleY() const { return m_subsample[1]; }
    int GetSubsampleZ() const { return m_subsample[2]; }
    // Unless the texels carry no colour (types 1 and 2), a change of more than 0.01 in any value,
    // or stored values that cannot be read, makes the textures invalid; then the values are stored.
    bool SetTransparency(int channel, float ascent, float offset, float maximum);
    bool SetColour(int channel, float red, float green, float blue);
    void SetDrawFrame(bool drawFrame) { m_drawFrame = drawFrame; }
    bool GetDrawFrame() const { return m_drawFrame; }
    void SetTexelType(int texelType) { m_texelType = texelType; }
    int GetTexelType() const { return m_texelType; }
    void SetTexturesValid(bool valid) { m_texturesValid = valid; }
    bool AreTexturesValid() const { return m_texturesValid; }
    // The side limit of a brick, a power of two not above 512 (the device's renderer sets it).
    void SetMaxTextureSize(int size) { m_maxTextureSize = size; }
    int GetMaxTextureSize() const { return m_maxTextureSize; }
    // The camera: aperture angle in radians (0.01: practically parallel) and relative distance.
    float projectionAngle = 0.01f;
    float projectionDistance = 1.0f;

    // ---- bricks ----
    // The bricks of the three stacks for the container's size, the subsampling and the maximum
    // texture size: the z stack plane by plane, then the y stack and the x stack. False without a
    // container, a texture size or subsampling below 1, or no memory.
    bool BuildBricks(CImageContainer* container);
    CTextureBrickArray& Bricks() { return m_bricks; }
    // Sum of width x height over the bricks of the x, y and z stacks.
    std::int64_t GetTexelTotal(int axis) const { return m_texelTotals[axis]; }

protected:
    CDefaultByteArray& UploadBuffer() { return m_upload; }

private:
    enum class SliceAxis { kX, kY, kZ };
    struct SampleRun;
    void convertRun(std::uint8_t* out, const SampleRun& run, bool wide, int bytes,
                    const std::uint8_t* table, int n);
    void accumulateRun(std::int32_t* records, const SampleRun& run, bool wide, bool first,
                       const std::uint8_t* table, int n);
    bool extractSlice(SliceAxis axis, std::uint8_t* destination, int stride, int texelType,
                      int runOrigin, int runLength, int rowOrigin, int rowCount, int fixed,
                      int stack, CImageContainer* container);
    void invalidateUnlessPalette(bool changed);

    CTransferFunctionList m_transfer;
    CTextureBrickArray m_bricks;
    CDefaultByteArray m_upload;
    CIntArray m_accumulation;
    CIntArray m_reciprocal;
    int m_texelType = kTexelNone;
    bool m_texturesValid = false;
    int m_subsample[3] = {1, 1, 1};
    std::int64_t m_texelTotals[3] = {0, 0, 0};
    int m_maxTextureSize = 0;
    bool m_drawFrame = false;
    CNDimArray m_channelTables; // channels x 16384 bytes
    int m_tableChannels = 0;
    CIntArray m_identity;
};

} // namespace ostra
