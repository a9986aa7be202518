// CDirect3dContext: states, scenes, state blocks, matrices, primitives, textures and palettes,
// each repeated on every display device.
#include <data-server/graphics/device/direct3d_context.h>

#include <algorithm>
#include <climits>

namespace ostra {

namespace {
// Decides which of a device's texture formats the program can fill. Compressed (FourCC) and
// bump-map formats are refused first, whatever else their flags say.
bool acceptsTextureFormat(const SurfacePixelFormat& f, bool paletted) {
    if ((f.flags & (D3d::kPfFourCc | D3d::kPfBumpLuminance | D3d::kPfBumpDuDv)) != 0)
        return false;
    if (paletted)
        return (f.flags & D3d::kPfPaletteIndexed8) != 0;
    // Only 32-bit pixels with alpha in the top byte, then red, green and blue, pass. An otherwise
    // equal format without the alpha flag is refused, so code writing into a locked texture meets
    // one pixel layout on every device.
    return (f.flags & D3d::kPfAlphaPixels) != 0 && f.bits == 32 && f.redMask == 0x00FF0000 &&
           f.greenMask == 0x0000FF00 && f.blueMask == 0x000000FF && f.alphaMask == 0xFF000000;
}
} // namespace

// ---- states and scenes ----

namespace {
// States, matrices and lights go to all devices, so a monitor the window is moved onto later
// already has them. Clearing, scenes and primitives go only where the window can be seen.
enum class Devices { kAll, kShowingTheWindow };

// `call`(display device, its Direct3D device) on each device in order; false at the first that
// fails, and without a manager.
template <class Call>
GlBool onDevices(CDirectDrawManager* manager, Devices which, Call call) {
    // Stops at the first failure and does not undo what earlier devices have already accepted.
    // With no device, or none showing the window, nothing is called and the answer is still 1.
    if (manager == nullptr)
        return 0;
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        // This reads the overlap as last worked out by UpdateWindowOverlap, which BeginScene and
        // EndScene call. Clear and the primitives do not refresh it themselves.
        if (which == Devices::kShowingTheWindow && !manager->OverlapsWindow(i))
            continue;
        if (!call(*manager->GetDirectDraw(i), manager->GetDirect3dDevice(i)))
            return 0;
    }
    return 1;
}
} // namespace

GlBool CDirect3dContext::SetRenderState(std::uint32_t state, std::uint32_t value) {
    return onDevices(GetManager(), Devices::kAll, [&](IDirectDrawDevice& dd, D3dHandle device) {
        return dd.SetRenderState(device, state, value);
    });
}

GlBool CDirect3dContext::SetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                              std::uint32_t value) {
    return onDevices(GetManager(), Devices::kAll, [&](IDirectDrawDevice& dd, D3dHandle device) {
        return dd.SetTextureStageState(device, stage, state, value);
    });
}

GlBool CDirect3dContext::Clear(std::uint32_t colour, float depth) {
    return onDevices(
        GetManager(), Devices::kShowingTheWindow,
        [&](IDirectDrawDevice& dd, D3dHandle device) { return dd.Clear(device, colour, depth); });
}

GlBool CDirect3dContext::BeginScene() {
    // The window may have moved to another monitor since the last frame, so the overlap is worked
    // out again before the devices are chosen. The drawing calls that follow depend on it.
    if (CDirectDrawManager* manager = GetManager())
        manager->UpdateWindowOverlap(m_window, desktop());
    return onDevices(GetManager(), Devices::kShowingTheWindow,
                     [](IDirectDrawDevice& dd, D3dHandle device) { return dd.BeginScene(device); });
}

GlBool CDirect3dContext::EndScene() {
    if (CDirectDrawManager* manager = GetManager())
        manager->UpdateWindowOverlap(m_window, desktop());
    return onDevices(GetManager(), Devices::kShowingTheWindow,
                     [](IDirectDrawDevice& dd, D3dHandle device) { return dd.EndScene(device); });
}

// Saves the current state of every device on that device's own stack. The stacks have to stay
// equally deep, because PopStateBlock takes one block from each.
GlBool CDirect3dContext::PushStateBlock() {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return 0;
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        std::uint32_t block = 0;
        bool ok =
            device->device != 0 && device->directDraw->CreateStateBlock(device->device, block);
        // A block the stack refuses has no owner yet, so it is deleted here; the loop below frees
        // only blocks that were pushed.
        if (ok && !device->stateBlocks.Push(block)) {
            device->directDraw->DeleteStateBlock(device->device, block);
            ok = false;
        }
        if (!ok) {
            // All or none: the earlier devices give their new block back.
            for (int k = i - 1; k >= 0; --k) {
                // If device 2 fails, devices 1 and 0 each pop and delete the block they have just
                // pushed. It is not applied, because nothing has changed the state since it was
                // captured.
                CDirectDrawDevice* earlier = manager->GetDevice(k);
                earlier->directDraw->DeleteStateBlock(earlier->device, earlier->stateBlocks.Pop());
            }
            return 0;
        }
    }
    return 1;
}

// Undoes one successful PushStateBlock, so calls must come in pairs, the latest push first.
GlBool CDirect3dContext::PopStateBlock() {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return 0;
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        if (device->device == 0)
            return 0;
        // The result of applying the block is ignored on purpose: the block is off the stack by
        // now and has to be deleted either way, or it would leak.
        const std::uint32_t block = device->stateBlocks.Pop();
        (void)device->directDraw->ApplyStateBlock(device->device, block);
        device->directDraw->DeleteStateBlock(device->device, block);
    }
    return 1;
}

namespace {
// Direct3D keeps its matrices for row vectors: the transpose of the column-vector form.
bool readTransform(CDirectDrawManager* manager, int kind, CMatrix3D& matrix) {
    // The first device answers for all, since setTransform sends the same matrix to each. The
    // caller's matrix is written only after the device has answered, so a failure leaves it as it
    // was.
    if (manager == nullptr || manager->GetDeviceCount() == 0 || manager->GetDirect3dDevice(0) == 0)
        return false;
    float values[16];
    if (!manager->GetDirectDraw(0)->GetTransform(manager->GetDirect3dDevice(0), kind, values))
        return false;
    matrix.SetFromFloats(values);
    matrix.Transpose();
    return true;
}
} // namespace

GlBool CDirect3dContext::GetWorldMatrix(CMatrix3D& matrix) {
    return readTransform(GetManager(), D3d::kTransformWorld, matrix) ? 1 : 0;
}

GlBool CDirect3dContext::GetProjectionMatrix(CMatrix3D& matrix) {
    return readTransform(GetManager(), D3d::kTransformProjection, matrix) ? 1 : 0;
}

// Takes the matrix as the program keeps it and sends every device the transposed form, the
// opposite of readTransform.
bool CDirect3dContext::setTransform(int kind, const CMatrix3D& columnVectorMatrix) {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return false;
    float values[16];
    // The swapped indices do the transposing. The x translation, GetElement(0, 3) in column-vector
    // form, lands in values[3 * 4 + 0] = values[12], where a row-vector matrix has it.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            values[r * 4 + c] = static_cast<float>(columnVectorMatrix.GetElement(c, r));
    return onDevices(manager, Devices::kAll, [&](IDirectDrawDevice& dd, D3dHandle device) {
               return dd.SetTransform(device, kind, values);
           }) != 0;
}

GlBool CDirect3dContext::SetWorldMatrix(const CMatrix3D& matrix) {
    return setTransform(D3d::kTransformWorld, matrix) ? 1 : 0;
}
GlBool CDirect3dContext::SetViewMatrix(const CMatrix3D& matrix) {
    return setTransform(D3d::kTransformView, matrix) ? 1 : 0;
}
GlBool CDirect3dContext::SetProjectionMatrix(const CMatrix3D& matrix) {
    return setTransform(D3d::kTransformProjection, matrix) ? 1 : 0;
}

GlBool CDirect3dContext::SetViewport(const QRect& rect) {
    return onDevices(GetManager(), Devices::kAll, [&](IDirectDrawDevice& dd, D3dHandle device) {
        return dd.SetViewport(device, rect);
    });
}

// The index is checked before any device is called, so a bad one changes nothing anywhere.
GlBool CDirect3dContext::SetLight(int index, const D3dLight& light) {
    if (index < 0 || index >= D3d::kMaxLights)
        return 0;
    return onDevices(GetManager(), Devices::kAll, [&](IDirectDrawDevice& dd, D3dHandle device) {
        return dd.SetLight(device, index, light);
    });
}

GlBool CDirect3dContext::LightEnable(int index, GlBool enable) {
    if (index < 0 || index >= D3d::kMaxLights)
        return 0;
    return onDevices(GetManager(), Devices::kAll, [&](IDirectDrawDevice& dd, D3dHandle device) {
        // Any non-zero value counts as on.
        return dd.LightEnable(device, index, enable != 0);
    });
}

GlBool CDirect3dContext::SetMaterial(const D3dMaterial& material) {
    return onDevices(GetManager(), Devices::kAll, [&](IDirectDrawDevice& dd, D3dHandle device) {
        return dd.SetMaterial(device, material);
    });
}

// ---- primitives ----

bool CDirect3dContext::drawPrimitive(int type, std::uint32_t layout, const void* vertices,
                                     int count) {
    // All the Draw methods end here. `count` is in vertices, not primitives: two separate
    // triangles are 6 in a list, but 4 in a strip. An array over the limit is refused whole, not
    // shortened, and a null array is refused even when the count is 0.
    CDirectDrawManager* manager = GetManager();
    // Longer arrays are the callers' to cut.
    if (manager == nullptr || vertices == nullptr || count < 0 || count > D3d::kMaxVerticesPerCall)
        return false;
    return onDevices(manager, Devices::kShowingTheWindow,
                     [&](IDirectDrawDevice& dd, D3dHandle device) {
                         return dd.DrawPrimitive(device, type, layout, vertices, count);
                     }) != 0;
}

// The untyped pointer loses the vertex type on the way to the device, so the layout constant must
// describe exactly the struct passed. Changing LitVertex, TexturedVertex or ColouredVertex means
// changing its layout with it.
GlBool CDirect3dContext::DrawTriangleList(const LitVertex* vertices, int count) {
    return drawPrimitive(D3d::kTriangleList, D3d::kFvfLitPosition, vertices, count) ? 1 : 0;
}
GlBool CDirect3dContext::DrawTriangleStrip(const LitVertex* vertices, int count) {
    return drawPrimitive(D3d::kTriangleStrip, D3d::kFvfLitPosition, vertices, count) ? 1 : 0;
}
GlBool CDirect3dContext::DrawTriangleFan(const LitVertex* vertices, int count) {
    return drawPrimitive(D3d::kTriangleFan, D3d::kFvfLitPosition, vertices, count) ? 1 : 0;
}
GlBool CDirect3dContext::DrawTexturedTriangleStrip(const TexturedVertex* vertices, int count) {
    return drawPrimitive(D3d::kTriangleStrip, D3d::kFvfTexturedPosition, vertices, count) ? 1 : 0;
}
GlBool CDirect3dContext::DrawLineList(const ColouredVertex* vertices, int count) {
    return drawPrimitive(D3d::kLineList, D3d::kFvfColouredPosition, vertices, count) ? 1 : 0;
}

std::uint32_t CDirect3dContext::LineColour(float red, float green, float blue) {
    // Going through int cuts off the fraction, and the mask wraps values above 1 instead of
    // limiting them: 0.5 gives 127, 1.0 gives 255, but 2.0 gives 510 & 255 = 254.
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(static_cast<int>(v * 255.0f)) & 0xFFu;
    };
    // Alpha is fixed at 255. Red 1.0, green 0.5 and blue 0 give 0xFFFF7F00.
    return 0xFF000000u | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

GlBool CDirect3dContext::DrawLine(float x0, float y0, float z0, float x1, float y1, float z1,
                                  float red, float green, float blue) {
    const std::uint32_t colour = LineColour(red, green, blue);
    // Both ends carry the same colour, so nothing is blended along the line.
    const ColouredVertex line[2] = {{x0, y0, z0, colour}, {x1, y1, z1, colour}};
    return DrawLineList(line, 2);
}

// ---- textures and palettes ----

D3dHandle CDirect3dContext::createTextureSurface(int i, bool paletted, int width, int height) {
    // Returns 0 on any failure and records nothing. The handle belongs to the caller, who must put
    // it in the device's table or release it. The manager must exist, as it is not checked here.
    CDirectDrawManager* manager = GetManager();
    CDirectDrawDevice* device = manager->GetDevice(i);
    if (device->directDraw == nullptr || device->device == 0)
        return 0;
    // Textures for a hardware rasterizer are asked for in the card's own memory, those for a
    // software one in system memory, where the processor reads them.
    const bool hardware = manager->HasHardwareRasterization(i, -1) != 0;
    const std::uint32_t memory =
        hardware ? D3d::kCapsVideoMemory | D3d::kCapsLocalVideoMemory : D3d::kCapsSystemMemory;
    const SurfacePixelFormat* format = nullptr;
    // `format` will point into this vector, so the vector has to stay alive until the texture has
    // been created.
    const std::vector<SurfacePixelFormat> formats =
        device->directDraw->EnumTextureFormats(device->device);
    // The first acceptable format in the order the device lists them wins; there is no search for
    // a better one.
    for (const SurfacePixelFormat& f : formats)
        if (acceptsTextureFormat(f, paletted)) {
            format = &f;
            break;
        }
    if (format == nullptr)
        return 0;
    D3dHandle texture =
        device->directDraw->CreateTexture(width, height, *format, D3d::kCapsTexture | memory, 0);
    // The second try drops the demand for video memory and lets Direct3D manage the texture,
    // moving it to the card when needed. A software device has no such second try, as its textures
    // were in system memory from the start.
    if (texture == 0 && hardware) // video memory full: a managed texture
        texture = device->directDraw->CreateTexture(width, height, *format, D3d::kCapsTexture,
                                                    D3d::kCaps2TextureManage);
    return texture;
}

// Goes through every palette id of every device and releases those that no texture uses. Handles
// are counted per device, so a palette can go on one device while another still shows its copy.
void CDirect3dContext::dropUnusedPalettes() {
    CDirectDrawManager* manager = GetManager();
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        for (int id = 0; id < device->palettes.GetCount(); ++id) {
            const D3dHandle palette = device->palettes.GetAt(id);
            if (palette != 0 && device->directDraw->PaletteUsers(palette) == 0) {
                // The slot is emptied before the release, so the table never names a palette that
                // is gone.
                device->palettes.SetAt(id, 0);
                device->directDraw->ReleasePalette(palette);
            }
        }
    }
}

// Does nothing for an id without a texture, which lets the create methods call it to clean up when
// only some devices have theirs. Since the palette sweep follows, a new palette must be attached
// to a texture before any texture is released, or its id becomes empty.
void CDirect3dContext::releaseTexture(int i, int id) {
    CDirectDrawDevice* device = GetManager()->GetDevice(i);
    const D3dHandle texture = device->textures.GetAt(id);
    if (texture == 0 || device->directDraw == nullptr)
        return;
    device->textures.SetAt(id, 0);
    device->textureWidths.SetAt(id, 0);
    device->textureHeights.SetAt(id, 0);
    device->directDraw->ReleaseSurface(texture);
    // A palette that no texture shows any more goes with it, one never attached too.
    dropUnusedPalettes();
}

void CDirect3dContext::releaseTextureOnAll(int id) {
    for (int i = 0; i < GetManager()->GetDeviceCount(); ++i)
        releaseTexture(i, id);
}

// Unlike dropUnusedPalettes, this does not ask whether a texture still uses the palette: its id is
// about to be reused or its creation has failed.
void CDirect3dContext::releasePaletteOnAll(int id) {
    CDirectDrawManager* manager = GetManager();
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        const D3dHandle palette = device->palettes.GetAt(id);
        if (palette != 0) {
            device->palettes.SetAt(id, 0);
            device->directDraw->ReleasePalette(palette);
        }
    }
}

// Replaces whatever the id named. The size may be raised, and the caller's own numbers do not show
// it, so GetTextureSize has to be asked before filling the texture.
GlBool CDirect3dContext::CreateTexture(int id, int width, int height) {
    // The size is settled before the old texture is released, so a refusal here keeps the old one.
    // A failure further down leaves the id empty on every device.
    if (GetManager() == nullptr || id < 0 || !AdjustTextureSize(&width, &height))
        return 0;
    releaseTextureOnAll(id);
    CDirectDrawManager* manager = GetManager();
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        const D3dHandle texture = createTextureSurface(i, false, width, height);
        if (texture == 0 || !device->textures.SetAt(id, texture) ||
            !device->textureWidths.SetAt(id, width) || !device->textureHeights.SetAt(id, height)) {
            // Only a handle that did not get into the table is released here. One that did is
            // released by releaseTextureOnAll, and doing both would release it twice.
            if (texture != 0 && device->textures.GetAt(id) != texture)
                device->directDraw->ReleaseSurface(texture);
            releaseTextureOnAll(id);
            return 0;
        }
    }
    return 1;
}

// Works like CreateTexture, but the palette must already exist on every device: one device without
// it fails the call, and the id is then empty on all.
GlBool CDirect3dContext::CreatePalettedTexture(int id, int paletteId, int width, int height) {
    if (GetManager() == nullptr || id < 0 || !AdjustTextureSize(&width, &height))
        return 0;
    releaseTextureOnAll(id);
    CDirectDrawManager* manager = GetManager();
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        // A palette handle is valid only on the device that made it, so it is looked up again for
        // each.
        const D3dHandle palette = device->palettes.GetAt(paletteId);
        const D3dHandle texture = palette != 0 ? createTextureSurface(i, true, width, height) : 0;
        // The palette is attached last, when the texture is already in the table; if that fails,
        // the table is enough to clean up.
        if (texture == 0 || !device->textures.SetAt(id, texture) ||
            !device->textureWidths.SetAt(id, width) || !device->textureHeights.SetAt(id, height) ||
            !device->directDraw->SetPalette(texture, palette)) {
            if (texture != 0 && device->textures.GetAt(id) != texture)
                device->directDraw->ReleaseSurface(texture);
            releaseTextureOnAll(id);
            return 0;
        }
    }
    return 1;
}

// Each device gets its own copy of the 256 entries under the same id. The old palette is released
// first, so a failure leaves the id empty, not with its former colours.
GlBool CDirect3dContext::CreatePalette(int id, const PaletteEntry entries[256]) {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr || id < 0 || entries == nullptr)
        return 0;
    releasePaletteOnAll(id);
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        const D3dHandle palette =
            device->directDraw != nullptr ? device->directDraw->CreatePalette(entries) : 0;
        if (palette == 0 || !device->palettes.SetAt(id, palette)) {
            // A palette the table did not take is known only here and has to be released by hand;
            // releasePaletteOnAll then clears the devices before this one.
            if (palette != 0)
                device->directDraw->ReleasePalette(palette);
            releasePaletteOnAll(id);
            return 0;
        }
    }
    return 1;
}

// Both ids must exist on every device. Devices before a failing one keep the new palette. The
// palette replaced here is not released now; if no texture uses it, the sweep after the next
// texture release takes it.
GlBool CDirect3dContext::SetTexturePalette(int textureId, int paletteId) {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return 0;
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        const D3dHandle texture = device->textures.GetAt(textureId);
        const D3dHandle palette = device->palettes.GetAt(paletteId);
        if (texture == 0 || palette == 0 || !device->directDraw->SetPalette(texture, palette))
            return 0;
    }
    return 1;
}

// An id without a texture is an error, so this cannot be used to clear a stage.
GlBool CDirect3dContext::SetTexture(std::uint32_t stage, int id) {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return 0;
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        const D3dHandle texture = device->textures.GetAt(id);
        if (texture == 0 || !device->directDraw->SetTexture(device->device, stage, texture))
            return 0;
    }
    return 1;
}

// Each device has its own copy of the texture, so a caller changing the picture must lock, fill
// and unlock it on every one. The device index goes to GetDevice unchecked and must lie between 0
// and the device count less 1.
void* CDirect3dContext::LockTexture(int deviceIndex, int id, int* width, int* height, int* pitch) {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return nullptr;
    CDirectDrawDevice* device = manager->GetDevice(deviceIndex);
    const D3dHandle texture = device->textures.GetAt(id);
    if (texture == 0 || device->directDraw == nullptr)
        return nullptr;
    int w = 0, h = 0, p = 0;
    void* texels = device->directDraw->LockTexture(texture, w, h, p);
    // The outputs are written only when the lock succeeded, and each may be null. Rows lie `pitch`
    // bytes apart, which can be more than the width needs, so step by it from row to row.
    if (texels != nullptr) {
        if (width != nullptr)
            *width = w;
        if (height != nullptr)
            *height = h;
        if (pitch != nullptr)
            *pitch = p;
    }
    return texels;
}

GlBool CDirect3dContext::UnlockTexture(int deviceIndex, int id) {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return 0;
    CDirectDrawDevice* device = manager->GetDevice(deviceIndex);
    const D3dHandle texture = device->textures.GetAt(id);
    return texture != 0 && device->directDraw->UnlockTexture(texture) ? 1 : 0;
}

// Answers from the sizes recorded at creation, after any raising, without asking Direct3D. Devices
// that disagree make it fail. A released texture has 0 recorded everywhere, so its id succeeds
// with 0 x 0.
GlBool CDirect3dContext::GetTextureSize(int id, int* width, int* height) {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr || manager->GetDeviceCount() == 0)
        return 0;
    const CDirectDrawDevice* first = manager->GetDevice(0);
    const int w = first->textureWidths.GetAt(id), h = first->textureHeights.GetAt(id);
    for (int i = 1; i < manager->GetDeviceCount(); ++i)
        if (manager->GetDevice(i)->textureWidths.GetAt(id) != w ||
            manager->GetDevice(i)->textureHeights.GetAt(id) != h)
            return 0;
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
    return 1;
}

// Empties all tables at once. It does not go through releaseTexture, which would search all
// palettes again after each texture.
void CDirect3dContext::ReleaseTexturesAndPalettes() {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return;
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        for (int id = 0; id < device->textures.GetCount(); ++id)
            if (const D3dHandle texture = device->textures.GetAt(id); texture != 0)
                device->directDraw->ReleaseSurface(texture);
        device->textures.Resize(0);
        device->textureWidths.Resize(0);
        device->textureHeights.Resize(0);
    }
    // A second pass, so that no texture still uses a palette when the palettes are released.
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = manager->GetDevice(i);
        for (int id = 0; id < device->palettes.GetCount(); ++id)
            if (const D3dHandle palette = device->palettes.GetAt(id); palette != 0)
                device->directDraw->ReleasePalette(palette);
        device->palettes.Resize(0);
    }
}

// ---- capabilities ----

GlBool CDirect3dContext::GetTextureSizeLimits(int* minWidth, int* minHeight, int* maxWidth,
                                              int* maxHeight) {
    // Finds the sizes that every device can take: the largest of the minimums and the smallest of
    // the maximums. Devices allowing 1 to 4096 and 8 to 1024 give 8 to 1024.
    CDirectDrawManager* manager = GetManager();
    // The starting maximum is the program's own limit, so a device allowing 4096 on its own still
    // gives 2048.
    int limits[4] = {0, 0, kMaxTextureSize, kMaxTextureSize};
    bool ok = manager != nullptr;
    for (int i = 0; ok && i < manager->GetDeviceCount(); ++i) {
        Direct3dDeviceCaps caps;
        if (manager->GetDirect3dDevice(i) == 0 ||
            !manager->GetDirectDraw(i)->GetDeviceCaps(manager->GetDirect3dDevice(i), caps)) {
            ok = false;
            break;
        }
        limits[0] = std::max(limits[0], caps.minTextureWidth);
        limits[1] = std::max(limits[1], caps.minTextureHeight);
        limits[2] = std::min(limits[2], caps.maxTextureWidth);
        limits[3] = std::min(limits[3], caps.maxTextureHeight);
    }
    // Written after a failure too, with whatever was gathered up to then, so the values count only
    // when the answer is 1.
    int* out[4] = {minWidth, minHeight, maxWidth, maxHeight};
    for (int k = 0; k < 4; ++k)
        if (out[k] != nullptr)
            *out[k] = limits[k];
    return ok ? 1 : 0;
}

// Raises a size to what all devices accept and never lowers it; the maximum is not looked at. With
// a minimum of 64 on both sides, 100 x 60 becomes 100 x 64, and 100 x 100 if squares are required.
// On failure both values stay as they were.
GlBool CDirect3dContext::AdjustTextureSize(int* width, int* height) {
    int minWidth = 0, minHeight = 0;
    if (width == nullptr || height == nullptr ||
        !GetTextureSizeLimits(&minWidth, &minHeight, nullptr, nullptr))
        return 0;
    *width = std::max(*width, minWidth);
    *height = std::max(*height, minHeight);
    if (RequiresSquareTextures())
        *width = *height = std::max(*width, *height);
    return 1;
}

// One device that insists on squares decides for all, because a texture has the same size
// everywhere. A device whose capabilities cannot be read counts as insisting, since a square suits
// either kind.
GlBool CDirect3dContext::RequiresSquareTextures() {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return 1;
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        Direct3dDeviceCaps caps;
        if (manager->GetDirect3dDevice(i) == 0 ||
            !manager->GetDirectDraw(i)->GetDeviceCaps(manager->GetDirect3dDevice(i), caps) ||
            (caps.textureCaps & D3d::kTextureCapsSquareOnly) != 0)
            return 1;
    }
    return 0;
}

GlBool CDirect3dContext::SupportsPalettedTextures() {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return 1;
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        const D3dHandle device = manager->GetDirect3dDevice(i);
        const std::vector<SurfacePixelFormat> formats =
            device != 0 ? manager->GetDirectDraw(i)->EnumTextureFormats(device)
                        : std::vector<SurfacePixelFormat>();
        // A device that was not created has an empty list, for which none_of is true, so it counts
        // as having no paletted textures.
        if (std::none_of(formats.begin(), formats.end(), [](const SurfacePixelFormat& f) {
                return (f.flags & D3d::kPfPaletteIndexed8) != 0;
            }))
            return 0;
    }
    return 1;
}

// Reports the tightest device, since every texture is stored on all of them: with 64 MB free on
// one and 32 MB on another, the answer is 32 MB.
GlBool CDirect3dContext::GetTextureMemory(std::uint32_t* total, std::uint32_t* free) {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr || total == nullptr || free == nullptr)
        return 0;
    *total = *free = UINT32_MAX;
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        // A software device brings both results to 0, and the minimums below cannot raise them
        // again. The loop still goes on, so a later device that fails to answer makes the call
        // fail.
        if (!manager->HasHardwareRasterization(i, -1)) {
            *total = *free = 0;
            continue;
        }
        std::uint32_t t = 0, f = 0;
        if (!manager->GetDirectDraw(i)->GetAvailableVideoMemory(D3d::kCapsTexture, t, f)) {
            *total = *free = 0;
            return 0;
        }
        *total = std::min(*total, t);
        *free = std::min(*free, f);
    }
    // UINT32_MAX is the starting value for the minimum. If it is still there, no device gave a
    // smaller figure, and 0 is reported instead of a huge amount.
    if (*total == UINT32_MAX)
        *total = 0;
    if (*free == UINT32_MAX)
        *free = 0;
    return 1;
}

// A rough figure from the recorded capabilities, where GetTextureMemory asks each device for its
// present state. A single software device makes it 0.
std::uint32_t CDirect3dContext::EstimateTextureMemory() {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr || manager->GetDeviceCount() == 0 || m_library.System() == nullptr)
        return 0;
    // At least one device is certain after the check above, so this starting value is always
    // replaced or the method has returned.
    std::uint64_t smallest = UINT64_MAX;
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        if (!manager->HasHardwareRasterization(i, -1))
            return 0;
        smallest =
            std::min<std::uint64_t>(smallest, manager->GetDevice(i)->hardwareCaps.videoMemoryTotal);
    }
    // Seven bytes per screen pixel are set aside. With 1280 x 1024 = 1310720 pixels that is
    // 9175040, so a card with 33554432 bytes leaves 24379392.
    const std::uint64_t screen = 7 * m_library.System()->ScreenPixels();
    // The values are unsigned, so without the comparison a card smaller than the reserve would
    // wrap round to an enormous amount.
    return smallest > screen ? static_cast<std::uint32_t>(smallest - screen) : 0;
}

} // namespace ostra
