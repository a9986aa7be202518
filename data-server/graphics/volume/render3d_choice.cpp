// CRender3dChoice: the back ends, their probes and what they found.
#include <data-server/graphics/volume/render3d_choice.h>

#include <data-server/core/string_table.h>
#include <data-server/graphics/device/opengl_window.h>
#include <data-server/graphics/device/render_device_thread.h>

#include <GL/gl.h>

namespace ostra {

namespace {

std::string NotAvailable() {
    // A missing resource text becomes an empty string, since std::string must not be built from a
    // null pointer.
    const char* text = FindResourceText(StringId::kNotAvailable);
    return text ? text : "";
}

// Needs the context of `gl` current: glGetString returns null otherwise, which becomes an empty
// string here.
std::string Text(const CGlLibrary& gl, GLenum name) {
    const GLubyte* text = gl.glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The Direct3D probe's window: released, not deleted (it is counted).
struct DeviceThread {
    CRenderDeviceThread* t = new CRenderDeviceThread;
    ~DeviceThread() {
        // Destroy comes first because Release may end the object's life.
        t->Destroy();
        t->Release();
    }
    DeviceThread() = default;
    // A copy would release the same counted object a second time.
    DeviceThread(const DeviceThread&) = delete;
    DeviceThread& operator=(const DeviceThread&) = delete;
};

} // namespace

int Render3dModeOf(std::int32_t choice) {
    for (const Render3dBackEnd& b : kRender3dBackEnds)
        if (b.choice == choice)
            return b.renderMode;
    // Indexing by the choice works because each table entry stands at the index equal to its
    // choice; keep that order, as Probe relies on it too.
    return kRender3dBackEnds[kDefaultRender3dChoice].renderMode;
}

std::optional<std::int32_t> CRender3dChoice::ChoiceOfButton(int id) {
    for (const Render3dBackEnd& b : kRender3dBackEnds)
        if (b.radioId == id)
            return b.choice;
    return std::nullopt;
}

void CRender3dChoice::Probe(IRender3dProbe& probe) {
    for (int kind = 0; kind < 2; ++kind) {
        const std::optional<OpenGlIdentity> found =
            probe.ProbeOpenGl(kRender3dBackEnds[std::size_t(kind)].renderMode);
        // Three texts per kind: software fills 0 to 2, hardware 3 to 5.
        const std::size_t at = std::size_t(kind) * 3;
        texts[at] = found ? found->vendor : NotAvailable();
        texts[at + 1] = found ? found->renderer : NotAvailable();
        texts[at + 2] = found ? found->version : NotAvailable();
    }
    // The hardware rasteriser first, then software and hardware.
    for (const std::int32_t c : {3, 2, 4}) {
        const std::optional<std::string> found =
            probe.ProbeDirect3d(kRender3dBackEnds[std::size_t(c)].renderMode);
        // The slot follows the button order, not the probing order: choice 3 is probed first but
        // lands in slot 7, the field 2165.
        texts[std::size_t(6 + c - 2)] = found ? *found : NotAvailable();
    }
}

std::optional<OpenGlIdentity> CRender3dDeviceProbe::ProbeOpenGl(int mode) {
    COpenGlWindow window;
    (void)window.SetRenderMode(mode);
    if (!window.Create(m_parent, kProbeChildId))
        return std::nullopt;
    std::optional<OpenGlIdentity> found;
    if (window.MakeCurrent()) {
        const CGlLibrary& gl = window.GetLibrary();
        // The strings are copied while the context is still current, as the pointers belong to it.
        found = OpenGlIdentity{Text(gl, GL_VENDOR), Text(gl, GL_RENDERER), Text(gl, GL_VERSION)};
        window.DoneCurrent();
    }
    // Also reached when MakeCurrent failed; `found` is then still empty.
    window.Destroy();
    return found;
}

std::optional<std::string> CRender3dDeviceProbe::ProbeDirect3d(int mode) {
    // The holder's destructor gives the window back on both returns.
    const DeviceThread device;
    (void)device.t->SetRenderMode(mode);
    if (!device.t->Create(m_parent, kProbeChildId))
        return std::nullopt;
    std::string description;
    device.t->GetDeviceDescription(description);
    return description;
}

} // namespace ostra
