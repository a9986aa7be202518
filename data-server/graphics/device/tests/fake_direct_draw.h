// Display devices for the Direct3D facade's tests: each configured with what it reports and
// where it fails, each recording what was made on it and drawn with it.
#pragma once

#include <data-server/graphics/device/direct_draw_backend.h>

#include <platform/gl/gl_window.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

// The defaults describe a device on which everything works, so a test sets just the fields it is
// about. The configuration is copied into the system and again into each device, so changing the
// test's own copy later has no effect.
struct FakeDeviceConfig {
    std::string name = "fake";
    QRect monitor;
    int bits = 32;
    bool direct3d = true;
    bool rendersWindowed = true;
    // 32u << 20 is 33554432, reported as both total and free. Making surfaces takes nothing from
    // it.
    std::uint32_t videoMemory = 32u << 20;
    std::vector<CDirect3dDeviceInfo> devices = {{"Fake software device", "soft", "soft", 0}};
    std::vector<SurfacePixelFormat> zFormats = {{D3d::kPfZBuffer, 16}};
    Direct3dDeviceCaps caps;
    // Adds an 8-bit indexed format to the end of the texture formats. CreateTexture does not look
    // at the format it is given, so this list is the one place where the setting shows.
    bool paletted = false;
    bool failTextures = false;
    bool failStateBlocks = false;
    bool recordLitVertices = false; // keep the vertices of every lit primitive
};

// What happened on one device, kept by the test after the device is gone.
struct FakeDeviceLog {
    // Counts only go up: releasing a buffer does not lower them, so a buffer made anew after a
    // resize or a loss shows as one more.
    int backBuffersMade = 0;
    int zBuffersMade = 0;
    std::vector<D3dHandle> deviceTargets; // the surface each Direct3D device was made on
    D3dHandle primary = 0;
    std::vector<QRect> bltDestinations;
    std::vector<std::vector<ColouredVertex>> lines;
    // The count passed to each successful draw, which is a number of vertices and not of triangles
    // or lines: one triangle adds 3. Draws of every type and layout are included.
    std::vector<int> primitiveCounts;
    // Every primitive of lit vertices (position and normal): its type and its vertices.
    std::vector<std::pair<int, std::vector<LitVertex>>> litPrimitives;
    // The last light set at each index. Whether it is switched on is kept apart in lightsOn, so a
    // light may be listed here and be off.
    std::map<int, D3dLight> lights;
    std::set<int> lightsOn;
    std::vector<D3dMaterial> materials; // as set, in order
    // Handles enter when made and leave when released, in this set and the two after it. What
    // remains once the code under test has finished was never released.
    std::set<D3dHandle> liveTextures;
    std::set<D3dHandle> livePalettes;
    std::set<std::uint32_t> liveBlocks;
    std::map<std::uint32_t, std::uint32_t> renderStates;
    // Filled by the test: a surface put here answers as lost. The fake never takes one out, so the
    // test also decides when it is restored.
    std::set<D3dHandle> lost;
    // Every textured strip drawn and the texture set on stage 0 when it was drawn; the textures
    // made, with their sizes, in order.
    std::vector<std::pair<D3dHandle, std::vector<TexturedVertex>>> texturedStrips;
    std::vector<std::pair<D3dHandle, QSize>> texturesMade;
    // Successful locks only; a refused lock leaves it unchanged.
    int locks = 0;
};

// Surfaces, textures, palettes, devices and state blocks are plain numbers from one counter, with
// their data in maps beside it. What a test wants to see goes to the shared log, which outlives
// this object as long as the test holds it. Methods that check the device take 0 as no device and
// answer false.
class FakeDirectDrawDevice final : public IDirectDrawDevice {
public:
    FakeDirectDrawDevice(FakeDeviceConfig config, std::shared_ptr<FakeDeviceLog> log)
        : m_config(std::move(config)), m_log(std::move(log)) {}

    int DisplayBits() override { return m_config.bits; }
    bool HasDirect3d() override { return m_config.direct3d; }
    bool GetCaps(DirectDrawCaps& hardware, DirectDrawCaps& emulation) override {
        hardware = {};
        hardware.caps2 = m_config.rendersWindowed ? D3d::kCaps2CanRenderWindowed : 0;
        hardware.videoMemoryTotal = hardware.videoMemoryFree = m_config.videoMemory;
        emulation = {};
        return true;
    }
    std::vector<CDirect3dDeviceInfo> EnumDevices() override { return m_config.devices; }
    std::vector<SurfacePixelFormat> EnumZBufferFormats(const std::string&) override {
        return m_config.zFormats;
    }
    bool SetCooperativeLevel(const platform::gl::Window& window) override {
        return window.isWindow();
    }
    // The size is nominal, 1 x 1. The handle goes to the log so that a test can name the primary
    // surface, for example to mark it as lost.
    D3dHandle CreatePrimarySurface(const platform::gl::Window&) override {
        m_log->primary = make(QSize(1, 1));
        return m_log->primary;
    }
    D3dHandle CreateBackBuffer(int width, int height) override {
        ++m_log->backBuffersMade;
        return make(QSize(width, height));
    }
    D3dHandle CreateZBuffer(int width, int height, const SurfacePixelFormat&, bool) override {
        ++m_log->zBuffersMade;
        return make(QSize(width, height));
    }
    bool IsLost(D3dHandle surface) override { return m_log->lost.count(surface) != 0; }
    // An unknown or released surface gives a default QSize, which is invalid at -1 x -1.
    QSize SurfaceSize(D3dHandle surface) override { return m_sizes[surface]; }
    bool AttachZBuffer(D3dHandle, D3dHandle) override { return true; }
    void DetachZBuffer(D3dHandle, D3dHandle) override {}
    // Serves textures and other surfaces alike, as both come from make. Erasing a handle that a
    // map or set does not hold does nothing, so no check of the kind is needed.
    void ReleaseSurface(D3dHandle surface) override {
        m_sizes.erase(surface);
        m_texels.erase(surface);
        m_locked.erase(surface);
        m_log->liveTextures.erase(surface);
        // Drops the texture's link to its palette, so PaletteUsers no longer counts it. The
        // iterator moves on either through erase or through std::next, never both, as erasing
        // makes the old iterator invalid.
        for (auto it = m_paletteOf.begin(); it != m_paletteOf.end();)
            it = it->first == surface ? m_paletteOf.erase(it) : std::next(it);
    }
    bool Blt(D3dHandle, const QRect& destination, D3dHandle, const QRect&) override {
        m_log->bltDestinations.push_back(destination);
        return true;
    }
    D3dHandle CreateDevice(const std::string&, D3dHandle target) override {
        m_log->deviceTargets.push_back(target);
        return m_next++;
    }
    bool SetRenderTarget(D3dHandle, D3dHandle) override { return true; }
    void ReleaseDevice(D3dHandle) override {}
    bool SetRenderState(D3dHandle device, std::uint32_t state, std::uint32_t value) override {
        if (device == 0)
            return false;
        m_log->renderStates[state] = value;
        return true;
    }
    bool SetTextureStageState(D3dHandle device, std::uint32_t, std::uint32_t,
                              std::uint32_t) override {
        return device != 0;
    }
    bool Clear(D3dHandle device, std::uint32_t, float) override { return device != 0; }
    bool BeginScene(D3dHandle device) override { return device != 0; }
    bool EndScene(D3dHandle device) override { return device != 0; }
    bool DrawPrimitive(D3dHandle device, int type, std::uint32_t layout, const void* vertices,
                       int count) override {
        if (device == 0)
            return false;
        // Reached only with a device, so a refused draw leaves no trace in the log.
        m_log->primitiveCounts.push_back(count);
        if (type == D3d::kLineList && layout == D3d::kFvfColouredPosition) {
            // The vertices are copied, since the caller's array need not live beyond the call. The
            // cast is sound only because the layout was compared first.
            const auto* v = static_cast<const ColouredVertex*>(vertices);
            m_log->lines.emplace_back(v, v + count);
        }
        if (layout == D3d::kFvfTexturedPosition) {
            const auto* v = static_cast<const TexturedVertex*>(vertices);
            // Pairs the strip with the texture on stage 0 at this moment; a later SetTexture does
            // not change what was recorded.
            m_log->texturedStrips.emplace_back(m_stage0, std::vector<TexturedVertex>(v, v + count));
        }
        // Kept on request only, as copying every lit mesh could be large. The draw still counts in
        // primitiveCounts without it.
        if (layout == D3d::kFvfLitPosition && m_config.recordLitVertices) {
            const auto* v = static_cast<const LitVertex*>(vertices);
            m_log->litPrimitives.emplace_back(type, std::vector<LitVertex>(v, v + count));
        }
        return true;
    }
    bool CreateStateBlock(D3dHandle device, std::uint32_t& block) override {
        if (device == 0 || m_config.failStateBlocks)
            return false;
        // The number is never 0, because the counter starts at 1. It stays valid for
        // ApplyStateBlock until DeleteStateBlock takes it out of the set; deleting it twice
        // answers false the second time.
        block = m_next++;
        m_log->liveBlocks.insert(block);
        return true;
    }
    bool ApplyStateBlock(D3dHandle, std::uint32_t block) override {
        return m_log->liveBlocks.count(block) != 0;
    }
    bool DeleteStateBlock(D3dHandle, std::uint32_t block) override {
        return m_log->liveBlocks.erase(block) != 0;
    }
    bool SetTransform(D3dHandle, int kind, const float matrix[16]) override {
        std::copy(matrix, matrix + 16, m_transforms[kind].begin());
        return true;
    }
    bool GetTransform(D3dHandle device, int kind, float matrix[16]) override {
        // A kind that was never set fails and does not give an identity matrix. Counting first
        // also keeps the lookup below from adding an empty entry.
        if (device == 0 || m_transforms.count(kind) == 0)
            return false;
        std::copy(m_transforms[kind].begin(), m_transforms[kind].end(), matrix);
        return true;
    }
    bool SetViewport(D3dHandle device, const QRect&) override { return device != 0; }
    bool SetLight(D3dHandle device, int index, const D3dLight& light) override {
        // Recorded before the device is checked, so the log holds the light even when the answer
        // is false. LightEnable and SetMaterial work the same way.
        m_log->lights[index] = light;
        return device != 0;
    }
    bool LightEnable(D3dHandle device, int index, bool on) override {
        if (on)
            m_log->lightsOn.insert(index);
        else
            m_log->lightsOn.erase(index);
        return device != 0;
    }
    bool SetMaterial(D3dHandle device, const D3dMaterial& material) override {
        m_log->materials.push_back(material);
        return device != 0;
    }
    bool GetDeviceCaps(D3dHandle device, Direct3dDeviceCaps& caps) override {
        caps = m_config.caps;
        return device != 0;
    }
    std::vector<SurfacePixelFormat> EnumTextureFormats(D3dHandle) override {
        SurfacePixelFormat argb;
        argb.flags = D3d::kPfRgb | D3d::kPfAlphaPixels;
        argb.bits = 32;
        argb.redMask = 0x00FF0000;
        argb.greenMask = 0x0000FF00;
        argb.blueMask = 0x000000FF;
        argb.alphaMask = 0xFF000000;
        // Same depth and masks as the plain format and placed first in the list, so a search that
        // overlooked the flag would pick it.
        SurfacePixelFormat bump = argb;
        bump.flags |= D3d::kPfBumpDuDv; // never taken
        std::vector<SurfacePixelFormat> formats = {bump, argb};
        if (m_config.paletted) {
            SurfacePixelFormat indexed;
            indexed.flags = D3d::kPfPaletteIndexed8;
            indexed.bits = 8;
            formats.push_back(indexed);
        }
        return formats;
    }
    D3dHandle CreateTexture(int width, int height, const SurfacePixelFormat&, std::uint32_t,
                            std::uint32_t) override {
        // Refused before a handle is made, so neither liveTextures nor texturesMade sees the
        // attempt.
        if (m_config.failTextures)
            return 0;
        const D3dHandle texture = make(QSize(width, height));
        m_log->liveTextures.insert(texture);
        m_log->texturesMade.emplace_back(texture, QSize(width, height));
        return texture;
    }
    // 32-bit texels, rows of width x 4 bytes.
    void* LockTexture(D3dHandle texture, int& width, int& height, int& pitch) override {
        // A texture must be live and not locked already. A second lock without an unlock gives
        // null, which brings a forgotten unlock to light.
        if (m_log->liveTextures.count(texture) == 0 || m_locked.count(texture) != 0)
            return nullptr;
        const QSize size = m_sizes[texture];
        std::vector<std::uint8_t>& texels = m_texels[texture];
        // A 16 x 16 texture takes 16 x 16 x 4 = 1024 bytes. The first lock fills them with zeros;
        // later locks ask for the same size, so what was written stays and the address does not
        // change until the surface is released.
        texels.resize(std::size_t(size.width()) * std::size_t(size.height()) * 4);
        m_locked.insert(texture);
        ++m_log->locks;
        width = size.width();
        height = size.height();
        pitch = size.width() * 4;
        return texels.data();
    }
    // erase gives the number removed, so unlocking a texture that is not locked answers false.
    bool UnlockTexture(D3dHandle texture) override { return m_locked.erase(texture) != 0; }
    bool SetTexture(D3dHandle device, std::uint32_t stage, D3dHandle texture) override {
        // Only stage 0 is remembered, for the record of textured strips. Other stages are accepted
        // and forgotten.
        if (stage == 0)
            m_stage0 = texture;
        return device != 0;
    }
    D3dHandle CreatePalette(const PaletteEntry*) override {
        const D3dHandle palette = m_next++;
        m_log->livePalettes.insert(palette);
        return palette;
    }
    bool SetPalette(D3dHandle texture, D3dHandle palette) override {
        // One palette for each texture: setting another replaces the link, which lowers the old
        // palette's users by one and raises the new one's.
        m_paletteOf[texture] = palette;
        return true;
    }
    int PaletteUsers(D3dHandle palette) override {
        int users = 0;
        // Counted from the links on each call, so there is no separate count to keep in step. Two
        // textures showing palette 5 and one showing 6 give 2 for palette 5.
        for (const auto& [texture, shown] : m_paletteOf)
            users += shown == palette ? 1 : 0;
        return users;
    }
    void ReleasePalette(D3dHandle palette) override { m_log->livePalettes.erase(palette); }
    bool GetAvailableVideoMemory(std::uint32_t, std::uint32_t& total,
                                 std::uint32_t& free) override {
        total = free = m_config.videoMemory;
        return true;
    }

private:
    D3dHandle make(QSize size) {
        const D3dHandle handle = m_next++;
        m_sizes[handle] = size;
        return handle;
    }

    FakeDeviceConfig m_config;
    std::shared_ptr<FakeDeviceLog> m_log;
    // Starts at 1 because 0 stands for failure or for no object. Each device counts for itself, so
    // equal handles from two devices are unrelated; compare them only within one log.
    D3dHandle m_next = 1;
    std::map<D3dHandle, QSize> m_sizes;
    std::map<D3dHandle, D3dHandle> m_paletteOf;
    std::map<int, std::array<float, 16>> m_transforms;
    std::map<D3dHandle, std::vector<std::uint8_t>> m_texels;
    std::set<D3dHandle> m_locked;
    D3dHandle m_stage0 = 0;
};

// Each configuration has a log at the same index, made in the constructor, so a test can reach the
// log before the device is created. Devices created twice from one configuration write to the same
// log.
class FakeDirectDrawSystem final : public IDirectDrawSystem {
public:
    explicit FakeDirectDrawSystem(std::vector<FakeDeviceConfig> devices)
        : m_configs(std::move(devices)) {
        for (std::size_t i = 0; i < m_configs.size(); ++i)
            logs.push_back(std::make_shared<FakeDeviceLog>());
    }
    bool Enumerate(std::vector<DisplayDeviceRecord>& devices) override {
        devices.clear();
        // The name serves as the identifier too, which is what Create looks up.
        for (const FakeDeviceConfig& c : m_configs)
            devices.push_back({c.name, c.name + " display", "fake driver", c.monitor});
        return true;
    }
    std::unique_ptr<IDirectDrawDevice> Create(const std::string& guid) override {
        // The first match wins. Two configurations left with the default name would both lead to
        // the first, so a test with several devices must name them apart. An unknown name gives
        // null.
        for (std::size_t i = 0; i < m_configs.size(); ++i)
            if (m_configs[i].name == guid)
                return std::make_unique<FakeDirectDrawDevice>(m_configs[i], logs[i]);
        return nullptr;
    }
    QRect DesktopRect() override { return desktop; }
    std::uint64_t ScreenPixels() override { return screenPixels; }

    std::vector<std::shared_ptr<FakeDeviceLog>> logs;
    QRect desktop{0, 0, 1280, 1024};
    // 1310720, held apart from desktop: a test that changes one must change the other if they are
    // to agree.
    std::uint64_t screenPixels = 1280 * 1024;

private:
    std::vector<FakeDeviceConfig> m_configs;
};

} // namespace ostra::testing
