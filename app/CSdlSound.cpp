#include "app/CSdlSound.h"

#include <iostream>

CSdlSound::CSdlSound()
    : mLoopSample(NULL)
{
}

// SDL volume of a voice, truncated toward zero.
static int SdlVolume(const CSdlVoice& voice)
{
    return (int)(voice.mVolume * SDL_MIX_MAXVOLUME);
}

bool CSdlSound::OpenAudio()
{
    SDL_AudioSpec wanted;
    SDL_memset(&wanted, 0, sizeof(wanted));
    wanted.freq = CSdlSample::MIX_FREQUENCY;
    wanted.format = CSdlSample::MIX_FORMAT;
    wanted.channels = CSdlSample::MIX_CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = AudioCallback;
    wanted.userdata = this;
    // No format back: SDL then converts to whatever the device plays.
    if (SDL_OpenAudio(&wanted, NULL) < 0) {
        std::cout << "***** Couldn't open audio: " << SDL_GetError() << std::endl;
        return false;
    }
    return true;
}

int CSdlSound::LoadSample(const char* file)
{
    CSdlSample* sample = new CSdlSample();
    if (!sample->Load(file)) {
        delete sample;
        return -1;
    }
    // No byte swap on a big-endian host: the device is opened as AUDIO_S16LSB,
    // so SDL converts from little-endian itself and a swap would garble it.
    mSamples.push_back(sample);
    return (int)mSamples.size() - 1;
}

CSdlSample* CSdlSound::SampleAt(int index) const
{
    if (index < 0 || (size_t)index >= mSamples.size()) {
        return NULL;
    }
    return mSamples[index];
}

bool CSdlSound::HasLoopVoice() const
{
    for (const CSdlVoice& voice : mVoices) {
        if (voice.mLoop) {
            return true;
        }
    }
    return false;
}

void CSdlSound::Play(int index)
{
    CSdlSample* sample = SampleAt(index);
    if (!sample) {
        return;
    }
    SDL_LockAudio();
    mVoices.push_back(CSdlVoice(sample->mLength, sample->mBuffer, EFFECT_VOLUME, false));
    SDL_UnlockAudio();
}

void CSdlSound::PlayLoop(int index)
{
    CSdlSample* sample = SampleAt(index);
    if (!sample) {
        return;
    }
    SDL_LockAudio();
    if (!HasLoopVoice()) {
        mLoopSample = sample;
        mVoices.push_back(CSdlVoice(sample->mLength, sample->mBuffer, LOOP_VOLUME, true));
    }
    SDL_UnlockAudio();
}

void CSdlSound::SetLoop(int index)
{
    CSdlSample* sample = SampleAt(index);
    if (!sample) {
        return;
    }
    SDL_LockAudio();
    mLoopSample = sample;
    SDL_UnlockAudio();
}

void CSdlSound::StopLoop()
{
    if (!mLoopSample) {
        return;
    }
    SDL_LockAudio();
    mLoopSample = NULL;
    SDL_UnlockAudio();
}

void CSdlSound::Pause()
{
    SDL_PauseAudio(1);
}

void CSdlSound::Resume()
{
    SDL_PauseAudio(0);
}

void CSdlSound::Close()
{
    Pause();
    SDL_LockAudio();
    for (CSdlSample* sample : mSamples) {
        SDL_FreeWAV(sample->mBuffer);
        delete sample;
    }
    mSamples.clear();
    mVoices.clear();
    mLoopSample = NULL;
    SDL_UnlockAudio();
    SDL_CloseAudio();
}

void CSdlSound::AudioCallback(void* userdata, Uint8* stream, int len)
{
    static_cast<CSdlSound*>(userdata)->Mix(stream, len);
}

// Adds every voice to SDL's buffer from its start. A voice at its end either
// starts its next pass with the loop sample, heard from the next buffer on,
// or is finished and leaves the list after the pass.
void CSdlSound::Mix(Uint8* stream, int len)
{
    if (mVoices.empty()) {
        return;
    }
    std::list<CSdlVoice>::iterator voice = mVoices.begin();
    while (voice != mVoices.end()) {
        if (voice->mRemaining > 0) {
            Uint32 n = voice->mRemaining < (Uint32)len ? voice->mRemaining : (Uint32)len;
            SDL_MixAudio(stream, voice->mPosition, n, SdlVolume(*voice));
            voice->mPosition += n;
            voice->mRemaining -= n;
            if (voice->mRemaining > 0) {
                ++voice;
                continue;
            }
        }
        if (voice->mLoop && mLoopSample) {
            voice->mRemaining = mLoopSample->mLength;
            voice->mPosition = mLoopSample->mBuffer;
            ++voice;
            continue;
        }
        // Each voice is mixed on its own, so a finished one can leave at once.
        voice = mVoices.erase(voice);
    }
}
