#ifndef APP_CSDLSAMPLE_H
#define APP_CSDLSAMPLE_H

#include "SDL.h"

// One loaded WAV file, held in the mixer's format.
class CSdlSample
{
public:
    // The one format the mixer plays and every sample is held in.
    static constexpr int MIX_FREQUENCY = 44100;
    static constexpr Uint16 MIX_FORMAT = AUDIO_S16LSB;
    static constexpr Uint8 MIX_CHANNELS = 2;

    CSdlSample();

    // Reads the file and converts it to the mix format; prints a message
    // and returns false when either fails.
    bool Load(const char* file);

    SDL_AudioSpec mSpec;  // the file's format as SDL read it
    Uint32 mLength;       // bytes of sample data
    Uint8* mBuffer;       // the data, freed with SDL_FreeWAV; NULL until loaded
};

#endif
