// Client proxies of the hardware control program: one IDispatch of one of its objects, called
// by the fixed rows of the object's interface. A proxy holds its own reference (released with
// the proxy); a proxy without an object fails every call with E_POINTER.
//
// Usage:
//   CMavikDriver mavik(document);
//   std::int16_t booted = mavik.Call<mavik::IMavik::bBootAll>(2).valueOr(0);
//   CMavikHardwareDriver hardware = mavik.Step<MavikHardwareFace,
//   mavik::IMavik::pHardwareObjects>(); double zoom =
//   hardware.Step<...>(...).Call<IObjective::dMagnification>().valueOr(0.0);
//
// A walk ends at the first step that fails or yields no object: the following proxies are
// empty and their calls fail, so the caller's valueOr() gives its FALSE, 0 or null. Calls return
// their failures (the server gone, a wrong argument) as values; nothing throws.
#pragma once

#include <data-server/hardware/mavik_faces.h>

#include <platform/automation/dispatch_client.h>

#include <functional>
#include <string_view>
#include <utility>

namespace ostra {

namespace proxy_detail {
// By DISPID, name and kinds rather than by address: some compilers do not compare the
// addresses of two constants at compile time.
template <class Face>
constexpr bool hasRow(const platform::MemberInfo& row) {
    for (const platform::MemberInfo* own : Face::kRows)
        if (own->id == row.id && own->kinds == row.kinds &&
            std::string_view(own->name) == std::string_view(row.name))
            return true;
    return false;
}
} // namespace proxy_detail

template <class Face>
class CMavikProxy {
public:
    CMavikProxy() = default;
    explicit CMavikProxy(platform::ComPtr<platform::IDispatch> object)
        : m_object(std::move(object)) {}

    const platform::ComPtr<platform::IDispatch>& GetDispatch() const { return m_object; }
    explicit operator bool() const { return static_cast<bool>(m_object); }
    void Attach(platform::ComPtr<platform::IDispatch> object) { m_object = std::move(object); }
    void Release() { m_object.reset(); }

    // A method, or a property read, of the face's rows.
    template <const platform::MemberInfo& Row, class... A>
    auto Call(A&&... args) const {
        static_assert(proxy_detail::hasRow<Face>(Row),
                      "the member is not one the data server calls");
        return platform::call<Row>(m_object, std::forward<A>(args)...);
    }
    // A property write: the index arguments, then the value.
    template <const platform::MemberInfo& Row, class... A>
    platform::Status Put(A&&... indicesAndValue) const {
        static_assert(proxy_detail::hasRow<Face>(Row),
                      "the member is not one the data server calls");
        return platform::put<Row>(m_object, std::forward<A>(indicesAndValue)...);
    }
    // One step of a walk: the object a member returns, as a proxy of its own face.
    template <class NextFace, const platform::MemberInfo& Row, class... A>
    CMavikProxy<NextFace> Step(A&&... args) const {
        auto next = Call<Row>(std::forward<A>(args)...);
        return CMavikProxy<NextFace>(next ? std::move(*next) : nullptr);
    }

private:
    platform::ComPtr<platform::IDispatch> m_object;
};

using CMavikDriver = CMavikProxy<MavikDocumentFace>;
using CMavikHardwareDriver = CMavikProxy<MavikHardwareFace>;
using CMavikSystemInfoDriver = CMavikProxy<MavikSystemInfoFace>;
using CMavikFiltersetsDriver = CMavikProxy<MavikFiltersetsFace>;
using CMavikFilterDriver = CMavikProxy<MavikFilterFace>;
using CMavikObjRevDriver = CMavikProxy<MavikObjRevFace>;
using CMavikObjectiveDriver = CMavikProxy<MavikObjectiveFace>;
using CMavikFocusDriver = CMavikProxy<MavikFocusFace>;
using CMavikDspDriver = CMavikProxy<MavikDspFace>;
using CMavikCollimDriver = CMavikProxy<MavikCollimFace>;
using CMavikPinholeDriver = CMavikProxy<MavikPinholeFace>;
using CMavikStageDriver = CMavikProxy<MavikStageFace>;
using CMavikLaserLinesDriver = CMavikProxy<MavikLaserLinesFace>;
using CMavikLaserDriver = CMavikProxy<MavikLaserFace>;
using CMavikScanControllerDriver = CMavikProxy<MavikScanControllerFace>;

// Makes a new "Mavik.Document" client.
using MavikDocumentFactory =
    std::function<platform::Expected<platform::ComPtr<platform::IDispatch>>()>;

// The hardware tree of a new client that `createDocument` makes; unbound when none is made.
inline CMavikHardwareDriver NewClientHardware(const MavikDocumentFactory& createDocument) {
    if (!createDocument)
        return {};
    auto document = createDocument();
    if (!document || !*document)
        return {};
    const CMavikDriver mavik(std::move(*document));
    return mavik.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
}
using CMavikFcsControllerDriver = CMavikProxy<MavikFcsControllerFace>;

} // namespace ostra
