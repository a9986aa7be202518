// The start of a correlation measurement: the checks, the document and its new data set with the
// buffer groups that the hardware program fills, the hardware set up and started, and the poll
// thread; a start that fails undoes what it made.
#include <data-server/correlation/jobs/measure/fcs_evaluation_operation.h>
#include <data-server/correlation/jobs/measure/fcs_measure_auto_save.h>
#include <data-server/correlation/jobs/measure/fcs_measure_links.h>
#include <data-server/correlation/jobs/measure/fcs_measure_operation.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_device.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/fcs_sample_carrier.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>
#include <data-server/options/options_store.h>
#include <data-server/session/session_root.h>

#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace ostra {

namespace {

using P = IOleFcsMeasureParameters;

// The plain form is the default of FailToStart, for a hardware call that merely answers false;
// only the failed thread start uses the form below that also carries the system's text.
constexpr ErrorCodeWord kCannotStart = StringId::kFcsCannotStartMeasure;
// The thread start adds the system's text for the failure.
constexpr ErrorCodeWord kCannotStartThread = ErrorCode::kSystemText | kCannotStart;

// A setting is named by its row in the interface, and SettingIndex turns that row into the index
// the parameters take, so this file holds no index numbers of its own.
std::int32_t Integer(CFcsMeasureParameters& parameters, const platform::MemberInfo& row) {
    return parameters.GetInteger(SettingIndex(row));
}

// Any nonzero value counts as set, so a flag stored as -1 reads the same as one stored as 1.
bool Flag(CFcsMeasureParameters& parameters, const platform::MemberInfo& row) {
    return Integer(parameters, row) != 0;
}

// The positions a carrier offers: its own list with free positions, else its wells.
std::int64_t OfferedPositions(const CFcsSampleCarrier& carrier) {
    // Both factors are widened before they are multiplied: 65536 rows by 65536 columns would
    // overflow 32 bits, but compares correctly with a position here. The result is an exclusive
    // upper limit for a position index, so a carrier of 8 by 12 wells offers 0 to 95.
    return carrier.HeldKyrPositions()
               ? carrier.HeldNumberSamplePositions()
               : std::int64_t{carrier.HeldRows()} * std::int64_t{carrier.HeldColumns()};
}

// The positions an all-positions measurement visits.
std::int32_t MeasuredPositions(const CFcsSampleCarrier& carrier) {
    // Unlike the offered positions, wells count here only when they are used: with 10 used cells
    // on a carrier of 8 by 12 this gives 10, not 96. With the carrier's own list both functions
    // give the same number.
    return carrier.HeldKyrPositions() ? carrier.HeldNumberSamplePositions()
                                      : carrier.CountUsedCells();
}

// A failure reported where it happened (or a question the user declined): the quiet exception
// shows nothing more.
[[noreturn]] void FailQuietly() {
    // The catch in Start takes this like any other failure, so the undo there runs for quiet
    // failures too.
    throw COstraException();
}

// Turns a step's false into an exception, so that Start can list its steps in a row and leave the
// undo to one place. Meant for steps that have told the user themselves, since the quiet exception
// adds no message.
void Require(bool done) {
    if (!done)
        FailQuietly();
}

// For a step that answers false without telling the user: the code thrown here becomes the message
// when Start reports the exception.
[[noreturn]] void FailToStart(ErrorCodeWord code = kCannotStart) {
    throw CSystemResourcesError(code);
}

} // namespace

// The order matters: the null checks come first because the later lines use the parameters and
// their carrier, and the counts are checked before the controller, so a method that measures
// nothing is told as such even without a connection.
bool CFcsMeasureOperation::Validate(CFcsMeasureParameters* parameters) {
    if (!parameters || !parameters->GetSampleCarrierObject())
        return ReportInternalError(StringId::kFcsNoMeasureParameters);
    // A method whose correlations all lack channel A measures nothing either.
    if (Integer(*parameters, P::KineticsCount) < 1 ||
        Integer(*parameters, P::MeasureRepeatCount) < 1 ||
        parameters->CountActiveCorrelations() < 1)
        return ReportInternalError(StringId::kFcsInvalidMeasureParameters);
    // The one refusal here without a message: while a measurement runs, the start simply does not
    // happen.
    if (parameters->IsMeasureRunning() != 0)
        return false;
    if (!parameters->GetController())
        return ReportUserInputError(StringId::kNoConnectionToHardware);
    return true;
}

// The call needs the ostra:: prefix: inside the class the bare name finds this method, and with
// nullptr it would call itself without end. Missing parameters are passed on as missing settings,
// so the free function alone decides what that means.
bool CFcsMeasureOperation::CheckAutoSave(CFcsMeasureParameters* parameters) {
    if (!parameters)
        return ostra::CheckAutoSave(nullptr);
    const FcsAutoSaveSettings settings{Flag(*parameters, P::AutoSave),
                                       parameters->GetText(SettingIndex(P::MeasureTask)),
                                       parameters->GetText(SettingIndex(P::AutoSaveDirectory))};
    return ostra::CheckAutoSave(&settings);
}

// More than a question: a scan that is running in the document is stopped here to make room. Any
// other unfinished operation makes the answer false and is left alone.
bool CFcsMeasureOperation::CanReuseDocument(COstraSessionRoot& root, CFcsDocument* document) {
    if (!document || !root.IsFcsDocument(document))
        return false;
    CFcsOperation* first = document->GetCurrentOperation(true);
    // The result of the stop is ignored because the next look at the current operation decides: a
    // scan that did not end within the timeout is still there unfinished, and the document is
    // refused.
    if (first && first->GetStatusTextId() == kStatusScanning) {
        (void)first->StopAndExit(kStopScanTimeoutMs);
        first = document->GetCurrentOperation(true);
    }
    if (first && !first->IsFinished())
        return false;
    (void)document->GetCurrentOperation(true);
    // The call before this one is made for its effect, letting finished operations go, so that
    // only live ones count here. A document without a usable frame is refused too.
    return !document->HasOperations() && document->GetWindowManager().HasUsableFrame();
}

// Adds a data set to the document, gives it the parameters and buffers, and hands the buffers'
// mapping names to the controller. False means the user has been told, except when the parameters,
// carrier or container are missing. A data set added before a later step fails is not taken out
// again here.
bool CFcsMeasureOperation::SetUpBuffers(CFcsDocument* document, CFcsMeasureParameters* parameters,
                                        std::int32_t position) {
    CFcsSampleCarrier* carrier = parameters ? parameters->GetSampleCarrierObject() : nullptr;
    CFcsDataContainer* container = document ? document->GetDataContainer() : nullptr;
    if (!carrier || !container)
        return false;
    // The count before the adding is the index of the new data set: with sets 0 and 1 present it
    // is 2. It has to be read before AddDataSet.
    const std::int32_t b = container->GetNumberDataSets();
    const std::int32_t K = Integer(*parameters, P::KineticsCount);
    const std::int32_t R = Integer(*parameters, P::MeasureRepeatCount);
    const std::int32_t N = parameters->CountActiveCorrelations();
    const std::int32_t C = parameters->CountUsedChannels();
    // A single position needs room for one only. This local is the number of positions and has
    // nothing to do with the interface alias of the same name used just above.
    std::int32_t P = 1;
    if (position == kAllPositions) {
        P = MeasuredPositions(*carrier);
        // Tested before anything is added, so a carrier without used cells leaves the document as
        // it was.
        if (P < 1)
            return ReportUserInputError(StringId::kFcsNoSamplePositions);
    } else {
        // A position from a client that the carrier does not offer is no position to measure.
        if (position < 0 || position >= OfferedPositions(*carrier))
            return ReportUserInputError(StringId::kFcsNoSamplePositions);
        // The old distribution is cleared first, so the chosen position is the only one filled
        // when the parameters are given to the data set below.
        carrier->ClearDistribution();
        carrier->PutSampleInChamber(position, true);
    }
    // Read once and used twice, for the allocation and for the correlation group, so that the
    // length told to the controller is the length allocated.
    const std::int32_t size = parameters->GetCorrelationBufferSize();
    // The chain stops at the first step that fails, and its order is fixed: AddDataSet makes the
    // set that the other steps address by b. Whichever step fails, the user is told of low memory.
    const bool described =
        container->AddDataSet(P, K, R, N, C) && container->SetMeasureParameters(b, parameters) &&
        (position == kAllPositions || container->SelectSinglePosition(b, position)) &&
        container->ApplyFitSettings(b, parameters) &&
        container->AllocateBuffers(b, size, parameters->GetSizeCountRate(),
                                   parameters->GetSizeCrHistogram(),
                                   parameters->GetSizePdHistogram());
    if (!described)
        return ReportLowMemory();

    // Each group: the mapping names of its usage, value and time arrays; the controller takes
    // them as time, values, usage.
    using Names =
        bool (CFcsDataContainer::*)(std::int32_t, CSafeString&, CSafeString&, CSafeString&);
    using Hand = std::int16_t (CFcsMeasureParameters::*)(std::int32_t, std::int32_t, std::int32_t,
                                                         std::int32_t, std::string_view,
                                                         std::string_view, std::string_view);
    // One row per kind of buffer: where its names come from, which setter takes them, how many
    // arrays each point has and how long they are.
    struct Group {
        Names names;
        Hand hand;
        std::int32_t items;
        std::int32_t length;
    };
    // Count rates and both histograms exist per used channel, correlations per active correlation.
    // The lengths have to be those given to AllocateBuffers above.
    const Group groups[] = {
        {&CFcsDataContainer::GetCountRateMappingNames, &CFcsMeasureParameters::SetCountRateBuffer,
         C, parameters->GetSizeCountRate()},
        {&CFcsDataContainer::GetCorrelationMappingNames,
         &CFcsMeasureParameters::SetCorrelationBuffer, N, size},
        {&CFcsDataContainer::GetCountRateHistogramMappingNames,
         &CFcsMeasureParameters::SetCountRateHistogramBuffer, C, parameters->GetSizeCrHistogram()},
        {&CFcsDataContainer::GetPulseDensityHistogramMappingNames,
         &CFcsMeasureParameters::SetPulseDensityHistogramBuffer, C,
         parameters->GetSizePdHistogram()},
    };
    // Repeats and kinetics steps are handed over as one product: 3 repeats in 2 kinetics steps are
    // announced as 6 for each position.
    for (const Group& group : groups) {
        CSafeString usage, values, times;
        // The names come out as usage, values, times and go in as times, values, usage. They share
        // one type, so a mix-up here would compile. A setter answers 0 for failure.
        if (!(container->*group.names)(b, usage, values, times) ||
            (parameters->*group.hand)(group.items, P, R * K, group.length, times.View(),
                                      values.View(), usage.View()) == 0)
            return ReportLowMemory();
    }
    // Stored only after the four groups have been handed over; linkToDocument takes the index from
    // here and refuses a negative one.
    m_dataSet = b;
    // Read, changed and written back, so that the item's other fields keep their values.
    FcsItem current = Items().GetCurrent();
    current.dataSet = b;
    Items().SetCurrent(current);
    return true;
}

// Returns the document to measure into. If a new one was made, it is also in the created argument,
// which tells the undo in Start to close it rather than keep it.
CFcsDocument* CFcsMeasureOperation::chooseDocument(COstraSessionRoot& root, std::int32_t position,
                                                   CFcsDocument* document,
                                                   CFcsMeasureParameters& parameters,
                                                   CFcsDocument*& created) {
    // Setting up the buffers comes last because it adds a data set, which should happen only in a
    // document that passed the other tests. If it fails, the start goes on with a new document.
    if (position != kAllPositions && document && document->IsSinglePosition() &&
        CanReuseDocument(root, document) && SetUpBuffers(document, &parameters, position))
        return document;
    // Assigned straight to the caller's variable: the steps below can throw, and Start must then
    // still find the document to close it.
    created = root.CreateFcsDocument();
    if (!created)
        throw CLowOnMemoryError();
    // The data set comes before the window, so the views open on a document that already has it.
    Require(SetUpBuffers(created, &parameters, position));
    Require(created->OpenWindow(0, true));
    (void)created->SetDisplayedDiagrams(Flag(parameters, P::DisplayCountRate),
                                        Flag(parameters, P::DisplayCorrelationCurve),
                                        Flag(parameters, P::DisplayCountRateHistogram),
                                        Flag(parameters, P::DisplayPulseDensityHistogram));
    return created;
}

// Collects what the poll thread works with, so it must run after the buffers are set up and before
// the thread starts.
void CFcsMeasureOperation::linkToDocument(COstraSessionRoot& root, CFcsDocument& document,
                                          CFcsMeasureParameters& parameters,
                                          std::shared_ptr<IFcsMeasureEvaluation> evaluation) {
    CFcsDataContainer* container = document.GetDataContainer();
    std::int32_t channels = 0, correlations = 0, repeats = 0, kinetics = 0, positions = 0;
    // The extents are read back from the data set, not counted anew from the parameters, so the
    // thread works with those the buffers were made for.
    if (!container || m_dataSet < 0 ||
        !container->GetDataSetDimensions(m_dataSet, channels, correlations, repeats, kinetics,
                                         positions))
        throw CInternalError(StringId::kFcsInvalidMeasureThreadInfo);
    // The poll thread reaches the hardware program the way the session's device does.
    CFcsDevice* device = parameters.GetDevice();
    Links links;
    // Without a device the link is still made, with a null factory.
    links.controller =
        std::make_shared<CFcsControllerPollLink>(device ? device->DocumentFactory() : nullptr);
    links.points = std::make_shared<CFcsContainerPoints>(*container);
    links.evaluation = std::move(evaluation);
    links.views =
        std::make_shared<CFcsDocumentViewsLink>(document.GetWindowManager().ActiveViewNotifier(),
                                                platform::ComPtr<COstraSessionRoot>(&root));
    // The extents go from outermost to innermost, the reverse of the order in which they were read
    // above; the number of channels is not passed on.
    Require(Prepare(std::move(links), {positions, kinetics, repeats, correlations, m_dataSet}));
}

// Raw data saving and sample movement are settled before the start call. A refusal of any of the
// three calls throws, and the undo in Start takes over.
void CFcsMeasureOperation::startHardware(COstraSessionRoot& root, std::int32_t position,
                                         CFcsMeasureParameters& parameters) {
    const COptionsStore& options = root.GetOptionsStore();
    CSafeString baseName, directory;
    (void)options.GetText(OptionId::FcsRawBaseName, baseName);
    (void)options.GetText(OptionId::FcsRawDirectory, directory);
    // With saving switched off the count is 0 whatever number the options hold, and the call below
    // is made all the same.
    const std::int32_t files =
        options.GetFlag(OptionId::FcsRawSave) ? options.GetLong(OptionId::FcsRawCount) : 0;
    if (!parameters.SetRawDataSaveParams(files, baseName.View(), directory.View()))
        FailToStart();
    if (!parameters.MoveDuringMeasure(
            options.GetFlag(OptionId::FcsMove), options.GetLong(OptionId::FcsMoveVelocity),
            options.GetDouble(OptionId::FcsMoveDistance), options.GetFlag(OptionId::FcsMoveY)))
        FailToStart();
    const bool started = position == kAllPositions ? parameters.StartMeasure()
                                                   : parameters.StartMeasureOnePosition(position);
    if (!started)
        FailToStart();
}

// Runs only once the poll thread has started, so a start that fails uses up no method development
// number.
void CFcsMeasureOperation::titleDocument(COstraSessionRoot& root, std::int32_t position,
                                         CFcsDocument& document,
                                         CFcsMeasureParameters& parameters) {
    std::string title;
    if (position != kAllPositions) {
        const char* stem = FindResourceText(StringId::kFcsMethodDevelopment);
        // Room enough for any 32-bit number: the longest, -2147483648, takes 11 characters and the
        // terminator.
        char number[16];
        (void)std::snprintf(number, sizeof number, "%d", root.TakeMethodDevelopmentNumber());
        // A text that was not found is null, from which no std::string may be built; the title is
        // then the number alone.
        title = std::string(stem ? stem : "") + number;
    } else {
        title = parameters.GetText(SettingIndex(P::MeasureTask));
    }
    document.SetTitle(title.c_str());
    document.SetModifiedFlag(true);
}

// Returns the document being measured into, or null. Failures inside the try block, the quiet ones
// included, meet in one catch and one undo. The order of the steps is buffers, evaluation, links,
// hardware, thread, so that each finds what it needs.
CFcsDocument* CFcsMeasureOperation::Start(COstraSessionRoot& root, std::int32_t position,
                                          CFcsDocument* document,
                                          CFcsMeasureParameters* parameters) {
    // These two steer the undo: created is set only for a document made here, used only once a
    // document is ready for the measurement.
    CFcsDocument* created = nullptr;
    CFcsDocument* used = nullptr;
    CFcsEvaluationOperation* evaluation = nullptr; // our reference while we start
    try {
        // The checks leave nothing to undo.
        Require(Validate(parameters));
        Require(CheckAutoSave(parameters));
        if (GetEvaluation())
            FailQuietly();
        // Only the lower end can be judged here; the upper end depends on the carrier and is
        // checked in SetUpBuffers.
        if (position < kAllPositions)
            throw CUserInputError(StringId::kFcsNoSamplePositions);
        // Leaves past the undo, which is right because nothing has been made yet.
        if (!parameters->EnsureDrivesInitialized())
            return nullptr;
        // Both stamps come before chooseDocument, which gives the parameters to the data set.
        parameters->StampMeasureDateTime();
        parameters->StampMeasureUser();

        used = chooseDocument(root, position, document, *parameters, created);
        used->SetSinglePosition(position != kAllPositions);
        // Set before the operation is attached, so whoever finds it through the document already
        // sees it running.
        SetBusy(true);
        SetNotifyViews(false);
        SetStatusTextId(kStatusMeasureRunning);
        Require(used->AttachOperation(this));
        // The evaluation that fits this measurement's curves, in queue mode; the document's list
        // and its thread hold it, and the poll thread's link until its end.
        evaluation = new CFcsEvaluationOperation();
        Require(evaluation->Start(root, *used, false, 0, 0));
        evaluation->SetPriority(-1);
        linkToDocument(root, *used, *parameters, evaluation->AsMeasureEvaluation());
        // The hardware starts only when the buffers, the waiting evaluation and the links are
        // there to take its data.
        startHardware(root, position, *parameters);
        // Set before the thread starts, since the thread may need it from its first moment, and
        // taken back if it does not start.
        m_document = used;
        // The hardware is already measuring at this point, and without the poll thread nobody
        // would follow it, so it is stopped before the failure is thrown.
        if (!CWorkerThread::Start()) {
            m_document = nullptr;
            (void)parameters->StopMeasure();
            FailToStart(kCannotStartThread);
        }
        titleDocument(root, position, *used, *parameters);
        // Gives back only the reference from the new above; the holders named there keep the
        // evaluation alive.
        evaluation->Release();
        return used;
    } catch (...) {
        (void)ReportCaughtException();
    }
    // Undo: the operation is finished, its evaluation let go; a document made here goes, a
    // reused one keeps its new data set but not this operation.
    (void)RequestStop();
    // No poll thread is left to mark the operation finished, so it is done here; the document lets
    // go only of finished operations.
    SetFinished(true);
    {
        // Clearing the links under the lock also drops their hold on the evaluation.
        std::lock_guard guard(Lock());
        m_links = {};
    }
    if (evaluation) {
        // Ended here, so that a closing document has no fit left to hand on.
        (void)evaluation->RequestStop();
        (void)StopServingUiQueue(*evaluation, CFcsQueuedOperation::kStopTimeoutMs);
        // Marked after the wait for its thread and before the document is closed or cleared, so
        // that the evaluation is no longer a live operation there.
        evaluation->SetFinished(true);
        evaluation->Release();
    }
    if (created) {
        if (CFcsDocTemplate* documents = root.GetFcsDocTemplate())
            documents->CloseDocument(created);
    } else if (used) {
        (void)used->GetCurrentOperation(true);
    }
    return nullptr;
}

} // namespace ostra
