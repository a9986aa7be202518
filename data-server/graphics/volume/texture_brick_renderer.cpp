// The texture renderers' settings and the bricks of the three stacks.
#include <data-server/graphics/volume/texture_brick_renderer.h>

#include <data-server/recording/image_container.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace ostra {

namespace {

// The smallest change of a colour or transparency value that changes the texels.
constexpr float kTexelChange = 0.01f;

// A stored value that is NaN counts as changed: the comparison with the limit is false for it, and
// the negation makes that true. Writing it as a plain > would let NaN pass as unchanged.
bool differs(float stored, float value) {
    return !(std::fabs(stored - value) <= kTexelChange);
}

// The first voxel of each tile: each starts on the last voxel of the one before.
std::vector<int> tileStarts(const CIntArray& sizes) {
    // Starts and sizes run in parallel. Sizes 8, 8, 4, 2, 2 give starts 0, 7, 14, 17, 18, and the
    // last tile ends on voxel 19 of an axis of 20.
    std::vector<int> starts(static_cast<std::size_t>(sizes.GetCount()));
    int start = 0;
    for (int k = 0; k < sizes.GetCount(); ++k) {
        starts[static_cast<std::size_t>(k)] = start;
        start += sizes.GetAt(k) - 1;
    }
    return starts;
}

} // namespace

// Greedy from the largest side: n is what is still to cover, counting the voxel shared with the
// last tile. For extent 20 and limit 8 it takes 8 (13 left), 8 (6 left), 4 (3 left), 2 (2 left)
// and 2. An extent of 0 or less succeeds with no tiles.
bool TextureTileSizes(int extent, int limit, CIntArray& sizes) {
    (void)sizes.Resize(0);
    int size = limit;
    int n = extent;
    while (n > 0) {
        if (size < 1)
            return false;
        // A halved size is never raised again, so the sides only shrink along the axis. With a
        // power of two as limit they all stay powers of two.
        if (n < size) {
            size /= 2;
            continue;
        }
        // Tiles of one voxel share that voxel with their neighbours and never get further.
        if (size == 1 && n > 1) {
            (void)sizes.Resize(0);
            return false;
        }
        if (!sizes.Push(size))
            return false;
        // Without this exit n would fall to 1 and a needless one-voxel tile would follow.
        if (n == size)
            break;
        n -= size - 1;
    }
    return true;
}

// The factor is clamped before the comparison, so passing 0 while the factor is 1 keeps the
// textures valid. Only the flag changes here; the bricks keep their old grid until BuildBricks
// runs again.
bool CTextureBrickRenderer::SetSubsampleX(int factor) {
    factor = factor < 1 ? 1 : factor;
    if (factor != m_subsample[0])
        m_texturesValid = false;
    m_subsample[0] = factor;
    return true;
}

bool CTextureBrickRenderer::SetSubsampleY(int factor) {
    factor = factor < 1 ? 1 : factor;
    if (factor != m_subsample[1])
        m_texturesValid = false;
    m_subsample[1] = factor;
    return true;
}

bool CTextureBrickRenderer::SetSubsampleZ(int factor) {
    factor = factor < 1 ? 1 : factor;
    if (factor != m_subsample[2])
        m_texturesValid = false;
    m_subsample[2] = factor;
    return true;
}

void CTextureBrickRenderer::invalidateUnlessPalette(bool changed) {
    // Palette and grey texels carry no colour: their palette is made anew at every rendering.
    if (changed && m_texelType != kTexelColourIndex && m_texelType != kTexelLuminance)
        m_texturesValid = false;
}

bool CTextureBrickRenderer::SetTransparency(int channel, float ascent, float offset,
                                            float maximum) {
    // The stored values must be read before the setter below overwrites them. A channel without an
    // entry gets one from this read, so the new values are then compared with the defaults.
    float a = 0, o = 0, m = 0;
    const bool read = m_transfer.GetTransparency(channel, a, o, m);
    invalidateUnlessPalette(!read || differs(a, ascent) || differs(o, offset) ||
                            differs(m, maximum));
    return m_transfer.SetTransparency(channel, ascent, offset, maximum);
}

bool CTextureBrickRenderer::SetColour(int channel, float red, float green, float blue) {
    float r = 0, g = 0, b = 0;
    const bool read = m_transfer.GetColour(channel, r, g, b);
    invalidateUnlessPalette(!read || differs(r, red) || differs(g, green) || differs(b, blue));
    return m_transfer.SetColour(channel, red, green, blue);
}

bool CTextureBrickRenderer::BuildBricks(CImageContainer* container) {
    // The maximum texture size starts at 0, so this fails until SetMaxTextureSize has been called.
    // The subsampling test also guards the divisions below.
    if (container == nullptr || m_maxTextureSize < 1 || m_subsample[0] < 1 || m_subsample[1] < 1 ||
        m_subsample[2] < 1)
        return false;
    const ImageDimensions dims = container->GetDimensions();
    // Integer division drops the remainder: 513 samples at a factor of 2 give 256 columns. An
    // extent that comes to 0 leaves its tile list empty, which makes every product of the count 0,
    // so the build succeeds with no bricks.
    const int X = static_cast<int>(dims.samples) / m_subsample[0];
    const int Y = static_cast<int>(dims.lines) / m_subsample[1];
    const int Z = static_cast<int>(dims.planes) / m_subsample[2];
    CIntArray tx, ty, tz;
    if (!TextureTileSizes(X, m_maxTextureSize, tx) || !TextureTileSizes(Y, m_maxTextureSize, ty) ||
        !TextureTileSizes(Z, m_maxTextureSize, tz))
        return false;
    m_texelTotals[0] = m_texelTotals[1] = m_texelTotals[2] = 0;
    // One product per stack, x, z, then y: the tiles of a slice times the slices. A grid of 256 x
    // 256 x 100 with limit 256 has 1, 1 and 5 tiles, so 1280 + 100 + 1280 = 2660 bricks. The sum
    // is 64-bit so that it can be tested against the int range before the cast.
    const std::int64_t count = static_cast<std::int64_t>(ty.GetCount()) * tz.GetCount() * X +
                               static_cast<std::int64_t>(ty.GetCount()) * tx.GetCount() * Z +
                               static_cast<std::int64_t>(tz.GetCount()) * tx.GetCount() * Y;
    if (count > INT32_MAX)
        return false;
    (void)m_bricks.Resize(0);
    if (count > 0 && !m_bricks.SetCount(static_cast<int>(count)))
        return false;
    const std::vector<int> sx = tileStarts(tx), sy = tileStarts(ty), sz = tileStarts(tz);
    int next = 0;
    // A brick of the stack `axis` at `depth` from tile (a, b) of its two in-plane axes, the
    // corners' order (a0, b0), (a0, b1), (a1, b1), (a1, b0).
    const auto add = [&](int axis, int depth, int a0, int aSize, int b0, int bSize) {
        // The index runs on through all three stacks, so the loops below must add exactly the
        // number of bricks counted above.
        TextureBrick& brick = *m_bricks.GetAt(next++);
        // The reset also sets the texture name to 0, which marks the brick as not resident.
        brick = TextureBrick{};
        brick.width = aSize;
        brick.height = bSize;
        brick.axis = axis;
        // Corners lie on the first and last voxel, not one past it: tiles of 8 starting at 0 and 7
        // span 0 to 7 and 7 to 14, so their edges meet.
        const float a[4] = {float(a0), float(a0), float(a0 + aSize - 1), float(a0 + aSize - 1)};
        const float b[4] = {float(b0), float(b0 + bSize - 1), float(b0 + bSize - 1), float(b0)};
        const float s[4] = {0, 0, 1, 1};
        const float t[4] = {0, 1, 1, 0};
        for (int k = 0; k < 4; ++k) {
            brick.s[k] = s[k];
            brick.t[k] = t[k];
            const float d = float(depth);
            // In-plane axes (a, b) are (y, z) for the x stack, (x, z) for the y stack and (x, y)
            // for the z stack. The region below and the loops' arguments must follow the same
            // pairing.
            brick.x[k] = axis == 0 ? d : a[k];
            brick.y[k] = axis == 1 ? d : axis == 0 ? a[k] : b[k];
            brick.z[k] = axis == 2 ? d : b[k];
        }
        // The region: the in-plane tiles and one voxel along the stack's axis.
        int origin[3], size[3];
        origin[axis] = depth;
        size[axis] = 1;
        const int first = axis == 0 ? 1 : 0;
        const int second = axis == 2 ? 1 : 2;
        origin[first] = a0;
        size[first] = aSize;
        origin[second] = b0;
        size[second] = bSize;
        brick.xOrigin = origin[0];
        brick.xSize = size[0];
        brick.yOrigin = origin[1];
        brick.ySize = size[1];
        brick.zOrigin = origin[2];
        brick.zSize = size[2];
        // Shared voxels count once for each brick that holds them: a 20 x 20 plane cut with limit
        // 8 has sides summing to 24, so 576 texels instead of 400.
        m_texelTotals[axis] += static_cast<std::int64_t>(aSize) * bSize;
    };
    // The bricks of one plane are adjacent, so plane z starts at index z times the tiles per
    // plane.
    for (int z = 0; z < Z; ++z)
        for (int j = 0; j < ty.GetCount(); ++j)
            for (int i = 0; i < tx.GetCount(); ++i)
                add(2, z, sx[std::size_t(i)], tx.GetAt(i), sy[std::size_t(j)], ty.GetAt(j));
    for (int y = 0; y < Y; ++y)
        for (int j = 0; j < tz.GetCount(); ++j)
            for (int i = 0; i < tx.GetCount(); ++i)
                add(1, y, sx[std::size_t(i)], tx.GetAt(i), sz[std::size_t(j)], tz.GetAt(j));
    for (int x = 0; x < X; ++x)
        for (int j = 0; j < tz.GetCount(); ++j)
            for (int i = 0; i < ty.GetCount(); ++i)
                add(0, x, sy[std::size_t(i)], ty.GetAt(i), sz[std::size_t(j)], tz.GetAt(j));
    return true;
}

} // namespace ostra
