// COpenGlTextureBrickRenderer: the view, the slices, the uploads and the frame through OpenGL 1.1.
#include <data-server/graphics/volume/texture/opengl_texture_brick_renderer.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/device/gl_library.h>
#include <data-server/recording/image_container.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace ostra {

namespace {

constexpr GLenum kSharedTexturePalette = 0x81FB; // GL_SHARED_TEXTURE_PALETTE_EXT
constexpr GLenum kColourIndex8 = 0x80E5;         // GL_COLOR_INDEX8_EXT
constexpr GLint kClampToEdge = 0x812F;           // GL_CLAMP_TO_EDGE (OpenGL 1.2)
// Errors left by earlier drawing are not this renderer's: read them away, at most this many.
constexpr int kStaleErrors = 32;

// How the bricks' textures are clamped: at their edge texels where the context can (OpenGL 1.2
// or an edge-clamp extension), so that a slice's border is not blended with the border colour
// and neighbouring bricks meet without a seam; else OpenGL 1.1's clamp.
GLint edgeClamp(const CGlLibrary* gl) {
    const auto* version = reinterpret_cast<const char*>(gl->glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // Both numbers must be read for the version to count. "1.1.0" gives 1 and 1 and goes on to the
    // extensions, as does a null string; "2.0" is accepted by its major number alone.
    if (version != nullptr && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
        (major > 1 || (major == 1 && minor >= 2)))
        return kClampToEdge;
    return gl->IsExtensionSupported("GL_SGIS_texture_edge_clamp") != 0 ||
                   gl->IsExtensionSupported("GL_EXT_texture_edge_clamp") != 0
               ? kClampToEdge
               : GLint(GL_CLAMP);
}

// The condition takes one error per pass, and the limit ends the loop even if glGetError never
// returns to GL_NO_ERROR.
void drainErrors(const CGlLibrary* gl) {
    for (int i = 0; i < kStaleErrors && gl->glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

// An estimate of 0 or less counts as no room. It is tested first because a negative value would
// turn into a huge one in the cast. A stack exactly as large as the estimate does not fit either.
bool COpenGlTextureBrickRenderer::FitsTextureMemory(std::uint64_t bytes, std::int64_t estimate) {
    return estimate > 0 && bytes < static_cast<std::uint64_t>(estimate);
}

// Gives the largest power of two not above the limit or 512, as OpenGL 1.1 textures need such
// sides: 300 gives 256, 2048 gives 512, and 0 or a negative limit gives 1. The Direct3D renderer
// uses it too.
int COpenGlTextureBrickRenderer::TextureSizeFromLimit(int limit) {
    if (limit <= 1)
        return 1;
    const int limited = limit > 512 ? 512 : limit;
    int size = 1;
    while (size * 2 <= limited)
        size *= 2;
    return size;
}

// This overload hides the base class's getter of the same name, which is why the stored size is
// read with a qualified call elsewhere.
int COpenGlTextureBrickRenderer::GetMaxTextureSize(CGlLibrary* gl) {
    // A failed query leaves the variable as it was, so a value that cannot be a size reveals it.
    // The fallback of 64 is the smallest maximum that OpenGL 1.1 allows.
    constexpr GLint kUnanswered = -0x7fff;
    GLint limit = kUnanswered;
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    return TextureSizeFromLimit(limit == kUnanswered ? 64 : limit);
}

// Texture names belong to the context of the thread that made them, so a call from another thread
// changes nothing, neither names nor bricks. A default id means that no thread owns names, and
// then any caller may go on.
void COpenGlTextureBrickRenderer::ReleaseTextures(CGlLibrary* gl) {
    if (m_owner != std::thread::id() && m_owner != std::this_thread::get_id())
        return;
    if (m_names.GetCount() > 0 && gl != nullptr) {
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        gl->glDeleteTextures(m_names.GetCount(),
                             reinterpret_cast<const GLuint*>(m_names.GetData()));
    }
    (void)m_names.Resize(0);
    // Ownership ends with the names, and the bricks go too, because their textureName values refer
    // to the textures just given up.
    m_owner = std::thread::id();
    (void)Bricks().Resize(0);
}

// The order is view, hidden edges, slices, visible edges, so that the slices blend over the far
// edges and the near ones lie on top.
bool COpenGlTextureBrickRenderer::Render(CGlLibrary* gl, const QRect& rect, const CMatrix3D& view,
                                         CImageContainer* container, int stack,
                                         CProgressThread* progress) {
    if (rect.isEmpty())
        return true;
    // Without the binding every call would do nothing and the picture would seem drawn.
    if (container == nullptr || gl == nullptr || !gl->IsLoaded())
        return false;
    SetTextureProgressStep(progress, container);
    const VolumeExtent extent = PhysicalExtent(container);
    // Must come before both DrawFrame calls, which read the projection and model-view matrices
    // back from OpenGL.
    SetupView(gl, extent, rect, view);
    bool drawn = !GetDrawFrame() || DrawFrame(gl, extent, true, false);
    if (drawn) {
        // Saves the enable switches, since DrawSlices turns on blending and texturing and has many
        // early returns. The pop follows directly, whatever the result.
        gl->glPushAttrib(GL_ENABLE_BIT);
        drawn = DrawSlices(gl, view, container, stack, progress);
        gl->glPopAttrib();
    }
    if (drawn) {
        // The result can be ignored: DrawFrame fails only without a library, which was ruled out
        // above.
        if (GetDrawFrame())
            (void)DrawFrame(gl, extent, false, true);
        // Waits until the drawing is complete, so the picture is finished when true is returned.
        gl->glFinish();
        return true;
    }
    // A stopped frame keeps its resident textures for the next call; another failure drops them
    // with the bricks.
    if (!TextureStopRequested(progress))
        ReleaseTextures(gl);
    return false;
}

// Clears the picture and sets both matrices. The perspective and the eye distance go into the
// projection matrix, the view and the centring into the model-view matrix.
void COpenGlTextureBrickRenderer::SetupView(CGlLibrary* gl, const VolumeExtent& extent,
                                            const QRect& rect, const CMatrix3D& view) {
    const TextureCamera camera =
        PlaceTextureCamera(extent, rect, view, projectionAngle, projectionDistance);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
    gl->glViewport(rect.left(), rect.top(), rect.width(), rect.height());
    gl->glClearDepth(1.0);
    // Red is the lowest byte of the colour: 0x00FF8000 gives red 0, green 128/255 and blue 1.
    gl->glClearColor(float(m_background & 0xFF) / 255.0f,
                     float((m_background >> 8) & 0xFF) / 255.0f,
                     float((m_background >> 16) & 0xFF) / 255.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With the test off the slices write no depth either, so the depth buffer stays as cleared for
    // the frame edges, which turn the test on themselves.
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glShadeModel(GL_FLAT);
    gl->glDisable(GL_LIGHTING);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    gl->gluPerspective(camera.fieldOfViewDegrees, camera.aspect, camera.nearPlane, camera.farPlane);
    // Moves the scene away from the eye, which looks along negative z.
    gl->glTranslatef(0.0f, 0.0f, float(-camera.eyeDistance));
    gl->glMatrixMode(GL_MODELVIEW);
    GLdouble columns[16];
    view.ToColumns(columns);
    gl->glLoadMatrixd(columns);
    // The last transform given is the first applied to a vertex: the volume is centred on the
    // origin before the view turns it. An extent of 100 then reaches from -50 to 50.
    gl->glTranslatef(float(-extent.x / 2), float(-extent.y / 2), float(-extent.z / 2));
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// Without residency the bricks are built for each call and no names are made. With it, existing
// names mean that bricks and textures of an earlier frame can be used again; otherwise bricks and
// names are made together, one name per brick.
bool COpenGlTextureBrickRenderer::prepareBricks(CGlLibrary* gl, CImageContainer* container) {
    if (!m_resident) {
        ReleaseTextures(gl);
        return BuildBricks(container);
    }
    if (m_names.GetCount() > 0)
        return true;
    // Bricks can be left without names from a frame that was not resident; they are cleared before
    // the new list is built.
    ReleaseTextures(gl);
    if (!BuildBricks(container) || !m_names.SetSize(Bricks().GetCount()))
        return false;
    if (m_names.GetCount() > 0)
        gl->glGenTextures(m_names.GetCount(), reinterpret_cast<GLuint*>(m_names.GetData()));
    // Recorded before the checks below, so that after a failure this thread can still release the
    // names.
    m_owner = std::this_thread::get_id();
    // Name 0 is the default texture and, in a brick, means not resident, so it cannot stand for a
    // brick's own texture.
    for (int k = 0; k < m_names.GetCount(); ++k)
        if (m_names.GetAt(k) == 0)
            return false;
    return gl->glGetError() == GL_NO_ERROR;
}

// Type, residency and size are settled before prepareBricks, because each can make the present
// bricks or textures useless. Palette, channel tables and reciprocals are ready before the first
// brick is uploaded.
bool COpenGlTextureBrickRenderer::DrawSlices(CGlLibrary* gl, const CMatrix3D& view,
                                             CImageContainer* container, int stack,
                                             CProgressThread* progress) {
    if (container == nullptr || gl == nullptr)
        return false;
    // A negative value means not yet estimated, so the estimate is made again only while it stays
    // negative.
    if (m_textureMemory < 0)
        m_textureMemory = CGlLibrary::EstimateTextureMemory();
    const ImageDimensions d = container->GetDimensions();
    double scaled[3] = {1, 1, 1};
    if (!ScaledVoxelSizes(*this, container, scaled))
        return false;
    const int sub[3] = {GetSubsampleX(), GetSubsampleY(), GetSubsampleZ()};
    const bool shared = gl->IsExtensionSupported("GL_EXT_shared_texture_palette") != 0;
    const bool paletted = gl->IsExtensionSupported("GL_EXT_paletted_texture") != 0;
    const int texelType = d.channels == 1 && paletted ? kTexelColourIndex : kTexelRgba;
    // Textures hold texels of the old type, so a change marks them invalid and the release follows
    // below.
    if (texelType != GetTexelType()) {
        SetTexelType(texelType);
        SetTexturesValid(false);
    }
    m_resident = FitsTextureMemory(TextureStackBytes(d.samples, d.lines, d.planes, sub, texelType),
                                   m_textureMemory);
    if (!AreTexturesValid()) {
        ReleaseTextures(gl);
        SetTexturesValid(true);
    }
    // The checks further down should report only errors raised from here on; an old error would
    // otherwise fail this frame.
    drainErrors(gl);
    if (texelType == kTexelColourIndex) {
        std::int32_t identity = 0;
        if (!BuildChannelTable8(m_palette, &identity, 0, kTexelRgba))
            return false;
        // With the shared extension one table serves all textures and is set once per frame.
        // Without it, drawBrick gives the table to each texture after its upload.
        if (shared)
            gl->glColorTableEXT(kSharedTexturePalette, GL_RGBA8, 256, GL_RGBA, GL_UNSIGNED_BYTE,
                                m_palette);
    }
    if (gl->glGetError() != GL_NO_ERROR)
        return false;
    const int size = GetMaxTextureSize(gl);
    // The bricks are cut to this size, so a change releases them and prepareBricks builds new
    // ones.
    if (size != CTextureBrickRenderer::GetMaxTextureSize()) {
        ReleaseTextures(gl);
        SetMaxTextureSize(size);
    }
    if (!PrepareChannelTables(container) || !prepareBricks(gl, container))
        return false;

    SliceStackChoice choice;
    if (!ChooseSliceStack(view, scaled[1] / scaled[0], scaled[2] / scaled[0], choice))
        return false;
    // Blending makes the picture depend on the order in which slices are drawn, so the reverse
    // flag of the chosen stack is part of it.
    const std::vector<int> order = StackDrawingOrder(Bricks(), choice.axis, choice.reverse);
    const double total = double(GetTexelTotal(choice.axis));
    const double weight = total > 0 ? double(d.samples) * d.lines * d.planes / total : 0.0;

    gl->glEnable(GL_BLEND);
    // The switch is touched only where the extension exists, as the unknown name would raise an
    // error. It is set both ways because a palette left enabled by earlier drawing is not wanted
    // for RGBA texels.
    if (shared) {
        if (texelType == kTexelColourIndex)
            gl->glEnable(kSharedTexturePalette);
        else
            gl->glDisable(kSharedTexturePalette);
    }
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glEnable(GL_TEXTURE_2D);
    // drawBrick extracts texels, and the mixing of several channels looks for this table then.
    if (d.channels >= 2 && !BuildReciprocalTable(static_cast<int>(d.channels)))
        return false;
    const GLint clamp = edgeClamp(gl);
    for (const int k : order) {
        if (!drawBrick(gl, container, stack, k, shared))
            return false;
        const TextureBrick& brick = *Bricks().GetAt(k);
        const float corners[4][3] = {
            {brick.x[0], brick.y[0], brick.z[0]},
            {brick.x[1], brick.y[1], brick.z[1]},
            {brick.x[2], brick.y[2], brick.z[2]},
            {brick.x[3], brick.y[3], brick.z[3]},
        };
        // Modulating with the white set below leaves the texel's colour and alpha unchanged.
        gl->glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Wrapping and filters belong to the bound texture object, so they are set after drawBrick
        // has bound this brick's texture.
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, clamp);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, clamp);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
        // line the texture would be incomplete and not be applied.
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glBegin(GL_QUADS);
        gl->glColor3f(1.0f, 1.0f, 1.0f);
        for (int v = 0; v < 4; ++v) {
            gl->glTexCoord2f(brick.s[v], brick.t[v]);
            gl->glVertex3f(float(corners[v][0] * scaled[0]), float(corners[v][1] * scaled[1]),
                           float(corners[v][2] * scaled[2]));
        }
        gl->glEnd();
        if (progress != nullptr) {
            progress->Advance(weight * double(brick.width) * brick.height);
            // Checked after each brick, so a stop takes effect within one brick. Render's
            // attribute pop restores the switches left on here.
            if (TextureStopRequested(progress))
                return false;
        }
    }
    return true;
}

// On success the brick's texture is bound, ready for the caller's quad. A resident brick needs
// only the binding; another one is extracted and uploaded first.
bool COpenGlTextureBrickRenderer::drawBrick(CGlLibrary* gl, CImageContainer* container, int stack,
                                            int k, bool shared) {
    TextureBrick& brick = *Bricks().GetAt(k);
    if (brick.textureName != 0) {
        gl->glBindTexture(GL_TEXTURE_2D, GLuint(brick.textureName));
        return true;
    }
    const int bytes = TexelBytes(GetTexelType());
    const int side = CTextureBrickRenderer::GetMaxTextureSize();
    // UploadBrick has no format for BGRA and would report success without an upload, so the type
    // is refused here. The buffer is sized for the largest brick: side 256 at 4 bytes takes 262144
    // bytes.
    if (bytes == 0 || GetTexelType() == kTexelBgra ||
        !UploadBuffer().EnsureSize(side * side * bytes))
        return false;
    // A brick that is not kept goes into the default texture 0, which the next such brick
    // overwrites.
    const bool keep = m_resident && k < m_names.GetCount();
    gl->glBindTexture(GL_TEXTURE_2D, keep ? GLuint(m_names.GetAt(k)) : 0u);
    if (!UploadBrick(gl, container, stack, k))
        return false;
    // The name is noted only after a successful upload, so a failed brick is not taken for
    // resident later.
    if (keep)
        brick.textureName = m_names.GetAt(k);
    // This table belongs to the bound texture, so it is set while the brick's texture is still
    // bound.
    if (GetTexelType() == kTexelColourIndex && !shared) {
        gl->glColorTableEXT(GL_TEXTURE_2D, GL_RGBA8, 256, GL_RGBA, GL_UNSIGNED_BYTE, m_palette);
        return gl->glGetError() == GL_NO_ERROR;
    }
    return true;
}

// Fills whichever texture is bound, so the caller binds first and also sizes the upload buffer; a
// buffer too small for the brick is refused.
bool COpenGlTextureBrickRenderer::UploadBrick(CGlLibrary* gl, CImageContainer* container, int stack,
                                              int index) {
    if (gl == nullptr || index < 0 || index >= Bricks().GetCount())
        return false;
    const TextureBrick& b = *Bricks().GetAt(index);
    const int type = GetTexelType();
    const int bytes = TexelBytes(type);
    std::uint8_t* buffer = UploadBuffer().GetData();
    if (bytes == 0 || buffer == nullptr || UploadBuffer().GetCount() < b.width * b.height * bytes)
        return false;
    if (!ExtractBrickTexels(*this, buffer, b.width * bytes, b, stack, container))
        return false;
    struct Format {
        GLint internal;
        GLenum format;
    };
    Format f{};
    switch (type) {
    case kTexelColourIndex:
        f = {GLint(kColourIndex8), GL_COLOR_INDEX};
        break;
    case kTexelLuminance:
        // As internal formats, the plain numbers 1, 2 and 4 are OpenGL's component counts.
        f = {1, GL_LUMINANCE};
        break;
    case kTexelLuminanceAlpha:
        f = {2, GL_LUMINANCE_ALPHA};
        break;
    case kTexelRgba:
        f = {4, GL_RGBA};
        break;
    default:
        return true; // other types upload nothing
    }
    // The buffer's rows have no padding. With the default alignment of 4, a row of two 1-byte
    // texels would be taken as 4 bytes long and the following rows read from the wrong place.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, f.internal, b.width, b.height, 0, f.format, GL_UNSIGNED_BYTE,
                     buffer);
    return gl->glGetError() == GL_NO_ERROR;
}

// Relies on the matrices set by SetupView: it combines them to find which edges are hidden, while
// the vertices go out in volume coordinates and are transformed by OpenGL.
bool COpenGlTextureBrickRenderer::DrawFrame(CGlLibrary* gl, const VolumeExtent& extent,
                                            bool hiddenEdges, bool visibleEdges, float mix) {
    if (gl == nullptr)
        return false;
    // The depth test enabled below ends with the pop, so the slices drawn after the first pass
    // still run without it.
    gl->glPushAttrib(GL_ENABLE_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDisable(GL_LIGHTING);
    GLdouble projection[16] = {}, modelView[16] = {};
    gl->glGetDoublev(GL_PROJECTION_MATRIX, projection);
    gl->glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    CMatrix3D t, view;
    t.SetFromColumns(projection);
    view.SetFromColumns(modelView);
    t.Multiply(view);
    const TextureFrame frame = PlaceTextureFrame(t, extent, m_background, mix);
    gl->glBegin(GL_LINES);
    ForEachFrameEdge(frame.hidden, frame.colours, [&](int a, int c, const float* colour) {
        // Compared by address, so that hidden edges are recognised even if both colours have the
        // same values.
        const bool dim = colour == frame.colours.hidden;
        // An edge is skipped before any of its vertices is sent; GL_LINES pairs vertices as they
        // come, and a single one would shift all later lines.
        if (dim ? !hiddenEdges : !visibleEdges)
            return;
        const Point3D pa = FrameCorner(a, frame.low, frame.high);
        const Point3D pc = FrameCorner(c, frame.low, frame.high);
        gl->glColor3f(colour[0], colour[1], colour[2]);
        gl->glVertex3f(float(pa.x), float(pa.y), float(pa.z));
        gl->glVertex3f(float(pc.x), float(pc.y), float(pc.z));
    });
    gl->glEnd();
    gl->glPopAttrib();
    return true;
}

} // namespace ostra
