/*
 * Gathers a stereo sound in doubles, which may exceed full scale while parts are being added, then
 * scales it and writes it as 16-bit PCM. Normalize measures what is there when it is called, so it
 * belongs after the last Add and before WriteWav. The Put helpers build little-endian bytes by
 * shifting, whatever the host's byte order.
 */
#include "tools/soundgen/CSoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

static const double kFullScale = 32767.0;

CSoundBuffer::CSoundBuffer(int frames)
    : mLeft(frames, 0.0), mRight(frames, 0.0)
{
}

void CSoundBuffer::Add(long frame, double left, double right)
{
    long n = Frames();
    // % keeps the sign of a negative frame, hence the second step: with n = 10, frame -3 gives -3,
    // then 7. The buffer needs at least one frame.
    long i = ((frame % n) + n) % n;
    mLeft[i] += left;
    mRight[i] += right;
}

void CSoundBuffer::Normalize(double peak)
{
    double loudest = 0.0;
    for (int i = 0; i < Frames(); i++) {
        loudest = std::max(loudest, std::max(std::fabs(mLeft[i]), std::fabs(mRight[i])));
    }
    // Silence has no peak to scale by, and the gain would divide by zero.
    if (loudest <= 0.0) {
        return;
    }
    double gain = peak / loudest;
    for (int i = 0; i < Frames(); i++) {
        mLeft[i] *= gain;
        mRight[i] *= gain;
    }
}

static void PutWord(std::string& out, unsigned value)
{
    out.push_back((char)(value & 0xff));
    out.push_back((char)((value >> 8) & 0xff));
}

static void PutLong(std::string& out, unsigned value)
{
    PutWord(out, value & 0xffff);
    PutWord(out, value >> 16);
}

static void PutSample(std::string& out, double value)
{
    long s = std::lround(value * kFullScale);
    // Without the clamp, the 16-bit mask would turn a loud 40000 into a negative sample.
    s = std::max(-32768L, std::min(32767L, s));
    PutWord(out, (unsigned)(s & 0xffff));
}

bool CSoundBuffer::WriteWav(const std::string& path, int rate) const
{
    const unsigned channels = 2;
    const unsigned blockAlign = channels * 2;
    unsigned dataBytes = (unsigned)Frames() * blockAlign;

    std::string out;
    out += "RIFF";
    // The size counts what follows this field: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header, then the samples.
    PutLong(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutLong(out, 16);
    PutWord(out, 1);  // PCM
    PutWord(out, channels);
    PutLong(out, (unsigned)rate);
    PutLong(out, (unsigned)rate * blockAlign);
    PutWord(out, blockAlign);
    PutWord(out, 16);
    out += "data";
    PutLong(out, dataBytes);
    for (int i = 0; i < Frames(); i++) {
        PutSample(out, mLeft[i]);
        PutSample(out, mRight[i]);
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), (std::streamsize)out.size());
    return (bool)file;
}
