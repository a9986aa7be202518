// CD3dSurfaceDrawer: the view, material, frame and the cut groups through the Direct3D facade.
#include <data-server/graphics/surface/d3d_surface_drawer.h>

#include <data-server/graphics/surface/surface_camera.h>
#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_material.h>
#include <data-server/graphics/volume/frame_box.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace ostra {

namespace {

// The mesh's vertices are the facade's lit vertices as they stand.
static_assert(sizeof(MeshVertex) == sizeof(LitVertex));
// A change that moves the normal in just one of the two structs stops the build here, since the
// draw calls below hand mesh memory to the target as LitVertex without converting a field.
static_assert(offsetof(MeshVertex, nx) == offsetof(LitVertex, nx));
const LitVertex* lit(const MeshVertex* v) {
    return reinterpret_cast<const LitVertex*>(v);
}

// The cutting loops derive their piece sizes from this limit: strips round it down to an even
// number, triangles to a multiple of three, and fans use it whole.
constexpr int kMax = D3d::kMaxVerticesPerCall;

// Fractions are clamped before rounding, so a channel cannot spill into its neighbour. For example
// (1, 0.5, 0) gives 255, 128 (127.5 rounds away from zero) and 0, which with the fixed full alpha
// is 0xFFFF8000.
std::uint32_t argb(float r, float g, float b) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

D3dColourValue opaque(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// The depth of gluPerspective (-1 ... 1) as Direct3D keeps it (0 ... 1): the third row becomes
// the mean of the third and the fourth.
CMatrix3D direct3dDepth(const CMatrix3D& perspective) {
    // After the division by w the new row yields (z / w + 1) / 2: -1 at the near plane becomes 0,
    // 0 becomes 0.5 and 1 at the far plane stays 1. The other rows, and with them x, y and w, are
    // unchanged.
    CMatrix3D m = perspective;
    for (int c = 0; c < 4; ++c)
        m.SetElement(2, c, (perspective.GetElement(2, c) + perspective.GetElement(3, c)) / 2.0);
    return m;
}

} // namespace

// Has to run before DrawFrame, which reads back the projection and world matrices set here. An
// empty viewport is answered ahead of the null checks, so it succeeds even without a target or a
// light.
GlBool CD3dSurfaceDrawer::SetupView(const SurfaceViewParameters& view) {
    if (view.viewport.IsEmpty())
        return 1;
    CDirect3dTarget* target = view.target;
    if (target == nullptr || view.light == nullptr)
        return 0;
    const CSurfaceLight& light = *view.light;
    const SurfaceCamera camera = PlaceSurfaceCamera(view);
    bool ok = target->SetViewport(QRect(view.viewport.left, view.viewport.top,
                                        view.viewport.Width(), view.viewport.Height())) != 0;
    float r, g, b;
    light.GetBackgroundColor(r, g, b);
    // Here and below the call stands to the left of "&& ok", so one refused setting does not keep
    // the later ones from being tried; the other way round, the first failure would skip the rest.
    ok = target->Clear(argb(r, g, b), 1.0f) != 0 && ok;
    const std::uint32_t states[][2] = {
        {D3d::kRsZEnable, 1},          {D3d::kRsZFunc, D3d::kCmpLessEqual},
        {D3d::kRsNormalizeNormals, 1}, {D3d::kRsShadeMode, D3d::kShadeGouraud},
        {D3d::kRsLighting, 1},         {D3d::kRsFillMode, D3d::kFillSolid},
        {D3d::kRsSpecularEnable, 1},   {D3d::kRsLocalViewer, 1},
    };
    for (const auto& [state, value] : states)
        ok = target->SetRenderState(state, value) != 0 && ok;
    // The eye's frame is the world's: the view matrix is the identity and the light stands
    // where OpenGL's does in eye coordinates.
    ok = target->SetViewMatrix(CMatrix3D()) != 0 && ok;
    ok = target->SetProjectionMatrix(direct3dDepth(PerspectiveMatrix(
             camera.fieldOfView, camera.aspect, camera.nearPlane, camera.farPlane))) != 0 &&
         ok;
    // The whole model-view goes into the world matrix. Direct3D takes light positions in world
    // space, so the light does not turn with the model.
    ok = target->SetWorldMatrix(camera.modelView) != 0 && ok;
    float position[4];
    SurfaceLightPosition(light, view.Diagonal(), position);
    D3dLight light0;
    light0.type = D3d::kLightPoint;
    light.GetAmbient(r, g, b);
    light0.ambient = opaque(r, g, b);
    // Diffuse is black both here and in the material, so the shading consists of the ambient and
    // specular terms, the light's directional colour feeding the specular one.
    light0.diffuse = opaque(0, 0, 0);
    light.GetDirectional(r, g, b);
    light0.specular = opaque(r, g, b);
    light0.position[0] = position[0];
    light0.position[1] = position[1];
    light0.position[2] = position[2];
    light0.range = 1e18f; // everywhere, as an OpenGL light shines
    light0.attenuation0 = 1.0f;
    ok = target->SetLight(0, light0) != 0 && ok;
    ok = target->LightEnable(0, 1) != 0 && ok;
    return ok ? 1 : 0;
}

GlBool CD3dSurfaceDrawer::SetMaterial(CDirect3dTarget* target, const CSurfaceMaterial* material) {
    if (target == nullptr || material == nullptr)
        return 0;
    D3dMaterial m;
    float r, g, b;
    material->GetAmbient(r, g, b);
    m.ambient = opaque(r, g, b);
    m.diffuse = opaque(0, 0, 0);
    material->GetSpecular(r, g, b);
    m.specular = opaque(r, g, b);
    m.emissive = opaque(0, 0, 0);
    // The same factor stands in the OpenGL drawer's SetMaterial: a shininess of 10 gives an
    // exponent of 40 in both. Changing it in one place would make the highlights differ in size.
    m.power = 4.0f * material->GetShininess();
    // No ambient light but the light's own, the viewer local to the highlights.
    bool ok = target->SetRenderState(D3d::kRsAmbient, 0) != 0;
    ok = target->SetRenderState(D3d::kRsLocalViewer, 1) != 0 && ok;
    ok = target->SetMaterial(m) != 0 && ok;
    return ok ? 1 : 0;
}

GlBool CD3dSurfaceDrawer::DrawFrame(CDirect3dTarget* target, const CSurfaceLight* light, double ex,
                                    double ey, double ez, float blend) {
    // PushStateBlock comes last in the condition, so a null argument leaves nothing to pop. Past
    // this point each return has to pop the block, the failure path below included.
    if (target == nullptr || light == nullptr || target->PushStateBlock() == 0)
        return 0;
    CMatrix3D projection, world;
    if (target->GetProjectionMatrix(projection) == 0 || target->GetWorldMatrix(world) == 0) {
        target->PopStateBlock();
        return 0;
    }
    // Multiplies in place: from here on the variable holds projection x world and takes box
    // coordinates straight to clip space.
    projection.Multiply(world);
    const Point3D low{0, 0, 0}, high{ex, ey, ez};
    const std::array<bool, 8> hidden = HiddenFrameCorners(
        ProjectFrameCorners(projection, low, high), FrameDepth::kSmallerIsNearer);
    float r, g, b;
    light->GetBackgroundColor(r, g, b);
    const FrameColours colours = FrameColoursFor(r, g, b, blend);
    // Lines carry their own colour: unlit, in the depth test as the mesh drawn after them.
    target->SetRenderState(D3d::kRsLighting, 0);
    target->SetRenderState(D3d::kRsZEnable, 1);
    // An edge arrives as two corner numbers, turned back into coordinates of the box from the
    // origin to (ex, ey, ez). The target's own matrices then place the line.
    ForEachFrameEdge(hidden, colours, [&](int a, int c, const float* colour) {
        const Point3D pa = FrameCorner(a, low, high), pc = FrameCorner(c, low, high);
        target->DrawLine(static_cast<float>(pa.x), static_cast<float>(pa.y),
                         static_cast<float>(pa.z), static_cast<float>(pc.x),
                         static_cast<float>(pc.y), static_cast<float>(pc.z), colour[0], colour[1],
                         colour[2]);
    });
    target->PopStateBlock();
    return 1;
}

GlBool CD3dSurfaceDrawer::DrawMesh(CDirect3dTarget* target, const CSurfaceMesh* mesh, GlBool cull) {
    if (target == nullptr || mesh == nullptr)
        return 0;
    // Set outside any state block, so this cull mode stays on the target after the mesh is drawn.
    target->SetRenderState(D3d::kRsCullMode, cull != 0 ? D3d::kCullCw : D3d::kCullNone);
    return DrawGroups(target, mesh);
}

GlBool CD3dSurfaceDrawer::DrawGroups(CDirect3dTarget* target, const CSurfaceMesh* mesh) {
    if (target == nullptr || mesh == nullptr)
        return 0;
    (void)DrawStrips(target, &mesh->Vertices(MeshGroup::kSurfaceStrips),
                     mesh->Lengths(MeshGroup::kSurfaceStrips));
    (void)DrawStrips(target, &mesh->Vertices(MeshGroup::kCapStrips),
                     mesh->Lengths(MeshGroup::kCapStrips));
    (void)DrawFans(target, &mesh->Vertices(MeshGroup::kSurfaceFans),
                   mesh->Lengths(MeshGroup::kSurfaceFans));
    (void)DrawFans(target, &mesh->Vertices(MeshGroup::kCapFans),
                   mesh->Lengths(MeshGroup::kCapFans));
    (void)DrawTriangles(target, &mesh->Vertices(MeshGroup::kSurfaceTriangles));
    (void)DrawTriangles(target, &mesh->Vertices(MeshGroup::kCapTriangles));
    // A group without vertices makes its draw method return 0, which is normal for a mesh lacking
    // that primitive. Those results are dropped, and 1 means just that both pointers were given.
    return 1;
}

GlBool CD3dSurfaceDrawer::DrawStrips(CDirect3dTarget* target,
                                     const CPageArray<MeshVertex>* vertices,
                                     const CPageArray<std::int32_t>* lengths) {
    if (target == nullptr || vertices == nullptr || lengths == nullptr || lengths->GetCount() == 0)
        return 0;
    // Winding alternates along a strip, so a piece has to start at an even offset. A run of 65535
    // vertices goes out as 65534 and then, 65532 further on, 3: 65532 + 1 triangles, the 65533 of
    // the uncut strip.
    constexpr int kEven = kMax & ~1;
    std::int64_t at = 0;
    for (std::int32_t i = 0; i < lengths->GetCount(); ++i) {
        std::int64_t n = (*lengths)[i];
        // The sum is taken in 64 bits and tested before the run is read. Runs ahead of a bad
        // length have already been drawn when 0 is returned.
        if (n < 0 || at + n > vertices->GetCount())
            return 0;
        const MeshVertex* p = vertices->Data() + at;
        at += n;
        while (n > kEven) {
            target->DrawTriangleStrip(lit(p), kEven);
            p += kEven - 2;
            n -= kEven - 2;
        }
        target->DrawTriangleStrip(lit(p), static_cast<int>(n));
    }
    return 1;
}

GlBool CD3dSurfaceDrawer::DrawFans(CDirect3dTarget* target, const CPageArray<MeshVertex>* vertices,
                                   const CPageArray<std::int32_t>* lengths) {
    if (target == nullptr || vertices == nullptr || lengths == nullptr || lengths->GetCount() == 0)
        return 0;
    std::vector<LitVertex> piece; // the centre, then rim vertices: made only for long fans
    std::int64_t at = 0;
    for (std::int32_t i = 0; i < lengths->GetCount(); ++i) {
        const std::int64_t n = (*lengths)[i];
        if (n < 0 || at + n > vertices->GetCount())
            return 0;
        const MeshVertex* fan = vertices->Data() + at;
        at += n;
        if (n <= kMax) {
            target->DrawTriangleFan(lit(fan), static_cast<int>(n));
            continue;
        }
        target->DrawTriangleFan(lit(fan), kMax);
        piece.resize(kMax);
        // The centre stays in slot 0 for all continuation pieces of this fan; the copies below
        // write from slot 1 on.
        piece[0] = *lit(fan);
        std::int64_t rim = kMax - 1; // the last rim vertex drawn, where the next piece starts
        // With n = 131070 the first call ends at vertex 65534; one pass sends 65534 ... 131067 and
        // the rest is 131067 ... 131069. That makes 65533 + 65533 + 2 triangles, the n - 2 of the
        // whole fan.
        while (n - rim > kMax - 1) {
            std::copy(lit(fan + rim), lit(fan + rim + kMax - 1), piece.begin() + 1);
            target->DrawTriangleFan(piece.data(), kMax);
            rim += kMax - 2;
        }
        // Between 2 and kMax - 1, so the last call has at least one triangle and fits the limit: n
        // = 65536 leaves a rest of 2 and a call of 3 vertices.
        const auto rest = static_cast<int>(n - rim);
        std::copy(lit(fan + rim), lit(fan + n), piece.begin() + 1);
        target->DrawTriangleFan(piece.data(), rest + 1);
    }
    return 1;
}

GlBool CD3dSurfaceDrawer::DrawTriangles(CDirect3dTarget* target,
                                        const CPageArray<MeshVertex>* vertices) {
    if (target == nullptr || vertices == nullptr || vertices->GetCount() == 0)
        return 0;
    constexpr int kPiece = kMax / 3 * 3;
    const MeshVertex* p = vertices->Data();
    // No triangle is split between calls, as a full piece is a multiple of three: 70002 vertices
    // go out as 65535 and 4467.
    for (std::int64_t left = vertices->GetCount(); left > 0; left -= kPiece) {
        const int n = static_cast<int>(std::min<std::int64_t>(left, kPiece));
        target->DrawTriangleList(lit(p), n);
        p += n;
    }
    return 1;
}

} // namespace ostra
