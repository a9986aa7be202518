// Plane accounting of the image transfer.
#include <hardware-control/dsp/dsp_plane_accounting.h>

#include <algorithm>

namespace mavik {

// Counts the valid bytes of each transfer down against the current plane, and ended planes down
// against the volume and the scan. AccountTransfer books a transfer and, under the plane-end
// protocol, cuts it where it passes the plane end; CheckPlaneEnd then closes a plane whose rest
// has reached 0. Both use endPlane to carry from planes to volumes. Nothing here locks, so the
// caller must serialise the calls.
void CDspPlaneAccounting::Configure(std::int64_t planeSize, bool planeEndProtocol,
                                    bool continuous) {
    m_planeSize = planeSize;
    m_planeEndProtocol = planeEndProtocol;
    m_continuous = continuous;
}

void CDspPlaneAccounting::endPlane() {
    DspPlaneCounters& c = m_counters;
    c.restPlanes -= 1;
    if (c.restPlanes <= 0) {
        // With 3 planes per volume and 2 volumes, the third plane end leaves 1 volume and reloads
        // 3 planes; the sixth leaves 0 and 0, so restBytes becomes 0.
        c.restVolumes -= 1;
        if (c.restVolumes > 0)
            c.restPlanes = c.planesPerVolume;
    }
    c.restBytes = (c.restPlanes > 0 || c.restVolumes > 0) ? m_planeSize : 0;
}

DspTransferPlan CDspPlaneAccounting::AccountTransfer(std::int64_t validBytes) {
    DspPlaneCounters& c = m_counters;
    const std::int64_t P = m_planeSize;
    DspTransferPlan plan;
    if (validBytes <= c.restBytes) {
        c.restBytes -= validBytes;
        plan.firstBytes = validBytes;
        return plan;
    }
    if (!m_planeEndProtocol || P <= 0) {
        // Bytes beyond the plane are dropped. A rest below the cut block cannot go negative.
        std::int64_t kept = P > 0 ? validBytes % P : validBytes;
        // An exact multiple counts as one whole plane: with P = 1000, 2000 bytes keep 1000 and
        // 2300 keep 300.
        if (kept == 0)
            kept = P;
        c.restBytes = std::max<std::int64_t>(c.restBytes - kept, 0);
        plan.firstBytes = kept;
        return plan;
    }

    plan.split = true;
    std::int64_t surplus = validBytes;
    if (c.restBytes < P) {
        const std::int64_t oldRest = c.restBytes;
        plan.firstBytes = oldRest;
        c.restBytes = 0;
        endPlane();
        plan.planesEnded += 1;
        surplus = validBytes - oldRest;
    }
    if (surplus > 0) {
        plan.surplusBytes = surplus;
        c.restBytes = 0;
        const std::int64_t count = surplus / P;
        for (std::int64_t i = 0; i < count; ++i) {
            endPlane();
            plan.planesEnded += 1;
        }
    }
    return plan;
}

bool CDspPlaneAccounting::CheckPlaneEnd(bool correlationMode, bool storeBound) {
    DspPlaneCounters& c = m_counters;
    if (c.restBytes != 0 || correlationMode || !storeBound)
        return false;
    c.planeTotal = 0;
    if (m_continuous) {
        c.restPlanes -= 1;
        c.restBytes = m_planeSize;
        return true;
    }
    endPlane();
    return true;
}

} // namespace mavik
