#pragma once

// Internal to the model: the exact step response of a transfer function given by its roots, as
// a sum of modes that can be evaluated accurately at any time.

#include "model/polynomial.h"

#include <vector>

// For t > 0 the step response of H(s) = prod(s - zeros) / prod(s - poles) is the divided
// difference of N(s) e^{st} over 0 and the poles. Nodes that lie close together relative to
// their size form a group, whose part is kept in Newton form over its own nodes: residues of
// poles close together would be huge and cancel. A group's part is the last entry of the row
// v(t) = a exp(tJ), J the bidiagonal matrix of its nodes, so that it steps exactly in time.
// (J carries rho above its diagonal and the row a matching scale, the group's own time scale.)
// The roots come in conjugate pairs.
class TStepModes {
public:
    // The rows v(t) of every group, one after the other.
    using TState = std::vector<TComplex>;

    TStepModes(const std::vector<TComplex>& poles, const std::vector<TComplex>& zeros);

    const TState& Start() const { return start_; }
    // The state dt later; any dt >= 0.
    TState Advance(const TState& state, double dt) const;
    TState At(double t) const { return Advance(start_, t); }
    double Value(const TState& state) const;
    double Slope(const TState& state) const;

    // The largest |s| of the poles, which sets how fast the response can turn.
    double FastestRate() const { return fastest_; }
    // A bound on |y(t) - y(inf)| that decreases with t once t is past every term's hump, for a
    // stable system; the largest value each term of it takes.
    double Envelope(double t) const;
    double EnvelopeCeiling() const;
    // The first time from which the envelope stays at or below the level.
    double SettledBy(double level) const;

    // Advances a state by one fixed step, from matrices made once.
    class TStepper {
    public:
        TStepper(const TStepModes& modes, double dt);
        void Step(TState& state) const;

    private:
        // The rows that move: a lone node at the origin, the step's own, keeps its row for ever.
        struct TBlock {
            size_t offset, size;
        };
        std::vector<TBlock> blocks_;
        // Their m x m matrices row by row, one after the other.
        std::vector<TComplex> transitions_;
    };

private:
    struct TGroup {
        std::vector<TComplex> nodes;  // equal ones adjacent
        TComplex center;
        double rho;      // above the diagonal of J
        double unscale;  // rho^-(m - 1): the part from the last entry of the scaled row
        double extent;   // |J - center|: the spread of the nodes, and rho
        double weight;   // 2 for a group whose mirror image is left out, else 1
        size_t offset;   // of its row in the state
    };
    std::vector<TComplex> Transition(const TGroup& group, double dt) const;

    // The envelope: size t^power e^{rate t} for each entry of each row, bounding its part.
    struct TTerm {
        double size;
        int power;
        double rate;
    };

    std::vector<TGroup> groups_;
    // The value is the sum of the real parts of these entries of the state, times their factors.
    struct TRead {
        size_t index;
        double factor;
    };
    std::vector<TRead> reads_;
    std::vector<TTerm> terms_;
    TState start_;
    double fastest_ = 0;
};
