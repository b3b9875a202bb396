// The mixer on SDL's real audio thread: SDL's disk driver writes every
// buffer the callback fills into a file, which we then read back.
#include "app/CSdlSound.h"

#include "TempDir.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kEffectFrames = 3000;
// Counted in samples, two to a stereo frame, like the positions in the output file.
const int kBufferSamples = CSdlSound::BUFFER_FRAMES * 2;

int EffectLeft(int frame)
{
    // A sawtooth from 1000 to 28960: it fits 16 bits and is never zero, even after the volume is
    // applied, so the start of the effect can be told from silence.
    return 1000 + (frame % 700) * 40;
}

// The effect as the mixer adds it at volume 38 of 128.
int AtEffectVolume(int value)
{
    // Integer division cuts toward zero on both sides: 1000 becomes 296 and -1000 becomes -296.
    return value * 38 / 128;
}

bool VoicesLeft(CSdlSound& sound)
{
    // The callback changes the voices on SDL's audio thread; the lock keeps it out while we look.
    SDL_LockAudio();
    bool left = !sound.mVoices.empty();
    SDL_UnlockAudio();
    return left;
}

std::vector<Sint16> ReadSamples(const std::string& path)
{
    std::string bytes = ReadWhole(path);
    std::vector<Sint16> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); i++) {
        // Low byte first. The Uint8 casts stop a byte of 0x80 or more from spreading its sign into
        // the high byte.
        samples[i] = (Sint16)((Uint8)bytes[2 * i] | ((Uint8)bytes[2 * i + 1] << 8));
    }
    return samples;
}

TEST(SoundDevice, EffectIsMixedIntoTheDeviceStream)
{
    TempDir dir;
    std::string raw = dir.File("out.raw");
    // SDL reads these when the audio driver is opened, so they must be set before OpenAudio.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1);

    std::vector<int> effect;
    for (int i = 0; i < kEffectFrames; i++) {
        effect.push_back(EffectLeft(i));
        // The right channel is the left one negated, so swapped channels would show. The cast
        // keeps the 16-bit pattern: -1000 is stored as 64536.
        effect.push_back((Uint16)-EffectLeft(i));
    }
    std::string wav = dir.File("effect.wav");
    WriteWhole(wav, WavBytes(44100, 2, 16, effect));

    CSdlSound sound;
    ASSERT_TRUE(sound.OpenAudio());
    ASSERT_EQ(0, sound.LoadSample(wav.c_str()));
    sound.Resume();
    SDL_Delay(20);
    sound.Play(0);
    for (int waited = 0; VoicesLeft(sound) && waited < 5000; waited += 5) {
        SDL_Delay(5);
    }
    EXPECT_FALSE(VoicesLeft(sound));
    // A voice can go as soon as its last buffer is mixed. The extra time lets that buffer and some
    // silence reach the file, which the length check below needs.
    SDL_Delay(20);
    sound.Close();
    SDL_Quit();

    std::vector<Sint16> out = ReadSamples(raw);
    size_t start = 0;
    while (start < out.size() && out[start] == 0) {
        start++;
    }
    ASSERT_LT(start + 2 * kEffectFrames, out.size()) << "the effect and silence after it were written";
    // Since the effect has no zero samples, start is exactly its first sample.
    EXPECT_EQ(0u, start % kBufferSamples) << "an effect starts with a callback buffer";
    for (int i = 0; i < kEffectFrames; i++) {
        ASSERT_EQ(AtEffectVolume(EffectLeft(i)), out[start + 2 * i]) << "frame " << i;
        ASSERT_EQ(AtEffectVolume(-EffectLeft(i)), out[start + 2 * i + 1]) << "frame " << i;
    }
    for (size_t i = start + 2 * kEffectFrames; i < out.size(); i++) {
        ASSERT_EQ(0, out[i]) << "silence after the effect, sample " << i;
    }
}

TEST(SoundDevice, MissingDriverIsReported)
{
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    CSdlSound sound;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(sound.OpenAudio());
    std::string out = testing::internal::GetCapturedStdout();
    std::string prefix = "***** Couldn't open audio: ";
    EXPECT_EQ(0u, out.find(prefix)) << out;
    // The 1 stands for the newline, so at least one character of error text is required.
    EXPECT_GT(out.size(), prefix.size() + 1) << "SDL's error text follows";
    EXPECT_EQ('\n', out.back());
    sound.Close();
    SDL_Quit();
}

}  // namespace
