// Tile, grid, gradient and reveal plans.
#include <user-interface/shell/bmp_fill_plans.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace kyr710 {
namespace {

// Nearest integer, halves to even, as the windows' arithmetic rounds.
int Nearest(double value) {
    // Works out where pictures go, in whole units, and leaves the painting to the caller.
    // TileBlocks, BackgroundGrid and GradientBands return finished lists; RevealPicture instead
    // runs over time, calling `copy` for each block and `clock` for its pacing. Nothing is kept
    // between calls, so equal arguments give equal plans, and a reveal repeats exactly when the
    // seed and the clock readings are the same.
    return static_cast<int>(std::nearbyint(value));
}

// `block` cut to the picture; empty when it lies outside.
PixelBlock ClippedTo(PixelBlock block, int width, int height) {
    // The far edges are taken before x and y move, so that cutting at the left or top also
    // shortens the block. In a picture 100 wide, a 30-pixel block at 90 keeps a width of 10, and
    // one at 120 ends with 0.
    const int right = std::min(block.x + block.width, width);
    const int bottom = std::min(block.y + block.height, height);
    block.x = std::max(block.x, 0);
    block.y = std::max(block.y, 0);
    block.width = std::max(right - block.x, 0);
    block.height = std::max(bottom - block.y, 0);
    return block;
}

// The table of cells already placed, rows by columns.
class CellTable {
public:
    CellTable(int rows, int columns)
        : m_columns(columns), m_taken(static_cast<std::size_t>(rows * columns), false) {}
    bool taken(int row, int column) const { return m_taken[index(row, column)]; }
    void take(int row, int column) { m_taken[index(row, column)] = true; }

private:
    // There is no range check here: the table must be built large enough for every row and column
    // the reveal can reach.
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row * m_columns + column);
    }
    int m_columns;
    std::vector<bool> m_taken;
};

} // namespace

std::vector<PixelBlock> TileBlocks(int sourceWidth, int sourceHeight, int targetWidth,
                                   int targetHeight) {
    std::vector<PixelBlock> blocks;
    const int pitchX = sourceWidth - 1;
    const int pitchY = sourceHeight - 1;
    // A pitch of 0 would keep the loops below from ever advancing.
    if (pitchX < 1 || pitchY < 1)
        return blocks;
    // Blocks at the right and bottom may reach past the target, as they are not clipped: an
    // 11-pixel source over 25 pixels gives blocks at 0, 10 and 20, the last ending at 30.
    for (int y = 0; y < targetHeight; y += pitchY)
        for (int x = 0; x < targetWidth; x += pitchX)
            blocks.push_back({x, y, pitchX, pitchY});
    return blocks;
}

std::vector<PixelBlock> BackgroundGrid(int windowWidth, int windowHeight, int imageWidth,
                                       int imageHeight) {
    std::vector<PixelBlock> blocks;
    if (imageWidth <= 0 || imageHeight <= 0)
        return blocks;
    const int columns = Nearest(static_cast<double>(windowWidth) / imageWidth + 1);
    const int rows = Nearest(static_cast<double>(windowHeight) / imageHeight + 1);
    for (int i = 0; i <= columns; ++i)
        for (int j = 0; j <= rows; ++j)
            blocks.push_back({i * imageWidth, j * imageHeight, imageWidth, imageHeight});
    return blocks;
}

std::vector<GradientBand> GradientBands() {
    // A third of a level per band, in single precision, from 128 down while it is not below 0.
    constexpr float kStep = (0.0f - 128.0f) / (256.0f * 1.5f);
    std::vector<GradientBand> bands;
    int top = 0;
    // The first bands are 128 at top 0, 127.67 rounded to 128 at top 2, and 127.33 rounded to 127
    // at top 4.
    for (float blue = 128.0f; blue >= 0.0f; blue += kStep) {
        bands.push_back({top, Nearest(blue)});
        top += kGradientBandHeight;
    }
    return bands;
}

void RevealPicture(const RevealParameters& p, const BlockCopy& copy, const MillisecondClock& clock,
                   std::uint32_t seed) {
    const PixelBlock whole{0, 0, p.width, p.height};
    if (p.width <= 0 || p.height <= 0)
        return;
    // Without a positive tile size the divisions below have no meaning, so the picture appears in
    // one piece.
    if (p.tile <= 0) {
        copy(whole);
        return;
    }
    const double rowsReal = static_cast<double>(p.height) / p.tile;
    const double columnsReal = static_cast<double>(p.width) / p.tile;
    const int rows = Nearest(rowsReal);
    const int columns = Nearest(columnsReal);
    // Less than half a tile high: no rows to pace the steps by.
    if (rows == 0) {
        copy(whole);
        return;
    }
    // The spare rows and columns cover the highest indices used: at 3.33 rows the probing stays
    // within rows 0 to 3, and the table has 9.
    CellTable cells(Nearest(rowsReal + 5) + 1, Nearest(columnsReal + 5) + 1);
    const std::int64_t start = clock();
    // Whole milliseconds per step: 1000 ms over 3 rows gives 333, so the last step, number 3,
    // starts after 999 ms.
    const std::int64_t stepMs = Nearest(static_cast<double>(p.paceMs) / rows);
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);

    for (int step = 0; step <= rows; ++step) {
        if (clock() - start > p.budgetMs) {
            copy(whole);
            return;
        }
        while (clock() - start < step * stepMs) {
        }
        for (int column = 0; column <= columns; ++column) {
            int row = static_cast<int>(std::floor(rowsReal * uniform(generator)));
            int probes = 0;
            // Searches downwards from the random row and wraps to 0. At 3.67 rows a column has
            // cells 0 to 3 but there are five steps, so the fifth finds no free cell, and the
            // fourth probe ends the reveal with a full copy.
            while (cells.taken(row, column)) {
                if (++row > rowsReal)
                    row = 0;
                if (++probes > rowsReal) {
                    copy(whole);
                    return;
                }
            }
            cells.take(row, column);
            const PixelBlock block =
                ClippedTo({column * p.tile, row * p.tile, p.tile, p.tile}, p.width, p.height);
            if (block.width > 0 && block.height > 0)
                copy(block);
        }
    }
}

void RevealPicture(const RevealParameters& parameters, const BlockCopy& copy) {
    const MillisecondClock steady = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    RevealPicture(parameters, copy, steady, static_cast<std::uint32_t>(steady()));
}

} // namespace kyr710
