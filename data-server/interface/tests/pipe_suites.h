// The typed suites that every pipe interface passes: routes follow their default links, an
// unconnected pipe gives null results, and chains of pipes carry every operation through relays
// to the owner that carries it out, with its arguments and out-parameters passed through
// unchanged; an owner's computed route replaces its links; a chain without owner ends with the
// null result. Each group of interfaces instantiates them in a unit of its own.
#pragma once

#include "all_pipes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra::pipe_testing {

template <class Pipe>
class EveryPipe : public ::testing::Test {};
TYPED_TEST_SUITE_P(EveryPipe);

TYPED_TEST_P(EveryPipe, RoutesFollowTheirDefaultLinks) {
    using Pipe = TypeParam;
    Pipe pipe, peer, second;
    pipe.SetPeer(&peer);
    pipe.SetSecond(&second);
    auto linked = [&](PipeLink link) { return link == PipeLink::Peer ? &peer : &second; };
    EXPECT_EQ(pipe.GetPeer(), &peer);
    EXPECT_EQ(pipe.GetSecond(), &second);
    EXPECT_EQ(pipe.GetFirstTarget(), linked(Pipe::kFirstDefault));
    if constexpr (Pipe::kCommonOperations == 4) {
        EXPECT_EQ(pipe.GetSecondTarget(), linked(Pipe::kSecondDefault));
    }
    const Pipe unlinked;
    EXPECT_EQ(const_cast<Pipe&>(unlinked).GetFirstTarget(), nullptr);
}

TYPED_TEST_P(EveryPipe, AnUnconnectedPipeGivesNullResultsAndLeavesOutParametersAlone) {
    using Pipe = TypeParam;
    Pipe pipe;
    const auto operations = OperationsOf<Pipe>();
    for (const OperationCall<Pipe>& op : operations)
        EXPECT_EQ(op.call(pipe, Expect::NullResult), "") << op.name;
}

REGISTER_TYPED_TEST_SUITE_P(EveryPipe, RoutesFollowTheirDefaultLinks,
                            AnUnconnectedPipeGivesNullResultsAndLeavesOutParametersAlone);

template <class Pipe>
class PipeChain : public ::testing::Test {};
TYPED_TEST_SUITE_P(PipeChain);

template <class Pipe>
PipeLink LinkOfRoute(PipeRoute route) {
    if constexpr (Pipe::kCommonOperations == 4)
        return route == PipeRoute::First ? Pipe::kFirstDefault : Pipe::kSecondDefault;
    else
        return Pipe::kFirstDefault;
}

template <class Pipe>
void Link(Pipe& from, PipeLink link, Pipe* to) {
    if (link == PipeLink::Peer)
        from.SetPeer(to);
    else
        from.SetSecond(to);
}

TYPED_TEST_P(PipeChain, ACallThreeLinksAwayReachesItsOwnerOnItsOwnRouteOnly) {
    using Pipe = TypeParam;
    for (const OperationCall<Pipe>& op : OperationsOf<Pipe>()) {
        Pipe caller, first, second;
        RecordingOwner<Pipe> owner, decoy;
        const PipeLink link = LinkOfRoute<Pipe>(op.route);
        const PipeLink other = link == PipeLink::Peer ? PipeLink::Second : PipeLink::Peer;
        Link(caller, link, &first);
        Link(first, link, &second);
        Link(second, link, static_cast<Pipe*>(&owner));
        // The other link of every relay leads to an owner that must not be asked.
        for (Pipe* relay : {&caller, &first, &second})
            Link(*relay, other, static_cast<Pipe*>(&decoy));

        EXPECT_EQ(op.call(caller, Expect::CarriedResult), "") << op.name;
        EXPECT_EQ(owner.log, std::vector<std::string>{op.name});
        EXPECT_TRUE(decoy.log.empty()) << op.name;
    }
}

// A relay whose owner computes both routes from its own state, ignoring the links.
template <class Pipe>
class ComputedRouteRelay : public Pipe {
public:
    Pipe* target = nullptr;
    Pipe* GetFirstTarget() override { return target; }
};
template <class Pipe>
requires(Pipe::kCommonOperations == 4) class ComputedRouteRelay<Pipe> : public Pipe {
public:
    Pipe* target = nullptr;
    Pipe* GetFirstTarget() override { return target; }
    Pipe* GetSecondTarget() override { return target; }
};

TYPED_TEST_P(PipeChain, AnOwnersComputedRouteIsUsedInPlaceOfItsLinks) {
    using Pipe = TypeParam;
    for (const OperationCall<Pipe>& op : OperationsOf<Pipe>()) {
        ComputedRouteRelay<Pipe> relay;
        RecordingOwner<Pipe> owner, linked;
        relay.SetPeer(&linked);
        relay.SetSecond(&linked);
        relay.target = &owner;
        EXPECT_EQ(op.call(relay, Expect::CarriedResult), "") << op.name;
        EXPECT_EQ(owner.log.size(), 1u) << op.name;
        EXPECT_TRUE(linked.log.empty()) << op.name;

        relay.target = nullptr; // the computed neighbour is gone: the route ends here
        EXPECT_EQ(op.call(relay, Expect::NullResult), "") << op.name;
        EXPECT_EQ(owner.log.size(), 1u) << op.name;
    }
}

TYPED_TEST_P(PipeChain, RelaysWithoutOwnerCarryNothingOutAndEndWithTheNullResult) {
    using Pipe = TypeParam;
    Pipe caller, first, second;
    for (Pipe* from : {&caller, &first}) {
        Pipe* to = from == &caller ? &first : &second;
        from->SetPeer(to);
        from->SetSecond(to);
    }
    for (const OperationCall<Pipe>& op : OperationsOf<Pipe>())
        EXPECT_EQ(op.call(caller, Expect::NullResult), "") << op.name;
}

REGISTER_TYPED_TEST_SUITE_P(PipeChain, ACallThreeLinksAwayReachesItsOwnerOnItsOwnRouteOnly,
                            AnOwnersComputedRouteIsUsedInPlaceOfItsLinks,
                            RelaysWithoutOwnerCarryNothingOutAndEndWithTheNullResult);

} // namespace ostra::pipe_testing

// Runs both suites over one group of interfaces (a PipeList of all_pipes.h).
#define OSTRA_PIPE_SUITES_FOR(group)                                                               \
    INSTANTIATE_TYPED_TEST_SUITE_P(group, EveryPipe, group::Types);                                \
    INSTANTIATE_TYPED_TEST_SUITE_P(group, PipeChain, group::Types)
