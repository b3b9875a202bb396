#ifndef TOOLS_SOUNDGEN_SOUNDTABLE_H
#define TOOLS_SOUNDGEN_SOUNDTABLE_H

// The game's sounds as the generator makes them: file name in files/sounds/,
// length and the frequency that carries most of each sound's energy, so that
// recorded audio tells which sound played. All are 16-bit stereo at 44100 Hz.
struct CSoundInfo
{
    const char* mFile;
    int mFrames;        // sample frames at 44100 Hz
    double mFrequency;  // dominant frequency in Hz
    bool mLoop;         // background loop: seamless, a whole number of 1024-frame buffers
};

static const int gSoundRate = 44100;
static const int gSoundBufferFrames = 1024;

// Background loops: a bass pulse on a whole-tone scale up from A2, faster
// and sharper from 1 (ten baits left) to 10 (none left).
static const CSoundInfo gSoundTable[] = {
    {"explosion1.wav", 22050, 392.00, false},  // enemy hit: crunchy noise burst
    {"explosion2.wav", 52920, 65.41, false},   // ship hit: deep rumble
    {"schuss2.wav", 4410, 987.77, false},      // every shot: short zap
    {"1_y.wav", 129 * 1024, 110.00, true},
    {"2_y.wav", 113 * 1024, 123.47, true},
    {"3_y.wav", 98 * 1024, 138.59, true},
    {"4_y.wav", 86 * 1024, 155.56, true},
    {"5_y.wav", 75 * 1024, 174.61, true},
    {"6_y.wav", 131 * 1024, 196.00, true},
    {"7_y.wav", 114 * 1024, 220.00, true},
    {"8_y.wav", 100 * 1024, 246.94, true},
    {"9_y.wav", 87 * 1024, 277.18, true},
    {"10_y.wav", 76 * 1024, 311.13, true},
};

static const int gSoundCount = sizeof(gSoundTable) / sizeof(gSoundTable[0]);

#endif
