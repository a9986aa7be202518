// The filter wheel as pinholes and collimators see it: the optics of its filters.
#include <hardware-control/devices/filter_set/filtersets_coll.h>

namespace mavik {

namespace {
FilterOptics opticsOf(CFilterOle& filter) {
    return {filter.GetName(), filter.GetLogicalPosition(), filter.GetLowerWavelength(),
            filter.GetCenterWavelength(), filter.GetUpperWavelength()};
}
} // namespace

bool CFiltersetsColl::FindFilter(const std::string& name, FilterOptics& optics) {
    platform::ComPtr<CFilterOle> filter;
    if (!ReturnFilter(filter, name) || !filter)
        return false;
    optics = opticsOf(*filter);
    return true;
}

bool CFiltersetsColl::CurrentFilter(FilterOptics& optics) {
    platform::ComPtr<CFilterOle> filter;
    if (!ReturnCurrentFilter(filter) || !filter)
        return false;
    optics = opticsOf(*filter);
    return true;
}

} // namespace mavik
