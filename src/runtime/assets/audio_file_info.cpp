#include "runtime/assets/audio_file_info.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace rt {
namespace {

// libsndfile's virtual I/O over bytes in memory, read-only.
struct MemoryFile {
  std::string_view bytes;
  sf_count_t position = 0;

  static MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }

  static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes.size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    MemoryFile& file = Of(user);
    const sf_count_t size = static_cast<sf_count_t>(file.bytes.size());
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.position : size;
    const sf_count_t target = base + offset;
    if (target < 0 || target > size) return -1;
    file.position = target;
    return target;
  }
  static sf_count_t Read(void* destination, sf_count_t count, void* user) {
    MemoryFile& file = Of(user);
    const sf_count_t left = static_cast<sf_count_t>(file.bytes.size()) - file.position;
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(left, 0));
    if (taken > 0) std::memcpy(destination, file.bytes.data() + file.position, taken);
    file.position += taken;
    return taken;
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* user) { return Of(user).position; }
};

bool IsOggVorbisOrWav(int format) {
  const int container = format & SF_FORMAT_TYPEMASK;
  if (container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX) return true;
  return container == SF_FORMAT_OGG && (format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS;
}

}  // namespace

std::optional<AudioFileInfo> ReadAudioFileInfo(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  MemoryFile file{bytes};
  SF_VIRTUAL_IO io{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write,
                   &MemoryFile::Tell};
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sound) return std::nullopt;
  sf_close(sound);
  if (!IsOggVorbisOrWav(info.format) || info.samplerate <= 0 || info.channels <= 0 ||
      info.channels > 64 || info.frames < 0 || info.frames > INT32_MAX) {
    return std::nullopt;
  }
  return AudioFileInfo{static_cast<long>(info.frames), info.samplerate, info.channels};
}

}  // namespace rt
