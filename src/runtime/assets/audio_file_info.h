#pragma once

#include <optional>
#include <string_view>

namespace rt {

// What the header and stream of an audio file say: frames (samples per channel), sample rate
// and channels.
struct AudioFileInfo {
  long samples = 0;
  int frequency = 0;
  int channels = 0;
};

// The values of an Ogg Vorbis or WAV file held in memory; none for bytes that are neither, or
// that the decoder refuses. Nothing is decoded beyond what the length needs.
std::optional<AudioFileInfo> ReadAudioFileInfo(std::string_view bytes);

}  // namespace rt
