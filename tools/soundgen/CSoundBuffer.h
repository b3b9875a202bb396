#ifndef TOOLS_SOUNDGEN_CSOUNDBUFFER_H
#define TOOLS_SOUNDGEN_CSOUNDBUFFER_H

#include <string>
#include <vector>

// A stereo sound being made, in floating point frames.
class CSoundBuffer
{
public:
    explicit CSoundBuffer(int frames);

    int Frames() const { return (int)mLeft.size(); }

    // Adds to a frame; frames past the end wrap around to the start, so a
    // loop's last notes ring on into its beginning.
    void Add(long frame, double left, double right);

    // Scales the whole sound so that its loudest sample has this peak (0..1).
    void Normalize(double peak);

    // Writes a 16-bit stereo PCM WAV file; false when it cannot be written.
    bool WriteWav(const std::string& path, int rate) const;

    std::vector<double> mLeft;
    std::vector<double> mRight;
};

#endif
