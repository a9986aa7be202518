// Test engines of the five render modes: every call is written to one shared log as a line of
// text ("SetMaterialAmbient 1 0.5"), a chosen call can be made to fail, and each view rendered
// leaves a mark: a result plane (or the painted picture) filled with the view's number counted
// from 1 in red, the stack in green and the view's turn about y in whole degrees in blue.
// Register() installs all five; Unregister() takes them away again.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/device/gl_library.h>
#include <data-server/graphics/volume/render_engines.h>
#include <data-server/recording/image_container.h>

#include <QPainter>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace ostra::testing {

// Collects the calls of the test engines in one process-wide list, so that a test can read what
// the code under test made them do. An engine method hands its name and arguments to Add and,
// where it has an answer to give, usually returns Add's; FailOn turns that answer to false for one
// name. Engines may run on a worker thread while the test reads, so the list sits behind a lock
// and readers get copies. The state outlives a test, which is why a fixture calls Reset before and
// after each one.
class EngineLog {
public:
    static EngineLog& Get() {
        static EngineLog log;
        return log;
    }
    // Clears the log, the failure and the hooks.
    void Reset() {
        // Views count from 1 again after this, so a mark's red can only be compared within one
        // reset. The empty m_failOn matches no call, which is what switches the failure off.
        std::lock_guard guard(m_lock);
        m_calls.clear();
        m_failOn.clear();
        m_spared = 0;
        m_views = 0;
        onView = nullptr;
    }
    // Calls named `name` answer false from now on, after the first `spared` of them.
    void FailOn(std::string name, int spared = 0) {
        // One name fails at a time: a second FailOn replaces the first. The name is compared whole
        // and without arguments, so "Render" leaves "RenderOpenGl" alone.
        std::lock_guard guard(m_lock);
        m_failOn = std::move(name);
        m_spared = spared;
    }
    // The arguments go through operator<<: a float 0.5 reads "0.5" and a float 1 reads "1", while
    // a uint8_t would come out as a character. The call is recorded even when the answer is false,
    // so failed calls are counted too.
    template <class... Args>
    bool Add(const char* name, const Args&... args) {
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        std::lock_guard guard(m_lock);
        m_calls.push_back(line.str());
        if (m_failOn != name)
            return true;
        // After FailOn("Prepare", 2) the first two calls see 2 and 1 and answer true; the third
        // sees 0 and answers false, as do the later ones below zero.
        return m_spared-- > 0;
    }
    std::vector<std::string> Calls() const {
        std::lock_guard guard(m_lock);
        return m_calls;
    }
    // The calls that start with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> out;
        // Calls() takes the lock itself and gives a copy. Holding m_lock here as well would
        // deadlock, since std::mutex is not recursive.
        for (const std::string& call : Calls())
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }
    // A prefix may match more than one name: "SetMaterialAmbient" also counts
    // "SetMaterialAmbientColor". Add a space and the channel to narrow it.
    std::size_t Count(const std::string& prefix) const { return Calls(prefix).size(); }
    // The number of the next view (from 1).
    int NextView() { return ++m_views; }
    // Counts views begun, not finished: the number is taken before the call is logged. Only the
    // software engines' Prepare and the texture engine's RenderOpenGl count.
    int Views() const { return m_views.load(); }

    // Told before each view is drawn, with its number from 1 and the progress object.
    std::function<void(int view, CProgressThread* progress)> onView;

private:
    // Mutable because the const readers lock it too.
    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
    std::string m_failOn;
    int m_spared = 0;
    std::atomic<int> m_views{0};
};

// The turn about y of a view, in whole degrees (the mark's blue).
inline int TurnAboutY(const CMatrix3D& view) {
    // The image of the z axis in the x-z plane, flipped back as every render path flips it.
    const double x = -view.GetElement(0, 2), z = -view.GetElement(2, 2);
    // A matrix with -1 at (2, 2) and 0 at (0, 2), the flipped unturned view, gives atan2(0, 1),
    // which is 0 degrees; a plain identity would give 180.
    const double degrees = std::atan2(x, z) * 180.0 / std::acos(-1.0);
    // Negative angles move up by a full turn, so -90 becomes 270. The final remainder catches
    // 359.6, which rounds to 360 and must read 0.
    return int(std::lround(degrees < 0 ? degrees + 360 : degrees)) % 360;
}

struct ViewMark {
    std::uint8_t red = 0, green = 0, blue = 0;
};

inline ViewMark MarkOf(int view, int stack, const CMatrix3D& matrix) {
    // Each part is cut to a byte. A turn of 270 degrees is stored as 14, so the blue alone does
    // not tell it from a turn of 14; the log line keeps the full angle.
    return {std::uint8_t(view), std::uint8_t(stack), std::uint8_t(TurnAboutY(matrix) % 256)};
}

// Plane `plane` of stack `stack` of a result of three 8-bit channels filled with the mark.
inline bool WriteMark(CImageContainer* result, int stack, int plane, ViewMark mark) {
    if (result == nullptr)
        return false;
    const ImageDimensions d = result->GetDimensions();
    const std::uint8_t values[3] = {mark.red, mark.green, mark.blue};
    // One row buffer serves all rows and is refilled for each channel, as a channel has the same
    // value everywhere.
    std::vector<std::uint8_t> line(d.samples);
    // A result with one channel gets only the red, and channels after the third are left as they
    // were. The first row that cannot be written ends the work, with the rows before it already
    // changed.
    for (std::uint32_t c = 0; c < 3 && c < d.channels; ++c) {
        std::memset(line.data(), values[c], line.size());
        for (std::uint32_t y = 0; y < d.lines; ++y)
            if (!result->WriteLine(c, stack, plane, y, d.samples, SampleType::k8Bit, line.data()))
                return false;
    }
    return true;
}

// The voxels of one stack of a volume, of every channel or of one.
inline double Voxels(CImageContainer* volume, bool everyChannel) {
    if (volume == nullptr)
        return 0;
    const ImageDimensions d = volume->GetDimensions();
    // The first factor is made a double so that the product cannot overflow 32 bits. For 4 planes
    // of 6 lines by 5 samples with 2 channels it is 240, or 120 for one channel.
    return double(d.planes) * d.lines * d.samples * (everyChannel ? d.channels : 1);
}

inline EngineLog& Log() {
    return EngineLog::Get();
}

// The scene both triangle engines share.
template <class Base>
class RecordingScene : public Base {
public:
    // The setters with a bool answer return the log's, so FailOn can make a configuration step
    // fail.
    bool SetMaterialAmbient(int c, float v) override {
        return Log().Add("SetMaterialAmbient", c, v);
    }
    bool SetMaterialSpecular(int c, float v) override {
        return Log().Add("SetMaterialSpecular", c, v);
    }
    bool SetMaterialShininess(int c, float v) override {
        return Log().Add("SetMaterialShininess", c, v);
    }
    bool SetMaterialAmbientColor(int c, float r, float g, float b) override {
        return Log().Add("SetMaterialAmbientColor", c, r, g, b);
    }
    bool SetMaterialSpecularColor(int c, float r, float g, float b) override {
        return Log().Add("SetMaterialSpecularColor", c, r, g, b);
    }
    bool SetSurfaceThreshold(int c, double v) override {
        return Log().Add("SetSurfaceThreshold", c, v);
    }
    // The void setters drop the log's answer: FailOn on one of these names changes nothing for the
    // caller.
    void SetLightAmbient(float v) override { Log().Add("SetLightAmbient", v); }
    void SetLightDirectional(float v) override { Log().Add("SetLightDirectional", v); }
    void SetLightDistance(float v) override { Log().Add("SetLightDistance", v); }
    void SetLightAzimuth(float v) override { Log().Add("SetLightAzimuth", v); }
    void SetLightElongation(float v) override { Log().Add("SetLightElongation", v); }
    void SetLightAmbientColor(float r, float g, float b) override {
        Log().Add("SetLightAmbientColor", r, g, b);
    }
    void SetLightDiffuseColor(float r, float g, float b) override {
        Log().Add("SetLightDiffuseColor", r, g, b);
    }
    void SetBackgroundColor(float r, float g, float b) override {
        Log().Add("SetBackgroundColor", r, g, b);
    }
    void SetProjectionAngle(float v) override { Log().Add("SetProjectionAngle", v); }
    void SetProjectionDistance(float v) override { Log().Add("SetProjectionDistance", v); }
    void SetDrawFrame(int v) override { Log().Add("SetDrawFrame", v); }
};

// Only logs: it takes no view number, calls no onView hook and draws no mark.
class RecordingTriangleEngine final : public RecordingScene<ISurfaceTriangleEngine> {
public:
    void SetSampleStepXY(int v) override { Log().Add("SetSampleStepXY", v); }
    void SetSampleStepZ(int v) override { Log().Add("SetSampleStepZ", v); }
    void SetCollapseDistance(double v) override { Log().Add("SetCollapseDistance", v); }
    void SetMaxTriangles(int v) override { Log().Add("SetMaxTriangles", v); }
    void SetTargetTriangles(int v) override { Log().Add("SetTargetTriangles", v); }
    bool BuildMeshes(CImageContainer*, int stack, CProgressThread*) override {
        return Log().Add("BuildMeshes", stack);
    }
    // The size and the turn are logged, not the rectangle's position, so a test can compare them
    // as plain text.
    bool RenderOpenGl(CGlLibrary*, const QRect& rect, CMatrix3D view, CProgressThread*) override {
        return Log().Add("RenderOpenGl", rect.width(), rect.height(), TurnAboutY(view));
    }
    bool RenderDirect3d(CDirect3dContext*, const QRect& rect, CMatrix3D view,
                        CProgressThread*) override {
        return Log().Add("RenderDirect3d", rect.width(), rect.height(), TurnAboutY(view));
    }
    // No meshes exist to be handed out, so the caller must cope with null; a test sees from the
    // log that it asked.
    CSurfaceDataArray* SaveMeshes() override {
        Log().Add("SaveMeshes");
        return nullptr;
    }
    bool RestoreMeshes(const CSurfaceDataArray*) override { return Log().Add("RestoreMeshes"); }
    void ReleaseGlResources(CGlLibrary*) override { Log().Add("ReleaseGlResources"); }
    // A fixed number that leaves no line in the log.
    std::int64_t GetTotalStripVertexCount() const override { return 100; }
};

// Logs the stack and the turn of each draw and answers in integers: 1 for a draw that went well, 0
// for one made to fail.
class RecordingPreciseEngine final : public RecordingScene<IPreciseSurfaceEngine> {
public:
    int DrawSurfacesOpenGl(const PreciseSurfaceTarget& t) override {
        return Log().Add("DrawSurfacesOpenGl", t.stack, TurnAboutY(t.view)) ? 1 : 0;
    }
    int DrawSurfacesDirect3d(const PreciseSurfaceTarget& t) override {
        return Log().Add("DrawSurfacesDirect3d", t.stack, TurnAboutY(t.view)) ? 1 : 0;
    }
};

// The prepared picture of the software engines: the mark of the last view prepared.
class PreparedMark {
public:
    // `units` of work advanced, as a real engine does over its voxels.
    bool Prepare(const char* name, int stack, const CMatrix3D& view, CProgressThread* progress,
                 double units) {
        // Taken first, so that the hook learns the number and a Prepare made to fail still uses
        // one up.
        const int number = Log().NextView();
        if (progress != nullptr)
            progress->Advance(units);
        // The hook runs before the call is logged and with no lock held, so it may block for long
        // or use the log itself while other threads go on reading.
        if (Log().onView)
            Log().onView(number, progress);
        // On a failure the earlier mark and the prepared flag stay, so a later Paint still shows
        // the view before.
        if (!Log().Add(name, stack, TurnAboutY(view)))
            return false;
        // Mark and flag change under one lock, so Paint cannot see a new flag with an old mark.
        std::lock_guard guard(m_lock);
        m_mark = MarkOf(number, stack, view);
        m_prepared = true;
        return true;
    }
    bool Render(const char* name, CImageContainer* result, int stack, int plane, double zoom) {
        ViewMark mark;
        {
            // Copies the mark and lets the lock go before the planes are written, so a Prepare on
            // another thread need not wait for them. Without any Prepare the mark is 0, 0, 0.
            std::lock_guard guard(m_lock);
            mark = m_mark;
        }
        // The log comes first: a Render made to fail leaves the result untouched.
        return Log().Add(name, stack, plane, zoom) && WriteMark(result, stack, plane, mark);
    }
    // The picture: the mark's colour over the rectangle; the background without one.
    bool Paint(const char* name, QPainter& painter, const QRect& rect) {
        ViewMark mark;
        bool prepared = false;
        {
            std::lock_guard guard(m_lock);
            mark = m_mark;
            prepared = m_prepared;
        }
        // The log's answer is not used here; what Paint returns depends only on whether a view was
        // prepared.
        Log().Add(name, rect.width(), rect.height());
        painter.fillRect(rect, prepared ? QColor(mark.red, mark.green, mark.blue) : Qt::white);
        return prepared;
    }
    void Release() {
        std::lock_guard guard(m_lock);
        m_prepared = false;
    }

private:
    // Guards the mark and the flag, as a worker may prepare while another thread paints.
    std::mutex m_lock;
    ViewMark m_mark;
    bool m_prepared = false;
};

class RecordingVoxelSurfaceEngine final : public IVoxelSurfaceEngine {
public:
    bool SetLightDirectionalColor(int c, float r, float g, float b) override {
        return Log().Add("SetLightDirectionalColor", c, r, g, b);
    }
    bool SetLightAmbientColor(int c, float r, float g, float b) override {
        return Log().Add("SetLightAmbientColor", c, r, g, b);
    }
    bool SetMaterialAmbientColor(int c, float r, float g, float b) override {
        return Log().Add("SetMaterialAmbientColor", c, r, g, b);
    }
    bool SetMaterialSpecularColor(int c, float r, float g, float b) override {
        return Log().Add("SetMaterialSpecularColor", c, r, g, b);
    }
    bool SetMaterialShininess(int c, float v) override {
        return Log().Add("SetMaterialShininess", c, v);
    }
    bool SetChannelThreshold(int c, double v) override {
        return Log().Add("SetChannelThreshold", c, v);
    }
    bool SetBackgroundColor(ColourWord v) override { return Log().Add("SetBackgroundColor", v); }
    void SetDrawFrame(int v) override { Log().Add("SetDrawFrame", v); }
    bool Prepare(int stack, CImageContainer* volume, CMatrix3D view,
                 CProgressThread* progress) override {
        // Progress advances by the voxels of every channel here, unlike the transparency engine,
        // which counts one channel.
        return m_picture.Prepare("Prepare", stack, view, progress, Voxels(volume, true));
    }
    // The matrix is ignored: the plane shows the turn given to the last Prepare, whatever view is
    // passed here.
    bool Render(CImageContainer* result, int stack, int plane, double zoom, CMatrix3D) override {
        return m_picture.Render("Render", result, stack, plane, zoom);
    }
    int Paint(QPainter& painter, const QRect& rect, double, CMatrix3D) override {
        return m_picture.Paint("Paint", painter, rect) ? 1 : 0;
    }
    void ReleaseView() override { Log().Add("ReleaseView"); }

private:
    PreparedMark m_picture;
};

class RecordingTextureEngine final : public ITextureVolumeEngine {
public:
    bool SetSpeed(CImageContainer*, int speed) override { return Log().Add("SetSpeed", speed); }
    bool SetTransparency(int c, float a, float o, float m) override {
        return Log().Add("SetTransparency", c, a, o, m);
    }
    bool SetColour(int c, float r, float g, float b) override {
        return Log().Add("SetColour", c, r, g, b);
    }
    bool SetBackgroundColour(ColourWord v) override { return Log().Add("SetBackgroundColour", v); }
    bool SetDrawFrame(int v) override { return Log().Add("SetDrawFrame", v); }
    bool SetCameraAngle(float v) override { return Log().Add("SetCameraAngle", v); }
    bool SetCameraDistance(float v) override { return Log().Add("SetCameraDistance", v); }
    // Clears the current context's picture to the view's mark.
    bool RenderOpenGl(CGlLibrary* gl, const QRect& rect, CMatrix3D view, CImageContainer*,
                      int stack, CProgressThread*) override {
        // Numbered before the log can refuse the call, so a failed rendering counts as a view too.
        const ViewMark mark = MarkOf(Log().NextView(), stack, view);
        if (!Log().Add("RenderOpenGl", rect.width(), rect.height(), stack, TurnAboutY(view)))
            return false;
        // Without a loaded library nothing is drawn and the call still succeeds, so the engine
        // also works where no context can be made.
        if (gl != nullptr && gl->IsLoaded()) {
            gl->glViewport(0, 0, rect.width(), rect.height());
            // Dividing by 255 lets an 8-bit colour buffer read back the mark's own bytes.
            gl->glClearColor(float(mark.red) / 255.0f, float(mark.green) / 255.0f,
                             float(mark.blue) / 255.0f, 1.0f);
            gl->glClear(GL_COLOR_BUFFER_BIT);
        }
        return true;
    }
    bool RenderDirect3d(CDirect3dContext*, const QRect& rect, CMatrix3D view, CImageContainer*,
                        int stack, CProgressThread*) override {
        // Only logged: no view number is used up, so Views() stays put in Direct3D tests.
        return Log().Add("RenderDirect3d", rect.width(), rect.height(), stack, TurnAboutY(view));
    }
    void ReleaseOpenGl(CGlLibrary*) override { Log().Add("ReleaseOpenGl"); }
    void ReleaseDirect3d(CDirect3dContext*) override { Log().Add("ReleaseDirect3d"); }
};

class RecordingVoxelTransparencyEngine final : public IVoxelTransparencyEngine {
public:
    bool SetTransparency(int c, float a, float o, float m) override {
        return Log().Add("SetTransparency", c, a, o, m);
    }
    bool SetColour(int c, float r, float g, float b) override {
        return Log().Add("SetColour", c, r, g, b);
    }
    bool SetBackgroundColour(ColourWord v) override { return Log().Add("SetBackgroundColour", v); }
    void SetDrawFrame(int v) override { Log().Add("SetDrawFrame", v); }
    bool Prepare(int stack, CImageContainer* volume, CMatrix3D view,
                 CProgressThread* progress) override {
        // Counts the voxels of a single channel, however many the volume has.
        return m_picture.Prepare("Prepare", stack, view, progress, Voxels(volume, false));
    }
    bool Render(CImageContainer* result, int stack, int plane, double zoom, CMatrix3D) override {
        return m_picture.Render("Render", result, stack, plane, zoom);
    }
    bool Paint(QPainter& painter, const QRect& rect, double, CMatrix3D) override {
        return m_picture.Paint("Paint", painter, rect);
    }

private:
    PreparedMark m_picture;
};

// All five test engines registered, or none.
inline void RegisterRecordingEngines() {
    // Each factory call makes a new engine with no prepared picture, but all of them write to the
    // same log.
    RegisterVolumeEngine<ISurfaceTriangleEngine>(
        [] { return std::make_unique<RecordingTriangleEngine>(); });
    RegisterVolumeEngine<IPreciseSurfaceEngine>(
        [] { return std::make_unique<RecordingPreciseEngine>(); });
    RegisterVolumeEngine<IVoxelSurfaceEngine>(
        [] { return std::make_unique<RecordingVoxelSurfaceEngine>(); });
    RegisterVolumeEngine<ITextureVolumeEngine>(
        [] { return std::make_unique<RecordingTextureEngine>(); });
    RegisterVolumeEngine<IVoxelTransparencyEngine>(
        [] { return std::make_unique<RecordingVoxelTransparencyEngine>(); });
}
inline void UnregisterRecordingEngines() {
    // Passing nullptr takes one engine away without touching the others, which tests also use to
    // play a machine that lacks some of them.
    RegisterVolumeEngine<ISurfaceTriangleEngine>(nullptr);
    RegisterVolumeEngine<IPreciseSurfaceEngine>(nullptr);
    RegisterVolumeEngine<IVoxelSurfaceEngine>(nullptr);
    RegisterVolumeEngine<ITextureVolumeEngine>(nullptr);
    RegisterVolumeEngine<IVoxelTransparencyEngine>(nullptr);
}

} // namespace ostra::testing
