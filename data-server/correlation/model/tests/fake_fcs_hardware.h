// An in-process stand-in for the hardware control program's tree as the correlation device walks
// it: a document whose hardware collection holds the filter wheels (with their filters),
// pinholes, collimators, lasers, the laser-line object and the correlation controller, all read
// from one configuration that a test changes between calls. Every new connection is counted;
// a configuration can refuse connections, leave out a collection or fail a call.
#pragma once

#include <data-server/hardware/mavik_proxy.h>

#include <platform/automation/dispatch_map.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

// Nodes keep a wheel's name and look the wheel up again on each call, so a change made here by a
// test shows on the next call, even through an object handed out earlier.
struct FakeWheel {
    std::vector<std::string> filters; // by position, from 1
    bool unreachable = false;         // bExists answers, pItem gives no object
    // Positions begin at 1, so the default 0 matches none and leaves no gap.
    std::int32_t missingPosition = 0; // pFilterByPosition gives no object there
    bool failCount = false;           // lPositionCount fails
};

// The limits are served as they stand, with no check that a minimum lies below its maximum.
struct FakePinhole {
    double minDiameter = 0.0; // um
    double maxDiameter = 0.0;
    std::int32_t minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
};

// The power percentage can be written by a client; the state and the maximum power are served for
// reading.
struct FakeLaser {
    std::int32_t state = 1;
    double powerPercent = 0.0;
    double maximumPower = 0.0; // mW
};

// The laser is given by name. Nothing here checks that laserItems holds an entry of that name.
struct FakeLine {
    std::int32_t wavelength = 0; // nm
    std::string laser;
};

// One configuration is shared by the factory and all nodes made from it. Taking an item out of a
// map while a node for it is still held makes that node's next look-up with at() throw
// std::out_of_range.
struct FakeFcsConfiguration {
    // When false, the factory returns an error instead of a document, and the attempt still counts
    // as a connection.
    bool reachable = true; // "Mavik.Document" can be made
    // When false, the document answers the call for its hardware collection with no object.
    bool hardware = true;
    // This flag and the five after it each decide whether the hardware node hands out the
    // collection or a null object. The call succeeds either way, which is a different case from a
    // collection that is there but empty.
    bool filterSets = true;
    bool lasers = true;
    bool laserLines = true;
    bool pinholes = true;
    bool collimators = true;
    bool controller = true;
    std::map<std::string, FakeWheel> wheels;
    std::map<std::string, FakePinhole> pinholeItems;
    std::map<std::string, std::pair<std::int32_t, std::int32_t>> collimatorItems; // min, max
    std::map<std::string, FakeLaser> laserItems;
    std::vector<FakeLine> lines;
    // Line indices begin at 0, so the default -1 lets every line answer.
    std::int32_t failingLine = -1; // bLineInfo answers 0 for this index
    // A collimator without an entry here answers -1 as its default position.
    std::map<std::string, std::int32_t> collimatorDefaults;
    // Counts attempts, refused ones included, because the factory raises it before it looks at
    // reachable.
    int connections = 0;
};

using FakeState = std::shared_ptr<FakeFcsConfiguration>;
using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// The base of the nodes takes the derived class as its parameter, so that the dispatch base can
// work with that class's own static dispatchMap(). The shared pointer keeps the configuration
// alive for as long as a client holds a node.
template <class T>
class FakeNode : public platform::DispatchObject<T> {
public:
    // The parameters have the members' names. Inside the parentheses the names mean the
    // parameters, which are moved from and must not be used afterwards.
    FakeNode(FakeState state, std::string name) : state(std::move(state)), name(std::move(name)) {}
    FakeState state;
    std::string name;
};

// Makes a node and hands it out as a plain dispatch object. Leaving out the name gives a
// collection; a name gives one item of it.
template <class T>
ComPtr<IDispatch> Node(const FakeState& state, std::string name = {}) {
    return ComPtr<IDispatch>(platform::makeCom<T>(state, std::move(name)));
}

// pItem by name: the item of that name in `items`, or no object.
template <class T, class Items>
ComPtr<IDispatch> ItemNamed(const FakeState& state, const Items& items, const Variant& name) {
    // A variant that cannot be read as text is looked up as an empty name, so it gives no object
    // unless a test has stored an item under that name.
    const std::string wanted = name.toString().valueOr("");
    // The item is a node of the same class as its collection, told apart by its name alone, so
    // both answer the same members.
    return items.count(wanted) ? Node<T>(state, wanted) : ComPtr<IDispatch>();
}

// The name is the filter's own text and not a key into the configuration. A filter object handed
// out earlier therefore keeps its text when the wheel's list changes.
class FakeFilterNode : public FakeNode<FakeFilterNode> {
public:
    using FakeNode::FakeNode;
    static const platform::DispatchMap& dispatchMap() {
        // The map is built on the first call and shared by all objects of the class, so the
        // functions in it capture nothing and get their object as the first argument.
        static const platform::DispatchMap map(
            "IFilter",
            {platform::bind<IFilter::strName>([](FakeFilterNode& f) { return f.name; })});
        return map;
    }
};

// The collection (no name) and a wheel (its name) serve one interface, as in the program.
class FakeFilterSetsNode : public FakeNode<FakeFilterSetsNode> {
public:
    using FakeNode::FakeNode;
    using N = FakeFilterSetsNode;
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IFiltersets",
            {platform::bind<IFiltersets::bExists>([](N& n, const std::string& wheel) {
                 // An unreachable wheel still answers 1 here while pItem gives no object, so a
                 // caller has to check the object as well as the answer.
                 return std::int16_t(n.state->wheels.count(wheel) ? 1 : 0);
             }),
             platform::bind<IFiltersets::pItem>([](N& n, const Variant& wheel) {
                 const auto found = n.state->wheels.find(wheel.toString().valueOr(""));
                 // An unknown wheel and an unreachable one look the same from here: a successful
                 // call with a null object.
                 if (found == n.state->wheels.end() || found->second.unreachable)
                     return ComPtr<IDispatch>();
                 return Node<N>(n.state, found->first);
             }),
             platform::bind<IFiltersets::lPositionCount>([](N& n) {
                 // The look-up uses the node's name, so this member works on a wheel. On the
                 // nameless collection at() throws, unless a wheel is stored under the empty name.
                 const FakeWheel& wheel = n.state->wheels.at(n.name);
                 // This is a failing call, in contrast to the null objects above: the client gets
                 // an error status and no count.
                 if (wheel.failCount)
                     throw platform::DispatchException(platform::DISP_E_EXCEPTION, "no count");
                 return static_cast<std::int32_t>(wheel.filters.size());
             }),
             platform::bind<IFiltersets::pFilterByPosition>([](N& n, std::int32_t position) {
                 const FakeWheel& wheel = n.state->wheels.at(n.name);
                 // Positions run from 1 to the number of filters. With three filters, position 3
                 // reads element 2, and 0 and 4 give no object. The range check has to come first,
                 // since the index below is taken without a check.
                 if (position < 1 || position > static_cast<std::int32_t>(wheel.filters.size()) ||
                     position == wheel.missingPosition)
                     return ComPtr<IDispatch>();
                 return Node<FakeFilterNode>(n.state,
                                             wheel.filters[static_cast<std::size_t>(position - 1)]);
             })});
        return map;
    }
};

class FakePinholeNode : public FakeNode<FakePinholeNode> {
public:
    using FakeNode::FakeNode;
    using N = FakePinholeNode;
    // The item is fetched on each call, so a limit changed by a test is seen at once. The
    // reference must not be kept past an erase from the map.
    const FakePinhole& item() const { return state->pinholeItems.at(name); }
    static const platform::DispatchMap& dispatchMap() {
        using P = IPinhole;
        // pItem belongs to the collection and the limits belong to an item. A limit asked of the
        // nameless collection ends in the throwing at() of item().
        static const platform::DispatchMap map(
            "IPinhole", {platform::bind<P::pItem>([](N& n, const Variant& pinhole) {
                             return ItemNamed<N>(n.state, n.state->pinholeItems, pinhole);
                         }),
                         platform::bind<P::dMinDiameter>([](N& n) { return n.item().minDiameter; }),
                         platform::bind<P::dMaxDiameter>([](N& n) { return n.item().maxDiameter; }),
                         platform::bind<P::lMinXPosition>([](N& n) { return n.item().minX; }),
                         platform::bind<P::lMaxXPosition>([](N& n) { return n.item().maxX; }),
                         platform::bind<P::lMinYPosition>([](N& n) { return n.item().minY; }),
                         platform::bind<P::lMaxYPosition>([](N& n) { return n.item().maxY; }),
                         platform::bind<P::lMinZPosition>([](N& n) { return n.item().minZ; }),
                         platform::bind<P::lMaxZPosition>([](N& n) { return n.item().maxZ; })});
        return map;
    }
};

class FakeCollimatorNode : public FakeNode<FakeCollimatorNode> {
public:
    using FakeNode::FakeNode;
    using N = FakeCollimatorNode;
    static const platform::DispatchMap& dispatchMap() {
        // The two limits are the first and second value of the stored pair: for {0, 250} lMinValue
        // answers 0 and lMaxValue 250.
        static const platform::DispatchMap map(
            "ICollim", {platform::bind<ICollim::pItem>([](N& n, const Variant& collimator) {
                            return ItemNamed<N>(n.state, n.state->collimatorItems, collimator);
                        }),
                        platform::bind<ICollim::lMinValue>(
                            [](N& n) { return n.state->collimatorItems.at(n.name).first; }),
                        platform::bind<ICollim::lMaxValue>(
                            [](N& n) { return n.state->collimatorItems.at(n.name).second; })});
        return map;
    }
};

class FakeLaserNode : public FakeNode<FakeLaserNode> {
public:
    using FakeNode::FakeNode;
    using N = FakeLaserNode;
    // Returns a reference that can be written through, so a power set by a client lands in the
    // configuration, where the test and other nodes of the same laser read it.
    FakeLaser& item() { return state->laserItems.at(name); }
    static const platform::DispatchMap& dispatchMap() {
        using L = mavik::ILaser;
        // The state is bound with a null setter and the maximum power as a plain read, so
        // dTotalPowerPerc is the one member with a function that writes. It stores the percentage
        // as given, without a range check.
        static const platform::DispatchMap map(
            "ILaser",
            {platform::bind<ILaser::pItem>([](N& n, const Variant& laser) {
                 return ItemNamed<N>(n.state, n.state->laserItems, laser);
             }),
             platform::bindProperty<L::lState>([](N& n) { return n.item().state; }, nullptr),
             platform::bindProperty<L::dTotalPowerPerc>(
                 [](N& n) { return n.item().powerPercent; },
                 [](N& n, double percent) { n.item().powerPercent = percent; }),
             platform::bind<L::dMaximumPower>([](N& n) { return n.item().maximumPower; })});
        return map;
    }
};

class FakeLaserLinesNode : public FakeNode<FakeLaserLinesNode> {
public:
    using FakeNode::FakeNode;
    using N = FakeLaserLinesNode;
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "ILaserLines",
            {platform::bind<ILaserLines::lCount>(
                 [](N& n) { return static_cast<std::int32_t>(n.state->lines.size()); }),
             platform::bind<ILaserLines::bLineInfo>(
                 [](N& n, std::int32_t index, std::int32_t& wavelength, double& attenuation,
                    std::int16_t& on, std::string& laser) {
                     // Line indices count from 0, unlike filter positions. With three lines, 0 to
                     // 2 answer and 3 does not. A refused index returns 0 and leaves the output
                     // arguments as the caller passed them.
                     if (index < 0 || index >= static_cast<std::int32_t>(n.state->lines.size()) ||
                         index == n.state->failingLine)
                         return std::int16_t{0};
                     const FakeLine& line = n.state->lines[static_cast<std::size_t>(index)];
                     wavelength = line.wavelength;
                     // The attenuation and the on flag are the same for every line; the
                     // configuration supplies the wavelength and the laser.
                     attenuation = 10.0;
                     on = 1;
                     laser = line.laser;
                     return std::int16_t{1};
                 })});
        return map;
    }
};

class FakeFcsControllerNode : public FakeNode<FakeFcsControllerNode> {
public:
    using FakeNode::FakeNode;
    using N = FakeFcsControllerNode;
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IFcsController",
            {platform::bind<IFcsController::GetCollimatorDefaultPosition>(
                [](N& n, const std::string& collimator) {
                    // The name is searched with find, so asking for an unknown collimator gives -1
                    // and adds no entry.
                    const auto found = n.state->collimatorDefaults.find(collimator);
                    return found != n.state->collimatorDefaults.end() ? found->second
                                                                      : std::int32_t{-1};
                })});
        return map;
    }
};

class FakeHardwareNode : public FakeNode<FakeHardwareNode> {
public:
    using FakeNode::FakeNode;
    using N = FakeHardwareNode;
    using H = mavik::IHardware;
    // Turns a presence flag into an object or null. The collection node gets no name, which is
    // what marks it as a collection.
    template <class T>
    static ComPtr<IDispatch> If(const N& n, bool present) {
        return present ? Node<T>(n.state) : ComPtr<IDispatch>();
    }
    static const platform::DispatchMap& dispatchMap() {
        // The flags are read on each call, so a collection can vanish or appear between two calls
        // on one connection, while a collection object already handed out keeps answering.
        static const platform::DispatchMap map(
            "IHardware",
            {platform::bind<H::pFilterSets>(
                 [](N& n) { return If<FakeFilterSetsNode>(n, n.state->filterSets); }),
             platform::bind<H::pLasers>([](N& n) { return If<FakeLaserNode>(n, n.state->lasers); }),
             platform::bind<H::pLaserLines>(
                 [](N& n) { return If<FakeLaserLinesNode>(n, n.state->laserLines); }),
             platform::bind<H::pPinholes>(
                 [](N& n) { return If<FakePinholeNode>(n, n.state->pinholes); }),
             platform::bind<H::pCollimators>(
                 [](N& n) { return If<FakeCollimatorNode>(n, n.state->collimators); }),
             platform::bind<H::pFcsController>(
                 [](N& n) { return If<FakeFcsControllerNode>(n, n.state->controller); })});
        return map;
    }
};

class FakeDocumentNode : public FakeNode<FakeDocumentNode> {
public:
    using FakeNode::FakeNode;
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IMavik", {platform::bind<mavik::IMavik::pHardwareObjects>([](FakeDocumentNode& d) {
                // A new hardware node is made on each call, so two calls give two objects over the
                // same configuration.
                return d.state->hardware ? Node<FakeHardwareNode>(d.state) : ComPtr<IDispatch>();
            })});
        return map;
    }
};

// Makes a new document of the configuration, or fails as the class registry does when the
// program cannot be started.
inline MavikDocumentFactory FakeDocuments(const FakeState& state) {
    // The lambda holds its own shared pointer, so the factory may outlive the test's variable, and
    // all documents it makes read one configuration.
    return [state]() -> platform::Expected<ComPtr<IDispatch>> {
        // Counting comes before the check, so a test can also see how often a failing connection
        // was tried.
        ++state->connections;
        if (!state->reachable)
            return platform::Error{platform::E_FAIL, "the hardware control program is not there"};
        return Node<FakeDocumentNode>(state);
    };
}

} // namespace ostra::testing
