// The dispatch tables of the library's do-nothing classes.
#include <support-library/object-store/library_objects.h>

namespace calivox {

using platform::bind;
using platform::bindProperty;
using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// The table is a function-local static: the first call builds it, later calls return the same one,
// and C++ makes concurrent first calls wait for that one build. The lambdas capture nothing and
// receive the object as their first argument, so one table serves all instances.
const platform::DispatchMap& LibraryObj::dispatchMap() {
    using O = LibraryObj;
    // The OID arrives as a view and is copied into a std::string, which Attach requires. OID,
    // ProgID and Changed pass nullptr in the setter position; only Version has a setter.
    static const platform::DispatchMap map(
        IiObj::kName, IiObj::kRows,
        {bind<IiObj::Attach>([](O& o, ComPtr<IDispatch> ob, std::string_view oid) {
             o.Attach(ob, std::string(oid));
         }),
         bind<IiObj::Detach>([](O& o, bool destroyed) { o.Detach(destroyed); }),
         bind<IiObj::Load>([](O& o, ComPtr<IDispatch> bag) { o.Load(bag); }),
         bind<IiObj::Store>([](O& o, ComPtr<IDispatch> bag) { o.Store(bag); }),
         bindProperty<IiObj::OID>([](O& o) { return o.OID(); }, nullptr),
         bindProperty<IiObj::ProgID>([](O& o) { return o.ProgID(); }, nullptr),
         bindProperty<IiObj::Changed>([](O& o) { return o.Changed(); }, nullptr),
         bindProperty<IiObj::Version>([](O& o) { return o.Version(); },
                                      [](O& o, std::uint8_t v) { o.SetVersion(v); })});
    return map;
}

const platform::DispatchMap& LibraryObjFields::dispatchMap() {
    using O = LibraryObjFields;
    // names and values are taken as Variant references because AssembleFieldValues hands its
    // results back through its arguments.
    static const platform::DispatchMap map(
        IiObjFields::kName, IiObjFields::kRows,
        {bindProperty<IiObjFields::tablename>([](O& o) { return o.tablename(); }, nullptr),
         bindProperty<IiObjFields::OIDfieldName>([](O& o) { return o.OIDfieldName(); }, nullptr),
         bind<IiObjFields::AssembleFieldValues>(
             [](O& o, Variant& names, Variant& values) { o.AssembleFieldValues(names, values); })});
    return map;
}

const platform::DispatchMap& LibraryObjQuery::dispatchMap() {
    using O = LibraryObjQuery;
    // Fieldvalue returns a default-made Variant, so a caller receives Empty whatever the name.
    static const platform::DispatchMap map(
        IiObjQuery::kName, IiObjQuery::kRows,
        {bind<IiObjQuery::Fieldvalue>(
            [](O& o, std::string_view name) { return o.Fieldvalue(std::string(name)); })});
    return map;
}

} // namespace calivox
