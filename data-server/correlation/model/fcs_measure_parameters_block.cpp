// The method block "MeasureParameters" of the correlation data file: the settings in table
// order, the buffer sizes, the four lists, then the beam path and the sample carrier.
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <data-server/core/property_archive.h>

#include <cmath>

namespace ostra {

namespace {

constexpr const char* kMethodBlock = "MeasureParameters";

bool ExchangeSetting(CPropertyArchive& archive, FcsMethodValues& values,
                     const FcsMethodSetting& setting) {
    const char* key = setting.row->name;
    switch (setting.kind) {
    case FcsSettingKind::Text:
        return archive.ExchangeString(key, values.*setting.text);
    case FcsSettingKind::Date:
        return archive.ExchangeDate(key, values.*setting.real) &&
               std::isfinite(values.*setting.real);
    case FcsSettingKind::Real:
        return archive.ExchangeDouble(key, values.*setting.real, setting.digits, setting.scale,
                                      setting.unit) &&
               std::isfinite(values.*setting.real);
    case FcsSettingKind::Long:
        return archive.ExchangeLong(key, values.*setting.integer);
    case FcsSettingKind::Bool:
        if (!archive.ExchangeLong(key, values.*setting.integer))
            return false;
        values.*setting.integer = values.*setting.integer != 0 ? 1 : 0;
        return true;
    }
    return false;
}

// Every real of a list's entries is finite.
template <class Entry>
bool AllFinite(const CFcsElementArray<Entry>& entries) {
    for (std::int32_t i = 0; i < entries.GetCount(); ++i)
        for (const FcsEntryField<Entry>& field : FcsEntrySchema<Entry>::kFields)
            if (field.kind == FcsFieldKind::Real && !std::isfinite(entries.GetAt(i)->*field.real))
                return false;
    return true;
}

template <class Entry>
bool ExchangeList(CPropertyArchive& archive, CFcsElementArray<Entry>& entries, const char* block) {
    return entries.Serialize(archive, block) && AllFinite(entries);
}

} // namespace

bool CFcsMeasureParameters::Exchange(CPropertyArchive& archive) {
    std::uint32_t version = kFcsBlockVersion;
    if (!archive.BeginBlock(kMethodBlock, version))
        return false;
    for (const FcsMethodSetting& setting : kFcsMethodSettings)
        if (!ExchangeSetting(archive, m_values, setting))
            return false;
    if (!archive.ExchangeLong("SizeCountRate", m_sizeCountRate) ||
        !archive.ExchangeLong("SizeCrHistogram", m_sizeCrHistogram) ||
        !archive.ExchangeLong("SizePdHistogram", m_sizePdHistogram))
        return false;
    return ExchangeList(archive, m_lasers, "Lasers") &&
           ExchangeList(archive, m_correlations, "Correlations") &&
           ExchangeList(archive, m_pinholeDiameters, "PinholeDiameters") &&
           ExchangeList(archive, m_attenuatorPowers, "AttenuatorPowers") && EnsureBeamPath() &&
           m_beamPath->Exchange(archive) && EnsureSampleCarrier() &&
           m_sampleCarrier->Exchange(archive) && archive.EndBlock();
}

} // namespace ostra
