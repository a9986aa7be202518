// The correlation engine: run states, decoding of the words and feeding of the correlators.
#include <platform/correlator/fcs_fit_engine.h>

#include <platform/correlator/correlation_cascade_p.h>
#include <platform/correlator/fcs_engine_shared_p.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <span>

namespace platform {
namespace {
using Lock = std::lock_guard<std::mutex>;
}

FcsFitEngine::FcsFitEngine()
    : m_shared(std::make_shared<internal::FcsEngineShared>()),
      m_events(std::make_unique<PhotonEvents>()) {}

FcsFitEngine::~FcsFitEngine() = default;

// Only stores the name; BeginRun opens the file, so a change made during a run takes effect with
// the next one. A null or empty name, or record 0, turns recording off.
HResult FcsFitEngine::SetRawDataFile(const char* fileName, std::int32_t record) {
    Lock lock(m_shared->lock);
    if (fileName != nullptr && *fileName != '\0' && record != 0) {
        m_rawFileName = std::string(fileName);
    } else {
        m_rawFileName.reset();
    }
    return S_OK;
}

// The member pointer picks which of the three limits is written, so the range check and the
// locking exist once. Zero and negative values are refused before the lock is taken and leave the
// old limit in force.
HResult FcsFitEngine::setLimit(std::int32_t value, std::int32_t internal::FcsEngineShared::*limit) {
    if (value < 1) {
        return E_INVALIDARG;
    }
    Lock lock(m_shared->lock);
    (*m_shared).*limit = value;
    return S_OK;
}

HResult FcsFitEngine::SetConfigA(std::int32_t value) {
    return setLimit(value, &internal::FcsEngineShared::traceLimit);
}
HResult FcsFitEngine::SetConfigB(std::int32_t value) {
    return setLimit(value, &internal::FcsEngineShared::intervalLimit);
}
HResult FcsFitEngine::SetConfigC(std::int32_t value) {
    return setLimit(value, &internal::FcsEngineShared::densityLimit);
}

// Every correlator is replaced by a new one, even when the count stays the same, so their settings
// must be made again. Objects handed out earlier by GetCorrelator are no longer fed.
HResult FcsFitEngine::SetCorrelatorCount(std::int32_t count) {
    if (count < 0 || count > kMaxCorrelators) {
        return E_INVALIDARG;
    }
    Lock lock(m_shared->lock);
    m_correlators.clear();
    m_cascades.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        m_correlators.push_back(makeCom<FcsCorrelator>(m_shared));
    }
    m_state = RunState::Idle;
    m_rawFile.close();
    return S_OK;
}

// The state goes to Idle first and to Running last, so an early return leaves an engine that drops
// words instead of feeding half-prepared correlators.
HResult FcsFitEngine::BeginRun() {
    Lock lock(m_shared->lock);
    m_rawFile.close();
    m_recording.clear();
    m_shared->runTicks = 0;
    m_state = RunState::Idle;
    m_cascades.clear();
    for (const ComPtr<FcsCorrelator>& correlator : m_correlators) {
        const HResult result = correlator->startRun(m_cascades);
        if (failed(result)) {
            return result;
        }
    }
    // Configuring has to wait until every correlator has joined, because a cascade takes its whole
    // list of pairs at once. Two correlators that bin alike share one cascade, configured once
    // here.
    for (const auto& cascade : m_cascades) {
        if (!cascade->correlator.configure(cascade->shape, cascade->pairs)) {
            return E_INVALIDARG;
        }
    }
    // A file that cannot be opened does not fail the run: it goes on unrecorded, and m_recording
    // stays empty to show it.
    if (m_rawFileName && m_rawFile.open(*m_rawFileName).ok()) {
        m_recording = *m_rawFileName;
    }
    m_state = RunState::Running;
    return S_OK;
}

// The size is in bytes and a word has two, so 10 bytes are 5 words and an odd size is refused. A
// null pointer is accepted with size 0.
HResult FcsFitEngine::ProcessData(const std::uint16_t* words, std::int32_t byteCount) {
    if (byteCount < 0 || byteCount % 2 != 0) {
        return E_INVALIDARG;
    }
    if (words == nullptr && byteCount > 0) {
        return E_POINTER;
    }
    Lock lock(m_shared->lock);
    if (m_state != RunState::Running) {
        return S_FALSE;
    }
    std::span<const std::uint16_t> rest(words, static_cast<std::size_t>(byteCount / 2));
    if (m_rawFile.isOpen() && !m_rawFile.append(std::as_bytes(rest)).ok()) {
        m_rawFile.close(); // the rest of the run is not recorded
    }
    while (!rest.empty()) {
        const std::size_t n = std::min(rest.size(), PhotonEvents::kMaxWords);
        // The tick count runs on across chunks and calls, so photon times continue over block
        // borders. A block of 2.5 x kMaxWords words takes three passes, the last one half full.
        m_shared->runTicks = m_events->decode(rest.first(n), m_shared->runTicks);
        // Cascades and traces must both read m_events before the next pass decodes over it. A
        // shared cascade is fed here once per chunk, not once for each correlator using it.
        for (const auto& cascade : m_cascades) {
            cascade->feed(*m_events);
        }
        for (const ComPtr<FcsCorrelator>& correlator : m_correlators) {
            if (correlator->hasTraces()) {
                correlator->feedTraces(*m_events);
            }
        }
        rest = rest.subspan(n);
    }
    return S_OK;
}

HResult FcsFitEngine::CompleteRun() {
    Lock lock(m_shared->lock);
    m_rawFile.close();
    if (m_state != RunState::Running) {
        return S_FALSE;
    }
    for (const auto& cascade : m_cascades) {
        cascade->finishAt(m_shared->runTicks);
    }
    m_state = RunState::Completed;
    return S_OK;
}

// Accepted in every state. Each correlator is told to drop its run before the engine lets go of
// the cascades.
HResult FcsFitEngine::AbandonRun() {
    Lock lock(m_shared->lock);
    m_rawFile.close();
    for (const ComPtr<FcsCorrelator>& correlator : m_correlators) {
        correlator->abandonRun();
    }
    m_cascades.clear();
    m_state = RunState::Idle;
    return S_OK;
}

HResult FcsFitEngine::IsFinished(std::int32_t* finished) {
    if (finished == nullptr) {
        return E_POINTER;
    }
    // Taking the lock waits for a ProcessData in progress on another thread.
    Lock lock(m_shared->lock);
    *finished = 1;
    return S_OK;
}

// An index out of range also sets the output to null, so the caller keeps no earlier correlator by
// mistake.
HResult FcsFitEngine::GetCorrelator(std::int32_t index, ComPtr<FcsCorrelator>* correlator) {
    if (correlator == nullptr) {
        return E_POINTER;
    }
    Lock lock(m_shared->lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_correlators.size()) {
        *correlator = nullptr;
        return E_INVALIDARG;
    }
    *correlator = m_correlators[static_cast<std::size_t>(index)];
    return S_OK;
}

std::string FcsFitEngine::recordingFile() const {
    Lock lock(m_shared->lock);
    return m_recording;
}

HResult FcsFitEngine::GetFitObject(ComPtr<FcsFitObject>* object) {
    if (!object)
        return E_POINTER;
    // No lock is taken, since the new object is given nothing of the engine's shared state.
    try {
        *object = makeCom<FcsFitObject>();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace platform
