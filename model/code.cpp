// The transfer function as code for python-control, scipy.signal, MATLAB/Octave and LaTeX.
#include "model/export.h"

#include "model/exact.h"
#include "model/geometry.h"
#include "model/polynomial.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

namespace {

using TRootList = std::vector<TComplex>;

// "-0.5", or "(-0.5+1.5j)" with the imaginary unit given.
std::string RootText(TComplex r, const char* unit, bool parenthesised)
{
    if (r.imag() == 0)
        return ExactText(r.real());
    // The sign is written apart from the size of the imaginary part, so that -0.5-1.5j does not
    // come out as "-0.5+-1.5j".
    const std::string sign = r.imag() < 0 ? "-" : "+";
    const std::string text = ExactText(r.real()) + sign + ExactText(std::abs(r.imag())) + unit;
    return parenthesised ? "(" + text + ")" : text;
}

std::string List(const TRootList& roots, const char* separator, const char* unit, bool parens)
{
    // An empty list gives an empty text, so a system without zeros is written as "zeros = []".
    std::string text;
    for (size_t k = 0; k < roots.size(); ++k)
        text += (k ? separator : "") + RootText(roots[k], unit, parens);
    return text;
}

std::string NumberList(const TPolynomial& p, const char* separator)
{
    std::string text;
    for (size_t k = 0; k < p.size(); ++k)
        text += (k ? separator : "") + ExactText(p[k]);
    return text;
}

// The system as the code gives it: the gain multiplies the roots' products.
struct TCodeSystem {
    TRootList zeros, poles;
    double gain;
};

std::string Header(const TCodeSystem& sys)
{
    return "H(s) = prod(s - z) / prod(s - p), gain " + ExactText(sys.gain) +
           ", as placed in Zentrix";
}

std::string PythonControl(const TCodeSystem& sys)
{
    return "# " + Header(sys) + "\nimport control\n\nzeros = [" + List(sys.zeros, ", ", "j", true) +
           "]\npoles = [" + List(sys.poles, ", ", "j", true) + "]\ngain = " + ExactText(sys.gain) +
           "\nH = control.zpk(zeros, poles, gain)\nprint(H)\n";
}

// The grid's frequencies and time samples, as the responses are computed.
std::string Scipy(const TCodeSystem& sys)
{
    const TRootList& zeros = sys.zeros;
    const TRootList& poles = sys.poles;
    const std::string samples = std::to_string(kSamples);
    std::string code = "# " + Header(sys) +
                       "\nimport numpy as np\nfrom scipy import signal\n\nzeros = [" +
                       List(zeros, ", ", "j", true) + "]\npoles = [" +
                       List(poles, ", ", "j", true) + "]\ngain = " + ExactText(sys.gain) +
                       "\n"
                       "numerator, denominator = signal.zpk2tf(zeros, poles, gain)\n"
                       "omega, response = signal.freqs(numerator, denominator,\n"
                       "                               worN=np.logspace(" +
                       ExactText(std::log10(kLowestFrequency)) + ", " +
                       ExactText(std::log10(kHighestFrequency)) + ", " + samples +
                       "))\n"
                       "magnitude = np.abs(response)\n";
    // signal.step is written only for fewer zeros than poles: two poles and one zero get it, two
    // of each get the comment instead. np.logspace above takes exponents, hence the log10 of the
    // two frequencies.
    if (zeros.size() < poles.size())
        code += "t, step = signal.step((numerator, denominator), T=np.arange(" + samples + ") * " +
                ExactText(kSampleTime) + ")\n";
    else
        code += "# The numerator's degree is not below the denominator's: the step response holds\n"
                "# impulses at t = 0, which signal.step cannot give.\n";
    return code;
}

std::string Matlab(const TCodeSystem& sys)
{
    // ExpandRoots knows nothing of the gain, so tf needs it multiplied into the numerator, while
    // zpk takes it as k. This keeps H and G the same function.
    TPolynomial numerator = ExpandRoots(sys.zeros);
    for (double& c : numerator)
        c *= sys.gain;
    return "% " + Header(sys) + "\nz = [" + List(sys.zeros, "; ", "i", false) + "];\np = [" +
           List(sys.poles, "; ", "i", false) + "];\nk = " + ExactText(sys.gain) +
           ";\nH = zpk(z, p, k)\nG = tf([" + NumberList(numerator, " ") + "], [" +
           NumberList(ExpandRoots(sys.poles), " ") + "])\n";
}

// 6 significant digits, "1.5 \times 10^{-5}" rather than "1.5e-05".
std::string Significant(double value)
{
    std::ostringstream out;
    // The classic locale keeps the decimal sign a point, whatever the global locale is.
    out.imbue(std::locale::classic());
    out.precision(6);
    out << value;
    std::string text = out.str();
    const size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    // Going through a number drops the plus sign and the leading zeros: "1.5e-05" yields -5 and
    // "2e+06" yields 6.
    const int exponent = std::stoi(text.substr(e + 1));
    return text.substr(0, e) + " \\times 10^{" + std::to_string(exponent) + "}";
}

// "s + 2.5" for the root -2.5, "s" for 0.
std::string LinearFactor(double root)
{
    if (root == 0)
        return "s";
    return std::string("s ") + (root < 0 ? "+ " : "- ") + Significant(std::abs(root));
}

// Terms of a polynomial in s, highest power first, without zero terms and unit factors.
std::string Expanded(const TPolynomial& p)
{
    std::string text;
    // p must hold at least one coefficient, or size() - 1 wraps around.
    const size_t degree = p.size() - 1;
    for (size_t k = 0; k <= degree; ++k) {
        const double c = p[k];
        const size_t power = degree - k;
        // A lone constant 0 is kept and written as "0"; zeros in a longer polynomial are dropped,
        // so [1, 0, -4] gives "s^{2} - 4".
        if (c == 0 && degree > 0)
            continue;
        // A factor of 1 is left out except on the constant term, which would otherwise vanish.
        const std::string magnitude = std::abs(c) == 1 && power > 0 ? "" : Significant(std::abs(c));
        const std::string variable = power == 0   ? ""
                                     : power == 1 ? "s"
                                                  : "s^{" + std::to_string(power) + "}";
        const std::string term =
            magnitude + (magnitude.empty() || variable.empty() ? "" : " ") + variable;
        text += text.empty() ? (c < 0 ? "-" : "") + term : (c < 0 ? " - " : " + ") + term;
    }
    return text.empty() ? "0" : text;
}

// Real roots as linear factors, each conjugate pair as one quadratic, repeats as powers.
std::string Factored(const TRootList& roots)
{
    std::vector<std::string> factors;
    for (const TComplex& r : roots) {
        // The upper member of a pair stands for both, so a lower one without its mirror image in
        // roots would be lost.
        if (r.imag() < 0)
            continue;
        // (s - r) times its mirror image is s^2 - 2 Re(r) s + |r|^2, and std::norm is the squared
        // magnitude: -1+2j gives the coefficients 1, 2, 5.
        factors.push_back(r.imag() == 0 ? LinearFactor(r.real())
                                        : "\\left(" + Expanded({1, -2 * r.real(), std::norm(r)}) +
                                              "\\right)");
    }
    std::string text;
    for (size_t k = 0; k < factors.size();) {
        size_t repeats = 1;
        // Repeats are found among neighbours and by their text, so the roots have to come sorted,
        // and two that agree to six digits count as one repeated factor.
        while (k + repeats < factors.size() && factors[k + repeats] == factors[k])
            ++repeats;
        // An exponent has to apply to the whole factor: "s + 2" gets its brackets here, while a
        // quadratic has its own and a bare "s" needs none.
        const bool bracketed = factors[k] == "s" || factors[k].rfind("\\left", 0) == 0;
        text += (text.empty() ? "" : " ") + (bracketed ? factors[k] : "(" + factors[k] + ")");
        if (repeats > 1)
            text += "^{" + std::to_string(repeats) + "}";
        k += repeats;
    }
    // With no roots the product is 1, as in the numerator of a system without zeros.
    return text.empty() ? "1" : text;
}

TRootList SortedForFactors(TRootList roots)
{
    // Equal roots become neighbours for Factored: of a double pair kept as upper, lower, upper,
    // lower, both upper members stand side by side afterwards.
    std::sort(roots.begin(), roots.end(), [](TComplex a, TComplex b) {
        return a.real() != b.real() ? a.real() > b.real() : a.imag() > b.imag();
    });
    return roots;
}

std::string Latex(const TCodeSystem& sys)
{
    // k stands before both fractions, since neither the factors nor the expanded polynomials
    // contain the gain.
    const TRootList z = SortedForFactors(sys.zeros), p = SortedForFactors(sys.poles);
    return "\\begin{equation}\n  H(s) = k \\, \\frac{" + Factored(z) + "}{" + Factored(p) +
           "}\n       = k \\, \\frac{" + Expanded(ExpandRoots(sys.zeros)) + "}{" +
           Expanded(ExpandRoots(sys.poles)) + "}, \\qquad k = " + Significant(sys.gain) +
           "\n\\end{equation}\n";
}

}  // namespace

std::string TransferFunctionCode(const TSystem& sys, TCodeKind kind)
{
    return TransferFunctionCode(ExactOf(sys), kind);
}

std::string TransferFunctionCode(const TExactSystem& exact, TCodeKind kind)
{
    // Filled by position: TCodeSystem has zeros first, TExactSystem poles first, and swapping them
    // would turn the fraction upside down without a compile error.
    const TCodeSystem sys{exact.zeros, exact.poles, exact.gain};
    switch (kind) {
    case TCodeKind::PythonControl: return PythonControl(sys);
    case TCodeKind::Scipy: return Scipy(sys);
    case TCodeKind::Matlab: return Matlab(sys);
    case TCodeKind::Latex: return Latex(sys);
    }
    return "";
}
