// Build-time tool: draws the thumbnail of every delivered guided-mode method from its rows, so
// that the compiled-in guided-mode databases show a picture of what each method scans.
//
//   kyr_make_method_thumbnails <output.sql> <schema.sql> <methods.sql> [<seed folder>]
//
// The schema and the methods run into a scratch database beside the output; for each method the
// tool writes one statement that sets its "Thumbnail" column. A picture shows the specimen in the
// colours of the method's acquired data channels: a line method as its lines over time, a stack
// as layered frames, a time series with a clock mark. With a seed folder, each column value is
// also written there as a file ("delivered-method-<ID>"), for the thumbnail decoder's fuzz corpus.
#include <data-server/database/image-database/thumbnail_column.h>

#include <platform/base/paths.h>
#include <platform/database/database.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kSide = 64;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

struct Method {
    std::int32_t id = 0;
    bool line = false;
    bool stack = false;
    bool time = false;
    std::vector<Rgb> colours; // of the acquired data channels, in track order
};

// A picture of kSide x kSide pixels, each component 0..1.
class Canvas {
public:
    Canvas() : m_pixels(static_cast<std::size_t>(kSide) * kSide) {}
    void Add(int x, int y, const Rgb& c, double weight) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide)
            return;
        Rgb& p = m_pixels[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)];
        p.r = std::min(1.0, p.r + c.r * weight);
        p.g = std::min(1.0, p.g + c.g * weight);
        p.b = std::min(1.0, p.b + c.b * weight);
    }
    void Set(int x, int y, const Rgb& c) {
        if (x >= 0 && y >= 0 && x < kSide && y < kSide)
            m_pixels[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] = c;
    }
    // A 24-bit bitmap file, rows bottom-up.
    std::vector<std::uint8_t> Bitmap() const {
        constexpr std::uint32_t kRowBytes = kSide * 3; // a multiple of 4
        constexpr std::uint32_t kBitsAt = 14 + 40;
        constexpr std::uint32_t kFileSize = kBitsAt + kRowBytes * kSide;
        std::vector<std::uint8_t> file;
        file.reserve(kFileSize);
        const auto u16 = [&file](std::uint32_t v) {
            file.push_back(static_cast<std::uint8_t>(v));
            file.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        const auto u32 = [&u16](std::uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        file.push_back('B');
        file.push_back('M');
        u32(kFileSize);
        u32(0);
        u32(kBitsAt);
        u32(40);
        u32(kSide);
        u32(kSide);
        u16(1);
        u16(24);
        u32(0);
        u32(kRowBytes * kSide);
        u32(2835);
        u32(2835);
        u32(0);
        u32(0);
        const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
        for (int y = kSide - 1; y >= 0; --y)
            for (int x = 0; x < kSide; ++x) {
                const Rgb& p =
                    m_pixels[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)];
                file.push_back(byte(p.b));
                file.push_back(byte(p.g));
                file.push_back(byte(p.r));
            }
        return file;
    }

private:
    std::vector<Rgb> m_pixels;
};

Rgb FromColorRef(std::int32_t ref) {
    const auto part = [ref](int shift) { return ((ref >> shift) & 0xFF) / 255.0; };
    return {part(0), part(8), part(16)};
}

// The cells of the specimen: centre and radius in pixels; every channel shows them shifted a
// little, as two stains of one cell would.
struct Cell {
    double x, y, radius;
};
constexpr std::array<Cell, 6> kCells{
    {{18, 20, 9}, {44, 16, 7}, {30, 42, 11}, {52, 46, 6}, {10, 50, 5}, {48, 30, 4}}};

// Brightness of the specimen at a point, seen by channel `channel`: bright rims, dimmer cores.
double Specimen(double x, double y, std::size_t channel) {
    double value = 0;
    for (const Cell& cell : kCells) {
        const double shift = 2.5 * static_cast<double>(channel);
        const double d = std::hypot(x - cell.x - shift, y - cell.y + shift) / cell.radius;
        if (d < 1.0)
            value = std::max(value, 0.35 + 0.65 * d * d);
        else if (d < 1.25)
            value = std::max(value, (1.25 - d) * 4.0);
    }
    return value;
}

void DrawFrame(Canvas& canvas, const Method& method, int dx, int dy, double weight) {
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (std::size_t c = 0; c < method.colours.size(); ++c)
                canvas.Add(x + dx, y + dy, method.colours[c], weight * Specimen(x, y, c));
}

// Lines over time: the profile of the middle row, each row of the picture one moment, the cells
// brightening and fading as a calcium wave would.
void DrawLines(Canvas& canvas, const Method& method) {
    for (int t = 0; t < kSide; ++t) {
        const double pulse = 0.55 + 0.45 * std::sin(t * 0.3);
        for (int x = 0; x < kSide; ++x)
            for (std::size_t c = 0; c < method.colours.size(); ++c)
                canvas.Add(x, t, method.colours[c], pulse * Specimen(x, 32, c));
    }
}

void DrawClock(Canvas& canvas) {
    const Rgb white{1, 1, 1};
    constexpr double kCx = 55, kCy = 8, kR = 6;
    for (int a = 0; a < 72; ++a) {
        const double angle = a * 3.14159265358979 / 36;
        canvas.Set(static_cast<int>(std::lround(kCx + kR * std::cos(angle))),
                   static_cast<int>(std::lround(kCy + kR * std::sin(angle))), white);
    }
    for (int i = 0; i <= 4; ++i) {
        canvas.Set(55, 8 - i, white);
        canvas.Set(55 + i, 8, white);
    }
}

std::vector<std::uint8_t> Draw(const Method& method) {
    Canvas canvas;
    if (method.line) {
        DrawLines(canvas, method);
    } else if (method.stack) {
        for (int layer = 2; layer >= 0; --layer)
            DrawFrame(canvas, method, 4 * layer, -4 * layer, layer == 0 ? 1.0 : 0.3);
    } else {
        DrawFrame(canvas, method, 0, 0, 1.0);
    }
    if (method.time)
        DrawClock(canvas);
    return canvas.Bitmap();
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0xF]);
    }
    return text;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "kyr_make_method_thumbnails: %s\n", what.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s <output.sql> <schema.sql> <methods.sql> [<seed folder>]\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::string script;
    for (int i = 2; i < 4; ++i) {
        auto text = platform::readWholeFile(argv[i]);
        if (!text)
            return Fail(std::string(argv[i]) + ": " + text.error().message);
        script += *text + "\n;\n";
    }
    std::filesystem::path scratch = output;
    scratch += ".scratch.mdb";
    if (const platform::Status made =
            platform::Database::create(scratch, script, platform::ReplaceExisting::Yes);
        !made)
        return Fail(made.message());

    std::vector<Method> methods;
    {
        auto db = platform::Database::open(scratch, platform::OpenMode::ReadOnly);
        if (!db)
            return Fail(db.error().message);
        auto rows = db->query("SELECT [IDRecording], [ScanMode], [PlanesPerStack], [Timeseries] "
                              "FROM [Recordings] ORDER BY [IDRecording]");
        if (!rows)
            return Fail(rows.error().message);
        for (const auto& row : *rows) {
            Method method;
            method.id = row[0].toLong().valueOr(0);
            const std::string mode = row[1].toText().valueOr("");
            method.line = mode == "Line" || mode == "ZScan";
            method.stack = row[2].toLong().valueOr(1) > 1;
            method.time = row[3].toYesNo().valueOr(false);
            auto colours = db->query(
                "SELECT d.[ColorRef] FROM [DataChannels] d JOIN [Tracks] t ON d.[IDTrack] = "
                "t.[IDTrack] WHERE t.[IDRecording] = ? AND d.[Acquire] <> 0 AND t.[Acquire] <> 0 "
                "ORDER BY t.[MultiplexOrder], d.[MMF Index]",
                {platform::Value(method.id)});
            if (!colours)
                return Fail(colours.error().message);
            for (const auto& colour : *colours)
                method.colours.push_back(FromColorRef(colour[0].toLong().valueOr(0xFFFFFF)));
            if (method.colours.empty())
                method.colours.push_back({0.8, 0.8, 0.8});
            methods.push_back(std::move(method));
        }
    }
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);

    std::string statements =
        "-- Generated by kyr_make_method_thumbnails from the delivered methods: do not edit.\n";
    for (const Method& method : methods) {
        const std::vector<std::uint8_t> bmp = Draw(method);
        const auto column = ostra::MakeThumbnailColumn(bmp);
        if (!column)
            return Fail("the thumbnail of method " + std::to_string(method.id) + " is no bitmap");
        statements += "UPDATE [Recordings] SET [Thumbnail] = X'" + Hex(*column) +
                      "' WHERE [IDRecording] = " + std::to_string(method.id) + ";\n";
        if (argc == 5) {
            const std::filesystem::path seed =
                std::filesystem::path(argv[4]) / ("delivered-method-" + std::to_string(method.id));
            const std::string bytes(column->begin(), column->end());
            if (const platform::Status written = platform::writeFileAtomically(seed, bytes);
                !written)
                return Fail(written.message());
        }
    }
    if (const platform::Status written = platform::writeFileAtomically(output, statements);
        !written)
        return Fail(written.message());
    return 0;
}
