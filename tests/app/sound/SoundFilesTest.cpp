// The game's generated sounds: format, length, loudness, seamless loops and
// the dominant frequency each one is known by.
#include "tools/soundgen/SoundTable.h"

#include "Spectrum.h"
#include "TempDir.h"

#include "SDL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const double kFullScale = 32767.0;
// As a fraction of the expected frequency: a sound listed at 100 Hz may measure 97 to 103 Hz.
const double kFrequencyTolerance = 0.03;  // neighbouring loops lie 12 % apart

// The lengths the game expects, in seconds.
struct CLengthRange {
    // Must equal a name in gSoundTable, where the test looks it up.
    const char* mFile;
    double mShortest;
    double mLongest;
} const gLengths[] = {
    {"explosion1.wav", 0.4, 0.6},
    {"explosion2.wav", 1.0, 1.4},
    {"schuss2.wav", 0.07, 0.13},
};

std::string SoundPath(const char* file)
{
    const char* build = std::getenv("MORVIX_BINARY_DIR");
    return std::string(build ? build : ".") + "/files/sounds/" + file;
}

struct CLoadedSound {
    std::vector<Sint16> mSamples;  // interleaved stereo
    int Frames() const { return (int)mSamples.size() / 2; }
    // The mean of left and right, for the frequency analysis. The frame must lie within the sound,
    // as no range is checked.
    double Mono(int frame) const { return 0.5 * (mSamples[2 * frame] + mSamples[2 * frame + 1]); }
};

// Loads through SDL, as the game does, and checks the format on the way.
void LoadSound(const CSoundInfo& info, CLoadedSound& sound)
{
    std::string path = SoundPath(info.mFile);
    SDL_AudioSpec spec;
    Uint8* buffer = NULL;
    Uint32 length = 0;
    // A fatal failure leaves just this function, with the sound still empty. Callers therefore
    // have to ask HasFatalFailure before they use it.
    ASSERT_TRUE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) << path << ": " << SDL_GetError();
    EXPECT_EQ(44100, spec.freq);
    EXPECT_EQ(AUDIO_S16LSB, spec.format);
    EXPECT_EQ(2, spec.channels);
    // The length is in bytes, so it is added to the byte pointer before the cast. The samples are
    // copied, which lets the SDL buffer be freed right after.
    sound.mSamples.assign((Sint16*)buffer, (Sint16*)(buffer + length));
    SDL_FreeWAV(buffer);

    std::string bytes = ReadWhole(path);
    ASSERT_GE(bytes.size(), 8u);
    // The size field holds the bytes that follow it, the whole file less 8. The top byte is made
    // unsigned before the shift, since 0x80 or more would run into the sign bit of an int.
    Uint32 riff = (Uint8)bytes[4] | (Uint8)bytes[5] << 8 | (Uint8)bytes[6] << 16 | (Uint32)(Uint8)bytes[7] << 24;
    EXPECT_EQ(bytes.size() - 8, riff) << "RIFF size of " << info.mFile;
}

double Peak(const CLoadedSound& sound)
{
    double peak = 0;
    for (Sint16 s : sound.mSamples) {
        // Widened before taking the magnitude, because 32768 does not fit a Sint16.
        peak = std::max(peak, std::fabs((double)s));
    }
    return peak;
}

TEST(SoundFiles, FrequenciesTellTheSoundsApart)
{
    for (int i = 0; i < gSoundCount; i++) {
        for (int j = i + 1; j < gSoundCount; j++) {
            double a = gSoundTable[i].mFrequency;
            double b = gSoundTable[j].mFrequency;
            // The gap must exceed 7.5 % of the lower frequency, so the 3 % windows of two sounds
            // can't overlap: next to 100 Hz the other lies above 107.5 Hz, and its window starts
            // above 104 Hz while the first ends at 103 Hz.
            EXPECT_GT(std::fabs(a - b), 2.5 * kFrequencyTolerance * std::min(a, b))
                << gSoundTable[i].mFile << " and " << gSoundTable[j].mFile;
        }
    }
}

TEST(SoundFiles, EachSoundHasItsFormatLengthAndFrequency)
{
    for (int i = 0; i < gSoundCount; i++) {
        const CSoundInfo& info = gSoundTable[i];
        SCOPED_TRACE(info.mFile);
        CLoadedSound sound;
        LoadSound(info, sound);
        if (HasFatalFailure()) {
            return;
        }
        // The length is settled first, since the analysis below runs over all frames.
        ASSERT_EQ(info.mFrames, sound.Frames());
        std::vector<double> mono(sound.Frames());
        for (int f = 0; f < sound.Frames(); f++) {
            mono[f] = sound.Mono(f);
        }
        double found = DominantFrequency(mono, gSoundRate);
        EXPECT_NEAR(info.mFrequency, found, kFrequencyTolerance * info.mFrequency);
        // The loudest sample must exceed about 26214.
        EXPECT_GT(Peak(sound), 0.8 * kFullScale) << "near full scale";
    }
}

TEST(SoundFiles, EffectsHaveTheirLengthsAndStartAndEndQuietly)
{
    for (const CLengthRange& range : gLengths) {
        SCOPED_TRACE(range.mFile);
        const CSoundInfo* info = NULL;
        for (int i = 0; i < gSoundCount; i++) {
            if (std::string(gSoundTable[i].mFile) == range.mFile) {
                info = &gSoundTable[i];
            }
        }
        // A name missing from the table leaves info NULL; stopping here protects the accesses
        // below.
        ASSERT_TRUE(info);
        EXPECT_FALSE(info->mLoop);
        CLoadedSound sound;
        LoadSound(*info, sound);
        if (HasFatalFailure()) {
            return;
        }
        double seconds = sound.Frames() / (double)gSoundRate;
        EXPECT_GE(seconds, range.mShortest);
        EXPECT_LE(seconds, range.mLongest);
        // About 328 of 32767.
        const double quiet = 0.01 * kFullScale;
        for (int c = 0; c < 2; c++) {
            EXPECT_LT(std::abs(sound.mSamples[c]), quiet) << "no click at the start";
            // Size - 2 + c picks the left and right sample of the last frame.
            EXPECT_LT(std::abs(sound.mSamples[sound.mSamples.size() - 2 + c]), quiet) << "no click at the end";
        }
    }
}

// A loop joins its end to its start with no bigger step than it takes
// anywhere inside.
TEST(SoundFiles, LoopsAreWholeBuffersAndSeamless)
{
    int loops = 0;
    for (int i = 0; i < gSoundCount; i++) {
        const CSoundInfo& info = gSoundTable[i];
        if (!info.mLoop) {
            continue;
        }
        loops++;
        SCOPED_TRACE(info.mFile);
        CLoadedSound sound;
        LoadSound(info, sound);
        if (HasFatalFailure()) {
            return;
        }
        int frames = sound.Frames();
        // With whole callback buffers a pass ends at a buffer's edge, so the next pass can start
        // with the next buffer and leave no gap.
        EXPECT_EQ(0, frames % gSoundBufferFrames);
        EXPECT_GE(frames, gSoundRate);
        EXPECT_LE(frames, 4 * gSoundRate);
        for (int c = 0; c < 2; c++) {
            int biggestStep = 0;
            for (int f = 1; f < frames; f++) {
                // Neighbours of one channel lie two samples apart. The subtraction is done in int,
                // so even a step of 65535 does not overflow.
                biggestStep = std::max(biggestStep, std::abs(sound.mSamples[2 * f + c] - sound.mSamples[2 * f - 2 + c]));
            }
            // The step heard when the last frame is followed by the first.
            int joint = std::abs(sound.mSamples[c] - sound.mSamples[2 * frames - 2 + c]);
            EXPECT_LE(joint, biggestStep) << "channel " << c;
        }
    }
    // Without the count, a table that had lost its loops would pass with nothing checked.
    EXPECT_EQ(10, loops);
}

// Loops rise in pitch and beat from one level to the next.
TEST(SoundFiles, LoopsRiseInPitch)
{
    double last = 0;
    for (int i = 0; i < gSoundCount; i++) {
        if (gSoundTable[i].mLoop) {
            // The order of the loops in the table is part of the rule: each must lie strictly
            // above the loop before it. Effects in between are passed over.
            EXPECT_GT(gSoundTable[i].mFrequency, last) << gSoundTable[i].mFile;
            last = gSoundTable[i].mFrequency;
        }
    }
}

}  // namespace
