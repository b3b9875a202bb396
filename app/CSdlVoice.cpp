/*
 * Builds a mixer voice that points into sample data without owning it.
 */
#include "app/CSdlVoice.h"

CSdlVoice::CSdlVoice()
    : mRemaining(0), mPosition(NULL), mVolume(0.0f), mLoop(false)
{
}

CSdlVoice::CSdlVoice(Uint32 remaining, Uint8* position, float volume, bool loop)
    : mRemaining(remaining), mPosition(position), mVolume(volume), mLoop(loop)
{
}

bool CSdlVoice::operator==(const CSdlVoice& other) const
{
    // Volume and bytes left play no part.
    return mPosition == other.mPosition;
}
