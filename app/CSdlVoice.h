#ifndef APP_CSDLVOICE_H
#define APP_CSDLVOICE_H

#include "SDL.h"

// One playing sound in the mixer's voice list.
class CSdlVoice
{
public:
    CSdlVoice();
    CSdlVoice(Uint32 remaining, Uint8* position, float volume, bool loop);

    // Voices are equal when they stand at the same position.
    bool operator==(const CSdlVoice& other) const;

    Uint32 mRemaining;  // bytes still to mix
    Uint8* mPosition;   // next byte to mix
    float mVolume;      // 0.3 for an effect, 0.05 for the background loop
    bool mLoop;         // the voice is the background loop
};

#endif
