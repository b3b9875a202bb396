#ifndef TESTS_APP_SOUND_WAVBYTES_H
#define TESTS_APP_SOUND_WAVBYTES_H

// Small PCM WAV files of any format for the mixer tests.
#include <string>
#include <vector>

inline void PutLe(std::string& out, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; i++) {
        out.push_back((char)((value >> (8 * i)) & 0xff));
    }
}

// samples are interleaved; 8-bit ones are the raw unsigned bytes.
inline std::string WavBytes(int rate, int channels, int bits, const std::vector<int>& samples)
{
    unsigned bytesPerSample = bits / 8;
    unsigned data = (unsigned)samples.size() * bytesPerSample;
    std::string out = "RIFF";
    PutLe(out, 36 + data, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    PutLe(out, (unsigned)rate * (unsigned)channels * bytesPerSample, 4);
    PutLe(out, channels * bytesPerSample, 2);
    PutLe(out, bits, 2);
    out += "data";
    PutLe(out, data, 4);
    for (int s : samples) {
        PutLe(out, (unsigned)s, bytesPerSample);
    }
    return out;
}

// frames of one value per channel, repeated.
inline std::vector<int> Frames(int frames, const std::vector<int>& frame)
{
    std::vector<int> out;
    for (int i = 0; i < frames; i++) {
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

#endif
