// The simulated instrument's light source fed by the devices' notices.
#include <hardware-control/app/simulated_device_feed.h>

#include <hardware-control/app/simulated_light_parameters.h>

#include <hardware-control/core/kyr.h>
#include <hardware-control/devices/focus/focus.h>
#include <hardware-control/devices/focus/focus_coll.h>
#include <hardware-control/devices/pinhole/pinhole.h>
#include <hardware-control/devices/pinhole/pinhole_coll.h>
#include <hardware-control/devices/servo/servo_coll.h>
#include <hardware-control/dsp/simulated_instrument_board.h>

#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>

#include <array>
#include <string>

namespace mavik {

namespace {

// The laser lines the adjustment chooses from, in its order.
constexpr std::array<std::int32_t, 5> kAdjustmentLines{633, 568, 543, 514, 488};
// The diameter at which one Airy unit is reckoned (Airy units grow in proportion to it).
constexpr double kReferenceDiameter = 1000.0;

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// A failed call and a value that converts to no object both end as a null pointer, so callers have
// one case to test.
ComPtr<IDispatch> DispatchOf(platform::Expected<Variant> value) {
    return value ? value->toDispatch().valueOr(ComPtr<IDispatch>()) : ComPtr<IDispatch>();
}

// Falls back both when the call failed and when its value is no number. ReadAll passes the present
// gain, so an unreadable one changes nothing.
double Number(platform::Expected<Variant> value, double otherwise) {
    return value ? value->toR8().valueOr(otherwise) : otherwise;
}

// Two calls by name: the first fetches the collection from the root, the second asks its pItem for
// `which`, an index (focus) or a name (detectors).
ComPtr<IDispatch> Item(const ComPtr<IDispatch>& hardware, std::string_view collection,
                       const Variant& which) {
    return DispatchOf(platform::callByName(DispatchOf(platform::callByName(hardware, collection)),
                                           "pItem", which));
}

// The rank of a wavelength in the adjustment's order; the count of lines when it has none.
std::size_t RankOf(std::int32_t nm) {
    // For example, 568 gives 1, while 600 matches nothing and gives 5, which must be rejected
    // before it is used as an index.
    std::size_t rank = 0;
    while (rank < kAdjustmentLines.size() && kAdjustmentLines[rank] != nm)
        ++rank;
    return rank;
}

// A missing servo gives "", and OnServoMoved turns empty names away, so an axis without a servo
// never matches a notice.
std::string NameOf(const ComPtr<CServoColl>& servo) {
    return servo ? servo->GetName() : std::string();
}

} // namespace

// The result of one whole read, kept because a notice carries only a name or wavelength and its
// new value: this tells which pinholes it concerns. ReadAll builds a new one and swaps it in
// whole; afterwards only lineOn changes. Entry i belongs to the light source's pinhole i and to
// the device "PH" + (i + 1).
struct CSimulatedDeviceFeed::Wiring {
    struct Pinhole {
        bool present = false;
        std::string sizeServo, xServo, yServo, detector;
        PinholeDiameterScale scale;
        // µm of one Airy unit at each of the adjustment's lines; 0 where it cannot be told.
        std::array<double, kAdjustmentLines.size()> airyDiameter{};
    };
    std::array<Pinhole, SimulatedLightSource::kPinholes> pinholes;
    // Name of the focus collection's first drive; empty when there is none.
    std::string focus;
    // Indexed by rank in kAdjustmentLines, not by wavelength: lineOn[1] is 568 nm.
    std::array<bool, kAdjustmentLines.size()> lineOn{};
};

// No wiring exists yet, so notices that arrive before the first whole read do nothing.
CSimulatedDeviceFeed::CSimulatedDeviceFeed(std::shared_ptr<SimulatedLightSource> source)
    : m_source(std::move(source)) {}

// Defined here, where Wiring is complete: the unique_ptr to it could not be destroyed from the
// header, which only declares the type.
CSimulatedDeviceFeed::~CSimulatedDeviceFeed() = default;

// Works in two halves. The devices are questioned first, without m_mutex, and their answers
// gathered in local objects; then the light states and the wiring are put in place together under
// the lock. Keep new device calls in the first half.
void CSimulatedDeviceFeed::ReadAll(CKyr& root) {
    if (platform::Database* db = root.GetDatabase()) {
        const auto parameters = ReadSimulatedLightParameters(*db);
        // Index 0 looks for "PH1", and so on. A pinhole that has no row keeps the parameters the
        // source already holds.
        for (int i = 0; i < SimulatedLightSource::kPinholes; ++i)
            if (auto found = parameters.find("PH" + std::to_string(i + 1));
                found != parameters.end())
                m_source->SetParameters(i, found->second);
    }

    auto wiring = std::make_unique<Wiring>();
    const ComPtr<IDispatch> hardware(&root);
    if (const ComPtr<IDispatch> lines = DispatchOf(platform::callByName(hardware, "pLaserLines"))) {
        const std::int32_t count = platform::callByName(lines, "lCount")
                                       .valueOr(Variant(std::int32_t{0}))
                                       .toI4()
                                       .valueOr(0);
        for (std::int32_t index = 0; index < count; ++index) {
            // bLineInfo fills these through references and its result is ignored. If it leaves
            // them untouched, the wavelength 0 has no rank and the line is passed over.
            Variant nm(std::int32_t{0}), attenuation(0.0), on(std::int16_t{0});
            Variant name{std::string()};
            (void)platform::callByName(lines, "bLineInfo", index, Variant::byRef(nm),
                                       Variant::byRef(attenuation), Variant::byRef(on),
                                       Variant::byRef(name));
            const std::size_t rank = RankOf(nm.toI4().valueOr(0));
            // Lines outside the adjustment's five don't count as laser light here: a 458 nm line
            // that is on has rank 5 and is skipped.
            if (rank < kAdjustmentLines.size() && on.toI2().valueOr(0) != 0)
                wiring->lineOn[rank] = true;
        }
    }
    const ComPtr<IDispatch> focus = Item(hardware, "pFocus", Variant(std::int32_t{0}));
    wiring->focus = focus ? platform::callByName(focus, "strName")
                                .valueOr(Variant(std::string()))
                                .toString()
                                .valueOr(std::string())
                          : std::string();
    // Where the drive stands on its travel: a new zero of the clients' position moves no light.
    auto* drive = dynamic_cast<CFocus*>(root.FindObject(CFocusColl::kTable, wiring->focus));
    const double focusPosition = drive ? drive->ReadPosition(true) : 0.0;

    std::array<PinholeLightState, SimulatedLightSource::kPinholes> states;
    for (int i = 0; i < SimulatedLightSource::kPinholes; ++i) {
        const std::string number = std::to_string(i + 1);
        auto* pinhole =
            dynamic_cast<CPinhole*>(root.FindObject(CPinholeColl::kTable, "PH" + number));
        PinholeLightState& state = states[static_cast<std::size_t>(i)];
        // Starting from the present state lets whatever can't be read below keep its value, and
        // lets an absent pinhole be written back as it was.
        state = m_source->GetState(i);
        if (!pinhole)
            continue;
        Wiring::Pinhole& wired = wiring->pinholes[static_cast<std::size_t>(i)];
        wired.present = true;
        const ComPtr<CServoColl> size = pinhole->AxisServo(CPinhole::Axis::Size);
        wired.sizeServo = NameOf(size);
        wired.xServo = NameOf(pinhole->AxisServo(CPinhole::Axis::X));
        wired.yServo = NameOf(pinhole->AxisServo(CPinhole::Axis::Y));
        wired.detector = "Pmt" + number;
        wired.scale = pinhole->DiameterScale();
        for (std::size_t rank = 0; rank < kAdjustmentLines.size(); ++rank) {
            const double airyUnits = pinhole->AiryUnits(kAdjustmentLines[rank], kReferenceDiameter);
            // If 1000 µm measure 12.5 Airy units, one unit is 1000 / 12.5 = 80 µm. A result of
            // zero or less leaves the 0 that applyLines takes as unknown, and avoids the division.
            if (airyUnits > 0.0)
                wired.airyDiameter[rank] = kReferenceDiameter / airyUnits;
        }
        // Where the servos were last sent: a dummy stands there, a real one tells when it
        // arrives.
        double sizePosition = 0.0;
        if (size && size->ReadPosition(sizePosition))
            state.diameter = wired.scale.Diameter(pinhole->ReadSizeTargetValue(), sizePosition);
        // Without a servo on the axis there is no target to read, so the earlier coordinate
        // stands; the same holds for y.
        if (pinhole->AxisServo(CPinhole::Axis::X))
            state.x = pinhole->ReadXTargetValue();
        if (pinhole->AxisServo(CPinhole::Axis::Y))
            state.y = pinhole->ReadYTargetValue();
        const ComPtr<IDispatch> detector =
            Item(hardware, "pPhotoDetectors", Variant(wired.detector));
        state.gain = Number(platform::callByName(detector, "dGain"), state.gain);
        state.focus = focusPosition;
    }

    std::lock_guard lock(m_mutex);
    for (int i = 0; i < SimulatedLightSource::kPinholes; ++i)
        m_source->SetState(i, states[static_cast<std::size_t>(i)]);
    m_wiring = std::move(wiring);
    // Must follow the SetState loop: the states written there still carry the earlier laser flag
    // and usually the earlier Airy diameter, and would overwrite what is set here.
    applyLines(*m_wiring);
}

// The first line that is on, in the adjustment's order, decides for all present pinholes: with 543
// and 488 both on, rank 2 (543) is used and 488 has no effect.
void CSimulatedDeviceFeed::applyLines(const Wiring& wiring) {
    std::size_t line = 0;
    while (line < wiring.lineOn.size() && !wiring.lineOn[line])
        ++line;
    const bool laserOn = line < wiring.lineOn.size();
    // Without a line on, the spot keeps the size of the adjustment's first line.
    const std::size_t rank = laserOn ? line : 0;
    for (int i = 0; i < SimulatedLightSource::kPinholes; ++i) {
        const Wiring::Pinhole& wired = wiring.pinholes[static_cast<std::size_t>(i)];
        if (!wired.present)
            continue;
        m_source->ChangeState(i, [&](PinholeLightState& state) {
            state.laserOn = laserOn;
            // An unknown diameter leaves the last one in place, so the state never receives a 0
            // from here.
            if (wired.airyDiameter[rank] > 0.0)
                state.airyDiameter = wired.airyDiameter[rank];
        });
    }
}

void CSimulatedDeviceFeed::OnServoMoved(std::string_view name, std::int32_t value,
                                        double position) {
    std::lock_guard lock(m_mutex);
    if (!m_wiring || name.empty())
        return;
    // The loop goes on after a match, so a servo wired to several pinholes updates each of them.
    // Within one pinhole the size servo is tested before x and y.
    for (int i = 0; i < SimulatedLightSource::kPinholes; ++i) {
        const Wiring::Pinhole& wired = m_wiring->pinholes[static_cast<std::size_t>(i)];
        if (!wired.present)
            continue;
        if (name == wired.sizeServo)
            m_source->ChangeState(i, [&](PinholeLightState& s) {
                // The scale takes both the servo's value and its position, the same pair that
                // ReadAll feeds it from the size target and the servo's reading.
                s.diameter = wired.scale.Diameter(value, position);
            });
        else if (name == wired.xServo)
            m_source->ChangeState(i, [&](PinholeLightState& s) { s.x = value; });
        else if (name == wired.yServo)
            m_source->ChangeState(i, [&](PinholeLightState& s) { s.y = value; });
    }
}

void CSimulatedDeviceFeed::OnDetectorGain(std::string_view name, double gain) {
    std::lock_guard lock(m_mutex);
    if (!m_wiring)
        return;
    // The names were formed in ReadAll, so a notice from "Pmt2" reaches only the pinhole at index
    // 1.
    for (int i = 0; i < SimulatedLightSource::kPinholes; ++i)
        if (m_wiring->pinholes[static_cast<std::size_t>(i)].present &&
            name == m_wiring->pinholes[static_cast<std::size_t>(i)].detector)
            m_source->ChangeState(i, [&](PinholeLightState& s) { s.gain = gain; });
}

// Only the drive found by the whole read counts; its position applies to every pinhole, as they
// share one focus.
void CSimulatedDeviceFeed::OnFocusMoved(std::string_view name, double position) {
    std::lock_guard lock(m_mutex);
    if (!m_wiring || name != m_wiring->focus)
        return;
    for (int i = 0; i < SimulatedLightSource::kPinholes; ++i)
        m_source->ChangeState(i, [&](PinholeLightState& s) { s.focus = position; });
}

void CSimulatedDeviceFeed::OnLaserLine(std::int32_t nm, bool on) {
    std::lock_guard lock(m_mutex);
    const std::size_t rank = RankOf(nm);
    if (!m_wiring || rank >= kAdjustmentLines.size())
        return;
    // Recorded before the choice is made again: when 543 goes off while 488 is still on,
    // applyLines moves on to rank 4.
    m_wiring->lineOn[rank] = on;
    applyLines(*m_wiring);
}

void CSimulatedDeviceFeed::OnObjectiveChanged() {
    // The notice may come on any thread, but ReadAll belongs to the user-interface thread. The
    // weak reference keeps a queued call from prolonging the feed's life or using it after its
    // end. The root is looked up and tested when the call runs, since it may have been replaced or
    // shut down meanwhile.
    platform::uiQueue().post([weak = weak_from_this()] {
        const auto self = weak.lock();
        CKyr* root = CKyr::Current();
        if (self && root && root->IsBooted() && !root->IsShuttingDown() && !root->IsOffline())
            self->ReadAll(*root);
    });
}

void CSimulatedDeviceFeed::OnTreeBooted(CKyr& root) {
    if (!root.IsOffline())
        ReadAll(root);
}

// From here on notices find no wiring and return, until another whole read. The light source keeps
// its last states.
void CSimulatedDeviceFeed::OnTreeShutDown() {
    std::lock_guard lock(m_mutex);
    m_wiring.reset();
}

} // namespace mavik
