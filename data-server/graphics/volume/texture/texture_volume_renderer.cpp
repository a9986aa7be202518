// CTextureVolumeRenderer: the settings forwarded to both texture renderers and the renderings
// through the one of the output device.
#include <data-server/graphics/volume/texture/texture_volume_renderer.h>

#include <data-server/graphics/device/direct3d_context.h>
#include <data-server/recording/image_container.h>

#include <new>

namespace ostra {

namespace {

// The depth of an OpenGL projection (-1 ... 1) as Direct3D keeps it (0 ... 1): the third row
// becomes the mean of the third and the fourth.
CMatrix3D direct3dDepth(const CMatrix3D& projection) {
    // After division by w the new depth is (z / w + 1) / 2, so -1 becomes 0 and 1 stays 1. The
    // sums read the untouched argument, not the copy being changed.
    CMatrix3D m = projection;
    for (int c = 0; c < 4; ++c)
        m.SetElement(2, c, (projection.GetElement(2, c) + projection.GetElement(3, c)) / 2.0);
    return m;
}

// Red and blue trade places and alpha becomes opaque: 0x00112233 turns into 0xFF332211.
std::uint32_t argb(ColourWord colour) {
    return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

} // namespace

// The explicit resets destroy the OpenGL renderer first; the members' own order would take the
// Direct3D one first. No device is at hand here, so a holder releases textures through
// ReleaseOpenGl and ReleaseDirect3d beforehand.
CTextureVolumeRenderer::~CTextureVolumeRenderer() {
    m_openGl.reset();
    m_direct3d.reset();
}

// An existing renderer is kept together with its settings. A failed allocation leaves a null
// pointer instead of throwing, so the next call tries again for the one that is missing.
bool CTextureVolumeRenderer::EnsureRenderers() {
    if (!m_openGl)
        m_openGl.reset(new (std::nothrow) COpenGlTextureBrickRenderer);
    if (!m_direct3d)
        m_direct3d.reset(new (std::nothrow) CDirect3dTextureBrickRenderer);
    return m_openGl && m_direct3d;
}

// The factors come from the volume's size at the time of the call, so another volume needs another
// call. A 256 x 256 x 256 volume at speed 9 gets 2, 2 and 7. The axes are set in turn, and a
// refused one stops those after it.
bool CTextureVolumeRenderer::SetSpeed(CImageContainer* volume, int speed) {
    if (volume == nullptr || !EnsureRenderers())
        return false;
    const ImageDimensions d = volume->GetDimensions();
    const TextureSubsampling s = TextureSubsamplingForSpeed(d.samples, d.lines, d.planes, speed);
    return SetSubsampleX(s.x) && SetSubsampleY(s.y) && SetSubsampleZ(s.z);
}

// False can mean that no renderer could be made or that one refused the values. If the Direct3D
// renderer refuses, the OpenGL one keeps what it has just taken.
bool CTextureVolumeRenderer::SetTransparency(int channel, float ascent, float offset,
                                             float maximum) {
    return EnsureRenderers() && m_openGl->SetTransparency(channel, ascent, offset, maximum) &&
           m_direct3d->SetTransparency(channel, ascent, offset, maximum);
}

bool CTextureVolumeRenderer::SetColour(int channel, float r, float g, float b) {
    return EnsureRenderers() && m_openGl->SetColour(channel, r, g, b) &&
           m_direct3d->SetColour(channel, r, g, b);
}

// The renderers' setters report nothing here, so false means only that a renderer could not be
// made.
bool CTextureVolumeRenderer::SetBackgroundColour(ColourWord colour) {
    if (!EnsureRenderers())
        return false;
    m_openGl->SetBackgroundColour(colour);
    m_direct3d->SetBackgroundColour(colour);
    return true;
}

bool CTextureVolumeRenderer::SetDrawFrame(int drawFrame) {
    if (!EnsureRenderers())
        return false;
    m_openGl->SetDrawFrame(drawFrame != 0);
    m_direct3d->SetDrawFrame(drawFrame != 0);
    return true;
}

// The angle is stored without a check. PlaceTextureCamera later clamps it to between 1e-4 and pi -
// 1e-4.
bool CTextureVolumeRenderer::SetCameraAngle(float radians) {
    if (!EnsureRenderers())
        return false;
    m_openGl->projectionAngle = m_direct3d->projectionAngle = radians;
    return true;
}

bool CTextureVolumeRenderer::SetCameraDistance(float distance) {
    if (!EnsureRenderers())
        return false;
    // In PlaceTextureCamera this factor scales the eye distance and the near and far planes
    // together, so 2 puts the eye twice as far away.
    m_openGl->projectionDistance = m_direct3d->projectionDistance = distance;
    return true;
}

// This and the y and z setters write the same factors as SetSpeed, so whichever is called last
// holds.
bool CTextureVolumeRenderer::SetSubsampleX(int factor) {
    return EnsureRenderers() && m_openGl->SetSubsampleX(factor) &&
           m_direct3d->SetSubsampleX(factor);
}
bool CTextureVolumeRenderer::SetSubsampleY(int factor) {
    return EnsureRenderers() && m_openGl->SetSubsampleY(factor) &&
           m_direct3d->SetSubsampleY(factor);
}
bool CTextureVolumeRenderer::SetSubsampleZ(int factor) {
    return EnsureRenderers() && m_openGl->SetSubsampleZ(factor) &&
           m_direct3d->SetSubsampleZ(factor);
}

bool CTextureVolumeRenderer::RenderOpenGl(CGlLibrary* gl, const QRect& rect, CMatrix3D view,
                                          CImageContainer* volume, int stack,
                                          CProgressThread* progress) {
    return EnsureRenderers() && m_openGl->Render(gl, rect, view, volume, stack, progress);
}

// The caller must pass a device that is not null. A null volume counts as one of zero extent.
bool CTextureVolumeRenderer::SetupDirect3dView(CDirect3dContext* d3d, const QRect& rect,
                                               const CMatrix3D& view, CImageContainer* volume,
                                               ColourWord background, float angleRadians,
                                               float distance) {
    const TextureCamera camera =
        PlaceTextureCamera(PhysicalExtent(volume), rect, view, angleRadians, distance);
    bool ok = d3d->SetViewport(rect) != 0;
    // Each call stands to the left of && ok, so it runs even after an earlier one has failed; the
    // result is true only if all succeeded.
    ok = d3d->Clear(argb(background), 1.0f) != 0 && ok;
    // Slices are blended from far to near, so the drawing order does the work of a depth test.
    ok = d3d->SetRenderState(D3d::kRsZEnable, 0) != 0 && ok;
    ok = d3d->SetRenderState(D3d::kRsLighting, 0) != 0 && ok;
    // The view matrix stays the identity because the world matrix already holds view x centring;
    // setting the view here too would apply it twice.
    ok = d3d->SetViewMatrix(CMatrix3D()) != 0 && ok;
    ok = d3d->SetProjectionMatrix(direct3dDepth(camera.projection)) != 0 && ok;
    return d3d->SetWorldMatrix(camera.modelView) != 0 && ok;
}

bool CTextureVolumeRenderer::RenderDirect3d(CDirect3dContext* d3d, const QRect& rect,
                                            CMatrix3D view, CImageContainer* volume, int stack,
                                            CProgressThread* progress) {
    if (!EnsureRenderers())
        return false;
    // An empty picture is a success with nothing drawn, even when the device or the volume is
    // null, because this test comes first.
    if (rect.isEmpty())
        return true;
    // The null tests must come before the set-up, which uses the device at once. The camera
    // settings are read from the Direct3D renderer, where the setters stored them.
    if (d3d == nullptr || volume == nullptr ||
        !SetupDirect3dView(d3d, rect, view, volume, m_direct3d->GetBackgroundColour(),
                           m_direct3d->projectionAngle, m_direct3d->projectionDistance))
        return false;
    return m_direct3d->Render(d3d, rect, view, volume, stack, progress);
}

// Without a renderer there is nothing to release. The renderer itself survives, so a later
// rendering can make its textures again without new settings.
void CTextureVolumeRenderer::ReleaseOpenGl(CGlLibrary* gl) {
    if (m_openGl)
        m_openGl->ReleaseTextures(gl);
}

void CTextureVolumeRenderer::ReleaseDirect3d(CDirect3dContext* d3d) {
    if (m_direct3d)
        m_direct3d->ReleaseTextures(d3d);
}

// The factory returns a new engine on each call, owned by whoever asked for it. Its two renderers
// do not exist until a first setting or rendering makes them.
void RegisterTextureVolumeEngine() {
    RegisterVolumeEngine<ITextureVolumeEngine>([]() -> std::unique_ptr<ITextureVolumeEngine> {
        return std::make_unique<CTextureVolumeRenderer>();
    });
}

} // namespace ostra
