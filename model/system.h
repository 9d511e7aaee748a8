#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// The record's dimensions.
inline constexpr int kMaxRoots = 8;              // poles a record holds, and zeros
inline constexpr int kSamples = 128;             // grid frequencies, and time-response samples
inline constexpr int kMaxQuotient = 10;          // coefficients of the polynomial part
inline constexpr float kSampleTime = 0.078125f;  // seconds between samples: 10 s over 128
inline constexpr int kPlaneSize = 288;           // the s-plane pane's width and height in pixels
inline constexpr int kPlaneOrigin = 144;         // the pane's row, and column, of s = 0
inline constexpr double kPlaneReach = 2.0;       // the pane shows σ and ω from -2 to 2
// The plots' frequency band in rad/s, three decades: the grid's first and last frequency.
inline constexpr double kLowestFrequency = 0.1;
inline constexpr double kHighestFrequency = 100.0;
inline constexpr double kFrequencyDecades = 3;
// The editing tolerances in screen pixels: a press within kHitTolerance of a root on both axes
// hits it, and a new root within kRealAxisSnap rows of the real axis lands on it.
inline constexpr int kHitTolerance = 3;
inline constexpr int kRealAxisSnap = 5;

// A root's position in pixels of the s-plane pane: x to the right, y downwards.
struct TPoint {
    int16_t x;
    int16_t y;
};

// One pole-zero system: its roots as pane pixels, the pixel-to-s geometry, the editing
// tolerances and the responses last computed for it. A plain record, copied by value.
struct TSystem {
    int16_t NumPoles;
    int16_t NumZeros;
    TPoint PolePos[kMaxRoots];
    TPoint ZeroPos[kMaxRoots];
    float FreqVector[kSamples];
    float MagVector[kSamples];
    float OutputVector[kSamples];
    float QuotientCoef[kMaxQuotient];
    int16_t NumQuotient;
    int16_t RealAxisSnap;
    int16_t HitTolerance;
    int16_t OriginY;
    double SigmaPerPixel;
    double OmegaPerPixel;
    double SigmaMin;
    double SigmaMax;
    double OmegaMin;
    double OmegaMax;

    TSystem();

    int AreaOK(int x, int y) const;
    TPoint ReturnPole(int i) const;
    TPoint ReturnZero(int i) const;
    // Add a root (or a conjugate pair) after snapping; x and y return the first entry's place.
    // Returns false, changing nothing, when the addition would not fit in the kMaxRoots entries.
    bool CreatePole(int& x, int& y);
    bool CreateZero(int& x, int& y);
    int IsPole(int x, int y) const;
    int IsZero(int x, int y) const;
    void DeletePole(int x, int y);
    void DeleteZero(int x, int y);
    // Removes entry i (0..count-1) and, for a conjugate pair, its partner; later entries move
    // down as with DeletePole.
    void RemovePoleAt(int i);
    void RemoveZeroAt(int i);
    void EraseSystem(int16_t ShowStep);
    void MakeFreqVector(int kind);
    // Magnitude and time response; any non-zero ShowStep selects the step response.
    void CalcGetOutput(int16_t ShowStep);
};

// The text form: 429 numbers, each followed by one space.
std::ostream& operator<<(std::ostream& out, TSystem sys);
// Reads as plain extraction does: a short or garbled text fills the fields up to the first
// failing value. A text with counts out of range is refused whole: the record is left as it
// was and the stream gets badbit (ReadSystem tells the cases apart directly).
std::istream& operator>>(std::istream& in, TSystem& sys);

// The longest number the reader takes; a longer one fails as a garbled value does, so that an
// endless run of digits ends the reading instead of filling memory.
inline constexpr int kMaxTokenLength = 4096;

struct TReadReport {
    enum Outcome { Complete, Short, Refused } outcome;
    int failedValue;  // 0-based position (0..428) of the first value that failed; -1 if Complete
};
TReadReport ReadSystem(std::istream& in, TSystem& sys);

// "NumPoles", "PolePos[3].y", "MagVector[17]", ... for a value position 0..428.
std::string ValueName(int position);
