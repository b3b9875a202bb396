#ifndef APP_CSDLSOUND_H
#define APP_CSDLSOUND_H

#include "app/CSdlSample.h"
#include "app/CSdlVoice.h"

#include "SDL.h"

#include <list>
#include <vector>

// A small software mixer on SDL audio: a bank of samples addressed by their
// load order, the playing voices, and one background loop whose sample can
// change while it plays. Mixing runs on SDL's audio thread; the main thread
// touches the voices and the loop sample only under the audio lock.
class CSdlSound
{
public:
    static constexpr Uint16 BUFFER_FRAMES = 1024;  // sample frames per callback
    static constexpr float EFFECT_VOLUME = 0.3f;
    static constexpr float LOOP_VOLUME = 0.05f;

    CSdlSound();

    bool OpenAudio();
    int LoadSample(const char* file);
    void Play(int index);
    void PlayLoop(int index);
    void SetLoop(int index);
    void StopLoop();
    void Pause();
    void Resume();
    void Close();

    static void AudioCallback(void* userdata, Uint8* stream, int len);
    void Mix(Uint8* stream, int len);

    std::vector<CSdlSample*> mSamples;  // the bank, in load order
    std::list<CSdlVoice> mVoices;       // playing voices, oldest first; shared
    CSdlSample* mLoopSample;            // what the loop goes on with; NULL ends it; shared

private:
    CSdlSample* SampleAt(int index) const;
    bool HasLoopVoice() const;
};

#endif
