// CRender3dParameters: what a 3-D rendering needs besides the volume: the light, the background,
// the projection and one material record per channel (CRender3dChannelParameters), kept in the
// profile section "RenderC3D" and in multi-channel render property files ".rnd".
//
// Threads: the view's controller, the render dialogs and the render job's worker share a set.
// The channel records are guarded by the set's own lock: every per-channel getter and setter,
// ClearChannels and CopyFrom hold it throughout. The scalar fields are read and written without
// it. CopyFrom does not take the source's lock (two sets copied into each other at once never
// wait on each other); the record fields are atomic, so a copy taken while another thread edits
// the source sees every value whole, from before or after the edit. The source's channel count
// must not change during a copy (the records' array is read unlocked).
//
// Invariants: NumberChannels() equals the number of records; records are never null.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/graphics/volume/parameter_lock.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CPropertyArchive;

// The material and transparency of one channel. Fields are atomic so that a copy from another
// thread reads each value whole; every access is relaxed (the set's lock orders them).
struct CRender3dChannelParameters {
    CRender3dChannelParameters() { Initialize(); }
    CRender3dChannelParameters(const CRender3dChannelParameters& other) { *this = other; }
    CRender3dChannelParameters& operator=(const CRender3dChannelParameters& other);

    // The record defaults: ambient 0.0 and 0xFFFFFF, specular 1.0 and 0xFFFFFF, shininess 0.3,
    // ascent 2.0, offset -0.25, maximum 1.0, surface threshold 0.2.
    void Initialize();

    std::atomic<double> MaterialAmbient;
    std::atomic<std::uint32_t> MaterialAmbientColor; // 0x00BBGGRR, red in the low byte
    std::atomic<double> MaterialSpecular;
    std::atomic<std::uint32_t> MaterialSpecularColor; // also the transparency modes' colour
    std::atomic<double> MaterialShininess;
    std::atomic<double> TransparencyAscent;
    std::atomic<double> TransparencyOffset;
    std::atomic<double> TransparencyMaximum;
    std::atomic<double> SurfaceThreshold; // fraction of the full intensity range
};

class CRender3dParameters {
public:
    // The per-channel values, in the order of the profile and the file.
    enum ChannelValue : int {
        kMaterialAmbient,
        kMaterialSpecular,
        kMaterialShininess,
        kTransparencyAscent,
        kTransparencyOffset,
        kTransparencyMaximum,
        kMaterialAmbientColor,
        kMaterialSpecularColor,
        kSurfaceThreshold,
        kChannelValueCount
    };

    CRender3dParameters();
    ~CRender3dParameters();
    CRender3dParameters(const CRender3dParameters&) = delete;
    CRender3dParameters& operator=(const CRender3dParameters&) = delete;

    // Light, background and projection: angles in radians, colours 0x00BBGGRR.
    double lightAmbient = 0.0;
    std::uint32_t lightAmbientColor = 0xFFFFFF;
    double lightDirectional = 1.0;
    std::uint32_t lightDiffuseColor = 0xFFFFFF;
    std::uint32_t backgroundColor = 0xFFFFFF;
    double lightDistance = 1.0;
    double lightAzimuth; // pi / 2
    double lightElongation = 0.0;
    std::int32_t useChannelColors = 1; // each channel in its display colour
    double projectionAngle;            // pi / 4
    double projectionDistance = 1.0;
    CSafeString name;     // the shading model's name, "Default"
    CSafeString fileName; // the render property file the set was read from

    int NumberChannels() const;

    // Deletes every record.
    void ClearChannels();
    // Records 0 .. channel exist (the new ones with their defaults); false for a negative index
    // or no memory (the records made so far stay). Called with the lock held.
    bool EnsureChannel(int channel);

    // channel >= 0: the record is created when missing, then set (false when it cannot be).
    // channel < 0: every existing record is set; true, also with none.
    bool SetMaterialAmbient(int channel, double value);
    bool SetMaterialSpecular(int channel, double value);
    bool SetMaterialShininess(int channel, double value);
    bool SetTransparencyAscent(int channel, double value);
    bool SetTransparencyOffset(int channel, double value);
    bool SetTransparencyMaximum(int channel, double value);
    bool SetSurfaceThreshold(int channel, double value);
    bool SetMaterialAmbientColor(int channel, std::uint32_t colour);
    bool SetMaterialSpecularColor(int channel, std::uint32_t colour);

    // channel >= 0: the record's value (created when missing). channel < 0: the mean over the
    // records (colours: each byte averaged and truncated). Without a record: its default.
    // (Inline: the render loops ask value by value.)
    double GetMaterialAmbient(int channel) {
        return getDouble(channel, kMaterialAmbient, &Record::MaterialAmbient);
    }
    double GetMaterialSpecular(int channel) {
        return getDouble(channel, kMaterialSpecular, &Record::MaterialSpecular);
    }
    double GetMaterialShininess(int channel) {
        return getDouble(channel, kMaterialShininess, &Record::MaterialShininess);
    }
    double GetTransparencyAscent(int channel) {
        return getDouble(channel, kTransparencyAscent, &Record::TransparencyAscent);
    }
    double GetTransparencyOffset(int channel) {
        return getDouble(channel, kTransparencyOffset, &Record::TransparencyOffset);
    }
    double GetTransparencyMaximum(int channel) {
        return getDouble(channel, kTransparencyMaximum, &Record::TransparencyMaximum);
    }
    double GetSurfaceThreshold(int channel) {
        return getDouble(channel, kSurfaceThreshold, &Record::SurfaceThreshold);
    }
    std::uint32_t GetMaterialAmbientColor(int channel);
    std::uint32_t GetMaterialSpecularColor(int channel);

    // Every value of the other set, its records copied into new ones; the other's lock is not
    // taken. False when memory for the records runs out (the records made so far stay).
    bool CopyFrom(const CRender3dParameters& other);

    // The profile section "RenderC3D": saving writes every value; loading reads each (missing or
    // unparsable: the current value for the scene, the record default for a channel) clamped to
    // its range; records beyond the stored count stay.
    void SaveToRegistry();
    void LoadFromRegistry();

    // The multi-channel render property file. Writing: through a file beside the target that
    // replaces it. Reading (files above 1 MiB are refused unread): all or nothing, the set keeps
    // every value when the file fails; on success fileName = path. Errors are reported unless
    // quiet.
    bool WriteRenderFile(const std::string& path, bool quiet);
    bool ReadRenderFile(const std::string& path, bool quiet);
    // Writes or reads the set in the archive's direction (text form); reading stops with false at
    // the first key or block that cannot be read, leaving what was read before it.
    bool ExchangeRenderFile(CPropertyArchive& archive);
    // The file's bytes (text and its zero byte), and the set read from such bytes (all or
    // nothing, fileName untouched).
    bool FormatRenderFile(std::string& bytes);
    bool ParseRenderFile(std::span<const std::uint8_t> bytes);

private:
    // The record of a channel, made with those below it when missing; null when memory runs out.
    // Under the lock.
    CRender3dChannelParameters* recordLocked(int channel) {
        const auto index = static_cast<std::size_t>(channel);
        return index < m_channels.size() ? m_channels[index].get() : growLocked(index);
    }
    CRender3dChannelParameters* growLocked(std::size_t index);
    // The value of one channel, under the lock.
    bool setDouble(int channel, ChannelValue value, double v);
    bool setColour(int channel, ChannelValue value, std::uint32_t colour);
    using Record = CRender3dChannelParameters;
    // What a missing record answers: the defaults of a new one.
    static const Record& DefaultRecord();
    double getDouble(int channel, ChannelValue value, std::atomic<double> Record::*field) {
        const CParameterLock::Scoped lock(m_lock);
        if (channel < 0)
            return meanLocked(value);
        const Record* record = recordLocked(channel);
        return ((record ? *record : DefaultRecord()).*field).load(std::memory_order_relaxed);
    }
    double getDouble(int channel, ChannelValue value);
    double meanLocked(ChannelValue value) const;
    std::uint32_t getColour(int channel, ChannelValue value);

    mutable CParameterLock m_lock;
    // Guarded by m_lock.
    std::vector<std::unique_ptr<CRender3dChannelParameters>> m_channels;
};

// The stored names and ranges, written once: the profile's and the file's keys.
namespace render3d_keys {
inline constexpr const char* kSection = "RenderC3D";
inline constexpr const char* kFileVersionKey =
    "Vebo Halmo KYR 710 - Render property file for multiple channels Version";
inline constexpr const char* kChannelBlock = "Channel%d";
inline constexpr const char* kUseChannelColors = "UseChannelColors";
inline constexpr const char* kNumberChannels = "NumberChannels";
inline constexpr std::int32_t kMostProfileChannels = 8;
inline constexpr std::int32_t kProfileDigits = 3;

// A scene value: a double or a colour word of the set.
struct SceneRow {
    const char* key;
    double CRender3dParameters::*number; // null for a colour
    std::uint32_t CRender3dParameters::*colour;
    double minimum;
    double maximum;
};
// The ten light, background and projection values in the file's order; the profile writes
// UseChannelColors and NumberChannels before the last two (kProjectionRows of them).
extern const SceneRow kSceneRows[10];
inline constexpr int kProjectionRows = 2;

struct ChannelRow {
    const char* key; // the profile appends the channel index
    CRender3dParameters::ChannelValue value;
    bool colour;
    double minimum;
    double maximum;
    double defaultValue;
};
// The eight stored channel values in the order of the profile and the file (the surface
// threshold is stored in neither).
extern const ChannelRow kChannelRows[8];
} // namespace render3d_keys

} // namespace ostra
