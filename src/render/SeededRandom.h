#pragma once

#include <QtGlobal>

namespace vellumo {

// A small deterministic generator (SplitMix64): the same seed gives the same
// sequence on every run and platform. Painters create one per drawing call so
// that painting twice gives the same picture.
class SeededRandom final {
public:
    explicit SeededRandom(quint64 seed) : m_state(seed) {}

    // A uniform real in [0, 1).
    double next()
    {
        m_state += 0x9E3779B97F4A7C15ULL;
        quint64 z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return double(z >> 11) * 0x1.0p-53;
    }

private:
    quint64 m_state;
};

} // namespace vellumo
