// CDirect3dTextureBrickRenderer: the slices, the uploads, the eviction and the frame through the
// Direct3D facade.
#include <data-server/graphics/volume/texture/direct3d_texture_brick_renderer.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/device/direct3d_context.h>
#include <data-server/graphics/volume/texture/opengl_texture_brick_renderer.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <array>

namespace ostra {

// The brick list goes together with the textures because each brick's textureName says that its
// texture is resident; kept, the names would point at released textures. The empty list makes the
// next DrawSlices build the bricks again.
void CDirect3dTextureBrickRenderer::ReleaseTextures(CDirect3dContext* d3d) {
    if (d3d != nullptr)
        d3d->ReleaseTexturesAndPalettes();
    (void)Bricks().Resize(0);
}

// The frame is drawn in two passes around the slices: hidden edges first, so that the slices blend
// over them, and visible edges last, so that they lie on top.
bool CDirect3dTextureBrickRenderer::Render(CDirect3dContext* d3d, const QRect& rect,
                                           const CMatrix3D& view, CImageContainer* container,
                                           int stack, CProgressThread* progress) {
    if (rect.isEmpty())
        return true;
    if (container == nullptr || d3d == nullptr)
        return false;
    SetTextureProgressStep(progress, container);
    const VolumeExtent extent = PhysicalExtent(container);
    bool drawn = !GetDrawFrame() || DrawFrame(d3d, extent, true, false);
    // The state block confines the blend and alpha test settings of DrawSlices, so they do not
    // reach the second frame pass or the caller's drawing.
    if (drawn && d3d->PushStateBlock() != 0) {
        drawn = DrawSlices(d3d, view, container, stack, progress);
        // The pop stands first in the condition so that it also runs when the slices failed; the
        // other way round a failure would leave the block pushed.
        drawn = d3d->PopStateBlock() != 0 && drawn;
    } else {
        drawn = false;
    }
    if (drawn && GetDrawFrame())
        drawn = DrawFrame(d3d, extent, false, true);
    if (drawn)
        return true;
    // After a stop the resident textures are still good and spare the next call their upload.
    // After another failure nothing is kept, and the next call starts from an empty brick list.
    if (!TextureStopRequested(progress))
        ReleaseTextures(d3d);
    return false;
}

// Sizes are those the context would really use, not the brick's own. If a brick of 200 x 256 is
// adjusted to 256 x 256 at 4 bytes, it counts 262144 bytes and not 204800.
bool CDirect3dTextureBrickRenderer::MeasureTextureMemory(CDirect3dContext* d3d, int axis,
                                                         TextureMemory& memory) {
    memory = TextureMemory{};
    const int bytes = TexelBytes(GetTexelType());
    if (d3d == nullptr || bytes == 0)
        return false;
    for (int k = 0; k < Bricks().GetCount(); ++k) {
        const TextureBrick* brick = Bricks().GetAt(k);
        if (brick == nullptr)
            return false;
        int w = brick->width, h = brick->height;
        if (d3d->AdjustTextureSize(&w, &h) == 0)
            return false;
        const std::uint64_t size = std::uint64_t(w) * std::uint64_t(h) * std::uint64_t(bytes);
        const bool resident = brick->textureName != 0;
        // Example with textures of 1 MiB: two bricks in the stack, one of them resident, and one
        // resident brick of another stack give need 2, missing 1, others 1 and total 3 MiB.
        if (brick->axis == axis) {
            memory.need += size;
            if (!resident)
                memory.missing += size;
        } else if (resident) {
            memory.others += size;
        }
        memory.total += size;
    }
    return true;
}

// An evicted brick is one whose name is cleared, so that placeBrick uploads it again when it is
// next drawn. The result is also true when the bricks run out before the bytes are covered, which
// lets a caller ask for more than there is in order to evict everything.
bool CDirect3dTextureBrickRenderer::EvictTextures(CDirect3dContext* d3d, int axis,
                                                  std::uint64_t bytes) {
    if (bytes == 0)
        return true;
    const int texel = TexelBytes(GetTexelType());
    if (d3d == nullptr || texel == 0)
        return false;
    std::uint64_t left = bytes;
    // The first pass takes the bricks of other stacks, the second those of the stack about to be
    // drawn, which thus loses its textures last.
    for (const bool ownStack : {false, true})
        for (int k = 0; k < Bricks().GetCount(); ++k) {
            TextureBrick& brick = *Bricks().GetAt(k);
            if ((brick.axis == axis) != ownStack || brick.textureName == 0)
                continue;
            int w = brick.width, h = brick.height;
            if (d3d->AdjustTextureSize(&w, &h) == 0)
                return false;
            brick.textureName = 0; // its identifier is made anew when next needed
            const std::uint64_t size = std::uint64_t(w) * std::uint64_t(h) * std::uint64_t(texel);
            // Held at 0 because the count is unsigned and would wrap. With 300000 bytes to cover
            // and textures of 262144, 37856 are left after the first and 0 after the second.
            left = size >= left ? 0 : left - size;
            if (left == 0)
                return true;
        }
    return true;
}

// The texture is created once under the identifier, then locked and filled on each device in turn,
// so the brick is extracted once per device. A failure on a later device returns false with the
// earlier ones already filled.
bool CDirect3dTextureBrickRenderer::UploadBrick(CDirect3dContext* d3d, const TextureBrick& b,
                                                CImageContainer* container, int stack,
                                                int identifier) {
    if (d3d == nullptr || d3d->GetManager() == nullptr)
        return false;
    const int type = GetTexelType();
    GlBool made = 0;
    if (type == kTexelColourIndex)
        made = d3d->CreatePalettedTexture(identifier, 0, b.width, b.height);
    else if (type == kTexelBgra)
        made = d3d->CreateTexture(identifier, b.width, b.height);
    // Texel types other than the two above leave made at 0 and are refused here.
    if (made == 0)
        return false;
    for (int device = 0; device < d3d->GetManager()->GetDeviceCount(); ++device) {
        int w = 0, h = 0, pitch = 0;
        auto* bits =
            static_cast<std::uint8_t*>(d3d->LockTexture(device, identifier, &w, &h, &pitch));
        if (bits == nullptr)
            return false;
        // The lock's pitch serves as the stride, since the texture's rows may be longer than the
        // brick's. The size test keeps the extraction from writing past a texture smaller than the
        // brick.
        const bool extracted = w >= b.width && h >= b.height &&
                               ExtractBrickTexels(*this, bits, pitch, b, stack, container);
        // Unlocking comes before the extraction result is looked at, so that a failed extraction
        // does not leave the texture locked.
        const bool unlocked = d3d->UnlockTexture(device, identifier) != 0;
        if (!extracted || !unlocked)
            return false;
    }
    return true;
}

// Gives back the identifier to draw with: that of a resident texture, a fresh upload under k + 1,
// or the scratch texture 0. Scratch uploads are not recorded in the brick, because the next one
// overwrites them.
bool CDirect3dTextureBrickRenderer::placeBrick(CDirect3dContext* d3d, CImageContainer* container,
                                               int stack, int k, int axis, bool streaming,
                                               int& identifier) {
    TextureBrick& brick = *Bricks().GetAt(k);
    if (brick.textureName != 0) {
        identifier = brick.textureName;
        // DrawSlices makes palette 0 anew on each call, so a texture kept from an earlier frame is
        // tied to it again before use.
        return GetTexelType() != kTexelColourIndex || d3d->SetTexturePalette(identifier, 0) != 0;
    }
    // The offset of 1 keeps brick 0 apart from identifier 0, which is the scratch texture and, as
    // a textureName, means not resident.
    identifier = streaming ? 0 : k + 1;
    if (UploadBrick(d3d, brick, container, stack, identifier)) {
        if (!streaming)
            brick.textureName = identifier;
        return true;
    }
    // Streaming began with an eviction in DrawSlices, so there is no second attempt here.
    if (streaming)
        return false;
    // The memory ran short: give up the other stacks' textures and try again, then all of them
    // and draw this brick through the scratch texture.
    TextureMemory memory;
    // With need 8 MiB and 6 MiB resident in other stacks, the request is 8.25 MiB: the 6 MiB go
    // first, then textures of this stack until another 2.25 MiB are covered.
    if (MeasureTextureMemory(d3d, axis, memory) &&
        EvictTextures(d3d, axis, memory.need + kEvictionSlack) &&
        UploadBrick(d3d, brick, container, stack, identifier)) {
        brick.textureName = identifier;
        return true;
    }
    // The total plus the slack is more than the resident bricks can add up to, so the eviction
    // runs through all of them. The brick's textureName stays 0, and a later frame tries again to
    // keep it.
    identifier = 0;
    return MeasureTextureMemory(d3d, axis, memory) &&
           EvictTextures(d3d, axis, memory.total + kEvictionSlack) &&
           UploadBrick(d3d, brick, container, stack, identifier);
}

// The texture is placed and measured before the scene begins, so a failure up to there returns
// without an open scene.
bool CDirect3dTextureBrickRenderer::drawBrick(CDirect3dContext* d3d, CImageContainer* container,
                                              int stack, int k, int axis, bool streaming,
                                              bool orientation) {
    int identifier = 0;
    if (!placeBrick(d3d, container, stack, k, axis, streaming, identifier))
        return false;
    const TextureBrick& brick = *Bricks().GetAt(k);
    int tw = 0, th = 0;
    // A size of 0 would be a divisor in the scales below.
    if (d3d->GetTextureSize(identifier, &tw, &th) == 0 || tw == 0 || th == 0)
        return false;
    // A device may have made the texture larger than the brick: only the brick's part is shown.
    const float sScale = float(brick.width) / float(tw);
    // For a brick 200 texels high in a texture of 256, the scale is 0.78125, so t = 1 falls at the
    // end of the filled part.
    const float tScale = float(brick.height) / float(th);
    // The brick lists its corners around the quad, while a strip needs them in zigzag. Both orders
    // cover the same quad, split along different diagonals (0-2 and 1-3) and with opposite
    // winding.
    static constexpr int kSetOrder[4] = {1, 0, 2, 3};
    static constexpr int kClearOrder[4] = {0, 1, 3, 2};
    const int* order = orientation ? kSetOrder : kClearOrder;
    TexturedVertex strip[4];
    for (int v = 0; v < 4; ++v) {
        const int i = order[v];
        // m_scaled holds the voxel sizes that DrawSlices sets before the first brick.
        strip[v] = {float(brick.x[i] * m_scaled[0]),
                    float(brick.y[i] * m_scaled[1]),
                    float(brick.z[i] * m_scaled[2]),
                    0.0f,
                    0.0f,
                    1.0f,
                    brick.s[i] * sScale,
                    brick.t[i] * tScale};
    }
    if (d3d->BeginScene() == 0)
        return false;
    // Colour and alpha are taken from the texture alone, which leaves blending to the render
    // states. Clamping keeps the linear filter from mixing in texels of the opposite border.
    const std::uint32_t states[][2] = {
        {D3d::kTssColorOp, D3d::kTopSelectArg1},  {D3d::kTssColorArg1, D3d::kTaTexture},
        {D3d::kTssAlphaOp, D3d::kTopSelectArg1},  {D3d::kTssAlphaArg1, D3d::kTaTexture},
        {D3d::kTssAddressU, D3d::kTaddressClamp}, {D3d::kTssAddressV, D3d::kTaddressClamp},
        {D3d::kTssMagFilter, D3d::kTfgLinear},    {D3d::kTssMinFilter, D3d::kTfgLinear},
    };
    bool ok = true;
    for (const auto& [state, value] : states)
        ok = d3d->SetTextureStageState(0, state, value) != 0 && ok;
    ok = ok && d3d->SetTexture(0, identifier) != 0 && d3d->DrawTexturedTriangleStrip(strip, 4) != 0;
    // The scene is closed even if a state or the strip failed, since EndScene is called before ok
    // is looked at.
    return d3d->EndScene() != 0 && ok;
}

// The order of steps matters: what can empty the brick list (texel type, validity, texture size)
// comes before BuildBricks, the memory is measured on the finished list, and palette and
// reciprocals are ready before the first upload.
bool CDirect3dTextureBrickRenderer::DrawSlices(CDirect3dContext* d3d, const CMatrix3D& view,
                                               CImageContainer* container, int stack,
                                               CProgressThread* progress) {
    if (container == nullptr || d3d == nullptr)
        return false;
    const ImageDimensions d = container->GetDimensions();
    if (!ScaledVoxelSizes(*this, container, m_scaled))
        return false;
    const int texelType =
        d.channels == 1 && d3d->SupportsPalettedTextures() != 0 ? kTexelColourIndex : kTexelBgra;
    // Textures of another texel type cannot be used again; clearing the valid flag makes the next
    // step release them.
    if (texelType != GetTexelType()) {
        SetTexelType(texelType);
        SetTexturesValid(false);
    }
    if (!AreTexturesValid()) {
        ReleaseTextures(d3d);
        SetTexturesValid(true);
    }
    int maxWidth = 0, maxHeight = 0;
    if (d3d->GetTextureSizeLimits(nullptr, nullptr, &maxWidth, &maxHeight) == 0)
        return false;
    // Limits of 2048 x 300 give a minimum of 300 and so a size of 256, the next lower power of
    // two.
    const int size =
        COpenGlTextureBrickRenderer::TextureSizeFromLimit(std::min({512, maxWidth, maxHeight}));
    // Bricks are cut for a given maximum size, so a new one discards the list and it is built
    // again below.
    if (size != GetMaxTextureSize()) {
        ReleaseTextures(d3d);
        SetMaxTextureSize(size);
    }
    if (!PrepareChannelTables(container))
        return false;
    if (Bricks().GetCount() == 0 && !BuildBricks(container))
        return false;

    SliceStackChoice choice;
    if (!ChooseSliceStack(view, m_scaled[1] / m_scaled[0], m_scaled[2] / m_scaled[0], choice))
        return false;
    const bool orientation = choice.axis == 1 ? !choice.reverse : choice.reverse;

    std::uint32_t total = 0, free = 0;
    if (d3d->GetTextureMemory(&total, &free) == 0)
        return false;
    const std::uint64_t budget = d3d->EstimateTextureMemory();
    TextureMemory memory;
    if (!MeasureTextureMemory(d3d, choice.axis, memory))
        return false;
    bool streaming = false;
    // With a budget of 10 MiB: need 12 evicts and streams bricks through the scratch texture; need
    // 6 with others 6 evicts enough for the missing part and the slack; need 6 with others 3 fits
    // and evicts nothing.
    if (budget < memory.need) {
        if (!EvictTextures(d3d, choice.axis, memory.need + kEvictionSlack))
            return false;
        streaming = true;
    } else if (budget < memory.need + memory.others &&
               !EvictTextures(d3d, choice.axis, memory.missing + kEvictionSlack)) {
        return false;
    }

    const std::uint32_t states[][2] = {
        {D3d::kRsAlphaBlendEnable, 1},
        {D3d::kRsAlphaTestEnable, 1},
        {D3d::kRsSrcBlend, D3d::kBlendSrcAlpha},
        {D3d::kRsDestBlend, D3d::kBlendInvSrcAlpha},
    };
    for (const auto& [state, value] : states)
        if (d3d->SetRenderState(state, value) == 0)
            return false;
    // The mixing of channels during the uploads below looks for this table.
    if (d.channels >= 2 && !BuildReciprocalTable(static_cast<int>(d.channels)))
        return false;
    if (texelType == kTexelColourIndex) {
        std::uint8_t table[kChannelTableBytes];
        std::int32_t identity = 0;
        if (!BuildChannelTable8(table, &identity, 0, kTexelRgba))
            return false;
        PaletteEntry palette[256];
        // The channel table holds four bytes per value in RGBA order: palette entry 2 comes from
        // bytes 8 to 11.
        for (int i = 0; i < 256; ++i)
            palette[i] = {table[4 * i], table[4 * i + 1], table[4 * i + 2], table[4 * i + 3]};
        if (d3d->CreatePalette(0, palette) == 0)
            return false;
    }

    // Each slice is blended over what is already drawn, so the result depends on this order.
    const std::vector<int> order = StackDrawingOrder(Bricks(), choice.axis, choice.reverse);
    const double texels = double(GetTexelTotal(choice.axis));
    // Turns texels drawn into voxels of progress: 1,000,000 voxels over a total of 250,000 texels
    // give 4 per texel. An empty total gives 0 and avoids the division.
    const double weight = texels > 0 ? double(d.samples) * d.lines * d.planes / texels : 0.0;
    for (const int k : order) {
        if (!drawBrick(d3d, container, stack, k, choice.axis, streaming, orientation)) {
            (void)d3d->SetTexture(0, 0);
            return false;
        }
        if (progress != nullptr) {
            const TextureBrick& brick = *Bricks().GetAt(k);
            progress->Advance(weight * double(brick.width) * brick.height);
            // Asked after each brick, so a stop waits for at most one upload and draw.
            if (TextureStopRequested(progress)) {
                (void)d3d->SetTexture(0, 0);
                return false;
            }
        }
    }
    (void)d3d->SetTexture(0, 0);
    return true;
}

// The two flags choose which group of edges is drawn; Render calls this once for each group.
bool CDirect3dTextureBrickRenderer::DrawFrame(CDirect3dContext* d3d, const VolumeExtent& extent,
                                              bool hiddenEdges, bool visibleEdges, float mix) {
    if (d3d == nullptr)
        return false;
    CMatrix3D t, world;
    if (d3d->GetProjectionMatrix(t) == 0 || d3d->GetWorldMatrix(world) == 0)
        return false;
    t.Multiply(world);
    const TextureFrame frame = PlaceTextureFrame(t, extent, m_background, mix);
    if (d3d->BeginScene() == 0)
        return false;
    bool ok = true;
    ForEachFrameEdge(frame.hidden, frame.colours, [&](int a, int c, const float* colour) {
        // The pointers are compared, not the colour values, so hidden edges are told apart even if
        // both colours happen to be equal.
        const bool dim = colour == frame.colours.hidden;
        if (dim ? !hiddenEdges : !visibleEdges)
            return;
        const Point3D pa = FrameCorner(a, frame.low, frame.high);
        const Point3D pc = FrameCorner(c, frame.low, frame.high);
        // The line is drawn before ok is looked at, so one failed edge does not suppress the rest.
        ok = d3d->DrawLine(float(pa.x), float(pa.y), float(pa.z), float(pc.x), float(pc.y),
                           float(pc.z), colour[0], colour[1], colour[2]) != 0 &&
             ok;
    });
    return d3d->EndScene() != 0 && ok;
}

} // namespace ostra
