/*
 * Reads the length, rate and channel count of a sound held in memory. The first four bytes pick
 * the decoder: libvorbisfile for Ogg, libsndfile for RIFF. Both read through callbacks over a
 * MemoryFile on the caller's stack, so the decoder is closed before the function returns. Both
 * results pass through Checked, which applies the same limits to either format.
 */
#include "runtime/assets/audio_file_info.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace rt {
namespace {

constexpr int kMaxChannels = 64;

// Bytes in memory read as a file, for both decoders' callbacks.
struct MemoryFile {
  std::string_view bytes;
  std::int64_t position = 0;

  std::int64_t size() const { return static_cast<std::int64_t>(bytes.size()); }
  // Moves only to a target from 0 to size() inclusive, and otherwise returns -1 with the position
  // unchanged. Read depends on that range for its clamp.
  std::int64_t Seek(std::int64_t offset, int whence) {
    const std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? position : size();
    const std::int64_t target = base + offset;
    if (target < 0 || target > size()) return -1;
    position = target;
    return target;
  }
  std::int64_t Read(void* destination, std::int64_t count) {
    // Short reads are normal at the end: with 10 bytes, position 8 and a count of 5, this takes 2,
    // and the next read takes 0, which the decoders see as end of file.
    const std::int64_t taken = std::clamp<std::int64_t>(count, 0, size() - position);
    if (taken > 0) std::memcpy(destination, bytes.data() + position, static_cast<size_t>(taken));
    position += taken;
    return taken;
  }

  static MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }
};

// Also turns a decoder's negative error code, passed as the sample count, into no result. The
// INT32_MAX limit keeps the casts lossless even where long has 32 bits.
std::optional<AudioFileInfo> Checked(std::int64_t samples, long frequency, int channels) {
  if (samples < 0 || samples > INT32_MAX || frequency <= 0 || frequency > INT32_MAX ||
      channels <= 0 || channels > kMaxChannels) {
    return std::nullopt;
  }
  return AudioFileInfo{static_cast<long>(samples), static_cast<int>(frequency), channels};
}

// Every link of a chained stream at one rate and channel count, or none.
std::optional<AudioFileInfo> ReadOggVorbis(std::string_view bytes) {
  MemoryFile file{bytes};
  ov_callbacks callbacks{
      [](void* destination, size_t size, size_t count, void* user) -> size_t {
        // The callback follows fread and returns whole items, not bytes, hence the division; the
        // max avoids dividing by zero when the item size is 0.
        return static_cast<size_t>(MemoryFile::Of(user).Read(
                   destination, static_cast<std::int64_t>(size * count))) /
               std::max<size_t>(size, 1);
      },
      [](void* user, ogg_int64_t offset, int whence) -> int {
        return MemoryFile::Of(user).Seek(offset, whence) < 0 ? -1 : 0;
      },
      nullptr, [](void* user) -> long { return static_cast<long>(MemoryFile::Of(user).position); }};
  OggVorbis_File vorbis;
  // A failed open releases what it took.
  if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) return std::nullopt;
  std::optional<AudioFileInfo> info;
  const vorbis_info* first = ov_info(&vorbis, 0);
  bool uniform = first != nullptr;
  // Links can differ in rate or channels, and then one total of samples would have no single
  // duration, so a mismatch gives no result.
  for (long link = 1; uniform && link < ov_streams(&vorbis); ++link) {
    const vorbis_info* other = ov_info(&vorbis, static_cast<int>(link));
    uniform = other && other->rate == first->rate && other->channels == first->channels;
  }
  // Link -1 asks for the total over all links. The values behind first belong to the decoder, so
  // they are read before ov_clear.
  if (uniform) info = Checked(ov_pcm_total(&vorbis, -1), first->rate, first->channels);
  ov_clear(&vorbis);
  return info;
}

std::optional<AudioFileInfo> ReadWav(std::string_view bytes) {
  MemoryFile file{bytes};
  SF_VIRTUAL_IO io{[](void* user) -> sf_count_t { return MemoryFile::Of(user).size(); },
                   [](sf_count_t offset, int whence, void* user) -> sf_count_t {
                     return MemoryFile::Of(user).Seek(offset, whence);
                   },
                   [](void* destination, sf_count_t count, void* user) -> sf_count_t {
                     return MemoryFile::Of(user).Read(destination, count);
                   },
                   [](const void*, sf_count_t, void*) -> sf_count_t { return 0; },
                   [](void* user) -> sf_count_t { return MemoryFile::Of(user).position; }};
  // libsndfile expects a zeroed format when opening for reading.
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sound) return std::nullopt;
  sf_close(sound);
  // The mask drops the sample encoding and keeps the container, so WAV files pass whatever their
  // encoding; other containers are refused.
  const int container = info.format & SF_FORMAT_TYPEMASK;
  if (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX) return std::nullopt;
  return Checked(info.frames, info.samplerate, info.channels);
}

}  // namespace

std::optional<AudioFileInfo> ReadAudioFileInfo(std::string_view bytes) {
  if (bytes.starts_with("OggS")) return ReadOggVorbis(bytes);
  if (bytes.starts_with("RIFF")) return ReadWav(bytes);
  return std::nullopt;
}

}  // namespace rt
