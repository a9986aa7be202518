// The revolver's favourite objectives: catalogue entries the user keeps at hand, listed in
// "Favourite Objective Lenses" and read with their catalogue data from "Mavik Favourite
// Objectives".
#include <hardware-control/devices/objective/objective_revolver.h>

#include <hardware-control/devices/objective/sales_objectiv_ole.h>
#include <hardware-control/devices/objective/table_rows.h>

#include <algorithm>

namespace mavik {

namespace {
constexpr const char* kFavouriteTable = "Favourite Objective Lenses";
constexpr const char* kIdPotential = "ID Potential";
constexpr const char* kFocusSpeed = "Focus Speed";
constexpr std::int32_t kDefaultFocusSpeed = 1;
} // namespace

std::int32_t CObjectivRevolver::ReadSalesObjectiveCount() {
    std::lock_guard lock(m_listMutex);
    return static_cast<std::int32_t>(m_favourites.size());
}

bool CObjectivRevolver::ReturnSalesObjectiveByIndex(platform::ComPtr<CSalesObjectivOle>& favourite,
                                                    std::int32_t index) {
    std::lock_guard lock(m_listMutex);
    if (index < 0 || index >= static_cast<std::int32_t>(m_favourites.size())) {
        favourite = nullptr;
        return false;
    }
    favourite = m_favourites[static_cast<std::size_t>(index)];
    return true;
}

bool CObjectivRevolver::AddSalesObjectiveByPotentialID(const std::string& id) {
    {
        std::lock_guard lock(m_listMutex);
        if (std::any_of(m_favourites.begin(), m_favourites.end(),
                        [&](const auto& f) { return f->GetIDPotential() == id; }))
            return false;
    }
    {
        ScopedTableRows rows(kFavouriteTable);
        // The first write stores the new row and makes it the current one.
        if (!rows.AddNewRecord() || !rows.WriteStringField(kIdPotential, id))
            return false;
        (void)rows.WriteLongField(kFocusSpeed, kDefaultFocusSpeed);
    }
    platform::ComPtr<CSalesObjectivOle> favourite;
    {
        ScopedTableRows rows(CSalesObjectivOle::kTable);
        if (rows.FindText(kIdPotential, id))
            favourite = platform::makeCom<CSalesObjectivOle>();
    }
    if (!favourite) {
        // A catalogue number the catalogue does not know can never be shown as a favourite:
        // the row is taken back, so that a failed add leaves nothing behind.
        ScopedTableRows rows(kFavouriteTable);
        if (rows.FindText(kIdPotential, id))
            (void)rows.DeleteRecord();
        return false;
    }
    std::lock_guard lock(m_listMutex);
    m_favourites.push_back(std::move(favourite));
    return true;
}

bool CObjectivRevolver::DeleteSalesObjectiveByPotentialID(const std::string& id) {
    {
        std::lock_guard lock(m_listMutex);
        if (std::none_of(m_favourites.begin(), m_favourites.end(),
                         [&](const auto& f) { return f->GetIDPotential() == id; }))
            return false;
    }
    {
        ScopedTableRows rows(kFavouriteTable);
        if (!rows.FindText(kIdPotential, id) || !rows.DeleteRecord())
            return false;
    }
    // Gone from the list at once, so that the count and the indices match the table.
    std::lock_guard lock(m_listMutex);
    auto found = std::find_if(m_favourites.begin(), m_favourites.end(),
                              [&](const auto& f) { return f->GetIDPotential() == id; });
    if (found != m_favourites.end())
        m_favourites.erase(found);
    return true;
}

} // namespace mavik
