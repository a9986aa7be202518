// The correlation method: its settings and lists, the roles it plays by what it is attached to,
// its copies and merges, and what it sends to the correlation controller.
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <data-server/core/error_report.h>
#include <data-server/core/module_info.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_controller_put.h>
#include <data-server/correlation/model/fcs_device.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>

namespace ostra {

using platform::Variant;

namespace {

// Shared by the four lists. Callers drop the result and go by the null entry instead.
bool ReportBadMethodIndex() {
    return ReportInternalError(ErrorCode::kBoxOk | StringId::kInvalidScanParameterIndex);
}

// The automation name of a list's count, for the limit message.
template <class Entry>
constexpr const char* CountNameOf() {
    // The last branch takes whatever type is left, so a fifth kind of list would be reported as
    // AttenuatorPowersCount until it gets a branch of its own.
    if constexpr (std::is_same_v<Entry, CFcsCorrelationEntry>)
        return "CorrelationCount";
    else if constexpr (std::is_same_v<Entry, CFcsLaserEntry>)
        return "LaserCount";
    else if constexpr (std::is_same_v<Entry, CFcsPinholeDiameterEntry>)
        return "PinholeDiametersCount";
    else
        return "AttenuatorPowersCount";
}

} // namespace

CFcsMeasureParameters::CFcsMeasureParameters(FcsLocalClock clock)
    : CFcsDatabaseRecord(FcsMethodTable::Methods, std::move(clock)) {
    // A new method starts with the current time; StampMethodDateTime changes it later, and does so
    // for an open record only.
    m_values.methodDateTime = LocalNow();
    // The method record's setters write without error reports: a column the table lacks keeps
    // the value in the member.
    GetRecordAccess().SetReportMissingColumns(false);
}

// The beam path and the sample carrier are counted objects that clients may still hold through
// their dispatch pointers. Both are released here by hand, so that neither keeps a pointer to a
// destroyed owner.
CFcsMeasureParameters::~CFcsMeasureParameters() {
    ReleaseBeamPath();
    ReleaseSampleCarrier();
}

void CFcsMeasureParameters::ReleaseBeamPath() {
    if (!m_beamPath)
        return;
    // The owner is cleared before the close and the reset. If a client holds another reference,
    // the object lives on, detached from this method.
    m_beamPath->SetOwner(nullptr);
    m_beamPath->Close();
    m_beamPath.reset();
}

void CFcsMeasureParameters::ReleaseSampleCarrier() {
    if (!m_sampleCarrier)
        return;
    m_sampleCarrier->SetOwner(nullptr);
    m_sampleCarrier->Close();
    m_sampleCarrier.reset();
}

void CFcsMeasureParameters::SetBufferSizes(std::int32_t countRate, std::int32_t crHistogram,
                                           std::int32_t pdHistogram) {
    m_sizeCountRate = countRate;
    m_sizeCrHistogram = crHistogram;
    m_sizePdHistogram = pdHistogram;
}

// ---- roles -----------------------------------------------------------------------------------

CMavikFcsControllerDriver CFcsMeasureParameters::GetController() {
    // Asked afresh on each call, because the hardware may connect or go while the control stays
    // attached. Without a control or hardware the driver is empty, which callers test like a null
    // pointer.
    return m_control ? m_control->GetFcsController() : CMavikFcsControllerDriver();
}

// Null detaches and counts as success. Without hardware the lists stay as they are; with it, the
// attenuator and pinhole lists are rebuilt to match the device, and earlier powers and diameters
// give way to the seed values.
bool CFcsMeasureParameters::AttachController(IFcsMeasureControl* control) {
    m_control = control;
    if (!control) {
        m_device = nullptr;
        return true;
    }
    m_device = control->GetFcsDevice();
    // False also leaves the control attached: m_control was set above, so GetController goes on
    // asking it.
    if (!m_device)
        return false;
    if (!GetController())
        return true;
    if (!EnsureBeamPath())
        return false;
    const std::int32_t attenuators = m_device->GetNumberAttenuators();
    // The count goes first, since the puts below address entries that must exist. Fields 0, 1 and
    // 2 are wavelength, power and the acquire flag, as MergeAttenuatorPowers uses them.
    PutEntryCount<CFcsAttenuatorPowerEntry>(attenuators);
    for (std::int32_t i = 0; i < attenuators; ++i) {
        PutEntryReal<CFcsAttenuatorPowerEntry>(i, 0, m_device->GetAttenuatorWavelength(i));
        PutEntryReal<CFcsAttenuatorPowerEntry>(i, 1, kSeedAttenuatorPower);
        PutEntryInteger<CFcsAttenuatorPowerEntry>(i, 2, 1);
    }
    const std::int32_t channels = m_device->GetNumberChannels();
    PutEntryCount<CFcsPinholeDiameterEntry>(channels);
    for (std::int32_t i = 0; i < channels; ++i) {
        CSafeString name;
        // When the device gives no name, the entry keeps the one it has after the count was set,
        // and still gets its diameter.
        if (m_device->GetPinholeName(i, name))
            PutEntryText<CFcsPinholeDiameterEntry>(i, 0, name.View());
        PutEntryReal<CFcsPinholeDiameterEntry>(i, 1, kSeedPinholeDiameter);
    }
    return true;
}

// Without an open record nothing changes and the result is false. The setters ignore that, so
// editing a method that lives in memory alone leaves its date untouched.
bool CFcsMeasureParameters::StampMethodDateTime() {
    if (!IsOpen())
        return false;
    const std::size_t at = SettingIndex(IOleFcsMeasureParameters::MethodDateTime);
    return SetDateField(LocalNow(), m_values.*kFcsMethodSettings[at].real,
                        kFcsMethodSettings[at].column);
}

// Sets the member alone, without writing a column, unlike StampMethodDateTime; it therefore works
// without an open record.
void CFcsMeasureParameters::StampMeasureDateTime() {
    m_values.measureDateTime = LocalNow();
}

void CFcsMeasureParameters::StampMeasureUser() {
    (void)GetUserLoginName(m_values.measureUser);
}

void CFcsMeasureParameters::StampMethodUser() {
    (void)GetUserLoginName(m_values.methodUser);
}

// Creates the beam path at first need. It is built in a local and moved into the member after its
// tables have opened, so a failed open leaves no half-made beam path behind and the next call
// tries again.
bool CFcsMeasureParameters::EnsureBeamPath() {
    if (m_beamPath)
        return true;
    platform::ComPtr<CFcsBeamPath> path;
    try {
        path = platform::makeCom<CFcsBeamPath>(LocalClock());
    } catch (const std::bad_alloc&) {
        return ReportLowMemory();
    }
    // The owner is set before the open and the first send, and is taken back when the open fails.
    path->SetOwner(this);
    if (IsOpen() && !path->Open(GetRecordAccess())) {
        path->SetOwner(nullptr);
        return false;
    }
    m_beamPath = std::move(path);
    (void)m_beamPath->SendToController();
    return true;
}

// Created on demand like the beam path, but there is no record to open, so the member is filled
// directly. The result of the first send is ignored, because a method without hardware needs a
// carrier too.
bool CFcsMeasureParameters::EnsureSampleCarrier() {
    if (m_sampleCarrier)
        return true;
    try {
        m_sampleCarrier = platform::makeCom<CFcsSampleCarrier>();
    } catch (const std::bad_alloc&) {
        return ReportLowMemory();
    }
    m_sampleCarrier->SetOwner(this);
    m_sampleCarrier->SetLocalClock(LocalClock());
    (void)m_sampleCarrier->SendToController();
    return true;
}

// Drops what was derived from the previous record, so that later calls load the lists and build
// the beam path from the current one. Objects that clients got earlier are detached and do not
// follow to the new record.
bool CFcsMeasureParameters::ReadFields() {
    CloseDetailTables();
    ReleaseBeamPath();
    ReleaseSampleCarrier();
    m_correlations.RemoveAll();
    m_lasers.RemoveAll();
    m_pinholeDiameters.RemoveAll();
    m_attenuatorPowers.RemoveAll();
    return IsOpen();
}

bool CFcsMeasureParameters::GetBeamPathName(CSafeString& out) {
    // Without a record this is a success that leaves out as it was, so the caller should pass in
    // the text it wants in that case.
    if (!IsOpen())
        return true;
    CSafeString name;
    (void)GetStringField(name, kBeamPathColumn);
    return out.AssignShared(name);
}

bool CFcsMeasureParameters::GetMeasureTaskText(CSafeString& out) const {
    return out.AssignShared(m_values.measureTask);
}

// ---- settings --------------------------------------------------------------------------------

std::string CFcsMeasureParameters::GetText(std::size_t setting) {
    // A setting without a column lives in the member alone; one with a column is asked of the
    // record, with the member passed along.
    const FcsMethodSetting& s = kFcsMethodSettings[setting];
    if (s.column)
        return GetStringField(m_values.*s.text, s.column);
    return std::string((m_values.*s.text).View());
}

void CFcsMeasureParameters::PutText(std::size_t setting, std::string_view value) {
    const FcsMethodSetting& s = kFcsMethodSettings[setting];
    // Refusals come before the first change: a value with a zero byte changes neither the setting
    // nor the method's date.
    if (RefuseZeroByte(value))
        return;
    CSafeString text;
    if (!text.Assign(value)) {
        (void)ReportLowMemory();
        return;
    }
    // The method name is recognised by the address of its member row, not by text. It is
    // normalised before it is stored, so the member and the column get the same form. Texts are
    // not sent to the controller from here, unlike numbers.
    if (s.row == &IOleFcsMeasureParameters::MethodName && !NormaliseRecordName(text)) {
        (void)ReportLowMemory();
        return;
    }
    if (s.column)
        (void)SetStringField(text.GetString(), m_values.*s.text, s.column);
    else if (!(m_values.*s.text).AssignShared(text))
        (void)ReportLowMemory();
    if (s.stampsMethod)
        (void)StampMethodDateTime();
}

double CFcsMeasureParameters::GetReal(std::size_t setting) {
    const FcsMethodSetting& s = kFcsMethodSettings[setting];
    if (!s.column)
        return m_values.*s.real;
    return s.kind == FcsSettingKind::Date ? GetDateField(m_values.*s.real, s.column)
                                          : GetDoubleField(m_values.*s.real, s.column);
}

void CFcsMeasureParameters::PutReal(std::size_t setting, double value) {
    const FcsMethodSetting& s = kFcsMethodSettings[setting];
    // A NaN or an infinity is turned away before the member, the record, the stamp and the
    // controller are touched.
    if (RefuseNonFinite(value))
        return;
    const CMavikFcsControllerDriver controller = GetController();
    if (!s.column)
        m_values.*s.real = value;
    else if (s.kind == FcsSettingKind::Date)
        (void)SetDateField(value, m_values.*s.real, s.column);
    else
        (void)SetDoubleField(value, m_values.*s.real, s.column);
    if (s.stampsMethod)
        (void)StampMethodDateTime();
    // Has to follow the store, since SendSetting reads the value back from the member and would
    // otherwise send the old one.
    if (controller && s.controller)
        SendSetting(controller, s);
}

std::int32_t CFcsMeasureParameters::GetInteger(std::size_t setting) {
    const FcsMethodSetting& s = kFcsMethodSettings[setting];
    if (!s.column)
        return m_values.*s.integer;
    // Makes any non-zero content of the column a plain 1, so clients see 0 or 1.
    if (s.kind == FcsSettingKind::Bool)
        return GetBoolField(m_values.*s.integer, s.column) != 0 ? 1 : 0;
    return GetLongField(m_values.*s.integer, s.column);
}

void CFcsMeasureParameters::PutInteger(std::size_t setting, std::int32_t value) {
    const FcsMethodSetting& s = kFcsMethodSettings[setting];
    const CMavikFcsControllerDriver controller = GetController();
    // Flags are reduced to true or false before they are stored: a value of 7 is passed on as
    // true.
    if (s.kind == FcsSettingKind::Bool)
        (void)SetBoolField(value != 0, m_values.*s.integer, s.column);
    else
        (void)SetLongField(value, m_values.*s.integer, s.column);
    if (s.stampsMethod)
        (void)StampMethodDateTime();
    if (controller && s.controller)
        SendSetting(controller, s);
}

Variant CFcsMeasureParameters::ControllerValue(const FcsMethodSetting& s) const {
    switch (s.kind) {
    case FcsSettingKind::Bool:
        // Automation writes true as -1 in 16 bits, so a stored 1 goes out as -1 and 0 stays 0.
        return Variant(std::int16_t(m_values.*s.integer != 0 ? -1 : 0));
    case FcsSettingKind::Long:
        return Variant(m_values.*s.integer);
    case FcsSettingKind::Real:
    case FcsSettingKind::Date:
        return Variant(m_values.*s.real);
    case FcsSettingKind::Text:
        return Variant(std::string((m_values.*s.text).View()));
    }
    return {};
}

// Dereferences setting.controller without a test. The setters check it first; SendToController
// relies on its fixed rows having one.
void CFcsMeasureParameters::SendSetting(const CMavikFcsControllerDriver& controller,
                                        const FcsMethodSetting& setting) const {
    PutToController(controller, *setting.controller, {ControllerValue(setting)});
}

// ---- lists -----------------------------------------------------------------------------------

template <class Entry>
std::int32_t CFcsMeasureParameters::GetEntryCount() {
    (void)LoadDetails();
    return EntriesOf<Entry>().GetCount();
}

// A count above the limit is refused with its own message and changes nothing; a negative one
// is refused as the low-memory report, after which the stamp and (for the correlations) the
// controller's count follow, as for any count.
template <class Entry>
void CFcsMeasureParameters::PutEntryCount(std::int32_t count) {
    // The limit itself is still accepted. Leaving here skips the stamp and the controller as well.
    if (count > kFcsMaxElementCount) {
        (void)ReportUserInputError(ErrorCode::kBoxOk | StringId::kFcsMethodListLimit,
                                   CountNameOf<Entry>(), static_cast<long>(kFcsMaxElementCount));
        return;
    }
    const CMavikFcsControllerDriver controller = GetController();
    CFcsElementArray<Entry>& entries = EntriesOf<Entry>();
    // A list that stands for detail rows resizes them; the list then loads them afresh.
    if (count >= 0 && LoadDetails())
        (void)ResizeDetailTable(FcsMethodDetail<Entry>::kTable, count);
    else if (count < 0 || !entries.SetSize(count))
        (void)ReportLowMemory();
    (void)StampMethodDateTime();
    // Of the four lists, just the correlations have a count that is sent to the controller.
    if constexpr (std::is_same_v<Entry, CFcsCorrelationEntry>) {
        if (controller)
            PutToController(controller, IFcsController::CorrelationCount, {Variant(count)});
    }
}

// Loads the detail rows first, so an index is judged against the stored list. A bad index is
// reported here and gives null, which callers must handle; the report is not theirs to repeat.
template <class Entry>
Entry* CFcsMeasureParameters::EntryAt(std::int32_t index) {
    (void)LoadDetails();
    Entry* entry = EntriesOf<Entry>().GetAt(index);
    if (!entry)
        (void)ReportBadMethodIndex();
    return entry;
}

// Passes the entry on even when it is null, so the field helpers have to cope with a refused
// index. The same goes for the two getters below.
template <class Entry>
std::string CFcsMeasureParameters::GetEntryText(std::int32_t index, std::size_t field) {
    return EntryFieldText(EntryAt<Entry>(index), field);
}

template <class Entry>
double CFcsMeasureParameters::GetEntryReal(std::int32_t index, std::size_t field) {
    return EntryFieldReal(EntryAt<Entry>(index), field);
}

template <class Entry>
std::int32_t CFcsMeasureParameters::GetEntryInteger(std::int32_t index, std::size_t field) {
    return EntryFieldInteger(EntryAt<Entry>(index), field);
}

// After the entry's field is set (or the index refused): the stamp, then the controller's
// indexed property of the field when it has one, with the index as the client gave it.
template <class Entry>
void CFcsMeasureParameters::AfterEntryPut(std::int32_t index, const FcsEntryField<Entry>& field,
                                          const Variant& value) {
    const CMavikFcsControllerDriver controller = GetController();
    (void)StampMethodDateTime();
    if (controller && field.controller)
        PutToController(controller, *field.controller, {Variant(index), value});
}

// The field must be a text field: f.text is used without a look at the kind. The column is written
// only when the assignment succeeded, so a failed one leaves the stored row alone.
template <class Entry>
void CFcsMeasureParameters::PutEntryText(std::int32_t index, std::size_t field,
                                         std::string_view value) {
    const FcsEntryField<Entry>& f = FcsEntrySchema<Entry>::kFields[field];
    if (RefuseZeroByte(value))
        return;
    if (Entry* entry = EntryAt<Entry>(index)) {
        if (!(entry->*f.text).Assign(value))
            (void)ReportLowMemory();
        else
            WriteEntryColumn<Entry>(index, f);
    }
    AfterEntryPut<Entry>(index, f, Variant(std::string(value)));
}

template <class Entry>
void CFcsMeasureParameters::PutEntryReal(std::int32_t index, std::size_t field, double value) {
    const FcsEntryField<Entry>& f = FcsEntrySchema<Entry>::kFields[field];
    if (RefuseNonFinite(value))
        return;
    // Writes the entry first and then its one column, since WriteEntryColumn gets the index and
    // the field but not the value.
    if (Entry* entry = EntryAt<Entry>(index)) {
        entry->*f.real = value;
        WriteEntryColumn<Entry>(index, f);
    }
    AfterEntryPut<Entry>(index, f, Variant(value));
}

template <class Entry>
void CFcsMeasureParameters::PutEntryInteger(std::int32_t index, std::size_t field,
                                            std::int32_t value) {
    const FcsEntryField<Entry>& f = FcsEntrySchema<Entry>::kFields[field];
    // A flag has two forms: a value of 5 is kept as 1 in the list and sent as -1 to the
    // controller, while a plain number 5 stays 5 in both.
    const bool flag = f.kind == FcsFieldKind::Bool;
    if (Entry* entry = EntryAt<Entry>(index)) {
        entry->*f.integer = flag ? (value != 0 ? 1 : 0) : value;
        WriteEntryColumn<Entry>(index, f);
    }
    AfterEntryPut<Entry>(index, f,
                         flag ? Variant(std::int16_t(value != 0 ? -1 : 0)) : Variant(value));
}

#define OSTRA_FCS_METHOD_LIST(Entry)                                                               \
    template std::int32_t CFcsMeasureParameters::GetEntryCount<Entry>();                           \
    template void CFcsMeasureParameters::PutEntryCount<Entry>(std::int32_t);                       \
    template std::string CFcsMeasureParameters::GetEntryText<Entry>(std::int32_t, std::size_t);    \
    template double CFcsMeasureParameters::GetEntryReal<Entry>(std::int32_t, std::size_t);         \
    template std::int32_t CFcsMeasureParameters::GetEntryInteger<Entry>(std::int32_t,              \
                                                                        std::size_t);              \
    template void CFcsMeasureParameters::PutEntryText<Entry>(std::int32_t, std::size_t,            \
                                                             std::string_view);                    \
    template void CFcsMeasureParameters::PutEntryReal<Entry>(std::int32_t, std::size_t, double);   \
    template void CFcsMeasureParameters::PutEntryInteger<Entry>(std::int32_t, std::size_t,         \
                                                                std::int32_t);
// The list templates are defined in this source file, so other sources can link only against the
// types instantiated here. A new list needs its line.
OSTRA_FCS_METHOD_LIST(CFcsCorrelationEntry)
OSTRA_FCS_METHOD_LIST(CFcsLaserEntry)
OSTRA_FCS_METHOD_LIST(CFcsPinholeDiameterEntry)
OSTRA_FCS_METHOD_LIST(CFcsAttenuatorPowerEntry)
#undef OSTRA_FCS_METHOD_LIST

std::int32_t CFcsMeasureParameters::CountActiveCorrelations() {
    (void)LoadDetails();
    std::int32_t active = 0;
    // A correlation counts as switched on when its channel A is above 0; channel B plays no part
    // in that.
    for (std::int32_t i = 0; i < m_correlations.GetCount(); ++i)
        if (m_correlations.GetAt(i)->channelA > 0)
            ++active;
    return active;
}

// Counts distinct channel numbers in the active correlations. For the pairs (1,1), (1,3) and (0,2)
// the highest is 3: channel 1 counts once, channel 2 not at all because its pair is inactive,
// channel 3 once, which gives 2.
std::int32_t CFcsMeasureParameters::CountUsedChannels() {
    (void)LoadDetails();
    std::int32_t highest = 0;
    for (std::int32_t i = 0; i < m_correlations.GetCount(); ++i) {
        const CFcsCorrelationEntry& entry = *m_correlations.GetAt(i);
        if (entry.channelA > 0)
            highest = std::max({highest, entry.channelA, entry.channelB});
    }
    std::int32_t used = 0;
    // Starts at 1, so a channel B of 0 in an active pair is not taken for a channel.
    for (std::int32_t channel = 1; channel <= highest; ++channel) {
        for (std::int32_t i = 0; i < m_correlations.GetCount(); ++i) {
            const CFcsCorrelationEntry& entry = *m_correlations.GetAt(i);
            if (entry.channelA > 0 && (entry.channelA == channel || entry.channelB == channel)) {
                ++used;
                // One hit is enough; without the break a channel used by two correlations would
                // count twice.
                break;
            }
        }
    }
    return used;
}

// ---- copies, merges and sends ----------------------------------------------------------------

template <class Entry>
bool CFcsMeasureParameters::CopyList(const CFcsElementArray<Entry>& from) {
    // Works on the lists in memory: no stamp, no detail rows and no controller, unlike the puts.
    // After a failure the target may hold part of the source.
    CFcsElementArray<Entry>& to = EntriesOf<Entry>();
    if (&from == &to)
        return true;
    if (!to.SetSize(from.GetCount()))
        return false;
    for (std::int32_t i = 0; i < from.GetCount(); ++i)
        if (!to.GetAt(i)->CopyFrom(from.GetAt(i)))
            return false;
    return true;
}

// Takes over the settings, the lists and the attached objects. It stops at the first failure
// without undoing earlier steps, so after false this method may be a mixture of both.
bool CFcsMeasureParameters::CopyFrom(CFcsMeasureParameters* source) {
    if (!source)
        return false;
    if (source == this)
        return true;
    // Brings the source's members up to date with its record, because the loop below reads those
    // members directly.
    if (source->IsOpen() && !source->ReadMethodRecord())
        return false;
    // Goes past the setters on purpose: the source's method date is copied like the rest and not
    // replaced by a new stamp, and no setting is sent one by one. Sending is left to the caller,
    // as Copy does.
    for (const FcsMethodSetting& s : kFcsMethodSettings) {
        if (s.text) {
            if (!(m_values.*s.text).AssignShared(source->m_values.*s.text))
                return false;
        } else if (s.real) {
            m_values.*s.real = source->m_values.*s.real;
        } else {
            m_values.*s.integer = source->m_values.*s.integer;
        }
    }
    const CMavikFcsControllerDriver controller = GetController();
    // A named object, so the pause lasts until the function returns and covers the merges and the
    // beam path below.
    const CFcsLightingPause pause(controller);
    if (!CopyList(source->m_correlations) || !CopyList(source->m_lasers))
        return false;
    // Without hardware the lists are copied whole. With it, the pinhole and attenuator lists
    // describe the connected device, so their entries stay and just the matching values are taken
    // over; the sample carrier is then left as it is.
    if (!controller) {
        if (!CopyList(source->m_pinholeDiameters) || !CopyList(source->m_attenuatorPowers))
            return false;
        if (!EnsureSampleCarrier() || !source->EnsureSampleCarrier() ||
            !m_sampleCarrier->CopyFrom(source->m_sampleCarrier.get()))
            return false;
    } else if (!MergePinholeDiameters(*source) || !MergeAttenuatorPowers(*source)) {
        return false;
    }
    return EnsureBeamPath() && source->EnsureBeamPath() &&
           m_beamPath->CopyFrom(source->m_beamPath.get());
}

// Matches by name, and the first match wins. Pinholes of this device that the source does not know
// keep their diameters. An unknown name is reported and skipped, so false means low memory and not
// a missing pinhole.
bool CFcsMeasureParameters::MergePinholeDiameters(CFcsMeasureParameters& source) {
    for (std::int32_t i = 0; i < source.m_pinholeDiameters.GetCount(); ++i) {
        const CFcsPinholeDiameterEntry& from = *source.m_pinholeDiameters.GetAt(i);
        CSafeString name;
        if (!name.AssignShared(from.name))
            return ReportLowMemory();
        bool matched = false;
        for (std::int32_t j = 0; j < m_pinholeDiameters.GetCount(); ++j) {
            if (m_pinholeDiameters.GetAt(j)->name.View() == name.View()) {
                // Uses the put rather than a plain assignment, so a matched diameter is also
                // stored, stamped and offered to the controller.
                PutEntryReal<CFcsPinholeDiameterEntry>(j, 1, from.diameter);
                matched = true;
                break;
            }
        }
        if (!matched)
            (void)ReportSystemResourceError(ErrorCode::kBoxOk | StringId::kNoPinholeInDevice,
                                            name.GetString());
    }
    return true;
}

bool CFcsMeasureParameters::MergeAttenuatorPowers(CFcsMeasureParameters& source) {
    for (std::int32_t i = 0; i < source.m_attenuatorPowers.GetCount(); ++i) {
        const CFcsAttenuatorPowerEntry& from = *source.m_attenuatorPowers.GetAt(i);
        bool matched = false;
        for (std::int32_t j = 0; j < m_attenuatorPowers.GetCount(); ++j) {
            // Wavelengths are doubles that may have been computed or stored differently, so they
            // match within a tolerance instead of by equality.
            if (std::fabs(m_attenuatorPowers.GetAt(j)->wavelength - from.wavelength) <
                kWavelengthMatch) {
                PutEntryReal<CFcsAttenuatorPowerEntry>(j, 1, from.power);
                PutEntryInteger<CFcsAttenuatorPowerEntry>(j, 2, from.acquire);
                matched = true;
                break;
            }
        }
        // The factor 1e9 turns metres into nanometres for the message. The merge goes on with the
        // next entry, and the function returns true even then.
        if (!matched)
            (void)ReportSystemResourceError(ErrorCode::kBoxOk | StringId::kNoAttenuatorInDevice,
                                            static_cast<long>(from.wavelength * 1e9));
    }
    return true;
}

// Sends the settings, then the correlations, then the beam path and the carrier. It is false
// without a controller, so callers that accept a missing one test for it first.
bool CFcsMeasureParameters::SendToController() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return false;
    using I = IOleFcsMeasureParameters;
    for (const platform::MemberInfo* row :
         {&I::WorkingDirection, &I::Kinetics, &I::KineticsMeasureDuration, &I::KineticsCount,
          &I::KineticsType, &I::MeasureTime, &I::BleachTime, &I::MeasureRepeatCount,
          &I::BaseLineCorrection, &I::AutoCutPulseDensityDevLevel, &I::AutoCutIntegrationTime})
        SendSetting(controller, kFcsMethodSettings[SettingIndex(*row)]);
    const std::int32_t count = m_correlations.GetCount();
    // The count goes ahead of the channels, which are addressed by an index from 0 to count - 1.
    PutToController(controller, IFcsController::CorrelationCount, {Variant(count)});
    for (std::int32_t i = 0; i < count; ++i) {
        const CFcsCorrelationEntry* entry = m_correlations.GetAt(i);
        if (!entry)
            return false;
        PutToController(controller, IFcsController::CorrelationChannelA,
                        {Variant(i), Variant(entry->channelA)});
        PutToController(controller, IFcsController::CorrelationChannelB,
                        {Variant(i), Variant(entry->channelB)});
    }
    // Each object is made before it is used, and the first failure ends the chain. A beam path or
    // carrier created here has already sent itself once with its result ignored; the second send
    // provides the answer.
    return EnsureBeamPath() && m_beamPath->SendToController() && EnsureSampleCarrier() &&
           m_sampleCarrier->SendToController();
}

// ---- members 72-76 ---------------------------------------------------------------------------

platform::ComPtr<platform::IDispatch> CFcsMeasureParameters::GetBeamPathDispatch() {
    // The client gets a counted reference to the object itself, not a copy, so its changes act on
    // this method. Null means that the object could not be made.
    return EnsureBeamPath() ? platform::ComPtr<platform::IDispatch>(m_beamPath) : nullptr;
}

platform::ComPtr<platform::IDispatch> CFcsMeasureParameters::GetSampleCarrierDispatch() {
    return EnsureSampleCarrier() ? platform::ComPtr<platform::IDispatch>(m_sampleCarrier) : nullptr;
}

namespace {

// The object of this server behind a client's IDispatch, when it is of class T.
template <class T>
T* ObjectOf(const platform::ComPtr<platform::IDispatch>& dispatch) {
    // Gives null for a null pointer and for an object of another class, so one test at the caller
    // covers both.
    return dynamic_cast<T*>(dispatch.get());
}

std::int16_t AutomationResult(bool done) {
    return done ? platform::VARIANT_TRUE : platform::VARIANT_FALSE;
}

} // namespace

// Copies first and sends afterwards, so the controller gets the complete new method. Without a
// controller the copy alone decides the result.
std::int16_t CFcsMeasureParameters::Copy(const platform::ComPtr<platform::IDispatch>& source) {
    CFcsMeasureParameters* from = ObjectOf<CFcsMeasureParameters>(source);
    if (!from)
        return platform::VARIANT_FALSE;
    if (!CopyFrom(from))
        return platform::VARIANT_FALSE;
    return AutomationResult(!GetController() || SendToController());
}

std::int16_t
CFcsMeasureParameters::SetBeamPath(const platform::ComPtr<platform::IDispatch>& beamPath) {
    // Null asks for a fresh beam path: the old one is detached and a new one is made and, if a
    // record is open, opened from it.
    if (!beamPath) {
        ReleaseBeamPath();
        return AutomationResult(EnsureBeamPath());
    }
    const CFcsBeamPath* from = ObjectOf<CFcsBeamPath>(beamPath);
    if (!from)
        return platform::VARIANT_FALSE;
    const CMavikFcsControllerDriver controller = GetController();
    const CFcsLightingPause pause(controller);
    // The contents are copied into this method's own object instead of adopting the client's, so
    // the owner and the record link stay right and later changes to the client's object have no
    // effect here.
    if (!EnsureBeamPath() || !m_beamPath->CopyFrom(from))
        return platform::VARIANT_FALSE;
    return AutomationResult(!controller || m_beamPath->SendToController());
}

std::int16_t CFcsMeasureParameters::SetSampleCarrier(
    const platform::ComPtr<platform::IDispatch>& sampleCarrier) {
    // Null replaces the carrier by a new one, and a foreign object is refused before anything
    // changes, as with the beam path. No lighting pause is taken for a carrier.
    if (!sampleCarrier) {
        ReleaseSampleCarrier();
        return AutomationResult(EnsureSampleCarrier());
    }
    CFcsSampleCarrier* from = ObjectOf<CFcsSampleCarrier>(sampleCarrier);
    if (!from)
        return platform::VARIANT_FALSE;
    if (!EnsureSampleCarrier() || !m_sampleCarrier->CopyFrom(from))
        return platform::VARIANT_FALSE;
    return AutomationResult(!GetController() || m_sampleCarrier->SendToController());
}

} // namespace ostra
