// CShearWarpRenderer: the transparent voxel picture of one stack of a recording, composited in
// software by shear-warp (shear_warp_geometry.h). The volume is swept slice by slice along its
// principal axis; each pair of neighbouring voxel lines of a slice is resampled into one row of an
// intermediate image and composited there, the new sample in front. A 2-D warp then turns the
// intermediate image into the output picture. The voxel lines are read from the recording's image
// container on every render: there is no copy of the volume.
//
// 8-bit (sample type 1) and 12-bit (sample type 2) channels, any number of them. The derived
// classes supply the compositing (CShearWarpRendererGeneric: integer loops; the vector variant).
//
// Threads: Render runs on the render worker and composites into a new buffer without the lock;
// only the final replacement of the stored image and view state happens under it, so the painting
// thread can show the previous picture meanwhile (WithStoredState). A failed or stopped render
// leaves the stored picture and state as they were. The transfer functions are changed only
// between renders.
//
// States: no picture --Render completes--> picture --Render completes--> new picture; a render
// that fails or is stopped keeps the state it found.
#pragma once

#include <data-server/graphics/volume/default_containers.h>
#include <data-server/graphics/volume/matrix3d.h>
#include <data-server/graphics/volume/plane_line_access_array.h>
#include <data-server/graphics/volume/shear_warp_geometry.h>
#include <data-server/graphics/volume/transfer_functions.h>
#include <data-server/graphics/volume/value_arrays.h>

#include <platform/sync/critical_section.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

namespace ostra {

class CImageContainer;
class CProgressThread;

// One voxel line address per channel.
using CLinePointerArray = CDefaultValueArray<const std::byte*>;

// What a completed render leaves for the warp and the frame.
struct ShearWarpState {
    const std::uint32_t* image = nullptr; // W x H pixels, row by row; null before a render
    int width = 0;
    int height = 0;
    double spanScale = 1.0; // screen length of one intermediate column before zoom
    double rowScale = 1.0;  // of one intermediate row
    double centreX = 0.0;   // the volume centre in the intermediate image
    double centreY = 0.0;
    double rotation = 0.0; // radians: the intermediate image turned back into the screen
    double diagonal = 1.0; // of the volume in x-voxel units
    CMatrix3D view;        // of the render
    CMatrix3D projection;  // linear part of the intermediate transform, voxel aspect removed
    CMatrix3D box;         // the cube [-1, 1]^3 onto the volume's half extents
};

class CShearWarpRenderer {
public:
    CShearWarpRenderer();
    virtual ~CShearWarpRenderer();
    CShearWarpRenderer(const CShearWarpRenderer&) = delete;
    CShearWarpRenderer& operator=(const CShearWarpRenderer&) = delete;

    // ---- the slots, in their order ----
    // Resamples the span from voxel (x0, y0, z0) of the first lines to (x1, y1, z1) of the second
    // (per-channel addresses, `offset` samples added to each) over m voxels into its row of the
    // image and composites it there.
    virtual bool CompositeSpan(std::uint32_t* image, int W, int x0, int x1, int y0, int y1, int z0,
                               int z1, const std::byte* const* firstLines,
                               const std::byte* const* secondLines, std::int64_t offset, int m) = 0;
    // Columns d .. d + 31 (fewer at the end of the lines) of every line of a plane into a buffer,
    // transposed: buffer[j Yp + y] = line y [d + j].
    virtual bool LoadStripe8(void* buffer, CPlaneLineAccess& access, int d, int plane, int stack,
                             int channel);
    virtual bool LoadStripe16(void* buffer, CPlaneLineAccess& access, int d, int plane, int stack,
                              int channel);
    // The stored picture into an output picture; the number of rows written. The warp into the
    // output picture comes with the mode-4 engine's output: no rows yet.
    virtual int WarpImage(std::uint32_t* output, int width, int height, double outputCentreX,
                          double outputCentreY, const std::uint32_t* image, int W, int H,
                          double centreX, double centreY, double spanScale, double rowScale,
                          double rotation);
    virtual bool BeginImage(std::uint32_t* image, int W, int H) = 0;
    virtual bool EndImage(std::uint32_t* image, int W, int H) = 0;

    // Renders stack `stack` of the container seen through `view` (voxel indices to screen, before
    // the voxel aspect) into a new intermediate image that replaces the stored one on completion.
    // False for a missing view or container, a voxel size at or below 1e-20, a singular view, no
    // memory, a channel neither 8- nor 12-bit, a line that cannot be had or a failing slot. A stop
    // asked of `progress` ends the sweep after the tile at hand and returns true, the stored
    // picture kept. `progress` (optional) advances by X Y Z units in all, its step being set by
    // the caller.
    bool Render(const CMatrix3D* view, int stack, CImageContainer* container,
                CProgressThread* progress);

    // Stripe `d` of plane `plane` of every channel into its buffer (LoadStripe8 or 16 by the
    // channel's sample type).
    bool LoadStripes(void* const* buffers, CPlaneLineAccessArray& access, int stack, int plane,
                     int d);
    // Line (plane, line) of every channel through its access.
    bool FetchLines(CLinePointerArray& lines, CPlaneLineAccessArray& access, int stack, int plane,
                    int line);
    bool ReleaseLines(CPlaneLineAccessArray& access);
    // Element i of `first` takes over the locked window of element i of `second`.
    bool HandOverLines(CPlaneLineAccessArray& first, CPlaneLineAccessArray& second);

    CTransferFunctionList& TransferFunctions() { return m_transfer; }
    // Calls `reader` under the lock with the stored picture and view state.
    void WithStoredState(const std::function<void(const ShearWarpState&)>& reader) const;
    // The container of the latest Render call.
    std::uint32_t GetSamplesX() const { return m_X; }
    std::uint32_t GetLinesY() const { return m_Y; }
    std::uint32_t GetPlanesZ() const { return m_Z; }
    std::uint32_t GetChannelCount() const { return m_channels; }

protected:
    // The render's state the slots read: its geometry and each channel's sample type.
    const ShearWarpGeometry& Geometry() const { return m_geometry; }
    std::int32_t SampleTypeOf(int channel) const { return m_sampleTypes.GetAt(channel); }
    const CIntArray& SampleTypes() const { return m_sampleTypes; }
    int PaddedLines() const { return m_paddedLines; }
    // Where the span from voxel (x0, y0, z0) to (x1, y1, z1) over m voxels lands in the render's
    // image of width W; false when it would leave the image.
    bool PlaceSpanInImage(int W, int x0, int x1, int y0, int y1, int z0, int z1, int m,
                          SpanPlacement& placement) const;
    // The intermediate image of a render (C heap); null when memory runs out.
    virtual std::uint32_t* AllocateImage(std::size_t pixels);

private:
    struct Sweep;
    enum class SweepResult { kDone, kStopped, kFailed };
    SweepResult sweepLines(Sweep& sweep);
    SweepResult sweepStripes(Sweep& sweep);
    bool reportProgress(Sweep& sweep);

    CTransferFunctionList m_transfer;
    // Guarded by m_lock: the stored picture and view state.
    mutable platform::CriticalSection m_lock;
    std::unique_ptr<std::uint32_t, decltype(&std::free)> m_image{nullptr, &std::free};
    ShearWarpState m_state;
    // The render worker's.
    std::uint32_t m_X = 0, m_Y = 0, m_Z = 0, m_channels = 0;
    int m_paddedLines = 0;
    ShearWarpGeometry m_geometry;
    CIntArray m_sampleTypes;
};

} // namespace ostra
