// Fuzz entry for the scan set-up records: any bytes read as each of the eight records must
// write back to bytes that read as the same record, and never read past the record; carried in
// a VARIANT byte array they read the same, and by reference not at all; their texts cross to
// UTF-8 and back unchanged. The same bytes also travel through the eight Set rows of
// IScanController, by value or by reference as the first byte says: a Set member must see the
// record as it was passed, so that it can refuse one passed by reference.
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scan_record_carriage.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/safe_array.h>
#include <platform/base/codepage.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace mavik::fuzz {

namespace {
template <class R>
void checkRecord(std::span<const std::byte> bytes) {
    R first;
    if (!wire::readRecord(bytes, first)) {
        if (bytes.size() >= wire::RecordLayout<R>::kSize)
            std::abort();
        return;
    }
    const std::vector<std::byte> written = wire::writeRecord(first);
    R second;
    if (written.size() != wire::RecordLayout<R>::kSize ||
        !wire::readRecord(std::span<const std::byte>(written), second))
        std::abort();
    // Texts longer than 49 characters are cut once; after that the record is stable.
    if (wire::writeRecord(second) != written)
        std::abort();

    // The programs keep the texts in UTF-8: every text converts, and converts back to the
    // bytes that were sent.
    const R kept = wire::recordTextsToUtf8(first);
    for (const wire::RecordField<R>& field : wire::RecordLayout<R>::kFields)
        if (auto text = std::get_if<std::string R::*>(&field.member);
            text && !platform::isValidUtf8(kept.*(*text)))
            std::abort();
    if (wire::writeRecord(wire::recordTextsToWire(kept)) != written)
        std::abort();

    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size());
    platform::Variant carried(platform::SafeArray::fromBytes(raw));
    R fromVariant;
    if (!wire::readRecordVariant(carried, fromVariant) || wire::writeRecord(fromVariant) != written)
        std::abort();
    R untouched = first;
    if (wire::readRecordVariant(platform::Variant::byRef(carried), untouched) ||
        wire::writeRecord(untouched) != written)
        std::abort();
}

// Serves the eight Set rows and notes whether each record arrived by reference.
class RecordCarriage : public platform::DispatchObject<RecordCarriage> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using I = IScanController;
        using platform::bind;
        using platform::Variant;
        using R = RecordCarriage;
        using L = std::int32_t;
        static const platform::DispatchMap map(
            "IScanController",
            {bind<I::RecordingSet>([](R& o, const Variant& v) { o.note(v); }),
             bind<I::TrackSet>([](R& o, L, const Variant& v) { o.note(v); }),
             bind<I::IlluminationChannelSet>([](R& o, L, L, const Variant& v) { o.note(v); }),
             bind<I::DetectionChannelSet>([](R& o, L, L, const Variant& v) { o.note(v); }),
             bind<I::BeamSplitterSet>([](R& o, L, L, const Variant& v) { o.note(v); }),
             bind<I::DataChannelSet>([](R& o, L, L, const Variant& v) { o.note(v); }),
             bind<I::TimerSet>([](R& o, L, const Variant& v) { o.note(v); }),
             bind<I::MarkerSet>([](R& o, L, const Variant& v) { o.note(v); })});
        return map;
    }
    void note(const platform::Variant& record) { seenByReference = record.isByRef(); }
    bool seenByReference = false;
};

void checkCarriage(bool byReference, std::span<const std::uint8_t> bytes) {
    const platform::MemberInfo* rows[] = {&IScanController::RecordingSet,
                                          &IScanController::TrackSet,
                                          &IScanController::IlluminationChannelSet,
                                          &IScanController::DetectionChannelSet,
                                          &IScanController::BeamSplitterSet,
                                          &IScanController::DataChannelSet,
                                          &IScanController::TimerSet,
                                          &IScanController::MarkerSet};
    RecordCarriage carriage;
    for (const platform::MemberInfo* row : rows) {
        platform::Variant record(platform::SafeArray::fromBytes(bytes));
        std::vector<platform::Variant> args(row->paramCount - 1,
                                            platform::Variant(std::int32_t{0}));
        args.push_back(byReference ? platform::Variant::byRef(record) : record);
        carriage.seenByReference = !byReference;
        if (!carriage.Invoke(row->id, platform::InvokeKind::Method, args, nullptr).ok() ||
            carriage.seenByReference != byReference)
            std::abort();
    }
}
} // namespace

int ScanSetupRecordsOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    checkRecord<wire::ScanRecordingRecord>(bytes);
    checkRecord<wire::ScanTrackRecord>(bytes);
    checkRecord<wire::ScanDetectionChannelRecord>(bytes);
    checkRecord<wire::ScanDataChannelRecord>(bytes);
    checkRecord<wire::ScanBeamSplitterRecord>(bytes);
    checkRecord<wire::ScanIlluminationChannelRecord>(bytes);
    checkRecord<wire::ScanTimerRecord>(bytes);
    checkRecord<wire::ScanMarkerRecord>(bytes);
    if (size > 0)
        checkCarriage(data[0] & 1, std::span<const std::uint8_t>(data + 1, size - 1));
    return 0;
}

} // namespace mavik::fuzz
