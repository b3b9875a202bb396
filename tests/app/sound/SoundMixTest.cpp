// The mixer without a device: Mix on buffers of our own, the background
// loop step by step, and loading with conversion.
#include "app/CSdlSound.h"

#include "TempDir.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One callback buffer is 16 frames, 32 samples or 64 bytes.
const int kBufferFrames = 16;

// A mixer whose bank is filled from WAV files written into a temp folder.
class MixerTest : public ::testing::Test
{
protected:
    // Empties the bank after each test, also when an assertion has ended it early.
    void TearDown() override { mSound.Close(); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::string path = mDir.File(name);
        WriteWhole(path, bytes);
        return path;
    }

    // A stereo sample in the mix format holding one value in every sample.
    int AddConstant(int frames, int value)
    {
        // The bank size makes the name differ for each sample added. The return value is the bank
        // index that Play and PlayLoop take.
        std::string name = "s" + std::to_string(mSound.mSamples.size()) + ".wav";
        return mSound.LoadSample(Write(name, WavBytes(44100, 2, 16, Frames(frames, {value, value}))).c_str());
    }

    // A sample of no bytes, put into the bank directly: SDL refuses a WAV
    // whose data chunk is empty. Its buffer is loud, so a byte of it mixed
    // by mistake would be heard.
    int AddEmpty()
    {
        const size_t bytes = kBufferFrames * 4;
        CSdlSample* sample = new CSdlSample();
        sample->mBuffer = (Uint8*)SDL_malloc(bytes);
        // Two such bytes form the sample 0x4040, or 16448, far from silence.
        std::memset(sample->mBuffer, 0x40, bytes);
        sample->mLength = 0;
        mSound.mSamples.push_back(sample);
        // Returns the index by hand, as LoadSample would, so that the caller can play it.
        return (int)mSound.mSamples.size() - 1;
    }

    // Runs one callback on a buffer filled with a value.
    std::vector<Sint16> MixOnce(int prefill = 0)
    {
        // The prefill stands for sound already in the stream, which the mixer must add to and not
        // overwrite. Mix takes the length in bytes, not samples.
        std::vector<Sint16> buffer(kBufferFrames * 2, (Sint16)prefill);
        mSound.Mix((Uint8*)buffer.data(), (int)(buffer.size() * sizeof(Sint16)));
        return buffer;
    }

    int LoopVoices() const
    {
        int n = 0;
        for (const CSdlVoice& v : mSound.mVoices) {
            // Counted in order to check that loops never overlap; effects may.
            n += v.mLoop ? 1 : 0;
        }
        return n;
    }

    int LoopIndex() const
    {
        for (size_t i = 0; i < mSound.mSamples.size(); i++) {
            if (mSound.mSamples[i] == mSound.mLoopSample) {
                return (int)i;
            }
        }
        // Also the answer when no loop sample is set, which the step table calls NONE.
        return -1;
    }

    TempDir mDir;
    CSdlSound mSound;
};

// Every sample of the buffer's first and second half holds one value.
void ExpectHalves(const std::vector<Sint16>& buffer, int first, int second, const char* name)
{
    for (size_t i = 0; i < buffer.size(); i++) {
        int expected = i < buffer.size() / 2 ? first : second;
        // Stops at the first wrong sample, but ends just this helper: the calling test carries on
        // with its next check.
        ASSERT_EQ(expected, buffer[i]) << name << ", sample " << i;
    }
}

TEST_F(MixerTest, MixesEffectsIntoTheBuffer)
{
    // 10000 at volume 38 is 2968, 20000 is 5937 (truncated).
    const int shortEffect = AddConstant(kBufferFrames / 2, 10000);
    // Four buffers long, so its voice outlives the single callback of a row.
    const int longEffect = AddConstant(kBufferFrames * 4, 20000);
    const int emptyEffect = AddEmpty();
    const int failedLoad = -1;  // what LoadSample returns for a file it cannot load
    // Each row is one callback. Two effects sum to 2968 + 5937 = 8905, and a prefill of 1000 gives
    // 6937. With 32000 the sum would be 37937, which is held at 32767. The short effect covers
    // half a buffer, so the second half shows what remains without it.
    struct Case {
        const char* mName;
        std::vector<int> mPlays;
        int mPrefill;
        int mFirstHalf;
        int mSecondHalf;
        size_t mVoicesAfter;
    } cases[] = {
        {"no voice leaves the buffer as it was", {}, 1234, 1234, 1234, 0},
        {"short effect ends in the buffer, long one plays on", {shortEffect, longEffect}, 0, 8905, 5937, 1},
        {"the same effect twice overlaps", {shortEffect, shortEffect}, 0, 5936, 0, 0},
        {"added to what is there", {longEffect}, 1000, 6937, 6937, 1},
        {"clipped at full scale", {longEffect}, 32000, 32767, 32767, 1},
        {"an empty sample plays nothing and goes", {emptyEffect}, 7, 7, 7, 0},
        {"the index of a file that failed to load plays nothing", {failedLoad}, 7, 7, 7, 0},
    };
    for (const Case& c : cases) {
        // The long effect is still playing after its row and would be added to the next one.
        mSound.mVoices.clear();
        for (int index : c.mPlays) {
            mSound.Play(index);
        }
        ExpectHalves(MixOnce(c.mPrefill), c.mFirstHalf, c.mSecondHalf, c.mName);
        EXPECT_EQ(c.mVoicesAfter, mSound.mVoices.size()) << c.mName;
    }
}

TEST_F(MixerTest, FinishedVoiceLeavesAloneAVoiceAtItsPosition)
{
    const int index = AddConstant(kBufferFrames * 2, 10000);
    Uint8* start = mSound.mSamples[index]->mBuffer;
    const Uint32 bytes = mSound.mSamples[index]->mLength;
    // Both voices point at the same place and so compare equal, but this one has no bytes left.
    // Removing it by value instead of by its place in the list could take the other voice along.
    mSound.mVoices.push_back(CSdlVoice(0, start, 0.3f, false));
    mSound.mVoices.push_back(CSdlVoice(bytes, start, 0.3f, false));
    ExpectHalves(MixOnce(), 2968, 2968, "only the second has data");
    ASSERT_EQ(1u, mSound.mVoices.size());
    // The sample is two buffers long, so one callback leaves half of its 128 bytes.
    EXPECT_EQ(bytes / 2, mSound.mVoices.front().mRemaining);
}

TEST_F(MixerTest, LongEffectAdvancesOneBufferPerCallback)
{
    const int index = AddConstant(kBufferFrames * 3, 10000);
    mSound.Play(index);
    // A frame is four bytes: two channels of 16 bits.
    const Uint32 bufferBytes = kBufferFrames * 4;
    for (int pass = 1; pass <= 3; pass++) {
        ExpectHalves(MixOnce(), 2968, 2968, "pass");
        if (pass < 3) {
            ASSERT_EQ(1u, mSound.mVoices.size());
            // After the first pass the voice stands 64 bytes in with 128 left, after the second
            // 128 in with 64 left. The third uses up the rest and the voice goes in that same
            // callback.
            EXPECT_EQ(mSound.mSamples[index]->mBuffer + pass * bufferBytes, mSound.mVoices.front().mPosition);
            EXPECT_EQ((3 - pass) * bufferBytes, mSound.mVoices.front().mRemaining);
        }
    }
    EXPECT_TRUE(mSound.mVoices.empty());
    ExpectHalves(MixOnce(), 0, 0, "after the end");
}

TEST_F(MixerTest, EffectAndLoopVolumes)
{
    // Effects play at 38 of 128 and loops at 6 of 128, cut toward zero: 10000 gives 468.75, heard
    // as 468, and -10000 gives -468. At 32767 the results are 9727 and 1535.
    struct Case {
        bool mLoop;
        int mValue;
        int mHeard;
    } cases[] = {
        {false, 10000, 2968}, {false, -10000, -2968}, {false, 32767, 9727},
        {true, 10000, 468},   {true, -10000, -468},   {true, 32767, 1535},
    };
    for (const Case& c : cases) {
        // PlayLoop does nothing while a loop voice exists, so without this the second loop row
        // would still hear the first one's sample.
        mSound.mVoices.clear();
        int index = AddConstant(kBufferFrames, c.mValue);
        if (c.mLoop) {
            mSound.PlayLoop(index);
        } else {
            mSound.Play(index);
        }
        ExpectHalves(MixOnce(), c.mHeard, c.mHeard, c.mLoop ? "loop" : "effect");
    }
}

TEST_F(MixerTest, LoopFollowsItsStates)
{
    // A: two buffers heard as 600, B: one buffer heard as 1200 (loop
    // volume); C: an effect of one buffer heard as 3800.
    const int A = AddConstant(kBufferFrames * 2, 12800);
    // The levels differ so that one heard value tells which sample played. 25600 * 6 / 128 is
    // 1200, and together with the effect's 3800 it makes the 5000 of the last step.
    const int B = AddConstant(kBufferFrames, 25600);
    const int C = AddConstant(kBufferFrames, 12800);
    const int NONE = -1;
    enum EAction { PLAYLOOP, SETLOOP, STOPLOOP, PLAY, MIX };
    // One call and the state expected right after it. The loop voice plays its current pass to the
    // end whatever is called meanwhile; then the loop sample decides. If one is set, the voice
    // starts again with it, and if none is, the voice goes. So SetLoop and StopLoop are heard
    // late, and SetLoop while ending revives the loop.
    struct Step {
        EAction mAction;
        int mIndex;
        int mLoopSample;  // index, or NONE
        size_t mVoices;
        int mHeard;       // for MIX
        const char* mWhat;
    } steps[] = {
        {SETLOOP, A, A, 0, 0, "SetLoop while silent makes no voice"},
        {MIX, 0, A, 0, 0, "and nothing is heard"},
        {PLAYLOOP, B, B, 1, 0, "a later PlayLoop starts the loop with its own sample"},
        {PLAYLOOP, A, B, 1, 0, "PlayLoop while looping changes nothing"},
        {MIX, 0, B, 1, 1200, "B's pass ends in this buffer and starts again"},
        {SETLOOP, A, A, 1, 0, "SetLoop while looping"},
        {MIX, 0, A, 1, 1200, "the current pass of B plays out"},
        {MIX, 0, A, 1, 600, "then A follows from the next buffer"},
        {STOPLOOP, 0, NONE, 1, 0, "StopLoop: ending"},
        {PLAYLOOP, B, NONE, 1, 0, "PlayLoop while ending changes nothing"},
        {MIX, 0, NONE, 0, 600, "the pass ends and the loop voice goes"},
        {MIX, 0, NONE, 0, 0, "silent"},
        {PLAYLOOP, A, A, 1, 0, "start again"},
        {STOPLOOP, 0, NONE, 1, 0, "ending"},
        {SETLOOP, B, B, 1, 0, "SetLoop while ending"},
        {MIX, 0, B, 1, 600, "first half of A"},
        {MIX, 0, B, 1, 600, "second half of A, then B again"},
        {MIX, 0, B, 1, 1200, "B"},
        {SETLOOP, NONE, B, 1, 0, "SetLoop of a negative index does nothing"},
        {SETLOOP, 99, B, 1, 0, "SetLoop past the bank does nothing"},
        {PLAYLOOP, -5, B, 1, 0, "PlayLoop of a negative index does nothing"},
        {PLAY, 99, B, 1, 0, "Play past the bank does nothing"},
        {PLAY, NONE, B, 1, 0, "Play of a negative index does nothing"},
        {PLAY, C, B, 2, 0, "an effect beside the loop"},
        {MIX, 0, B, 1, 5000, "both heard, the effect ends"},
    };
    // The steps share one mixer and build on each other, so a row added or moved changes what the
    // later rows must expect.
    for (const Step& s : steps) {
        switch (s.mAction) {
        case PLAYLOOP: mSound.PlayLoop(s.mIndex); break;
        case SETLOOP: mSound.SetLoop(s.mIndex); break;
        case STOPLOOP: mSound.StopLoop(); break;
        case PLAY: mSound.Play(s.mIndex); break;
        case MIX: ExpectHalves(MixOnce(), s.mHeard, s.mHeard, s.mWhat); break;
        }
        // The loop sample changes at the call, ahead of what is heard, so it is checked after each
        // step and not just after a mix.
        EXPECT_EQ(s.mLoopSample, LoopIndex()) << s.mWhat;
        EXPECT_EQ(s.mVoices, mSound.mVoices.size()) << s.mWhat;
        EXPECT_LE(LoopVoices(), 1) << s.mWhat;
    }
}

TEST_F(MixerTest, CloseEmptiesTheBankTheVoicesAndTheLoop)
{
    const int effect = AddConstant(kBufferFrames * 4, 10000);
    const int loop = AddConstant(kBufferFrames * 4, 20000);
    mSound.Play(effect);
    mSound.Play(effect);
    mSound.PlayLoop(loop);
    MixOnce();
    // Two effects and a loop, each four buffers long, are all still playing after one callback.
    ASSERT_EQ(3u, mSound.mVoices.size());
    ASSERT_TRUE(mSound.mLoopSample != NULL);

    // TearDown calls Close once more, so it must also cope with a bank that is already empty.
    mSound.Close();
    EXPECT_TRUE(mSound.mSamples.empty());
    EXPECT_TRUE(mSound.mVoices.empty());
    EXPECT_TRUE(mSound.mLoopSample == NULL);

    // Late calls find no sample: nothing starts and nothing is heard.
    mSound.Play(effect);
    // The old indexes 0 and 1 now lie past the end of the empty bank and must be refused like any
    // other bad index.
    mSound.PlayLoop(loop);
    mSound.SetLoop(loop);
    mSound.StopLoop();
    ExpectHalves(MixOnce(5), 5, 5, "after Close");
    EXPECT_TRUE(mSound.mVoices.empty());
    EXPECT_TRUE(mSound.mLoopSample == NULL);
}

TEST_F(MixerTest, VoicesAtOnePositionAreEqual)
{
    Uint8 data[8] = {};
    // The position alone decides: these two differ in remaining bytes, volume and loop flag, and
    // are equal. The pair below differs in nothing but the position.
    EXPECT_TRUE(CSdlVoice(8, data, 0.3f, false) == CSdlVoice(2, data, 0.05f, true));
    EXPECT_FALSE(CSdlVoice(8, data, 0.3f, false) == CSdlVoice(8, data + 2, 0.3f, false));
}

TEST_F(MixerTest, MissingFileIsReportedAndTakesNoIndex)
{
    std::string missing = mDir.File("nothere.wav");
    testing::internal::CaptureStdout();
    // -1 is safe to hand on to Play, which ignores negative indexes.
    EXPECT_EQ(-1, mSound.LoadSample(missing.c_str()));
    std::string out = testing::internal::GetCapturedStdout();
    std::string prefix = "***** Could not open " + missing + ":";
    EXPECT_EQ(0u, out.find(prefix)) << out;
    EXPECT_GT(out.size(), prefix.size() + 1) << "SDL's error text follows";
    EXPECT_EQ('\n', out.back());
    EXPECT_TRUE(mSound.mSamples.empty());
    // The next good sample gets index 0, so the failed load left no gap in the numbering.
    EXPECT_EQ(0, AddConstant(4, 100));
}

TEST_F(MixerTest, OtherFormatsAreConvertedAtLoad)
{
    const int n = 400;
    // Each input holds one constant frame, so the expected level is the same wherever the
    // converter takes its samples. 8-bit samples are unsigned around 0x80: 0xC0 is 64 above it and
    // becomes 64 * 256 = 16384, 0x40 becomes -16384, and 0x90 becomes 4096. Mono is copied to both
    // channels. The frame count follows the rate: 400 frames at 22050 Hz become 800, at 88200 Hz
    // 200.
    struct Case {
        const char* mName;
        int mRate;
        int mChannels;
        int mBits;
        std::vector<int> mFrame;
        int mLowFrames;  // frames expected after conversion, inclusive range
        int mHighFrames;
        int mLeft;
        int mRight;
    } cases[] = {
        {"mix format untouched", 44100, 2, 16, {8000, (Uint16)-4000}, n, n, 8000, -4000},
        {"mono", 44100, 1, 16, {8000}, n, n, 8000, 8000},
        {"half rate mono", 22050, 1, 16, {(Uint16)-3000}, 2 * n, 2 * n, -3000, -3000},
        {"double rate stereo", 88200, 2, 16, {8000, (Uint16)-4000}, n / 2, n / 2, 8000, -4000},
        {"8-bit", 44100, 2, 8, {0xC0, 0x40}, n, n, 16384, -16384},
        {"8-bit mono at a quarter rate", 11025, 1, 8, {0x90}, 4 * n, 4 * n, 4096, 4096},
    };
    int expectedIndex = 0;
    for (const Case& c : cases) {
        std::string path = Write("conv.wav", WavBytes(c.mRate, c.mChannels, c.mBits, Frames(n, c.mFrame)));
        // The bank keeps growing from row to row, so the index counts up although the same file is
        // written anew each time.
        ASSERT_EQ(expectedIndex++, mSound.LoadSample(path.c_str())) << c.mName;
        const CSdlSample* s = mSound.mSamples.back();
        int frames = (int)(s->mLength / 4);
        // A partial frame at the end would shift left and right when the sample is played.
        EXPECT_EQ(0u, s->mLength % 4) << c.mName;
        EXPECT_GE(frames, c.mLowFrames) << c.mName;
        EXPECT_LE(frames, c.mHighFrames) << c.mName;
        const Sint16* data = (const Sint16*)s->mBuffer;
        for (int i = 0; i < frames; i++) {
            ASSERT_EQ(c.mLeft, data[2 * i]) << c.mName << ", frame " << i;
            ASSERT_EQ(c.mRight, data[2 * i + 1]) << c.mName << ", frame " << i;
        }
    }
}

TEST_F(MixerTest, UnconvertibleFilesFailToLoad)
{
    // Rates are accepted above at a quarter, half and double of 44100 Hz. 48000 Hz is no such
    // multiple and would play at the wrong pitch if it were let through unchanged. Doubling
    // 0x7fffffff goes beyond a signed 32-bit int, so this rate must be refused without relying on
    // the doubled value.
    struct Case {
        const char* mName;
        std::string mBytes;
    } cases[] = {
        {"three channels", WavBytes(44100, 3, 16, Frames(100, {1, 2, 3}))},
        {"six channels", WavBytes(44100, 6, 16, Frames(100, {1, 2, 3, 4, 5, 6}))},
        {"48 kHz, which SDL would leave unchanged", WavBytes(48000, 2, 16, Frames(100, {1, 2}))},
        {"a rate of 1 Hz", WavBytes(1, 2, 16, Frames(100, {1, 2}))},
        {"a rate of eight times the mix rate", WavBytes(8 * 44100, 2, 16, Frames(100, {1, 2}))},
        {"a rate that overflows when doubled", WavBytes(0x7fffffff, 2, 16, Frames(100, {1, 2}))},
        {"not a WAV file", "RIFF....WAVEjunkjunkjunk"},
        {"cut off inside the header", WavBytes(44100, 2, 16, Frames(100, {1, 2})).substr(0, 30)},
    };
    for (const Case& c : cases) {
        std::string path = Write("bad.wav", c.mBytes);
        testing::internal::CaptureStdout();
        // EXPECT and not ASSERT, because leaving the loop here would keep standard output
        // captured.
        EXPECT_EQ(-1, mSound.LoadSample(path.c_str())) << c.mName;
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(0u, out.find("***** Could not open " + path + ":")) << c.mName << ": " << out;
    }
    // None of the refused files may leave a sample behind, not even one that SDL could read but
    // the mixer could not convert.
    EXPECT_TRUE(mSound.mSamples.empty());
    EXPECT_EQ(0, AddConstant(4, 100)) << "the next good file takes index 0";
}

}  // namespace
