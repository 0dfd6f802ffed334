/*
 * Makes Ogg Vorbis and WAV files in memory from the same sine. The Ogg path hands samples to the
 * encoder in chunks, takes out finished blocks, turns them into packets and packs those into pages
 * that are appended to the result. The WAV path writes its header and samples byte by byte.
 */
#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace test {
namespace {

// The wave advances 0.05 radians a frame, about 126 frames a cycle, so its pitch follows the
// sample rate: some 351 Hz at 44100.
float Sample(long frame) { return 0.25f * std::sin(static_cast<float>(frame) * 0.05f); }

// The page points into memory owned by the stream, so it is copied before the next call on that
// stream.
void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

template <class T>
void AppendLittleEndian(std::string& out, T value) {
  // Shifting gives the low byte first whatever the machine's own byte order: 0x0102 is written as
  // 02 01.
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
  }
}

}  // namespace

std::string OggVorbisFile(long frames, int frequency, int channels) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, frequency, 0.1f) != 0) {
    // Nothing here frees itself, so the info is cleared by hand before the throw.
    vorbis_info_clear(&info);
    throw std::invalid_argument("libvorbisenc refuses these channels and frequency");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  ogg_packet header, comment_header, code_header;
  // A Vorbis stream opens with these three packets in this order.
  vorbis_analysis_headerout(&dsp, &comment, &header, &comment_header, &code_header);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &comment_header);
  ogg_stream_packetin(&stream, &code_header);
  std::string out;
  // Flushing, unlike pageout, also writes a page that is not full, so the audio starts on a new
  // page as the format requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
      }
    }
  };
  for (long done = 0; done < frames;) {
    // For 2500 frames the chunks are 1024, 1024 and 452.
    const long count = std::min(1024L, frames - done);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (int channel = 0; channel < channels; ++channel) {
      for (long i = 0; i < count; ++i) buffer[channel][i] = Sample(done + i);
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    done += count;
    drain();
  }
  // A count of 0 tells the encoder that the input has ended. It then releases the blocks it held
  // back, so a second drain is needed.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  // Cleared in reverse order of setup; the info goes last because the encoder state refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::string WavFile(long frames, int frequency, int channels) {
  const auto data_size = static_cast<std::uint32_t>(frames * channels * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36.
  AppendLittleEndian<std::uint32_t>(out, 36 + data_size);
  out += "WAVEfmt ";
  AppendLittleEndian<std::uint32_t>(out, 16);
  AppendLittleEndian<std::uint16_t>(out, 1);  // PCM
  AppendLittleEndian<std::uint16_t>(out, static_cast<std::uint16_t>(channels));
  AppendLittleEndian<std::uint32_t>(out, static_cast<std::uint32_t>(frequency));
  AppendLittleEndian<std::uint32_t>(out, static_cast<std::uint32_t>(frequency * channels * 2));
  AppendLittleEndian<std::uint16_t>(out, static_cast<std::uint16_t>(channels * 2));
  AppendLittleEndian<std::uint16_t>(out, 16);
  out += "data";
  AppendLittleEndian<std::uint32_t>(out, data_size);
  for (long frame = 0; frame < frames; ++frame) {
    // The peak is a quarter of full scale, about 8191, so the conversion cannot overflow.
    const auto value = static_cast<std::int16_t>(Sample(frame) * 32767.0f);
    for (int channel = 0; channel < channels; ++channel) {
      AppendLittleEndian<std::uint16_t>(out, static_cast<std::uint16_t>(value));
    }
  }
  return out;
}

}  // namespace test
