#include "app/CSdlSample.h"

#include <climits>
#include <cstring>
#include <iostream>

// SDL's converter changes the rate only by factors of two, and each factor
// takes a filter step of its own: at most this many either way.
static const int kMostRateSteps = 2;

CSdlSample::CSdlSample()
    : mLength(0), mBuffer(NULL)
{
    std::memset(&mSpec, 0, sizeof(mSpec));
}

static bool IsMixFormat(const SDL_AudioSpec& spec)
{
    return spec.freq == CSdlSample::MIX_FREQUENCY && spec.format == CSdlSample::MIX_FORMAT &&
           spec.channels == CSdlSample::MIX_CHANNELS;
}

// True when doubling or halving the rate a few times gives the mix rate.
static bool ReachesMixRate(int rate)
{
    for (int steps = 0; steps <= kMostRateSteps; steps++) {
        if (rate << steps == CSdlSample::MIX_FREQUENCY || rate == CSdlSample::MIX_FREQUENCY << steps) {
            return true;
        }
    }
    return false;
}

// What SDL's converter turns into the mix format faithfully: mono or
// stereo, at the mix rate times or divided by a power of two. It would
// interleave other channel counts wrongly and leave other rates unchanged.
static bool CanConvert(const SDL_AudioSpec& spec)
{
    if (spec.channels != 1 && spec.channels != 2) {
        SDL_SetError("cannot convert %d channels to stereo", (int)spec.channels);
        return false;
    }
    if (spec.freq <= 0 || spec.freq > CSdlSample::MIX_FREQUENCY << kMostRateSteps ||
        !ReachesMixRate(spec.freq)) {
        SDL_SetError("cannot convert a rate of %d Hz to %d Hz", spec.freq, CSdlSample::MIX_FREQUENCY);
        return false;
    }
    return true;
}

// Replaces the loaded data by the same sound in the mix format.
static bool ConvertToMixFormat(CSdlSample& sample)
{
    if (IsMixFormat(sample.mSpec)) {
        return true;
    }
    if (!CanConvert(sample.mSpec)) {
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, sample.mSpec.format, sample.mSpec.channels, sample.mSpec.freq,
                          CSdlSample::MIX_FORMAT, CSdlSample::MIX_CHANNELS,
                          CSdlSample::MIX_FREQUENCY) < 0) {
        return false;
    }
    unsigned long long size = (unsigned long long)sample.mLength * (unsigned long long)cvt.len_mult;
    if (size > (unsigned long long)INT_MAX) {
        SDL_SetError("sound too long to convert");
        return false;
    }
    cvt.buf = (Uint8*)SDL_malloc(size > 0 ? (size_t)size : 1);
    if (!cvt.buf) {
        SDL_SetError("out of memory");
        return false;
    }
    std::memcpy(cvt.buf, sample.mBuffer, sample.mLength);
    cvt.len = (int)sample.mLength;
    if (SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return false;
    }
    SDL_FreeWAV(sample.mBuffer);
    sample.mBuffer = cvt.buf;
    sample.mLength = (Uint32)cvt.len_cvt;
    return true;
}

bool CSdlSample::Load(const char* file)
{
    SDL_RWops* stream = SDL_RWFromFile(file, "rb");
    bool loaded = stream && SDL_LoadWAV_RW(stream, 1, &mSpec, &mBuffer, &mLength);
    if (!loaded) {
        mBuffer = NULL;
        mLength = 0;
    }
    if (loaded && !ConvertToMixFormat(*this)) {
        SDL_FreeWAV(mBuffer);
        mBuffer = NULL;
        mLength = 0;
        loaded = false;
    }
    if (!loaded) {
        std::cout << "***** Could not open " << file << ":" << SDL_GetError() << std::endl;
    }
    return loaded;
}
