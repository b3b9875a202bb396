/*
 * Runs a radix-2 FFT in place and picks the bin with the largest magnitude above 20 Hz and below
 * half the sample rate. DominantFrequency pads the signal with zeros to a power of two, which Fft
 * relies on.
 */
#ifndef TESTS_APP_SOUND_SPECTRUM_H
#define TESTS_APP_SOUND_SPECTRUM_H

// Finds the frequency that carries most of a recorded sound's energy, to
// tell the game's sounds apart (their frequencies: tools/soundgen/SoundTable.h).
#include <cmath>
#include <complex>
#include <vector>

inline void Fft(std::vector<std::complex<double>>& a)
{
    size_t n = a.size();
    // Bit-reversal order: j counts up with its carry running from the top bit down, so for n = 8
    // it goes 4, 2, 6, 1, 5, 3, 7. The test i < j swaps each pair once.
    for (size_t i = 1, j = 0; i < n; i++) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        double angle = -2.0 * M_PI / (double)len;
        std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; k++) {
                std::complex<double> u = a[i + k];
                std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Strongest spectral peak above 20 Hz, in Hz, refined between bins.
inline double DominantFrequency(const std::vector<double>& signal, int rate)
{
    size_t n = 1;
    while (n < 2 * signal.size()) {
        n <<= 1;
    }
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < signal.size(); i++) {
        a[i] = signal[i];
    }
    Fft(a);
    double binHz = (double)rate / (double)n;
    size_t first = (size_t)(20.0 / binHz) + 1;
    size_t best = first;
    for (size_t i = first; i < n / 2 - 1; i++) {
        if (std::abs(a[i]) > std::abs(a[best])) {
            best = i;
        }
    }
    double l = std::abs(a[best - 1]);
    double c = std::abs(a[best]);
    double r = std::abs(a[best + 1]);
    double denominator = l - 2.0 * c + r;
    // Vertex of the parabola through the three bins: l = 1, c = 3, r = 2 give 0.5 * -1 / -3, a
    // sixth of a bin upwards.
    double shift = denominator != 0.0 ? 0.5 * (l - r) / denominator : 0.0;
    return ((double)best + shift) * binHz;
}

#endif
