// The render parameters and their channel records.
#include <data-server/graphics/volume/render_parameters.h>

#include <data-server/panels/dialogs/display_dialog_texts.h>

#include <cmath>
#include <new>

namespace ostra {

namespace {

// Holds the scene settings and a growable array of per-channel records. The public per-channel
// calls funnel into setDouble, setColour, getDouble and getColour, which take the lock, pick the
// field by its ChannelValue and treat a negative channel as all existing records. Records appear
// on demand: recordLocked calls growLocked for an index past the end, so even a getter can
// lengthen the array.
constexpr auto kRelaxed = std::memory_order_relaxed;

// The field of each value in a record (null for a value of the other kind).
using P = CRender3dParameters;
using DoubleField = std::atomic<double> CRender3dChannelParameters::*;
// Indexed by ChannelValue, so the order must follow the enum. The two null entries hold the places
// of the colours (6 and 7) so that kSurfaceThreshold, 8, meets its own field.
constexpr DoubleField kDoubleFields[P::kChannelValueCount] = {
    &CRender3dChannelParameters::MaterialAmbient,
    &CRender3dChannelParameters::MaterialSpecular,
    &CRender3dChannelParameters::MaterialShininess,
    &CRender3dChannelParameters::TransparencyAscent,
    &CRender3dChannelParameters::TransparencyOffset,
    &CRender3dChannelParameters::TransparencyMaximum,
    nullptr,
    nullptr,
    &CRender3dChannelParameters::SurfaceThreshold,
};

// The template serves const and mutable records alike, returning a pointer of matching constness.
// A colour value must not be passed, because its table entry is a null member pointer.
template <class Record>
auto* doubleField(Record& r, P::ChannelValue value) {
    return &(r.*kDoubleFields[value]);
}

// Any value other than kMaterialAmbientColor selects the specular colour, so callers pass only the
// two colour values.
template <class Record>
auto* colourField(Record& r, P::ChannelValue value) {
    return value == P::kMaterialAmbientColor ? &r.MaterialAmbientColor : &r.MaterialSpecularColor;
}

} // namespace

// Built on first use and shared by all sets; it is const, so a set can read it but not change it
// for the others.
const CRender3dChannelParameters& CRender3dParameters::DefaultRecord() {
    static const CRender3dChannelParameters record;
    return record;
}

// Atomics cannot be copied, so the compiler could not generate this assignment; each field is
// loaded and stored by hand. The copy constructor relies on it too, so a new field has to be added
// here as well as in Initialize.
CRender3dChannelParameters&
CRender3dChannelParameters::operator=(const CRender3dChannelParameters& other) {
    MaterialAmbient.store(other.MaterialAmbient.load(kRelaxed), kRelaxed);
    MaterialAmbientColor.store(other.MaterialAmbientColor.load(kRelaxed), kRelaxed);
    MaterialSpecular.store(other.MaterialSpecular.load(kRelaxed), kRelaxed);
    MaterialSpecularColor.store(other.MaterialSpecularColor.load(kRelaxed), kRelaxed);
    MaterialShininess.store(other.MaterialShininess.load(kRelaxed), kRelaxed);
    TransparencyAscent.store(other.TransparencyAscent.load(kRelaxed), kRelaxed);
    TransparencyOffset.store(other.TransparencyOffset.load(kRelaxed), kRelaxed);
    TransparencyMaximum.store(other.TransparencyMaximum.load(kRelaxed), kRelaxed);
    SurfaceThreshold.store(other.SurfaceThreshold.load(kRelaxed), kRelaxed);
    return *this;
}

void CRender3dChannelParameters::Initialize() {
    MaterialAmbient.store(0.0, kRelaxed);
    MaterialAmbientColor.store(0xFFFFFF, kRelaxed);
    MaterialSpecular.store(1.0, kRelaxed);
    MaterialSpecularColor.store(0xFFFFFF, kRelaxed);
    MaterialShininess.store(0.3, kRelaxed);
    TransparencyAscent.store(2.0, kRelaxed);
    TransparencyOffset.store(-0.25, kRelaxed);
    TransparencyMaximum.store(1.0, kRelaxed);
    SurfaceThreshold.store(0.2, kRelaxed);
}

// acos(0.0) is pi / 2, about 1.5708, so the projection angle starts at about 0.7854 radians, or 45
// degrees.
CRender3dParameters::CRender3dParameters()
    : lightAzimuth(std::acos(0.0)), projectionAngle(std::acos(0.0) / 2) {
    (void)name.Assign(DisplayDialogText(DisplayDialogStringId::kDefaultModel));
}

CRender3dParameters::~CRender3dParameters() {
    ClearChannels();
}

int CRender3dParameters::NumberChannels() const {
    const CParameterLock::Scoped lock(m_lock);
    return static_cast<int>(m_channels.size());
}

// Destroys the records, so a pointer obtained from recordLocked must not be kept after the lock is
// released.
void CRender3dParameters::ClearChannels() {
    const CParameterLock::Scoped lock(m_lock);
    m_channels.clear();
    m_channels.shrink_to_fit();
}

bool CRender3dParameters::EnsureChannel(int channel) {
    // Must come before recordLocked, which casts to size_t: -1 would become the largest index and
    // ask for an impossible array.
    if (channel < 0)
        return false;
    const CParameterLock::Scoped lock(m_lock);
    return recordLocked(channel) != nullptr;
}

// Fills the gap up to the index: with 2 records and index 4 it adds records 2, 3 and 4. The
// records are held by pointer, so those already there keep their addresses when the array moves.
CRender3dChannelParameters* CRender3dParameters::growLocked(std::size_t index) {
    try {
        // Reserving first means push_back never reallocates in the loop; if a record's allocation
        // then fails, the array holds only complete records.
        m_channels.reserve(index + 1);
        while (m_channels.size() <= index)
            m_channels.push_back(std::make_unique<CRender3dChannelParameters>());
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
    return m_channels[index].get();
}

bool CRender3dParameters::setDouble(int channel, ChannelValue value, double v) {
    const CParameterLock::Scoped lock(m_lock);
    // Reaches only the records that exist now; one created later starts with its own defaults, not
    // with v.
    if (channel < 0) {
        for (const auto& record : m_channels)
            doubleField(*record, value)->store(v, kRelaxed);
        return true;
    }
    CRender3dChannelParameters* record = recordLocked(channel);
    if (record == nullptr)
        return false;
    doubleField(*record, value)->store(v, kRelaxed);
    return true;
}

bool CRender3dParameters::setColour(int channel, ChannelValue value, std::uint32_t colour) {
    const CParameterLock::Scoped lock(m_lock);
    if (channel < 0) {
        for (const auto& record : m_channels)
            colourField(*record, value)->store(colour, kRelaxed);
        return true;
    }
    CRender3dChannelParameters* record = recordLocked(channel);
    if (record == nullptr)
        return false;
    colourField(*record, value)->store(colour, kRelaxed);
    return true;
}

double CRender3dParameters::meanLocked(ChannelValue value) const {
    // Avoids dividing by zero when there are no records. Otherwise two thresholds of 0.2 and 0.6
    // give 0.4.
    if (m_channels.empty())
        return doubleField(DefaultRecord(), value)->load(kRelaxed);
    double sum = 0.0;
    for (const auto& record : m_channels)
        sum += doubleField(*record, value)->load(kRelaxed);
    return sum / static_cast<double>(m_channels.size());
}

// Finds the member in the table and hands over to the inline overload, which takes the lock; it
// must therefore not be locked here, and value must name a double.
double CRender3dParameters::getDouble(int channel, ChannelValue value) {
    return getDouble(channel, value, kDoubleFields[value]);
}

std::uint32_t CRender3dParameters::getColour(int channel, ChannelValue value) {
    const CParameterLock::Scoped lock(m_lock);
    if (channel < 0) {
        if (m_channels.empty())
            return colourField(DefaultRecord(), value)->load(kRelaxed);
        // Each byte is summed apart so that nothing carries into its neighbour. For 0x0000FF and
        // 0xFF0000 the sums are 255, 0 and 255, and halving gives 0x7F007F; averaging the whole
        // words would give 0x7F807F, with a false green.
        std::uint64_t sums[3] = {0, 0, 0};
        for (const auto& record : m_channels) {
            const std::uint32_t c = colourField(*record, value)->load(kRelaxed);
            for (int byte = 0; byte < 3; ++byte)
                sums[byte] += (c >> (8 * byte)) & 0xFF;
        }
        std::uint32_t mean = 0;
        for (int byte = 0; byte < 3; ++byte)
            mean |= static_cast<std::uint32_t>(sums[byte] / m_channels.size()) << (8 * byte);
        return mean;
    }
    // Reading channel 3 of an empty set creates records 0 to 3, which then count in NumberChannels
    // and in later means. The default record answers only when they cannot be made.
    const CRender3dChannelParameters* record = recordLocked(channel);
    return colourField(record ? *record : DefaultRecord(), value)->load(kRelaxed);
}

// Like the setters below, stores the value as given, without a range check.
bool CRender3dParameters::SetMaterialAmbient(int channel, double value) {
    return setDouble(channel, kMaterialAmbient, value);
}
bool CRender3dParameters::SetMaterialSpecular(int channel, double value) {
    return setDouble(channel, kMaterialSpecular, value);
}
bool CRender3dParameters::SetMaterialShininess(int channel, double value) {
    return setDouble(channel, kMaterialShininess, value);
}
bool CRender3dParameters::SetTransparencyAscent(int channel, double value) {
    return setDouble(channel, kTransparencyAscent, value);
}
bool CRender3dParameters::SetTransparencyOffset(int channel, double value) {
    return setDouble(channel, kTransparencyOffset, value);
}
bool CRender3dParameters::SetTransparencyMaximum(int channel, double value) {
    return setDouble(channel, kTransparencyMaximum, value);
}
bool CRender3dParameters::SetSurfaceThreshold(int channel, double value) {
    return setDouble(channel, kSurfaceThreshold, value);
}
bool CRender3dParameters::SetMaterialAmbientColor(int channel, std::uint32_t colour) {
    return setColour(channel, kMaterialAmbientColor, colour);
}
bool CRender3dParameters::SetMaterialSpecularColor(int channel, std::uint32_t colour) {
    return setColour(channel, kMaterialSpecularColor, colour);
}

std::uint32_t CRender3dParameters::GetMaterialAmbientColor(int channel) {
    return getColour(channel, kMaterialAmbientColor);
}
std::uint32_t CRender3dParameters::GetMaterialSpecularColor(int channel) {
    return getColour(channel, kMaterialSpecularColor);
}

bool CRender3dParameters::CopyFrom(const CRender3dParameters& other) {
    // Without this test a self-copy would clear the records before reading them.
    if (&other == this)
        return true;
    const CParameterLock::Scoped lock(m_lock);
    lightAmbient = other.lightAmbient;
    lightAmbientColor = other.lightAmbientColor;
    lightDirectional = other.lightDirectional;
    lightDiffuseColor = other.lightDiffuseColor;
    backgroundColor = other.backgroundColor;
    lightDistance = other.lightDistance;
    lightAzimuth = other.lightAzimuth;
    lightElongation = other.lightElongation;
    useChannelColors = other.useChannelColors;
    projectionAngle = other.projectionAngle;
    projectionDistance = other.projectionDistance;
    name = other.name;
    fileName = other.fileName;
    // Dropping the old records first means the set ends with exactly the source's count, even when
    // it had more.
    m_channels.clear();
    // The source's array is read without its lock (see the header).
    const std::size_t count = other.m_channels.size();
    if (count == 0)
        return true;
    // Asking for the last index creates all records at once: for a count of 3, recordLocked(2)
    // makes 0, 1 and 2. On failure the scene values are already replaced and the records made so
    // far hold defaults.
    if (recordLocked(static_cast<int>(count) - 1) == nullptr)
        return false;
    // Copies values, not pointers, so the two sets share no record and later edits to one do not
    // reach the other.
    for (std::size_t i = 0; i < count; ++i)
        *m_channels[i] = *other.m_channels[i];
    return true;
}

} // namespace ostra
