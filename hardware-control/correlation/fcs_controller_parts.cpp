// The correlation controller's parts: made together, and the data path's routes to them.
#include <hardware-control/correlation/fcs_controller_parts.h>

namespace mavik {

// Builds the block of parts and carries the data path's queries and events to the part concerned.
// Create puts the block under a shared pointer and then hands it to the context, from which worker
// threads later take their leases. Status queries look the processor up afresh on each call.
std::shared_ptr<FcsControllerParts> FcsControllerParts::Create(FcsControllerServices services,
                                                               CKyrObject& reporter) {
    auto parts = std::make_shared<FcsControllerParts>(std::move(services), reporter);
    // Needs the finished shared pointer, so it cannot move into the constructor. The context keeps
    // it weakly; a counted reference from inside the block would keep the block alive for good.
    parts->context.SetOwner(parts);
    return parts;
}

// Members are built in the header's declaration order, whatever the order here. beamPath receives
// lighting, and acquisition receives this object as its host, before either is complete, so their
// constructors may keep these references but must not call through them.
FcsControllerParts::FcsControllerParts(FcsControllerServices services, CKyrObject& reporter)
    : context(std::move(services), reporter), beamPath(context, lighting),
      lighting(context, beamPath), carrier(context), positioning(context, carrier),
      temperature(context, lighting),
      acquisition(context, static_cast<FcsDataPathHost&>(*this), beamPath, lighting, temperature),
      measurement(context, acquisition, beamPath, lighting, carrier, positioning, temperature),
      pinholeAdjust(context, acquisition, beamPath, temperature),
      zScan(context, acquisition, beamPath, positioning, temperature),
      initialization(context, positioning) {}

std::uint32_t FcsControllerParts::FcsStatusWord() {
    DeviceHandle<ICorrelationProcessorRole> processor = context.Dsp();
    // A missing processor reads as 0, so a caller cannot tell it from a status of 0.
    return processor ? static_cast<std::uint32_t>(processor->GetSecondStatus()) : 0;
}

bool FcsControllerParts::IsDspDummy() {
    DeviceHandle<ICorrelationProcessorRole> processor = context.Dsp();
    return processor && processor->IsDummy();
}

void FcsControllerParts::Signal(FcsDataPathEvent event) {
    switch (event) {
    case FcsDataPathEvent::RepeatFinished:
    case FcsDataPathEvent::BuffersActualized:
    case FcsDataPathEvent::LightingCue:
        // The event is passed on because three kinds end here and the measurement has to tell them
        // apart.
        measurement.Signal(event);
        break;
    case FcsDataPathEvent::PinholeStepDone:
        pinholeAdjust.StepDone();
        break;
    case FcsDataPathEvent::ZScanStepDone:
        zScan.StepDone();
        break;
    }
}

} // namespace mavik
