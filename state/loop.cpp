/*
 * Answers what the views ask of an open loop, keeping the last margins and the last closed loop
 * for an equal system; the judged poles are worked out at each call.
 */
#include "state/loop.h"

#include "model/closed_loop.h"

#include <utility>

namespace {

template <typename T, T (*Compute)(const TExactSystem&)>
const T& CachedFor(const TExactSystem& open)
{
    // Each instantiation has its own entry per thread; replacing it ends the references given out
    // before.
    thread_local std::optional<std::pair<TExactSystem, T>> last;
    if (!last || last->first != open)
        last.emplace(open, Compute(open));
    return last->second;
}

std::optional<TExactSystem> ClosedLoop(const TExactSystem& open)
{
    return ClosedLoopSystem(open, 1);
}

}  // namespace

const TMargins& MarginsOfLoop(const TExactSystem& open)
{
    return CachedFor<TMargins, MarginsOf>(open);
}

const std::optional<TExactSystem>& ClosedLoopOf(const TExactSystem& open)
{
    return CachedFor<std::optional<TExactSystem>, ClosedLoop>(open);
}

std::vector<TComplex> JudgedPoles(const TZentrixState& state, const TExactSystem& current)
{
    if (!state.Loop.locus)
        return current.poles;
    return ClosedLoopPoles(current, 1);
}
