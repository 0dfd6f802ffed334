#pragma once

#include <string>

namespace test {

// Real audio files made in memory for tests: a quiet sine of `frames` samples per channel.

// Ogg Vorbis, encoded with libvorbisenc.
std::string OggVorbisFile(long frames, int frequency, int channels);
// WAV with 16-bit PCM samples, its header written here.
std::string WavFile(long frames, int frequency, int channels);

}  // namespace test
