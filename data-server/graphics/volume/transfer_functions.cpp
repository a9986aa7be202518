// The transfer functions' tables.
#include <data-server/graphics/volume/transfer_functions.h>

#include <algorithm>

namespace ostra {

// The emptied tables have count 0, which matches no valid n, so the next request builds them from
// the copied parameters. Assigning an entry to itself drops its tables too.
CTransferFunction& CTransferFunction::operator=(const CTransferFunction& other) {
    red = other.red;
    green = other.green;
    blue = other.blue;
    transparencyAscent = other.transparencyAscent;
    transparencyOffset = other.transparencyOffset;
    transparencyMaximum = other.transparencyMaximum;
    (void)colourTable.Resize(0);
    (void)valueTable.Resize(0);
    return *this;
}

// Needs n of at least 2, which GetColourTable checks, since g divides.
void BuildColourTable(const CTransferFunction& f, std::uint32_t* entries, int n) {
    const int g = n - 1;
    // The float products as written, each widened only by the + 0.5. A parameter that is no
    // number gives no colour and no opacity.
    const auto component = [g](float c, int i) {
        // Adding 0.5 before the cut to an integer rounds: a component of 0.5 at the last of 256
        // entries gives 127.5 + 0.5, so 128. The cap at 255 must come before the packing, or the
        // value would spill into the next byte.
        double v = c * 255 / g * i + 0.5;
        if (!(v >= 0.5))
            v = 0.0;
        return static_cast<std::uint32_t>(std::min(v, 255.0));
    };
    // A maximum above 1 still gives at most 255.
    double limit = 255 * f.transparencyMaximum;
    // The limit itself is not rounded: a maximum of 0.5 gives 127.5, and an opacity held there is
    // stored as 127.
    limit = limit >= 0.0 ? std::min(limit, 255.0) : 0.0;
    for (int i = 0; i < n; ++i) {
        // The ramp is shifted by the offset, then scaled. With the defaults 0.5 and -0.5 and 256
        // entries, entry 129 is the first with an opacity above 0 (1.25, cut to 1), and entry 255
        // gets 64.
        double a = (f.transparencyAscent * 255 / g) * (i + g * f.transparencyOffset) + 0.5;
        if (!(a >= 0.5))
            a = 0.0;
        a = std::min(a, limit);
        entries[i] = component(f.blue, i) | component(f.green, i) << 8 | component(f.red, i) << 16 |
                     static_cast<std::uint32_t>(a) << 24;
    }
}

// Integer arithmetic that rounds down: 256 entries map each value to itself, while of 4096 entries
// 2048 gives 127 and 4095 gives 255. An n of 1 would divide by zero.
void BuildValueTable(std::uint8_t* entries, int n) {
    const std::int64_t g = n - 1;
    for (std::int64_t i = 0; i < n; ++i)
        entries[i] = static_cast<std::uint8_t>(255 * i / g);
}

bool CTransferFunctionList::SetTransparency(int channel, float ascent, float offset,
                                            float maximum) {
    CTransferFunction* f = GetOrCreate(channel);
    if (f == nullptr)
        return false;
    // Only the colour table depends on these values; the value table follows from its count alone
    // and stays.
    f->transparencyAscent = ascent;
    f->transparencyOffset = offset;
    f->transparencyMaximum = maximum;
    (void)f->colourTable.Resize(0);
    return true;
}

bool CTransferFunctionList::GetTransparency(int channel, float& ascent, float& offset,
                                            float& maximum) {
    // Reading may create the entry, which then reports the defaults. On failure the arguments stay
    // untouched.
    const CTransferFunction* f = GetOrCreate(channel);
    if (f == nullptr)
        return false;
    ascent = f->transparencyAscent;
    offset = f->transparencyOffset;
    maximum = f->transparencyMaximum;
    return true;
}

bool CTransferFunctionList::SetColour(int channel, float red, float green, float blue) {
    CTransferFunction* f = GetOrCreate(channel);
    if (f == nullptr)
        return false;
    f->red = red;
    f->green = green;
    f->blue = blue;
    (void)f->colourTable.Resize(0);
    return true;
}

bool CTransferFunctionList::GetColour(int channel, float& red, float& green, float& blue) {
    const CTransferFunction* f = GetOrCreate(channel);
    if (f == nullptr)
        return false;
    red = f->red;
    green = f->green;
    blue = f->blue;
    return true;
}

const std::uint32_t* CTransferFunctionList::GetColourTable(int channel, int n) {
    if (n < 2)
        return nullptr;
    CTransferFunction* f = GetOrCreate(channel);
    if (f == nullptr)
        return nullptr;
    // The count is the cache's only key. Code that writes an entry's parameters directly must
    // empty the table itself, and alternating between 256 and 4096 entries rebuilds it at each
    // call.
    if (f->colourTable.GetCount() != n) {
        if (!f->colourTable.SetSize(n))
            return nullptr;
        BuildColourTable(*f, reinterpret_cast<std::uint32_t*>(f->colourTable.GetData()), n);
    }
    return reinterpret_cast<const std::uint32_t*>(f->colourTable.GetData());
}

const std::uint8_t* CTransferFunctionList::GetValueTable(int channel, int n) {
    if (n < 2)
        return nullptr;
    CTransferFunction* f = GetOrCreate(channel);
    if (f == nullptr)
        return nullptr;
    if (f->valueTable.GetCount() != n) {
        if (!f->valueTable.SetSize(n))
            return nullptr;
        BuildValueTable(f->valueTable.GetData(), n);
    }
    return f->valueTable.GetData();
}

} // namespace ostra
