// Makes the game's sounds from scratch: two explosions, the shot and the ten
// background loops, written as WAV files into the folder named on the
// command line.
#include "platform/PlatformRandom.h"
#include "tools/soundgen/CSoundBuffer.h"
#include "tools/soundgen/SoundTable.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

static const double kPi = 3.14159265358979323846;
static const double kRate = gSoundRate;
static const double kPeak = 0.89;  // about -1 dB below full scale

enum ESoundIndex
{
    ESOUND_ENEMY_HIT = 0,
    ESOUND_SHIP_HIT = 1,
    ESOUND_SHOT = 2,
    ESOUND_FIRST_LOOP = 3
};

// Uniform noise in -1..1.
static double Noise()
{
    return PlatformRand() * (2.0 / PLATFORM_RAND_MAX) - 1.0;
}

// Rises from 0 to 1 over the first seconds, so no sound starts with a click.
static double Attack(double t, double seconds)
{
    return t < seconds ? t / seconds : 1.0;
}

// Falls from 1 to 0 over the last seconds before the end.
static double FadeOut(double t, double end, double seconds)
{
    double left = end - t;
    return left < seconds ? std::max(0.0, left / seconds) : 1.0;
}

// One-pole low-pass filter.
class COnePole
{
public:
    COnePole() : mState(0.0) {}
    double Run(double in, double cutoff)
    {
        double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
        mState += a * (in - mState);
        return mState;
    }
    double mState;
};

// Resonant band-pass (state-variable filter).
class CBandPass
{
public:
    CBandPass() : mLow(0.0), mBand(0.0) {}
    double Run(double in, double centre, double q)
    {
        double f = 2.0 * std::sin(kPi * centre / kRate);
        mLow += f * mBand;
        double high = in - mLow - mBand / q;
        mBand += f * high;
        return mBand;
    }
    double mLow;
    double mBand;
};

// Noise held for a number of frames: the coarser the hold, the lower and
// grittier it sounds.
class CHeldNoise
{
public:
    CHeldNoise() : mValue(0.0), mCount(0) {}
    double Run(int hold)
    {
        if (mCount <= 0) {
            mValue = Noise();
            mCount = hold;
        }
        mCount--;
        return mValue;
    }
    double mValue;
    int mCount;
};

// Enemy hit: a bright, gritty noise burst whose grain coarsens as it dies
// away, around a short tonal pop.
static void MakeEnemyHit(CSoundBuffer& out, double pitch)
{
    double length = out.Frames() / kRate;
    CHeldNoise noise[2];
    COnePole low[2];
    CBandPass body[2];
    for (int i = 0; i < out.Frames(); i++) {
        double t = i / kRate;
        double edge = Attack(t, 0.002) * FadeOut(t, length, 0.03);
        double env = std::exp(-t / 0.11) * edge;
        double cutoff = 7000.0 * std::exp(-t / 0.15) + 250.0;
        int hold = 1 + (int)(11.0 * t / length);
        double pop = std::sin(2.0 * kPi * pitch * t) * std::exp(-t / 0.07) * edge;
        double side[2];
        for (int c = 0; c < 2; c++) {
            double n = noise[c].Run(hold);
            side[c] = (0.55 * low[c].Run(n, cutoff) + 0.5 * body[c].Run(n, pitch, 6.0)) * env +
                      0.45 * pop;
        }
        out.Add(i, side[0], side[1]);
    }
}

// Ship hit: a sharp crack, then a deep rumble that shakes and slowly dies.
static void MakeShipHit(CSoundBuffer& out, double pitch)
{
    double length = out.Frames() / kRate;
    CHeldNoise grit[2];
    CHeldNoise crackNoise[2];
    COnePole low[2];
    for (int i = 0; i < out.Frames(); i++) {
        double t = i / kRate;
        double edge = Attack(t, 0.004) * FadeOut(t, length, 0.06);
        double env = std::exp(-t / 0.38) * edge;
        double cutoff = 1800.0 * std::exp(-t / 0.3) + 120.0;
        int hold = 3 + (int)(37.0 * t / length);
        double phase = 2.0 * kPi * pitch * t;
        double boom = (std::sin(phase) + 0.3 * std::sin(2.0 * phase)) * std::exp(-t / 0.45) * edge;
        double side[2];
        for (int c = 0; c < 2; c++) {
            double shake = 1.0 + 0.3 * std::sin(2.0 * kPi * 7.3 * t + c * 1.7);
            double rumble = low[c].Run(grit[c].Run(hold), cutoff) * env * shake;
            double crack = crackNoise[c].Run(1) * std::exp(-t / 0.02) * edge;
            side[c] = 0.7 * rumble + 0.6 * boom + 0.4 * crack;
        }
        out.Add(i, side[0], side[1]);
    }
}

// Shot: a buzzy tone that holds for a moment and then drops away: "pew".
static void MakeShot(CSoundBuffer& out, double pitch)
{
    const double hold = 0.035;
    double length = out.Frames() / kRate;
    double phase = 0.0;
    for (int i = 0; i < out.Frames(); i++) {
        double t = i / kRate;
        double f = pitch;
        double env = Attack(t, 0.0015);
        if (t > hold) {
            double fall = (t - hold) / (length - hold);
            f = pitch * std::exp(-(t - hold) / 0.04);
            env *= std::pow(std::max(0.0, 1.0 - fall), 1.5);
        }
        phase += 2.0 * kPi * f / kRate;
        double v = (std::sin(phase) + 0.3 * std::sin(3.0 * phase) + 0.12 * std::sin(5.0 * phase)) * env;
        out.Add(i, v, v);
    }
}

// One plucked bass note: fundamental with some overtones, sharp attack and
// an exponential decay, added from the start frame on (wrapping round).
static void AddNote(CSoundBuffer& out, long start, double pitch, double amplitude, double decay,
                    double bright)
{
    double length = std::min(5.0 * decay, out.Frames() / kRate);
    int frames = (int)(length * kRate);
    for (int i = 0; i < frames; i++) {
        double t = i / kRate;
        double phase = 2.0 * kPi * pitch * t;
        double env = Attack(t, 0.004) * std::exp(-t / decay) * FadeOut(t, length, 0.005);
        double v = std::sin(phase) + (0.35 + bright) * std::sin(2.0 * phase) +
                   (0.12 + bright) * std::sin(3.0 * phase);
        out.Add(start + i, amplitude * env * v, amplitude * env * v);
    }
}

// A short hiss tick, panned to one side.
static void AddTick(CSoundBuffer& out, long start, double amplitude, double pan)
{
    COnePole low;
    int frames = (int)(0.04 * kRate);
    for (int i = 0; i < frames; i++) {
        double t = i / kRate;
        double n = Noise();
        double high = n - low.Run(n, 3000.0);
        double v = high * amplitude * std::exp(-t / 0.012) * FadeOut(t, 0.04, 0.004);
        out.Add(start + i, v * (1.0 - pan), v * pan);
    }
}

// Background loop of a level from 1 to 10: strong and weak beats alternate.
// Higher levels beat faster, the weak beat closes in on the strong one
// (fifth, fourth, then a tense semitone below), hiss ticks join from level 4
// and a high blip on the strong beat from level 8.
static void MakeLoop(CSoundBuffer& out, int level, double pitch)
{
    int beats = level <= 5 ? 4 : 8;
    double beat = out.Frames() / (double)beats / kRate;
    double weakRatio = level <= 3 ? 2.0 / 3.0 : (level <= 6 ? 3.0 / 4.0 : std::pow(2.0, -1.0 / 12.0));
    double decay = 0.3 * beat;
    double bright = 0.02 * level;
    for (int k = 0; k < beats; k++) {
        long start = std::lround(k * out.Frames() / (double)beats);
        bool strong = k % 2 == 0;
        AddNote(out, start, strong ? pitch : pitch * weakRatio, strong ? 1.0 : 0.55, decay, bright);
        if (level >= 4) {
            long offbeat = start + std::lround(0.5 * beat * kRate);
            AddTick(out, offbeat, 0.10 + 0.03 * (level - 4), k % 2 ? 0.3 : 0.7);
        }
        if (level >= 8 && strong) {
            AddNote(out, start, 4.0 * pitch, 0.18, 0.04, 0.0);
        }
    }
}

static void MakeSound(int index, CSoundBuffer& out)
{
    const CSoundInfo& info = gSoundTable[index];
    switch (index) {
    case ESOUND_ENEMY_HIT:
        MakeEnemyHit(out, info.mFrequency);
        break;
    case ESOUND_SHIP_HIT:
        MakeShipHit(out, info.mFrequency);
        break;
    case ESOUND_SHOT:
        MakeShot(out, info.mFrequency);
        break;
    default:
        MakeLoop(out, index - ESOUND_FIRST_LOOP + 1, info.mFrequency);
        break;
    }
    out.Normalize(kPeak);
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cout << "usage: morvix_soundgen <output folder>" << std::endl;
        return 1;
    }
    PlatformSeedRand(5);
    for (int i = 0; i < gSoundCount; i++) {
        CSoundBuffer sound(gSoundTable[i].mFrames);
        MakeSound(i, sound);
        std::string path = std::string(argv[1]) + "/" + gSoundTable[i].mFile;
        if (!sound.WriteWav(path, gSoundRate)) {
            std::cout << "***** Could not write " << path << std::endl;
            return 1;
        }
    }
    return 0;
}
