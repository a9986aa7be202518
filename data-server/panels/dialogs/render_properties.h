// CRenderProperties: the light, material and projection with which the 2.5-D surfaces are
// shaded, with a name: kept in the profile (section "Render3D", the current record), in render
// property files ".rnd" in the folder GLRENDER (the named shading models) and inside other
// property archives.
//
// A render property file is the property archive's text form (C locale, CR LF, one TAB per open
// block) followed by one zero byte:
//   Vebo Halmo KYR 710 - Render property file Version = 1.000
//   BEGIN Render properties 10000
//   →Name = <name, CR and LF written as \r and \n>
//   →the 13 strengths, distances and angles, 3 decimals (keys in kRenderValueKeys order)
//   →the 8 colours as unsigned decimal COLORREF values (kRenderColourKeys order)
//   END
// A file without the version line, or of another version, is read; one lacking any other key
// is not. Files above 1 MiB are refused unread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ostra {

class CPropertyArchive;

inline constexpr const char* kRenderSection = "Render3D";
inline constexpr const char* kRenderFileVersionKey =
    "Vebo Halmo KYR 710 - Render property file Version";
inline constexpr const char* kRenderBlockName = "Render properties";
inline constexpr std::uint32_t kRenderBlockId = 0x10000;
inline constexpr const char* kRenderFileExtension = ".rnd";
inline constexpr std::size_t kMaxRenderFileBytes = 1 << 20;

class CRenderProperties {
public:
    // The strengths, distances and angles, in the order of the file.
    enum Value : std::size_t {
        kLightAmbient,
        kLightDiffuse,
        kLightSpecular,
        kMaterialAmbient,
        kMaterialDiffuse,
        kLightDistance,
        kLightAzimuth,
        kLightElongation,
        kMaterialSpecular,
        kMaterialEmission,
        kMaterialShininess,
        kProjectionAngle,
        kProjectionDistance,
        kValueCount
    };
    enum Colour : std::size_t {
        kLightAmbientColour,
        kLightDiffuseColour,
        kLightSpecularColour,
        kMaterialAmbientColour,
        kMaterialDiffuseColour,
        kMaterialSpecularColour,
        kMaterialEmissionColour,
        kMaterialShininessColour,
        kColourCount
    };

    // The defaults, named "Default".
    CRenderProperties();

    double GetValue(Value v) const { return m_values[v]; }
    void SetValue(Value v, double value) { m_values[v] = value; }
    std::uint32_t GetColour(Colour c) const { return m_colours[c]; }
    void SetColour(Colour c, std::uint32_t colour) { m_colours[c] = colour; }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetPath() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }

    // Copies every value, the name and the path.
    void Assign(const CRenderProperties& other) { *this = other; }

    // The 13 values (3 decimals) and the 8 colours in section "Render3D"; reading keeps the
    // current value as the default and clamps each to its range.
    bool SaveToProfile() const;
    void LoadFromProfile();

    // Writes or reads the record in the archive's direction, version key and block included;
    // reading stops with false at the first key that cannot be read.
    bool Exchange(CPropertyArchive& archive);

    // The file's bytes: the text form and its zero byte.
    bool FormatFile(std::string& bytes);
    // Reads the record from a file's bytes; false when they are no render property text.
    bool ParseFile(std::span<const std::uint8_t> bytes);

    // The whole file written through a temporary file renamed over the target; errors reported
    // unless quiet.
    bool WriteFile(const std::string& path, bool quiet);
    // Reads the file (refused above kMaxRenderFileBytes); on success the path is taken.
    bool ReadFile(const std::string& path, bool quiet);

private:
    std::array<double, kValueCount> m_values{};
    std::array<std::uint32_t, kColourCount> m_colours{};
    std::string m_name;
    std::string m_path;
};

// The keys, spelled as stored, and each value's profile range.
struct RenderValueRow {
    const char* key;
    double minimum;
    double maximum;
};
extern const std::array<RenderValueRow, CRenderProperties::kValueCount> kRenderValueRows;
extern const std::array<const char*, CRenderProperties::kColourCount> kRenderColourKeys;

} // namespace ostra
