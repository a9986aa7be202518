/*
 * Derives display values for a curve from the data container, holding no state of its own. The
 * particle number of a cross-correlation is worked out from the fits of its neighbours in the same
 * measurement item.
 */
#include <data-server/correlation/presentation/fcs_curve_facts.h>

#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/presentation/fcs_table_curves.h>

#include <cmath>

namespace ostra {

QDateTime FcsLocalDateTime(double oleDate) {
    const double days = std::floor(oleDate);
    // Rounded, because most times of day have no exact binary fraction. 2.75 gives 1 January 1900,
    // 18:00; a fraction that rounds up to 86400 seconds moves on to the next midnight.
    const double seconds = std::round((oleDate - days) * 86400.0);
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(days)), QTime(0, 0))
        .addSecs(qint64(seconds));
}

bool IsFcsCrossCorrelation(CFcsDataContainer& data, std::int32_t index) {
    return data.GetActiveCorrelationChannelB(index, 0) > 1;
}

double FcsCrossParticleNumber(CFcsDataContainer& data, std::int32_t index, std::int32_t repeat,
                              FcsAutoCorrelationMatch match) {
    const FcsTableCurves curves(data);
    const std::int32_t size = curves.GetCorrelationsPerItem(index);
    // Index 7 at place 2 of its item gives 5, the item's first correlation.
    const std::int32_t first = index - data.GetCorrelationIndex(index);
    const std::int32_t a = data.GetActiveCorrelationChannelA(index, 0);
    const std::int32_t b = data.GetActiveCorrelationChannelB(index, 0);
    const bool last = match == FcsAutoCorrelationMatch::Last;
    double na = NAN, nb = NAN;
    for (std::int32_t gi = first; gi < first + size; ++gi) {
        if (data.GetActiveCorrelationChannelB(gi, 0) != 0)
            continue;
        const std::int32_t channel = data.GetActiveCorrelationChannelA(gi, 0);
        // First keeps the first number that is not NaN, so an auto-correlation without a fit is
        // passed over. Last takes every match, so a later NaN replaces an earlier number.
        if (channel == a && (last || std::isnan(na)))
            na = data.GetFitNumberParticles(gi, repeat);
        if (channel == b && (last || std::isnan(nb)))
            nb = data.GetFitNumberParticles(gi, repeat);
    }
    const double nx = data.GetFitNumberParticles(index, repeat);
    // The negated comparison also catches a NaN in nx.
    if (std::isnan(na) || std::isnan(nb) || !(nx >= 1e-20))
        return NAN;
    return na * nb / nx;
}

} // namespace ostra
