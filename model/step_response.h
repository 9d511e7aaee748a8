#pragma once

// Internal to the model: the exact step response of a rational transfer function, by matrix
// exponentials (Eigen).

#include "model/polynomial.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/MatrixFunctions>

#include <vector>

// The step response for t > 0 as q0 + C x(t): x' = A x + B, the strictly proper part of H in
// controllable canonical form.
class TStepResponse {
public:
    TStepResponse(const TPolynomial& numerator, const TPolynomial& denominator)
    {
        const size_t n = denominator.size() - 1;
        TPolynomial remainder = numerator;
        TPolynomial quotient;
        while (remainder.size() > n) {
            const double q = remainder.front() / denominator.front();
            for (size_t k = 0; k <= n; ++k)
                remainder[k] -= q * denominator[k];
            remainder.erase(remainder.begin());
            quotient.push_back(q);
        }
        if (!quotient.empty()) {
            constant_ = quotient.back();
            impulses_.assign(quotient.begin(), quotient.end() - 1);
        }
        remainder.insert(remainder.begin(), n - remainder.size(), 0.0);
        // The augmented state [x; 1]: one matrix exponential steps x and the input together.
        m_ = Eigen::MatrixXd::Zero(Eigen::Index(n + 1), Eigen::Index(n + 1));
        c_ = Eigen::RowVectorXd::Zero(Eigen::Index(n + 1));
        for (size_t k = 0; k < n; ++k) {
            m_(0, Eigen::Index(k)) = -denominator[k + 1];
            if (k + 1 < n)
                m_(Eigen::Index(k + 1), Eigen::Index(k)) = 1;
            c_(Eigen::Index(k)) = remainder[k];
        }
        if (n > 0)
            m_(0, Eigen::Index(n)) = 1;
    }

    const std::vector<double>& Impulses() const { return impulses_; }
    Eigen::VectorXd Start() const
    {
        Eigen::VectorXd z = Eigen::VectorXd::Zero(m_.rows());
        z(m_.rows() - 1) = 1;
        return z;
    }
    Eigen::MatrixXd Step(double dt) const { return (m_ * dt).exp(); }
    double Value(const Eigen::VectorXd& z) const { return constant_ + c_.dot(z); }
    double Slope(const Eigen::VectorXd& z) const { return c_.dot(m_ * z); }

private:
    double constant_ = 0;
    std::vector<double> impulses_;
    Eigen::MatrixXd m_;
    Eigen::RowVectorXd c_;
};
