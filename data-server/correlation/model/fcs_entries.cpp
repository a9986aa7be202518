// The entry records' copies and blocks, walked from their field tables.
#include <data-server/correlation/model/fcs_entries.h>

#include <data-server/core/property_archive.h>
#include <data-server/correlation/model/fcs_element_array.h>

namespace ostra {

namespace {

template <class Entry>
bool CopyEntry(Entry& to, const Entry* from) {
    if (!from)
        return false;
    for (const FcsEntryField<Entry>& field : FcsEntrySchema<Entry>::kFields) {
        switch (field.kind) {
        case FcsFieldKind::Text:
            if (!(to.*field.text).AssignShared(from->*field.text))
                return false;
            break;
        case FcsFieldKind::Real:
            to.*field.real = from->*field.real;
            break;
        case FcsFieldKind::Long:
        case FcsFieldKind::Bool:
            to.*field.integer = from->*field.integer;
            break;
        }
    }
    return true;
}

template <class Entry>
bool ExchangeField(CPropertyArchive& archive, Entry& entry, const FcsEntryField<Entry>& field) {
    switch (field.kind) {
    case FcsFieldKind::Text:
        return archive.ExchangeString(field.key, entry.*field.text);
    case FcsFieldKind::Real:
        return archive.ExchangeDouble(field.key, entry.*field.real, field.digits, field.scale,
                                      field.unit);
    case FcsFieldKind::Long:
        return archive.ExchangeLong(field.key, entry.*field.integer);
    case FcsFieldKind::Bool:
        if (!archive.ExchangeLong(field.key, entry.*field.integer))
            return false;
        entry.*field.integer = entry.*field.integer != 0 ? 1 : 0;
        return true;
    }
    return false;
}

template <class Entry>
constexpr std::int32_t ReservedKeysOf() {
    if constexpr (requires { FcsEntrySchema<Entry>::kReservedKeys; })
        return FcsEntrySchema<Entry>::kReservedKeys;
    else
        return 2;
}

template <class Entry>
bool ExchangeEntry(CPropertyArchive& archive, Entry& entry) {
    std::uint32_t version = kFcsBlockVersion; // read back, never checked
    if (!archive.BeginBlock(FcsEntrySchema<Entry>::kBlock, version))
        return false;
    for (const FcsEntryField<Entry>& field : FcsEntrySchema<Entry>::kFields)
        if (!ExchangeField(archive, entry, field))
            return false;
    return ExchangeReservedKeys(archive, ReservedKeysOf<Entry>()) && archive.EndBlock();
}

} // namespace

bool ExchangeReservedKeys(CPropertyArchive& archive, std::int32_t each) {
    std::int32_t reservedLong = 0;
    double reservedDouble = 0.0;
    CSafeString reservedText;
    for (std::int32_t i = 0; i < each; ++i)
        if (!archive.ExchangeLong("Reserved", reservedLong))
            return false;
    for (std::int32_t i = 0; i < each; ++i)
        if (!archive.ExchangeDouble("Reserved", reservedDouble, 0, 1.0))
            return false;
    for (std::int32_t i = 0; i < each; ++i)
        if (!archive.ExchangeString("Reserved", reservedText))
            return false;
    return true;
}

template <class Entry>
bool CFcsEntry<Entry>::CopyFrom(const Entry* other) {
    return CopyEntry(static_cast<Entry&>(*this), other);
}

template <class Entry>
bool CFcsEntry<Entry>::Exchange(CPropertyArchive& archive) {
    return ExchangeEntry(archive, static_cast<Entry&>(*this));
}

template struct CFcsEntry<CFcsLaserEntry>;
template struct CFcsEntry<CFcsDetectorEntry>;
template struct CFcsEntry<CFcsAttenuatorEntry>;
template struct CFcsEntry<CFcsBeamSplitterEntry>;
template struct CFcsEntry<CFcsCollimatorEntry>;
template struct CFcsEntry<CFcsCorrelationEntry>;
template struct CFcsEntry<CFcsPinholeDiameterEntry>;
template struct CFcsEntry<CFcsAttenuatorPowerEntry>;

} // namespace ostra
