// The client proxies: the face tables hold what the hardware control program serves, walks end
// at a missing object with every temporary proxy released, and out-parameters come back.
#include <data-server/hardware/mavik_walks.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/row_agreement.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Checks the face tables against the published rows, then runs the real walks and proxies over
// fake automation objects. The fakes answer through dispatch maps bound to the same row constants
// that the proxies call, so a call goes through the dispatch layer as it would with a real object.
// Those of the objective tree count their live instances per class, which lets a test compare the
// count before and after a walk and detect a reference that was kept. The scan controller fake
// returns two settable halves through out-parameters, to test how they are joined.
std::size_t operationCount(platform::InterfaceRows rows) {
    std::size_t n = 0;
    // A row counts once for each kind it answers: a method adds 1, a property that is both read
    // and written adds 2.
    for (const platform::MemberInfo* row : rows)
        for (auto kind : {platform::kMethod, platform::kPropertyGet, platform::kPropertyPut})
            n += row->answers(kind) ? 1 : 0;
    return n;
}

TEST(MavikFaces, EachFaceHasUniqueDispIdsAndNamesAndTheControllersTheirFullCount) {
    for (const MavikFace& face : kMavikFaces) {
        SCOPED_TRACE(face.name);
        std::set<platform::DispId> ids;
        std::set<std::string> names;
        for (const platform::MemberInfo* row : face.rows) {
            // insert().second is false when the value is already in the set, so a duplicate fails
            // here and is printed. The sets are made anew for each face, since different
            // interfaces may share DISPIDs and names such as pItem.
            EXPECT_TRUE(ids.insert(row->id).second) << row->id;
            EXPECT_TRUE(names.insert(row->name).second) << row->name;
        }
    }
    // The scan controller's kRows has 60 entries, so a total of 60 operations fits one kind per
    // row.
    EXPECT_EQ(operationCount(MavikScanControllerFace::kRows), 60u);
    EXPECT_EQ(operationCount(MavikFcsControllerFace::kRows), 105u);
}

// Every face row is a published row of the same interface (a family's common rows taken for
// the right family), answering no kind the published row does not.
TEST(MavikFaces, FacesAgreeWithTheRowsTheHardwareProgramPublishes) {
    struct Published {
        const char* face;
        platform::InterfaceRows faceRows;
        platform::InterfaceRows published;
    };
    // Written out by hand and not derived from kMavikFaces, because each face has to be paired
    // with its own published table. A new face is compared only once it has an entry here.
    const Published faces[] = {
        {"IDsp", MavikDspFace::kRows, mavik::kIDspRows},
        {"IFiltersets", MavikFiltersetsFace::kRows, mavik::kIFiltersetsRows},
        {"IFilter", MavikFilterFace::kRows, mavik::IFilter::kRows},
        {"IObjRev", MavikObjRevFace::kRows, mavik::kIObjRevRows},
        {"IObjective", MavikObjectiveFace::kRows, mavik::IObjective::kRows},
        {"IFocus", MavikFocusFace::kRows, mavik::kIFocusRows},
        {"ICollim", MavikCollimFace::kRows, mavik::kICollimRows},
        {"IPinhole", MavikPinholeFace::kRows, mavik::kIPinholeRows},
        {"IStage", MavikStageFace::kRows, mavik::kIStageRows},
        {"ILaserLines", MavikLaserLinesFace::kRows, mavik::ILaserLines::kRows},
        {"ILaser", MavikLaserFace::kRows, mavik::kILaserRows},
        {"IScanController", MavikScanControllerFace::kRows, mavik::kIScanControllerRows},
        {"IFcsController", MavikFcsControllerFace::kRows, mavik::kIFcsControllerRows},
    };
    for (const Published& face : faces) {
        const platform::Status agreed = platform::checkRowsAgree(face.faceRows, face.published);
        // EXPECT and not ASSERT, so one disagreeing face does not hide the results of the faces
        // after it.
        EXPECT_TRUE(agreed.ok()) << face.face << ":\n" << agreed.message();
    }
}

// ---- a small fake tree: mavik document -> hardware -> revolvers -> revolver -> objective ----

template <class T>
class Counted : public platform::DispatchObject<T> {
public:
    // Each T gives its own instantiation and so its own counter: revolvers and objectives are
    // counted apart. It returns a reference so that the constructor and destructor can change the
    // count.
    static int& live() {
        static int count = 0;
        return count;
    }
    Counted() { ++live(); }
    ~Counted() override { --live(); }
};

class FakeObjective : public Counted<FakeObjective> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map("IObjective",
                                               {platform::bind<IObjective::dMagnification>(
                                                   [](FakeObjective&) -> double { return 63.0; })});
        return map;
    }
};

// Plays both the collection and the revolver in it, as MavikObjRevFace covers both: pItem on one
// FakeRevolver yields another.
class FakeRevolver : public Counted<FakeRevolver> {
public:
    // Built on the first call and shared by all instances. The handlers therefore capture nothing
    // and receive the object they act on as their first argument.
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IObjRev",
            {platform::bind<IObjRev::pCurrentObjective>([](FakeRevolver&) -> ComPtr<IDispatch> {
                 // A new object for every call, owned only by the caller, so it disappears as soon
                 // as the walk drops its proxy.
                 return platform::makeCom<FakeObjective>();
             }),
             // The collection: only "OBJREV" is there.
             platform::bind<IObjRev::pItem>([](FakeRevolver&, const Variant& which) {
                 // An argument that does not convert to a string becomes "" and is treated as an
                 // unknown name.
                 const bool known = which.toString().valueOr("") == kObjectiveRevolverName;
                 return known ? ComPtr<IDispatch>(platform::makeCom<FakeRevolver>()) : nullptr;
             })});
        return map;
    }
};

class FakeHardware : public Counted<FakeHardware> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IHardware", {platform::bind<mavik::IHardware::pObjectiveRevolvers>(
                             [](FakeHardware& self) -> ComPtr<IDispatch> {
                                 // Without revolvers the member answers with a null object. Step()
                                 // turns that into an empty proxy, on which the remaining steps
                                 // fail.
                                 return self.withRevolvers ? platform::makeCom<FakeRevolver>()
                                                           : nullptr;
                             })});
        return map;
    }
    bool withRevolvers = true;
};

class FakeMavik : public Counted<FakeMavik> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IMavik", {platform::bind<mavik::IMavik::pHardwareObjects>(
                          [](FakeMavik& self) { return ComPtr<IDispatch>(self.hardware); })});
        return map;
    }
    // Created and held by the document fake, so one FakeHardware stays alive as long as the
    // document does.
    ComPtr<FakeHardware> hardware = platform::makeCom<FakeHardware>();
};

// Counts the objects below the document; FakeMavik itself is left out because the tests hold it
// throughout.
int liveFakes() {
    return FakeObjective::live() + FakeRevolver::live() + FakeHardware::live();
}

TEST(MavikWalks, TheObjectiveMagnificationIsReadThroughTheTree) {
    auto fake = platform::makeCom<FakeMavik>();
    // Taken after the document is made, so the FakeHardware it holds is already in the count. The
    // walk then adds two FakeRevolvers, the collection and its item, and one FakeObjective, and
    // all three must be gone afterwards.
    const int before = liveFakes();
    EXPECT_DOUBLE_EQ(CurrentObjectiveMagnification(CMavikDriver(ComPtr<IDispatch>(fake))), 63.0);
    EXPECT_EQ(liveFakes(), before) << "a temporary proxy of the walk was kept";
}

TEST(MavikWalks, AWalkEndsAtTheFirstMissingObjectWithEveryTemporaryReleased) {
    auto fake = platform::makeCom<FakeMavik>();
    fake->hardware->withRevolvers = false;
    const int before = liveFakes();
    EXPECT_EQ(CurrentObjectiveMagnification(CMavikDriver(ComPtr<IDispatch>(fake))), 0.0);
    // A proxy without an object fails at the very first step, and valueOr() gives the same 0 as a
    // walk that breaks off further down.
    EXPECT_EQ(CurrentObjectiveMagnification(CMavikDriver()), 0.0) << "not connected";
    EXPECT_EQ(liveFakes(), before);
}

class FakeScanController : public platform::DispatchObject<FakeScanController> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IScanController",
            {platform::bind<IScanController::GetTotalNumberBytesGrabbed>(
                [](FakeScanController& self, std::int32_t& low, std::int32_t& high) {
                    // The references lead back to the caller's by-reference Variants, so these
                    // assignments are what TotalNumberBytesGrabbed() reads as low and high. Both
                    // are signed, as on the wire.
                    low = self.low;
                    high = self.high;
                    // Any non-zero result is reported as grabbing still active.
                    return std::int16_t{1};
                })});
        return map;
    }
    std::int32_t low = 0;
    std::int32_t high = 0;
};

TEST(MavikWalks, TheGrabbedByteCountJoinsItsTwoHalvesAsUnsignedBits) {
    auto fake = platform::makeCom<FakeScanController>();
    const CMavikScanControllerDriver controller{ComPtr<IDispatch>(fake)};
    struct Case {
        std::int32_t low, high;
        std::uint64_t expected;
    };
    // A low half of -1 must give 0xFFFFFFFF; widened with its sign, it would set the upper 32 bits
    // too. With low -2 and high 1 the bits are 0xFFFFFFFE and 1, and (1 << 32) | 0xFFFFFFFE is
    // 0x1FFFFFFFE. The last case puts the largest positive value in the high half and leaves the
    // low half zero.
    for (const Case& c : {Case{5, 0, 5u}, Case{-1, 0, 0xFFFFFFFFu}, Case{-2, 1, 0x1FFFFFFFEu},
                          Case{0, 0x7FFFFFFF, 0x7FFFFFFF00000000u}}) {
        fake->low = c.low;
        fake->high = c.high;
        const auto bytes = TotalNumberBytesGrabbed(controller);
        // ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->count, c.expected);
        EXPECT_TRUE(bytes->grabbing);
    }
    // A failed call gives no value at all, which keeps it distinct from a valid count of 0 bytes.
    EXPECT_FALSE(TotalNumberBytesGrabbed(CMavikScanControllerDriver()));
}

} // namespace
} // namespace ostra
