// GlDirectDrawSystem: the display devices of the Direct3D facade on this system: one per
// screen, each drawing with an OpenGL context of its own on the window, its back buffer and
// z-buffer the context's framebuffer object, its states mapped onto OpenGL state, its
// primitives drawn from client arrays, its textures OpenGL textures uploaded when unlocked.
#include <data-server/graphics/device/direct_draw_backend.h>

#include <platform/gl/device_context.h>
#include <platform/gl/gl_window.h>
#include <platform/gl/rendering_context.h>
#include <platform/gl/screens.h>
#include <platform/gl/wgl.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ostra {

namespace {

namespace pgl = platform::gl;

// The OpenGL calls of a device, resolved through its context.
struct GlCalls {
// The one list of OpenGL calls, expanded twice below: into a function pointer for each row and
// into the lookup of its address. A new call needs one more row here, named without its gl prefix
// and with the exact parameter types.
#define KYR_D3D_GL_CALLS(X)                                                                        \
    X(void, Enable, (GLenum))                                                                      \
    X(void, Disable, (GLenum))                                                                     \
    X(void, CullFace, (GLenum))                                                                    \
    X(void, FrontFace, (GLenum))                                                                   \
    X(void, DepthFunc, (GLenum))                                                                   \
    X(void, DepthMask, (GLboolean))                                                                \
    X(void, AlphaFunc, (GLenum, GLclampf))                                                         \
    X(void, BlendFunc, (GLenum, GLenum))                                                           \
    X(void, ShadeModel, (GLenum))                                                                  \
    X(void, PolygonMode, (GLenum, GLenum))                                                         \
    X(void, LightModelfv, (GLenum, const GLfloat*))                                                \
    X(void, LightModeli, (GLenum, GLint))                                                          \
    X(void, Lightfv, (GLenum, GLenum, const GLfloat*))                                             \
    X(void, Lightf, (GLenum, GLenum, GLfloat))                                                     \
    X(void, Materialfv, (GLenum, GLenum, const GLfloat*))                                          \
    X(void, Materialf, (GLenum, GLenum, GLfloat))                                                  \
    X(void, MatrixMode, (GLenum))                                                                  \
    X(void, LoadMatrixf, (const GLfloat*))                                                         \
    X(void, MultMatrixf, (const GLfloat*))                                                         \
    X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                            \
    X(void, EnableClientState, (GLenum))                                                           \
    X(void, DisableClientState, (GLenum))                                                          \
    X(void, VertexPointer, (GLint, GLenum, GLsizei, const void*))                                  \
    X(void, NormalPointer, (GLenum, GLsizei, const void*))                                         \
    X(void, ColorPointer, (GLint, GLenum, GLsizei, const void*))                                   \
    X(void, TexCoordPointer, (GLint, GLenum, GLsizei, const void*))                                \
    X(void, DrawArrays, (GLenum, GLint, GLsizei))                                                  \
    X(void, BindTexture, (GLenum, GLuint))                                                         \
    X(void, GenTextures, (GLsizei, GLuint*))                                                       \
    X(void, DeleteTextures, (GLsizei, const GLuint*))                                              \
    X(void, TexImage2D,                                                                            \
      (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))                \
    X(void, TexParameteri, (GLenum, GLenum, GLint))                                                \
    X(void, TexEnvi, (GLenum, GLenum, GLint))                                                      \
    X(void, Color4f, (GLfloat, GLfloat, GLfloat, GLfloat))                                         \
    X(void, ClearColor, (GLclampf, GLclampf, GLclampf, GLclampf))                                  \
    X(void, ClearDepth, (GLclampd))                                                                \
    X(void, Clear, (GLbitfield))                                                                   \
    X(void, GetIntegerv, (GLenum, GLint*))
#define KYR_D3D_GL_MEMBER(result, name, params) result(*name) params = nullptr;
    // Expands a row such as Enable to a pointer to void (GLenum) that starts null, so an
    // unresolved call can be told from a resolved one.
    KYR_D3D_GL_CALLS(KYR_D3D_GL_MEMBER)
#undef KYR_D3D_GL_MEMBER
    bool resolved = false;

    // Needs the device's context current on the calling thread, which is why Current runs it after
    // switching. It looks up every name even after a miss, and one missing call leaves resolved
    // false, so that Current reports failure and the calls that need the context return false.
    bool resolve() {
        bool all = true;
#define KYR_D3D_GL_RESOLVE(result, name, params)                                                   \
    name = reinterpret_cast<result(*) params>(pgl::GetProcAddress("gl" #name));                    \
    all = all && name != nullptr;
        KYR_D3D_GL_CALLS(KYR_D3D_GL_RESOLVE)
#undef KYR_D3D_GL_RESOLVE
        resolved = all;
        return all;
    }
};

// The tracked state of a device: what a state block records and applies again.
struct DeviceState {
    // Only states that were set are in the two maps, keyed by their Direct3D number; for the rest
    // the code that reads them gives a fallback of its own.
    std::map<std::uint32_t, std::uint32_t> renderStates;
    std::map<std::uint32_t, std::uint32_t> stageStates; // stage 0
    // Indexed by the transform kind minus 1. All zeros until CreateDevice fills in kIdentity.
    std::array<std::array<float, 16>, 3> transforms{};  // world, view, projection (row vectors)
    QRect viewport;
    // Kept as a handle, not a pointer: when the surface has been released meanwhile, applyStage no
    // longer finds it and switches texturing off.
    D3dHandle texture = 0;
    // A place is empty until SetLight or LightEnable fills it, and applyLights switches off any
    // light without a record.
    std::array<std::optional<D3dLight>, D3d::kMaxLights> lights;
    std::array<bool, D3d::kMaxLights> lightsOn{};
    std::optional<D3dMaterial> material;
};

// The start value of each transform: with the zero matrices of a fresh DeviceState all vertices
// would collapse into one point.
constexpr std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// a . b of row-major 4 x 4 matrices.
std::array<float, 16> product(const std::array<float, 16>& a, const std::array<float, 16>& b) {
    // Starts at zero because the loop adds into it. With row vectors the left matrix acts first:
    // product(world, view) takes a vertex from the model to the world and then to the eye, so
    // swapping the arguments changes the result.
    std::array<float, 16> out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                out[static_cast<std::size_t>(r * 4 + c)] +=
                    a[static_cast<std::size_t>(r * 4 + k)] * b[static_cast<std::size_t>(k * 4 + c)];
    return out;
}

GLenum blendFactor(std::uint32_t value) {
    switch (value) {
    case D3d::kBlendZero:
        return GL_ZERO;
    case D3d::kBlendOne:
        return GL_ONE;
    case D3d::kBlendSrcColor:
        return GL_SRC_COLOR;
    case D3d::kBlendInvSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3d::kBlendSrcAlpha:
        return GL_SRC_ALPHA;
    case D3d::kBlendInvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3d::kBlendDestAlpha:
        return GL_DST_ALPHA;
    case D3d::kBlendInvDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3d::kBlendDestColor:
        return GL_DST_COLOR;
    case D3d::kBlendInvDestColor:
        return GL_ONE_MINUS_DST_COLOR;
    default:
        return GL_ONE;
    }
}

// One record type for the four kinds of surface. Only the primary has a window, and only a texture
// uses texels, name, dirty and locked; a back buffer or z-buffer is just a size under a handle,
// since its pixels are in the context's framebuffer.
struct Surface {
    enum class Kind { kPrimary, kBackBuffer, kZBuffer, kTexture };
    Kind kind = Kind::kPrimary;
    QSize size;
    pgl::Window window;               // of the primary surface
    std::vector<std::uint8_t> texels; // a texture's, BGRA
    GLuint name = 0;                  // a texture's, in the device's context
    bool dirty = true;
    bool locked = false;
};

// The context is a raw pointer that no destructor frees: whoever removes a Device from m_devices
// must call destroyDevice first. Moving a Device copies the pointer, so the moved-from one must
// not be destroyed that way.
struct Device {
    std::unique_ptr<pgl::DeviceContext> dc;
    pgl::RenderingContext* rc = nullptr;
    GlCalls gl;
    DeviceState state;
    std::vector<DeviceState> blocks; // by block handle - 1
    bool inScene = false;
    int maxTextureSize = 2048;
};

// One screen as a DirectDraw device. Callers hold numeric handles, looked up in the containers at
// the end of the class, and 0 stands for failure. A primary surface must exist before
// CreateDevice, which draws on its window, and so must the surface given as target. The state
// setters go through onCurrentDevice or Current, record the value in DeviceState and pass it on to
// OpenGL, so that a state block can send everything again later.
class GlDirectDrawDevice final : public IDirectDrawDevice {
public:
    GlDirectDrawDevice(int bits, bool software) : m_bits(bits), m_software(software) {}
    // A Device does not free its context itself, so each is deleted here, while m_surfaces, which
    // destroyDevice walks, still exists.
    ~GlDirectDrawDevice() override {
        for (auto& [handle, device] : m_devices)
            destroyDevice(device);
    }

    int DisplayBits() override { return m_bits; }
    bool HasDirect3d() override { return true; }
    bool GetCaps(DirectDrawCaps& hardware, DirectDrawCaps& emulation) override {
        hardware = {};
        hardware.caps2 = D3d::kCaps2CanRenderWindowed;
        // The renderer may not tell its memory; the totals then keep the defaults of
        // DirectDrawCaps. The shift turns MiB into bytes: 256 becomes 268435456. The free amount
        // is given as equal to the total.
        if (const auto& mib = pgl::Renderer().videoMemoryMiB)
            hardware.videoMemoryTotal = hardware.videoMemoryFree = *mib << 20;
        emulation = {};
        return true;
    }
    std::vector<CDirect3dDeviceInfo> EnumDevices() override {
        const std::string renderer = pgl::Renderer().renderer;
        if (m_software)
            return {{"OpenGL software rasteriser (" + renderer + ")", renderer, "software", 0}};
        // The entries rise in ability: no hardware flag, rasterisation, rasterisation with
        // transform and lighting. They differ in their names and flags alone, as CreateDevice does
        // not read the guid and makes the same kind of context for each.
        return {{"OpenGL software rasteriser (" + renderer + ")", renderer, "software", 0},
                {"OpenGL rasteriser (" + renderer + ")", renderer, "rasteriser",
                 D3d::kDevCapsHwRasterization},
                {"OpenGL rasteriser with transform and lighting (" + renderer + ")", renderer,
                 "transform-and-lighting",
                 D3d::kDevCapsHwRasterization | D3d::kDevCapsHwTransformAndLight}};
    }
    std::vector<SurfacePixelFormat> EnumZBufferFormats(const std::string&) override {
        SurfacePixelFormat stencil;
        stencil.flags = D3d::kPfZBuffer | D3d::kPfStencilBuffer;
        stencil.bits = 32;
        stencil.stencilBits = 8;
        SurfacePixelFormat depth;
        depth.flags = D3d::kPfZBuffer;
        depth.bits = 24;
        return {stencil, depth};
    }
    bool SetCooperativeLevel(const pgl::Window& window) override { return window.isWindow(); }

    D3dHandle CreatePrimarySurface(const pgl::Window& window) override {
        if (!window.isWindow())
            return 0;
        Surface s;
        s.kind = Surface::Kind::kPrimary;
        s.window = window;
        // The size is taken once, here, and does not follow later changes of the window;
        // applyViewport asks the device context for its height instead.
        s.size = window.clientRect().size();
        return add(std::move(s));
    }
    D3dHandle CreateBackBuffer(int width, int height) override {
        return addSized(Surface::Kind::kBackBuffer, width, height);
    }
    D3dHandle CreateZBuffer(int width, int height, const SurfacePixelFormat& format,
                            bool) override {
        // The flags must equal kPfZBuffer exactly, so a format that also has kPfStencilBuffer,
        // like the first one EnumZBufferFormats lists, gives 0.
        return format.flags == D3d::kPfZBuffer ? addSized(Surface::Kind::kZBuffer, width, height)
                                               : 0;
    }
    // A surface is not lost as long as its handle exists; an unknown or released handle, 0
    // included, counts as lost.
    bool IsLost(D3dHandle surface) override { return m_surfaces.count(surface) == 0; }
    QSize SurfaceSize(D3dHandle surface) override {
        const auto it = m_surfaces.find(surface);
        return it != m_surfaces.end() ? it->second.size : QSize();
    }
    // The depth buffer is the framebuffer object's own attachment.
    bool AttachZBuffer(D3dHandle surface, D3dHandle zBuffer) override {
        return m_surfaces.count(surface) != 0 && m_surfaces.count(zBuffer) != 0;
    }
    void DetachZBuffer(D3dHandle, D3dHandle) override {}
    void ReleaseSurface(D3dHandle surface) override {
        const auto it = m_surfaces.find(surface);
        if (it == m_surfaces.end())
            return;
        // A texture's OpenGL name exists only in a context, so it is deleted with a device's
        // context current; the loop takes the first device and stops. A texture that was not used
        // yet has name 0 and needs no OpenGL call.
        if (it->second.name != 0)
            for (auto& [handle, device] : m_devices) {
                Current current(device);
                if (current.ok())
                    device.gl.DeleteTextures(1, &it->second.name);
                break;
            }
        m_surfaces.erase(it);
    }
    // The picture is in the context's own back buffer already, so the copy is a buffer swap of the
    // whole window: the two rectangles are not read, and the surface handles are only checked. It
    // uses the first device and fails while there is none.
    bool Blt(D3dHandle primary, const QRect&, D3dHandle backBuffer, const QRect&) override {
        if (m_surfaces.count(primary) == 0 || m_surfaces.count(backBuffer) == 0)
            return false;
        for (auto& [handle, device] : m_devices) {
            Current current(device);
            return current.ok() && pgl::SwapBuffers(device.dc.get()) != 0;
        }
        return false;
    }

    D3dHandle CreateDevice(const std::string&, D3dHandle target) override {
        const Surface* primary = nullptr;
        // Walks in handle order and keeps the last match, so the newest primary surface gives the
        // window.
        for (const auto& [handle, surface] : m_surfaces)
            if (surface.kind == Surface::Kind::kPrimary)
                primary = &surface;
        if (primary == nullptr || m_surfaces.count(target) == 0)
            return 0;
        Device device;
        device.dc = primary->window.getDc();
        if (!device.dc)
            return 0;
        // The window's format: double-buffered, kept after a swap.
        pgl::PixelFormatDescriptor descriptor;
        // A window's pixel format is set once and then stays, so a window that has one already
        // keeps it.
        if (device.dc->pixelFormat() == 0 &&
            pgl::SetPixelFormat(device.dc.get(), 1, &descriptor) == 0)
            return 0;
        device.rc = pgl::CreateContext(device.dc.get());
        if (device.rc == nullptr)
            return 0;
        device.state.transforms.fill(kIdentity);
        const D3dHandle handle = m_next++;
        // Stored before it is used, because Current and applyAll work on the device in the map;
        // std::map keeps the reference valid when other devices come or go. From here on a failure
        // must also take the entry out again.
        auto& stored = m_devices[handle] = std::move(device);
        {
            Current current(stored);
            if (!current.ok()) {
                // The context may be current here through the scope above: destroyDevice detaches
                // and deletes it, and Current's destructor then goes back to the previous context
                // without touching the erased device.
                destroyDevice(stored);
                m_devices.erase(handle);
                return 0;
            }
            GLint size = 0;
            stored.gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
            // The limit is the smaller of the driver's and 2048, the bound that CreateTexture has:
            // 16384 gives 2048, 1024 stays 1024, and a query that leaves 0 counts as 2048.
            stored.maxTextureSize = size > 0 ? std::min(size, 2048) : 2048;
            applyAll(stored);
        }
        return handle;
    }
    bool SetRenderTarget(D3dHandle device, D3dHandle target) override {
        return m_devices.count(device) != 0 && m_surfaces.count(target) != 0;
    }
    void ReleaseDevice(D3dHandle handle) override {
        const auto it = m_devices.find(handle);
        if (it == m_devices.end())
            return;
        destroyDevice(it->second);
        m_devices.erase(it);
    }

    bool SetRenderState(D3dHandle handle, std::uint32_t state, std::uint32_t value) override {
        if (!knownRenderState(state))
            return false;
        return onCurrentDevice(handle, [&](Device& current) {
            Device* device = &current;
            // Recorded before it is applied: applyRenderState reads paired states, such as the two
            // blend factors, and the specular switch from the map.
            device->state.renderStates[state] = value;
            applyRenderState(*device, state, value);
            return true;
        });
    }
    bool SetTextureStageState(D3dHandle handle, std::uint32_t stage, std::uint32_t state,
                              std::uint32_t value) override {
        if (find(handle) == nullptr || !knownStageState(state))
            return false;
        if (stage != 0) // one texture stage: later stages can only be off
            return state == D3d::kTssColorOp && value == D3d::kTopDisable;
        return onCurrentDevice(handle, [&](Device& current) {
            Device* device = &current;
            device->state.stageStates[state] = value;
            applyStage(*device);
            return true;
        });
    }
    bool Clear(D3dHandle handle, std::uint32_t colour, float depth) override {
        return onCurrentDevice(handle, [&](Device& current) {
            Device* device = &current;
            // The colour is an ARGB number while OpenGL takes red, green, blue, alpha: 0x80FF0000
            // becomes 1, 0, 0 and about 0.5.
            device->gl.ClearColor(static_cast<float>(colour >> 16 & 0xFF) / 255.0f,
                                  static_cast<float>(colour >> 8 & 0xFF) / 255.0f,
                                  static_cast<float>(colour & 0xFF) / 255.0f,
                                  static_cast<float>(colour >> 24 & 0xFF) / 255.0f);
            device->gl.ClearDepth(depth);
            device->gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return true;
        });
    }
    bool BeginScene(D3dHandle handle) override {
        Device* device = find(handle);
        if (device == nullptr || device->inScene)
            return false;
        device->inScene = true;
        return true;
    }
    bool EndScene(D3dHandle handle) override {
        Device* device = find(handle);
        if (device == nullptr || !device->inScene)
            return false;
        device->inScene = false;
        return true;
    }
    // The pointer, count and type are checked before a context is touched. count is the number of
    // vertices, not of primitives: two triangles of a list are 6. A count of 0 is accepted and
    // draws nothing.
    bool DrawPrimitive(D3dHandle handle, int type, std::uint32_t layout, const void* vertices,
                       int count) override {
        if (vertices == nullptr || count < 0)
            return false;
        GLenum mode = 0;
        switch (type) {
        case D3d::kLineList:
            mode = GL_LINES;
            break;
        case D3d::kTriangleList:
            mode = GL_TRIANGLES;
            break;
        case D3d::kTriangleStrip:
            mode = GL_TRIANGLE_STRIP;
            break;
        case D3d::kTriangleFan:
            mode = GL_TRIANGLE_FAN;
            break;
        default:
            return false;
        }
        return onCurrentDevice(handle, [&](Device& current) {
            Device* device = &current;
            const GlCalls& gl = device->gl;
            const auto* bytes = static_cast<const std::uint8_t*>(vertices);
            gl.EnableClientState(GL_VERTEX_ARRAY);
            bool coloured = false, textured = false, normals = false;
            GLsizei stride = 0;
            // The layout fixes the stride and which arrays are on. The position comes first in
            // each; the normal or the colour follows at byte 12 and the texture coordinates at
            // byte 24, so the offsets below must change together with the vertex structs.
            switch (layout) {
            case D3d::kFvfLitPosition:
                stride = sizeof(LitVertex);
                normals = true;
                break;
            case D3d::kFvfTexturedPosition:
                stride = sizeof(TexturedVertex);
                normals = textured = true;
                break;
            case D3d::kFvfColouredPosition:
                stride = sizeof(ColouredVertex);
                coloured = true;
                break;
            default:
                // Undoes the enable above, so that a refused layout leaves no array switched on.
                gl.DisableClientState(GL_VERTEX_ARRAY);
                return false;
            }
            gl.VertexPointer(3, GL_FLOAT, stride, bytes);
            if (normals) {
                gl.EnableClientState(GL_NORMAL_ARRAY);
                gl.NormalPointer(GL_FLOAT, stride, bytes + 12);
            }
            if (textured) {
                gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
                gl.TexCoordPointer(2, GL_FLOAT, stride, bytes + 24);
            }
            if (coloured) {
                gl.EnableClientState(GL_COLOR_ARRAY);
                // A Direct3D colour is a 32-bit ARGB number, which lies in memory as blue, green,
                // red, alpha on a little-endian machine; GL_BGRA in place of the size reads it in
                // that order.
                gl.ColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, bytes + 12);
            } else {
                gl.Color4f(1, 1, 1, 1); // a vertex without colour is white, as Direct3D draws it
            }
            // OpenGL reads client arrays during this call, so the vertices need to live no longer
            // than DrawPrimitive.
            gl.DrawArrays(mode, 0, count);
            // All four are switched off, whichever were on; an array left on would be read through
            // an old pointer by the next draw with another layout.
            gl.DisableClientState(GL_VERTEX_ARRAY);
            gl.DisableClientState(GL_NORMAL_ARRAY);
            gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
            gl.DisableClientState(GL_COLOR_ARRAY);
            return true;
        });
    }
    bool CreateStateBlock(D3dHandle handle, std::uint32_t& block) override {
        Device* device = find(handle);
        if (device == nullptr)
            return false;
        // A block is a full copy of the tracked state, not a list of changes. Its handle is its
        // position plus 1, so the first block is 1 and 0 does not name a block.
        device->blocks.push_back(device->state);
        block = static_cast<std::uint32_t>(device->blocks.size());
        return true;
    }
    bool ApplyStateBlock(D3dHandle handle, std::uint32_t block) override {
        return onCurrentDevice(handle, [&](Device& current) {
            Device* device = &current;
            if (block == 0 || block > device->blocks.size())
                return false;
            // Replaces every tracked value at once, the texture included, before applyAll sends
            // them. The blocks lie outside DeviceState, so the assignment leaves them alone.
            device->state = device->blocks[block - 1];
            applyAll(*device);
            return true;
        });
    }
    bool DeleteStateBlock(D3dHandle handle, std::uint32_t block) override {
        Device* device = find(handle);
        if (device == nullptr || block == 0 || block > device->blocks.size())
            return false;
        // Handles are positions, so only the last block can leave the vector. With blocks 1, 2 and
        // 3, deleting 3 frees that number for the next CreateStateBlock, while deleting 2 succeeds
        // but keeps its copy, so that 3 still means the same block.
        if (block == device->blocks.size())
            device->blocks.pop_back();
        return true;
    }
    bool SetTransform(D3dHandle handle, int kind, const float matrix[16]) override {
        if (kind < D3d::kTransformWorld || kind > D3d::kTransformProjection)
            return false;
        return onCurrentDevice(handle, [&](Device& current) {
            Device* device = &current;
            // The position kind - 1 needs the world, view and projection kinds to be 1, 2 and 3,
            // the order of DeviceState::transforms.
            std::memcpy(device->state.transforms[static_cast<std::size_t>(kind - 1)].data(), matrix,
                        sizeof(float) * 16);
            applyTransforms(*device);
            if (kind == D3d::kTransformView)
                applyLights(*device); // they move with the view
            return true;
        });
    }
    bool GetTransform(D3dHandle handle, int kind, float matrix[16]) override {
        Device* device = find(handle);
        if (device == nullptr || kind < D3d::kTransformWorld || kind > D3d::kTransformProjection)
            return false;
        // Answered from the tracked state, so no context is needed, and the projection comes back
        // as it was set, without the depth change that applyTransforms adds.
        std::memcpy(matrix, device->state.transforms[static_cast<std::size_t>(kind - 1)].data(),
                    sizeof(float) * 16);
        return true;
    }
    bool SetViewport(D3dHandle handle, const QRect& rect) override {
        return onCurrentDevice(handle, [&](Device& current) {
            Device* device = &current;
            device->state.viewport = rect;
            applyViewport(*device);
            return true;
        });
    }
    bool SetLight(D3dHandle handle, int index, const D3dLight& light) override {
        // Setting a light does not switch it on, which is left to LightEnable. An index or type
        // out of range fails before anything is recorded.
        if (index < 0 || index >= D3d::kMaxLights || light.type < D3d::kLightPoint ||
            light.type > D3d::kLightDirectional)
            return false;
        return onCurrentDevice(handle, [&](Device& device) {
            device.state.lights[static_cast<std::size_t>(index)] = light;
            applyLights(device);
            return true;
        });
    }
    bool LightEnable(D3dHandle handle, int index, bool on) override {
        if (index < 0 || index >= D3d::kMaxLights)
            return false;
        return onCurrentDevice(handle, [&](Device& device) {
            // A light enabled before it was set shines with Direct3D's default light.
            auto& record = device.state.lights[static_cast<std::size_t>(index)];
            // Only switching on fills an empty place: switching off an unset light leaves it
            // empty, and a light set before keeps its own values.
            if (on && !record) {
                D3dLight white;
                white.type = D3d::kLightDirectional;
                white.diffuse = {1, 1, 1, 0};
                record = white;
            }
            device.state.lightsOn[static_cast<std::size_t>(index)] = on;
            applyLights(device);
            return true;
        });
    }
    bool SetMaterial(D3dHandle handle, const D3dMaterial& material) override {
        return onCurrentDevice(handle, [&](Device& device) {
            device.state.material = material;
            applyMaterial(device);
            return true;
        });
    }
    bool GetDeviceCaps(D3dHandle handle, Direct3dDeviceCaps& caps) override {
        Device* device = find(handle);
        if (device == nullptr)
            return false;
        caps = {};
        caps.maxTextureWidth = caps.maxTextureHeight = device->maxTextureSize;
        return true;
    }
    // 32-bit ARGB only: Mesa has no paletted textures.
    std::vector<SurfacePixelFormat> EnumTextureFormats(D3dHandle handle) override {
        if (find(handle) == nullptr)
            return {};
        SurfacePixelFormat argb;
        argb.flags = D3d::kPfRgb | D3d::kPfAlphaPixels;
        argb.bits = 32;
        argb.redMask = 0x00FF0000;
        argb.greenMask = 0x0000FF00;
        argb.blueMask = 0x000000FF;
        argb.alphaMask = 0xFF000000;
        return {argb};
    }

    D3dHandle CreateTexture(int width, int height, const SurfacePixelFormat& format, std::uint32_t,
                            std::uint32_t) override {
        if (width <= 0 || height <= 0 || (format.flags & D3d::kPfPaletteIndexed8) != 0 ||
            width > 2048 || height > 2048)
            return 0;
        Surface s;
        s.kind = Surface::Kind::kTexture;
        s.size = QSize(width, height);
        // Four zero bytes a texel, transparent black, whatever the accepted format says: 256 by
        // 128 takes 131072 bytes. No OpenGL name is made yet, since this call belongs to no
        // device; applyStage makes it on first use.
        s.texels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        return add(std::move(s));
    }
    // The pointer leads into the surface's own texels and stays good until ReleaseSurface. There
    // is one lock at a time: a second gives null and leaves the three outputs alone. Rows follow
    // each other without padding, so a width of 256 has a pitch of 1024.
    void* LockTexture(D3dHandle texture, int& width, int& height, int& pitch) override {
        const auto it = m_surfaces.find(texture);
        if (it == m_surfaces.end() || it->second.kind != Surface::Kind::kTexture ||
            it->second.locked)
            return nullptr;
        it->second.locked = true;
        width = it->second.size.width();
        height = it->second.size.height();
        pitch = width * 4;
        return it->second.texels.data();
    }
    bool UnlockTexture(D3dHandle texture) override {
        const auto it = m_surfaces.find(texture);
        if (it == m_surfaces.end() || !it->second.locked)
            return false;
        it->second.locked = false;
        it->second.dirty = true; // uploaded when next set
        return true;
    }
    bool SetTexture(D3dHandle handle, std::uint32_t stage, D3dHandle texture) override {
        Device* device = find(handle);
        // Handle 0 passes this check and takes the texture off, because applyStage finds no
        // surface under 0.
        if (device == nullptr || stage != 0 || (texture != 0 && m_surfaces.count(texture) == 0))
            return false;
        Current current(*device);
        if (!current.ok())
            return false;
        // Changed only once the context is current, so a failed call keeps the texture that was
        // set before.
        device->state.texture = texture;
        applyStage(*device);
        return true;
    }
    D3dHandle CreatePalette(const PaletteEntry entries[256]) override {
        if (entries == nullptr)
            return 0;
        // The colours are not kept; a palette is only a handle taken from the shared counter.
        m_palettes.insert(m_next);
        return m_next++;
    }
    bool SetPalette(D3dHandle, D3dHandle) override { return false; } // no paletted textures
    int PaletteUsers(D3dHandle) override { return 0; }
    void ReleasePalette(D3dHandle palette) override { m_palettes.erase(palette); }
    bool GetAvailableVideoMemory(std::uint32_t, std::uint32_t& total,
                                 std::uint32_t& free) override {
        DirectDrawCaps hardware, emulation;
        GetCaps(hardware, emulation);
        total = hardware.videoMemoryTotal;
        free = hardware.videoMemoryFree;
        return true;
    }

private:
    // Makes the device's context current on the calling thread for one call, and gives it back
    // afterwards (the context is current on one thread at a time, and the drawing thread is not
    // always the one that set the device up).
    class Current {
    public:
        // Remembers what was current before, both null when nothing was, so that the destructor
        // can go back to it; nested scopes thus unwind in order.
        explicit Current(Device& device)
            : m_previousDc(pgl::GetCurrentDc()), m_previousRc(pgl::GetCurrentContext()) {
            // Already current: nothing is switched, so the destructor leaves the context current
            // as well and an outer scope or the caller does not lose it.
            if (m_previousRc == device.rc) {
                m_ok = device.gl.resolved || device.gl.resolve();
                return;
            }
            m_switched = pgl::MakeCurrent(device.dc.get(), device.rc) != 0;
            m_ok = m_switched && (device.gl.resolved || device.gl.resolve());
        }
        ~Current() {
            // Runs even when resolve failed, because m_switched tells only of the switch. With no
            // earlier context both arguments are null and the thread ends with none.
            if (m_switched)
                pgl::MakeCurrent(m_previousDc, m_previousRc);
        }
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;
        bool ok() const { return m_ok; }

    private:
        pgl::DeviceContext* m_previousDc;
        pgl::RenderingContext* m_previousRc;
        bool m_switched = false;
        bool m_ok = false;
    };

    // Must list the same states as the switch in applyRenderState: one missing here is refused by
    // SetRenderState, and one missing there would be recorded without effect.
    static bool knownRenderState(std::uint32_t s) {
        switch (s) {
        case D3d::kRsZEnable:
        case D3d::kRsFillMode:
        case D3d::kRsShadeMode:
        case D3d::kRsZWriteEnable:
        case D3d::kRsAlphaTestEnable:
        case D3d::kRsSrcBlend:
        case D3d::kRsDestBlend:
        case D3d::kRsCullMode:
        case D3d::kRsZFunc:
        case D3d::kRsAlphaRef:
        case D3d::kRsAlphaFunc:
        case D3d::kRsAlphaBlendEnable:
        case D3d::kRsLighting:
        case D3d::kRsAmbient:
        case D3d::kRsNormalizeNormals:
        case D3d::kRsSpecularEnable:
        case D3d::kRsLocalViewer:
            return true;
        default:
            return false;
        }
    }
    static bool knownStageState(std::uint32_t s) {
        switch (s) {
        case D3d::kTssColorOp:
        case D3d::kTssColorArg1:
        case D3d::kTssColorArg2:
        case D3d::kTssAlphaOp:
        case D3d::kTssAlphaArg1:
        case D3d::kTssAlphaArg2:
        case D3d::kTssAddressU:
        case D3d::kTssAddressV:
        case D3d::kTssMagFilter:
        case D3d::kTssMinFilter:
            return true;
        default:
            return false;
        }
    }

    static void enable(const GlCalls& gl, GLenum cap, bool on) {
        if (on)
            gl.Enable(cap);
        else
            gl.Disable(cap);
    }

    // The state map must hold the value already, because the cases for alpha, blending and
    // specular read the map and not the argument. SetRenderState and applyAll both see to that.
    void applyRenderState(Device& device, std::uint32_t state, std::uint32_t value) {
        const GlCalls& gl = device.gl;
        const auto& rs = device.state.renderStates;
        const auto get = [&](std::uint32_t s, std::uint32_t fallback) {
            const auto it = rs.find(s);
            return it != rs.end() ? it->second : fallback;
        };
        switch (state) {
        case D3d::kRsZEnable:
            enable(gl, GL_DEPTH_TEST, value != 0);
            break;
        case D3d::kRsZWriteEnable:
            gl.DepthMask(value != 0 ? GL_TRUE : GL_FALSE);
            break;
        case D3d::kRsZFunc:
            // Both interfaces order their eight comparisons alike, from never to always, Direct3D
            // from 1 and OpenGL from GL_NEVER: 4, less or equal, gives GL_NEVER + 3, which is
            // GL_LEQUAL. The clamp turns 0 into never and numbers above 8 into always.
            gl.DepthFunc(GL_NEVER + (std::clamp<std::uint32_t>(value, 1, 8) - 1));
            break;
        case D3d::kRsAlphaTestEnable:
            enable(gl, GL_ALPHA_TEST, value != 0);
            break;
        case D3d::kRsAlphaRef:
        case D3d::kRsAlphaFunc:
            // OpenGL takes function and reference in one call, so a change of either sends both,
            // the other one from the map or its default. The reference counts from 0 to 255: 128
            // becomes about 0.502.
            gl.AlphaFunc(
                GL_NEVER +
                    (std::clamp<std::uint32_t>(get(D3d::kRsAlphaFunc, D3d::kCmpAlways), 1, 8) - 1),
                static_cast<float>(get(D3d::kRsAlphaRef, 0) & 0xFF) / 255.0f);
            break;
        case D3d::kRsAlphaBlendEnable:
            enable(gl, GL_BLEND, value != 0);
            break;
        case D3d::kRsSrcBlend:
        case D3d::kRsDestBlend:
            // Again one call for two states. Until both are set, the missing one counts as one for
            // the source or zero for the destination; with neither set, blending is plain
            // overwriting.
            gl.BlendFunc(blendFactor(get(D3d::kRsSrcBlend, D3d::kBlendOne)),
                         blendFactor(get(D3d::kRsDestBlend, D3d::kBlendZero)));
            break;
        case D3d::kRsCullMode:
            // Both count the turn of a triangle as the viewer sees it on the screen: Direct3D's
            // clockwise faces are OpenGL's back faces when the front ones turn counter-clockwise.
            enable(gl, GL_CULL_FACE, value != D3d::kCullNone);
            gl.FrontFace(GL_CCW);
            gl.CullFace(value == D3d::kCullCw ? GL_BACK : GL_FRONT);
            break;
        case D3d::kRsShadeMode:
            gl.ShadeModel(value == D3d::kShadeFlat ? GL_FLAT : GL_SMOOTH);
            break;
        case D3d::kRsFillMode:
            gl.PolygonMode(GL_FRONT_AND_BACK, value == D3d::kFillPoint       ? GL_POINT
                                              : value == D3d::kFillWireframe ? GL_LINE
                                                                             : GL_FILL);
            break;
        case D3d::kRsLighting:
            enable(gl, GL_LIGHTING, value != 0);
            break;
        case D3d::kRsAmbient: {
            const float ambient[4] = {static_cast<float>(value >> 16 & 0xFF) / 255.0f,
                                      static_cast<float>(value >> 8 & 0xFF) / 255.0f,
                                      static_cast<float>(value & 0xFF) / 255.0f,
                                      static_cast<float>(value >> 24 & 0xFF) / 255.0f};
            gl.LightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
            break;
        }
        case D3d::kRsNormalizeNormals:
            enable(gl, GL_NORMALIZE, value != 0);
            break;
        case D3d::kRsSpecularEnable:
            // Fixed-function OpenGL has no switch for highlights, so they are turned on and off
            // through the material's specular colour.
            applyMaterial(device);
            break;
        case D3d::kRsLocalViewer:
            gl.LightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, value != 0 ? 1 : 0);
            break;
        default:
            break;
        }
    }

    static void setColour(const GlCalls& gl, GLenum light, GLenum name, const D3dColourValue& c) {
        const float rgba[4] = {c.r, c.g, c.b, c.a};
        gl.Lightfv(light, name, rgba);
    }
    static void setMaterialColour(const GlCalls& gl, GLenum name, const D3dColourValue& c) {
        const float rgba[4] = {c.r, c.g, c.b, c.a};
        gl.Materialfv(GL_FRONT_AND_BACK, name, rgba);
    }

    // Without specular enabled Direct3D adds no highlights: the material's specular is then
    // black. A device without a material keeps OpenGL's.
    void applyMaterial(Device& device) {
        const GlCalls& gl = device.gl;
        if (!device.state.material)
            return;
        const D3dMaterial& m = *device.state.material;
        const auto it = device.state.renderStates.find(D3d::kRsSpecularEnable);
        const bool specular = it != device.state.renderStates.end() && it->second != 0;
        setMaterialColour(gl, GL_AMBIENT, m.ambient);
        setMaterialColour(gl, GL_DIFFUSE, m.diffuse);
        setMaterialColour(gl, GL_SPECULAR, specular ? m.specular : D3dColourValue{0, 0, 0, 1});
        setMaterialColour(gl, GL_EMISSION, m.emissive);
        // OpenGL rejects a shininess outside 0 to 128 and would keep the old one, hence the clamp.
        gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
    }

    // Direct3D's lights stand in world coordinates, which its view matrix takes to the eye:
    // OpenGL places a light by the model-view matrix current when it is given, so the view alone
    // is loaded for it and the model-view restored afterwards.
    void applyLights(Device& device) {
        const GlCalls& gl = device.gl;
        const auto& t = device.state.transforms;
        gl.MatrixMode(GL_MODELVIEW);
        gl.LoadMatrixf(t[1].data());
        for (int i = 0; i < D3d::kMaxLights; ++i) {
            const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
            const auto& record = device.state.lights[static_cast<std::size_t>(i)];
            // Each call brings every light in line, also by switching off those unset or disabled,
            // so applying a state block turns off the lights that the block does not have on.
            if (!record || !device.state.lightsOn[static_cast<std::size_t>(i)]) {
                gl.Disable(light);
                continue;
            }
            const D3dLight& l = *record;
            setColour(gl, light, GL_AMBIENT, l.ambient);
            setColour(gl, light, GL_DIFFUSE, l.diffuse);
            setColour(gl, light, GL_SPECULAR, l.specular);
            if (l.type == D3d::kLightDirectional) {
                // Direct3D gives the way the light travels, OpenGL the way towards it, with 0 as
                // the fourth component to mark a direction: light falling along (0, -1, 0) gets
                // the position (0, 1, 0, 0).
                const float towards[4] = {-l.direction[0], -l.direction[1], -l.direction[2], 0};
                gl.Lightfv(light, GL_POSITION, towards);
            } else {
                const float at[4] = {l.position[0], l.position[1], l.position[2], 1};
                gl.Lightfv(light, GL_POSITION, at);
            }
            const bool spot = l.type == D3d::kLightSpot;
            // OpenGL turns this direction by the matrix loaded above too, so it must be sent
            // before the model-view comes back.
            gl.Lightfv(light, GL_SPOT_DIRECTION, l.direction);
            // phi is the full cone in radians, the cutoff is half of it in degrees, and 57.29578
            // is 180 / pi: a phi of 1.5708 gives 45. The value 180 means no cone to OpenGL, so the
            // other lights are not narrowed.
            gl.Lightf(light, GL_SPOT_CUTOFF,
                      spot ? std::clamp(l.phi * 0.5f * 57.29578f, 0.0f, 90.0f) : 180.0f);
            gl.Lightf(light, GL_SPOT_EXPONENT, spot ? std::clamp(l.falloff, 0.0f, 128.0f) : 0.0f);
            // Direct3D asks for some attenuation; none given is taken as none at all.
            const bool none = l.attenuation0 == 0 && l.attenuation1 == 0 && l.attenuation2 == 0;
            // OpenGL divides by constant + linear * d + quadratic * d * d, which would be 0 with
            // all three at 0; a constant of 1 makes the factor 1 at every distance.
            gl.Lightf(light, GL_CONSTANT_ATTENUATION, none ? 1.0f : l.attenuation0);
            gl.Lightf(light, GL_LINEAR_ATTENUATION, l.attenuation1);
            gl.Lightf(light, GL_QUADRATIC_ATTENUATION, l.attenuation2);
            gl.Enable(light);
        }
        gl.LoadMatrixf(product(t[0], t[1]).data());
    }

    void applyStage(Device& device) {
        const GlCalls& gl = device.gl;
        const auto& ss = device.state.stageStates;
        const auto get = [&](std::uint32_t s, std::uint32_t fallback) {
            const auto it = ss.find(s);
            return it != ss.end() ? it->second : fallback;
        };
        const auto it = m_surfaces.find(device.state.texture);
        // Handle 0 is not in the map, because m_next starts at 1, so having no texture ends in the
        // same branch as having a released one.
        const bool textured =
            it != m_surfaces.end() && get(D3d::kTssColorOp, D3d::kTopModulate) != D3d::kTopDisable;
        if (!textured) {
            gl.Disable(GL_TEXTURE_2D);
            return;
        }
        Surface& texture = it->second;
        if (texture.name == 0)
            gl.GenTextures(1, &texture.name);
        gl.BindTexture(GL_TEXTURE_2D, texture.name);
        if (texture.dirty) {
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.size.width(), texture.size.height(),
                          0, GL_BGRA, GL_UNSIGNED_BYTE, texture.texels.data());
            texture.dirty = false;
        }
        const auto address = [](std::uint32_t v) {
            return static_cast<GLint>(v == D3d::kTaddressClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        };
        const auto filter = [](std::uint32_t v) {
            // Only level 0 is uploaded, so no mipmap filter may be chosen here: a texture that
            // lacks levels its filter needs is incomplete, and OpenGL then draws as if texturing
            // were off.
            return static_cast<GLint>(v == D3d::kTfgPoint ? GL_NEAREST : GL_LINEAR);
        };
        // In OpenGL wrapping and filters belong to the texture object, in Direct3D to the stage,
        // so they are sent again for whichever texture is bound.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                         address(get(D3d::kTssAddressU, D3d::kTaddressWrap)));
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                         address(get(D3d::kTssAddressV, D3d::kTaddressWrap)));
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                         filter(get(D3d::kTssMagFilter, D3d::kTfgPoint)));
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                         filter(get(D3d::kTssMinFilter, D3d::kTfgPoint)));
        // The stage's colour and alpha operations as the texture environment's combiners.
        const auto operation = [](std::uint32_t op) {
            return static_cast<GLint>(op == D3d::kTopModulate ? GL_MODULATE : GL_REPLACE);
        };
        const auto source = [](std::uint32_t arg) {
            // On the first texture unit GL_PREVIOUS is the primary colour, so kTaCurrent gives the
            // same there as kTaDiffuse.
            return static_cast<GLint>(arg == D3d::kTaTexture   ? GL_TEXTURE
                                      : arg == D3d::kTaDiffuse ? GL_PRIMARY_COLOR
                                                               : GL_PREVIOUS);
        };
        const auto first = [&](std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2) {
            // GL_REPLACE reads only source 0, so the argument that a select operation picks must
            // be put there: kTopSelectArg2 with texture and diffuse makes source 0 the diffuse
            // colour. For GL_MODULATE source 0 stays the first argument.
            return op == D3d::kTopSelectArg2 ? arg2 : arg1;
        };
        // Without any stage state the colour is the texture times the current colour, and the
        // alpha is the texture's own.
        const std::uint32_t colourOp = get(D3d::kTssColorOp, D3d::kTopModulate);
        const std::uint32_t alphaOp = get(D3d::kTssAlphaOp, D3d::kTopSelectArg1);
        gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, operation(colourOp));
        gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB,
                   source(first(colourOp, get(D3d::kTssColorArg1, D3d::kTaTexture),
                                get(D3d::kTssColorArg2, D3d::kTaCurrent))));
        gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB,
                   source(get(D3d::kTssColorArg2, D3d::kTaCurrent)));
        gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA,
                   alphaOp == D3d::kTopDisable ? GL_REPLACE : operation(alphaOp));
        gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA,
                   source(first(alphaOp, get(D3d::kTssAlphaArg1, D3d::kTaTexture),
                                get(D3d::kTssAlphaArg2, D3d::kTaCurrent))));
        gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA,
                   source(get(D3d::kTssAlphaArg2, D3d::kTaCurrent)));
        gl.Enable(GL_TEXTURE_2D);
    }

    // Direct3D's row-vector matrices are OpenGL's column-major ones; its depth runs 0 ... 1.
    void applyTransforms(Device& device) {
        const GlCalls& gl = device.gl;
        const auto& t = device.state.transforms;
        // Takes the depth from Direct3D's 0 ... w to OpenGL's -w ... w: for a row vector the new z
        // is 2z - w, so z = 0 becomes -w and z = w stays w. It stands to the right of the
        // projection because it acts after it.
        constexpr std::array<float, 16> depthRange = {1, 0, 0, 0, 0, 1, 0,  0,
                                                      0, 0, 2, 0, 0, 0, -1, 1};
        gl.MatrixMode(GL_PROJECTION);
        gl.LoadMatrixf(product(t[2], depthRange).data());
        gl.MatrixMode(GL_MODELVIEW);
        gl.LoadMatrixf(product(t[0], t[1]).data());
    }

    void applyViewport(Device& device) {
        const QRect& v = device.state.viewport;
        // Before the first SetViewport the rectangle is empty, and the context keeps the viewport
        // it has, which OpenGL starts at the size of the window.
        if (v.isEmpty())
            return;
        // The viewport counts from the top, OpenGL from the bottom.
        const int height = device.dc->size().height();
        // With a height of 600, a viewport at y = 20 that is 200 high starts 600 - 20 - 200 = 380
        // from the bottom.
        device.gl.Viewport(v.x(), height - v.y() - v.height(), v.width(), v.height());
    }

    // Sends the whole tracked state, for CreateDevice and ApplyStateBlock, and needs the device's
    // context current. The start values go first, so that the recorded states can override them.
    void applyAll(Device& device) {
        // A device starts unlit, without culling, with the depth test on and the viewer local
        // to the specular highlights.
        device.gl.Disable(GL_LIGHTING);
        device.gl.Disable(GL_CULL_FACE);
        device.gl.Enable(GL_DEPTH_TEST);
        device.gl.DepthFunc(GL_LEQUAL);
        device.gl.LightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
        for (const auto& [state, value] : device.state.renderStates)
            applyRenderState(device, state, value);
        applyStage(device);
        applyTransforms(device);
        applyLights(device);
        applyMaterial(device);
        applyViewport(device);
    }

    // Serves the destructor, ReleaseDevice and a failed CreateDevice; with the context gone
    // already it deletes nothing twice. The context is detached before it is deleted, and the
    // device context it was made on is released last.
    void destroyDevice(Device& device) {
        if (device.rc != nullptr) {
            // A name kept from this context could mean another texture, or none, in a later one.
            for (auto& [handle, surface] : m_surfaces)
                surface.name = 0; // the context's textures go with it
            if (pgl::GetCurrentContext() == device.rc)
                pgl::MakeCurrent(nullptr, nullptr);
            pgl::DeleteContext(device.rc);
            device.rc = nullptr;
        }
        device.dc.reset();
    }

    // `call`(device) with the device's context current; false without the device or context.
    template <class Call>
    bool onCurrentDevice(D3dHandle handle, Call call) {
        Device* device = find(handle);
        if (device == nullptr)
            return false;
        // The scope lasts until the call has returned. Without a context the call is not run at
        // all, so a failure here leaves the tracked state unchanged.
        Current scope(*device);
        return scope.ok() && call(*device);
    }

    Device* find(D3dHandle handle) {
        const auto it = m_devices.find(handle);
        return it != m_devices.end() ? &it->second : nullptr;
    }
    D3dHandle add(Surface surface) {
        const D3dHandle handle = m_next++;
        m_surfaces.emplace(handle, std::move(surface));
        return handle;
    }
    D3dHandle addSized(Surface::Kind kind, int width, int height) {
        if (width <= 0 || height <= 0)
            return 0;
        Surface s;
        s.kind = kind;
        s.size = QSize(width, height);
        return add(std::move(s));
    }

    int m_bits;
    bool m_software;
    // Shared by surfaces, devices and palettes and only counted up: a handle names one thing of
    // one kind, a released one is not handed out again, and 0 stays free for failure.
    D3dHandle m_next = 1;
    std::map<D3dHandle, Surface> m_surfaces;
    std::map<D3dHandle, Device> m_devices;
    std::set<D3dHandle> m_palettes;
};

class GlSystem final : public IDirectDrawSystem {
public:
    bool Enumerate(std::vector<DisplayDeviceRecord>& devices) override {
        devices.clear();
        const std::string renderer = pgl::Renderer().renderer;
        for (const pgl::ScreenInfo& screen : pgl::Screens())
            devices.push_back(
                {screen.name.toStdString(), screen.name.toStdString(), renderer, screen.geometry});
        return true;
    }
    // Finds the screen by the name that Enumerate put into its record. The screens are asked for
    // again, so one that has gone gives null. The screen's depth becomes DisplayBits, and the
    // renderer's software flag decides which entries EnumDevices offers.
    std::unique_ptr<IDirectDrawDevice> Create(const std::string& guid) override {
        for (const pgl::ScreenInfo& screen : pgl::Screens())
            if (screen.name.toStdString() == guid)
                return std::make_unique<GlDirectDrawDevice>(screen.depth, pgl::Renderer().software);
        return nullptr;
    }
    QRect DesktopRect() override { return pgl::DesktopRect(); }
    std::uint64_t ScreenPixels() override { return pgl::PrimaryScreenPixels(); }
};

} // namespace

std::shared_ptr<IDirectDrawSystem> GlDirectDrawSystem() {
    if (!pgl::ContextsAvailable())
        return nullptr;
    return std::make_shared<GlSystem>();
}

} // namespace ostra
