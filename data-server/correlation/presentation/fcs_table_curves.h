// The result table's words for the data container's curve operations, in one place: a curve is
// present while its measure flags are set, the current curve is the container pair, a group of
// correlations belongs to one measurement item.
#pragma once

#include <data-server/correlation/model/fcs_data_container.h>

#include <algorithm>
#include <cstdint>

namespace ostra {

class FcsTableCurves {
public:
    explicit FcsTableCurves(CFcsDataContainer& data) : m_data(data) {}

    bool IsCurvePresent(std::int32_t index, std::int32_t repeat) const {
        return m_data.GetCorrelationDataState(index, repeat) != 0;
    }
    std::int32_t GetCorrelationsPerItem(std::int32_t index) const {
        return std::max(1, m_data.GetDataSetNumberCorrelations(index));
    }
    bool IsAverageCurve(std::int32_t index, std::int32_t repeat) const {
        return m_data.IsAverageCorrelation(index, repeat);
    }
    bool SetCurrentCurve(std::int32_t index, std::int32_t repeat) const {
        return m_data.SetContainerPair(index, repeat);
    }
    bool GetCurrentCurve(std::int32_t& index, std::int32_t& repeat) const {
        return m_data.GetContainerPair(index, repeat);
    }
    bool IsCurveSelected(std::int32_t index, std::int32_t repeat) const {
        return m_data.IsSelected(index, repeat);
    }
    bool SetCurveSelected(std::int32_t index, std::int32_t repeat, bool selected) const {
        return m_data.SetSelected(index, repeat, selected ? 1 : 0);
    }

private:
    CFcsDataContainer& m_data;
};

} // namespace ostra
