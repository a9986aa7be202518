// The two wheel set-ups over one implementation of their steps.
#include <tools/filter/wheel_setup.h>

#include <tools/filter/filter_control_presenter.h>
#include <tools/filter/run_time_error.h>

#include <platform/database/jet_errors.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace filterdb {
namespace {

constexpr std::size_t kMaxPositions = 8;

bool Contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

int RequireNumber(const std::string& name) {
    const std::optional<int> number = WheelNumber(name);
    if (!number)
        throw RunTimeError(kErrSubscriptOutOfRange, "Subscript out of range");
    return *number;
}

// Enables (and shows) CmdNr(index) for a wheel when the index lies among its kind's selectors;
// a wheel number beyond them binds nothing.
void Bind(FilterControlView& view, int first, int last, int index, bool show) {
    if (index < first || index > last)
        return;
    RadioState& selector = view.cmdNr[static_cast<std::size_t>(index)];
    selector.enabled = true;
    if (show)
        selector.visible = true;
}

// Selectors first to last, bound in order to the wheels of one list.
struct SelectorGroup {
    int first;
    int last;
    const std::vector<std::string>& wheels;
};

// Where the two set-ups differ in their shared steps.
struct SetupOptions {
    int selectors;
    // The catalogue type of a placed filter: by a query per filter, a missing one stopping the
    // program; or by walking the catalogue, a missing one ending the set-up.
    bool typesByQuery;
    // A Null "ID Potential" on either side counts as equal and ends the walks of the types and
    // the favourites.
    bool nullEndsWalks;
    // User mode offers the favourites, with the catalogue's codes.
    bool userModeOffersFavourites;
};

constexpr SetupOptions kScanningSetup{kSelectorCount, true, false, true};
constexpr SetupOptions kCorrelationSetup{13, false, true, false};

// One run of a set-up over the start form's controls and lists.
class SetupRun {
public:
    SetupRun(FilterControlPresenter& form, const SetupOptions& options)
        : m_form(form), m_view(form.Controls()), m_lists(form.SelectorLists()),
          m_tool(form.Module()), m_tables(form.Tables()), m_options(options) {}

    FilterTables& Tables() { return m_tables; }
    FilterControlView& View() { return m_view; }

    // The wheels whose status leaves them in use, in table order.
    std::vector<WheelRecord> WheelsInUse() {
        std::vector<WheelRecord> wheels = m_tables.Wheels();
        std::erase_if(wheels, [](const WheelRecord& wheel) { return !wheel.InUse(); });
        return wheels;
    }

    // WheelIDs and PlacedIDs: each bound selector's wheel, the m-th of its group's list where m
    // counts the bound selectors of the group up to it, and that wheel's first 8 placement
    // records in table order.
    void ReadPlacements(const std::vector<SelectorGroup>& groups) {
        m_lists.Clear();
        std::unordered_map<std::string, std::vector<PlacedFilter>> byWheel;
        for (PlacementRecord& record : m_tables.Placements()) {
            if (!record.wheel)
                continue;
            std::vector<PlacedFilter>& placed = byWheel[*record.wheel];
            if (placed.size() < kMaxPositions)
                placed.push_back({std::move(record.filter), record.record});
        }
        for (int s = 0; s < m_options.selectors; ++s) {
            if (!Bound(s)) {
                m_lists.WheelIDs.emplace_back();
                m_lists.PlacedIDs.emplace_back(std::nullopt);
                continue;
            }
            const auto group = std::find_if(groups.begin(), groups.end(), [s](const auto& g) {
                return g.first <= s && s <= g.last;
            });
            std::size_t m = 0;
            for (int before = group->first; before <= s; ++before)
                m += Bound(before) ? 1 : 0;
            if (m > group->wheels.size())
                throw RunTimeError(kErrSubscriptOutOfRange, "Subscript out of range");
            const std::string& wheel = group->wheels[m - 1];
            m_lists.WheelIDs.push_back(wheel);
            const auto placed = byWheel.find(wheel);
            m_lists.PlacedIDs.emplace_back(placed == byWheel.end() ? std::vector<PlacedFilter>{}
                                                                   : placed->second);
        }
    }

    // PlacedTypes: the catalogue "Type" of every placed filter.
    void ReadTypes() {
        m_lists.PlacedTypes.clear();
        for (const PlacedList& placed : m_lists.PlacedIDs) {
            if (!placed) {
                m_lists.PlacedTypes.emplace_back(std::nullopt);
                continue;
            }
            std::vector<Text> types;
            for (const PlacedFilter& filter : *placed)
                types.push_back(TypeOf(filter.id));
            m_lists.PlacedTypes.emplace_back(std::move(types));
        }
    }

    // Every placed filter that "Favourite Filters" lacks is appended with its type; the table
    // is created first when it does not exist.
    void CompleteFavourites() {
        try {
            m_favourites = m_tables.Favourites();
        } catch (const RunTimeError& error) {
            if (error.number() != platform::kJetNoSuchTable)
                throw;
            m_tables.CreateFavourites();
            m_favourites = {{std::string(kNoFilter), std::string(kNoFilterType)}};
        }
        std::unordered_set<std::string> ids;
        bool nullId = false;
        for (const FavouriteRecord& favourite : m_favourites) {
            if (favourite.id)
                ids.insert(*favourite.id);
            else
                nullId = true;
        }
        std::vector<FavouriteRecord> added;
        for (std::size_t s = 0; s < m_lists.PlacedIDs.size(); ++s) {
            const PlacedList& placed = m_lists.PlacedIDs[s];
            if (!placed)
                continue;
            for (std::size_t i = 0; i < placed->size(); ++i) {
                const Text& id = (*placed)[i].id;
                const bool found = m_options.nullEndsWalks
                                       ? !m_favourites.empty() && (!id || nullId || ids.count(*id))
                                       : id && ids.count(*id);
                if (found)
                    continue;
                const Text& type = (*m_lists.PlacedTypes[s])[i];
                added.push_back({id, type});
                m_favourites.push_back({id, type});
                if (id)
                    ids.insert(*id);
                else
                    nullId = true;
            }
        }
        m_tables.AppendFavourites(added);
    }

    // The seven offered lists, from the catalogue (with its codes) or, in user mode of the
    // scanning set-up, from the favourites (with the catalogue's codes).
    void BuildOfferedLists() {
        const bool favourites = m_options.userModeOffersFavourites && !m_tool.Maintenance();
        const std::vector<CatalogueRecord>& catalogue = Catalogue();
        for (int k = 1; k <= kOfferedListCount; ++k)
            m_tool.Offered(k) = {{std::string(kNoFilter)}, {std::string()}};
        auto offer = [this](const Text& id, const Text& type) -> OfferedList* {
            const int k = type ? OfferedListOfType(*type) : 0;
            if (k == 0)
                return nullptr;
            OfferedList& list = m_tool.Offered(k);
            list.ids.push_back(id.value_or(std::string()));
            return &list;
        };
        if (!favourites) {
            for (const CatalogueRecord& record : catalogue) {
                if (OfferedList* list = offer(record.id, record.type))
                    list->codes.push_back(record.code.value_or(std::string()));
            }
            return;
        }
        for (const FavouriteRecord& favourite : m_favourites)
            (void)offer(favourite.id, favourite.type);
        // Each offered favourite's code is that of the first catalogue record of its ID. The
        // codes of a list stop at the first ID the catalogue lacks; the rest are "", so that
        // the two lists stay parallel.
        std::unordered_map<std::string, std::string> codes;
        for (const CatalogueRecord& record : catalogue) {
            if (record.id)
                codes.try_emplace(*record.id, record.code.value_or(std::string()));
        }
        for (int k = 1; k <= kOfferedListCount; ++k) {
            OfferedList& list = m_tool.Offered(k);
            list.codes.clear();
            for (const std::string& id : list.ids) {
                const auto code = codes.find(id);
                if (code == codes.end())
                    break;
                list.codes.push_back(code->second);
            }
            list.codes.resize(list.ids.size());
        }
    }

    // The rows of the current emission-filter selector.
    void Show() { m_form.CmdNr_Click(m_tool.CurrentSelector[0]); }

private:
    bool Bound(int s) const { return m_view.cmdNr[static_cast<std::size_t>(s)].enabled; }

    const std::vector<CatalogueRecord>& Catalogue() {
        if (!m_catalogue)
            m_catalogue = m_tables.Catalogue();
        return *m_catalogue;
    }

    Text TypeOf(const Text& id) {
        if (m_options.typesByQuery) {
            if (id) {
                auto known = m_queried.find(*id);
                if (known == m_queried.end())
                    known = m_queried.emplace(*id, m_tables.CatalogueType(*id)).first;
                if (known->second)
                    return *known->second;
            }
            m_form.Stop("Error in table 'Potential Filters' ! No " + id.value_or(std::string()) +
                        " - Filter !");
        }
        // The walk from the first record to the first one whose ID equals the placed one; a
        // Null ID on either side ends it there.
        const std::vector<CatalogueRecord>& catalogue = Catalogue();
        if (m_firstOfId.empty() && !catalogue.empty()) {
            for (std::size_t i = 0; i < catalogue.size(); ++i) {
                if (catalogue[i].id)
                    m_firstOfId.try_emplace(*catalogue[i].id, i);
                else if (!m_firstNullId)
                    m_firstNullId = i;
            }
        }
        std::optional<std::size_t> at = m_firstNullId;
        if (!id) {
            at = catalogue.empty() ? std::nullopt : std::optional<std::size_t>(0);
        } else if (const auto equal = m_firstOfId.find(*id); equal != m_firstOfId.end()) {
            at = at ? std::min(*at, equal->second) : equal->second;
        }
        if (!at)
            throw RunTimeError(platform::kJetNoCurrentRecord,
                               std::string(platform::jetErrorText(platform::kJetNoCurrentRecord)));
        return catalogue[*at].type;
    }

    FilterControlPresenter& m_form;
    FilterControlView& m_view;
    WheelLists& m_lists;
    Tool& m_tool;
    FilterTables m_tables;
    SetupOptions m_options;
    std::optional<std::vector<CatalogueRecord>> m_catalogue;
    std::vector<FavouriteRecord> m_favourites;
    std::unordered_map<std::string, std::optional<Text>> m_queried;
    std::unordered_map<std::string, std::size_t> m_firstOfId;
    std::optional<std::size_t> m_firstNullId;
};

} // namespace

std::optional<int> WheelNumber(std::string_view name) {
    std::optional<int> smallest;
    for (char c : name) {
        if (c >= '1' && c <= '9' && (!smallest || c - '0' < *smallest))
            smallest = c - '0';
    }
    return smallest;
}

void ConfiguredWheelSetup::InitAllFilters(FilterControlPresenter& form) {
    try {
        SetupRun run(form, kScanningSetup);
        FilterControlView& view = run.View();
        const std::vector<WheelRecord> wheels = run.WheelsInUse();
        for (RadioState& selector : view.cmdNr)
            selector.enabled = false;
        std::vector<std::string> emission, correlation, stand, splitter, secondary;
        std::string mbs, dbs;
        for (const WheelRecord& wheel : wheels) {
            if (!wheel.name)
                continue;
            const std::string& name = *wheel.name;
            if (Contains(name, "EF") && !Contains(name, "FCS"))
                emission.push_back(name);
            if (Contains(name, "FCS") && Contains(name, "EF"))
                correlation.push_back(name);
            if (Contains(name, "FW"))
                stand.push_back(name);
            // A later MBS or DBS wheel replaces an earlier one.
            if (Contains(name, "MBS")) {
                mbs = name;
                view.cmdNr[13].visible = true;
                view.cmdNr[13].enabled = true;
            }
            if (Contains(name, "DBS")) {
                dbs = name;
                view.cmdNr[14].visible = true;
                view.cmdNr[14].enabled = true;
            }
            if (name == "HT") {
                splitter.push_back(name);
                view.cmdNr[9].enabled = true;
                view.cmdNr[9].caption = "HFT";
                view.cmdNr[10].caption = "NT1";
            }
            if (Contains(name, "NT")) {
                splitter.push_back(name);
                secondary.push_back(name);
            }
        }
        form.Repaint();

        view.rbMode[0].enabled = !emission.empty();
        for (const std::string& name : emission)
            Bind(view, 0, 4, RequireNumber(name) - 1, false);
        view.rbMode[1].enabled = !stand.empty();
        if (stand.empty() && form.Module().Mode() == ProgramMode::User && !form.EditionFlag())
            form.Stop("FS Stativ - no motorized filter revolvers !");
        for (const std::string& name : stand)
            Bind(view, 5, 8, RequireNumber(name) + 4, false);
        view.rbMode[2].enabled = !splitter.empty();
        for (const std::string& name : secondary)
            Bind(view, 10, 12, RequireNumber(name) + 9, true);
        if (view.cmdNr[13].enabled)
            splitter.push_back(mbs);
        if (view.cmdNr[14].enabled)
            splitter.push_back(dbs);
        for (const std::string& name : correlation)
            Bind(view, 15, 17, RequireNumber(name) + 14, true);

        run.ReadPlacements(
            {{0, 4, emission}, {5, 8, stand}, {9, 14, splitter}, {15, 17, correlation}});
        run.ReadTypes();
        run.CompleteFavourites();
        run.BuildOfferedLists();
        run.Show();
    } catch (const RunTimeError&) {
        // The set-up ends where it stands.
    }
}

void ConfiguredWheelSetup::InitFCSFilters(FilterControlPresenter& form) {
    try {
        SetupRun run(form, kCorrelationSetup);
        FilterControlView& view = run.View();
        const std::vector<WheelRecord> wheels = run.WheelsInUse();
        for (int s = 0; s <= 12; ++s)
            view.cmdNr[static_cast<std::size_t>(s)].enabled = false;
        std::vector<std::string> correlation, stand, splitter;
        for (const WheelRecord& wheel : wheels) {
            if (!wheel.name)
                throw RunTimeError(kErrInvalidUseOfNull, "Invalid use of Null");
            const std::string& name = *wheel.name;
            if (Contains(name, "FCS") && Contains(name, "EF"))
                correlation.push_back(name);
            if (Contains(name, "FW"))
                stand.push_back(name);
            if (Contains(name, "MBS")) {
                // The MBS wheel goes first, a DBS wheel met before it behind it.
                splitter.push_back(name);
                view.cmdNr[9].enabled = true;
                std::rotate(splitter.begin(), splitter.begin() + 1, splitter.end());
                view.cmdNr[9].caption = "MBS";
                view.cmdNr[10].caption = "DBS";
                for (std::size_t hidden : {11, 12, 13, 14})
                    view.cmdNr[hidden].visible = false;
            }
            if (Contains(name, "DBS"))
                splitter.push_back(name);
        }

        view.rbMode[0].enabled = !correlation.empty();
        for (const std::string& name : correlation)
            Bind(view, 0, 4, RequireNumber(name) - 1, false);
        view.rbMode[1].enabled = !stand.empty();
        for (const std::string& name : stand)
            Bind(view, 5, 8, RequireNumber(name) + 4, false);
        view.rbMode[2].enabled = !splitter.empty();
        if (splitter.size() == 2)
            view.cmdNr[10].enabled = true;

        run.ReadPlacements({{0, 4, correlation}, {5, 8, stand}, {9, 12, splitter}});
        run.ReadTypes();
        run.CompleteFavourites();
        run.BuildOfferedLists();
        run.Show();
    } catch (const RunTimeError&) {
        // The set-up ends where it stands.
    }
}

} // namespace filterdb
