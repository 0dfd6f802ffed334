/*
 * Checks that rt::ReadAudioFileInfo takes the frame count, sample rate and channel count out of
 * Ogg Vorbis and WAV bytes, and gives nothing for bytes it cannot read as either. The first two
 * tests hand generated bytes straight to the reader. The last one packs files into a bundle and
 * loads them as clips, where the values come from the file if it can be read and from the entry's
 * meta otherwise.
 */
#include "runtime/assets/audio_file_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_files.h"
#include "package_test_support.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/assets/audio_clip.h"
#include "runtime/assets/resources.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"

namespace {

// samples counts frames, not single values: 777 stereo frames are expected as 777, not 1554.
struct FileCase {
  const char* label;
  std::string bytes;
  long samples;
  int frequency;
  int channels;
};

TEST(AudioFileInfoTest, OggVorbisAndWavFilesGiveTheirExactFramesRateAndChannels) {
  const std::vector<FileCase> cases = {
      {"ogg one frame", test::OggVorbisFile(1, 22050, 1), 1, 22050, 1},
      {"ogg stereo", test::OggVorbisFile(12345, 44100, 2), 12345, 44100, 2},
      {"ogg across many pages", test::OggVorbisFile(100003, 8000, 1), 100003, 8000, 1},
      {"wav mono", test::WavFile(4410, 44100, 1), 4410, 44100, 1},
      {"wav stereo", test::WavFile(777, 11025, 2), 777, 11025, 2},
      {"wav empty", test::WavFile(0, 8000, 1), 0, 8000, 1},
  };
  for (const FileCase& file : cases) {
    const auto info = rt::ReadAudioFileInfo(file.bytes);
    // Stops the whole test on an empty result, since the lines below dereference info.
    ASSERT_TRUE(info) << file.label;
    EXPECT_EQ(info->samples, file.samples) << file.label;
    EXPECT_EQ(info->frequency, file.frequency) << file.label;
    EXPECT_EQ(info->channels, file.channels) << file.label;
  }
}

TEST(AudioFileInfoTest, BytesThatAreNoOggVorbisOrWavFileGiveNone) {
  const std::string wav = test::WavFile(100, 8000, 1);
  const std::string ogg = test::OggVorbisFile(1000, 8000, 1);
  std::string no_rate = wav;
  // In a WAV header whose fmt chunk comes first, bytes 24 to 27 hold the sample rate: 12 for RIFF,
  // 8 for the chunk header, 2 for the format and 2 for the channels.
  no_rate.replace(24, 4, std::string(4, '\0'));
  // The cuts fall on boundaries. 20 bytes of WAV end right after the fmt chunk's own header, and
  // 58 bytes of Ogg are a 27-byte page header, one segment entry and the 30-byte Vorbis
  // identification header.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"text", "ogg bytes"},
      {"a wav header cut short", wav.substr(0, 20)},
      {"a wav without a sample rate", no_rate},
      {"only the first ogg page", ogg.substr(0, 58)},
      {"an ogg with its magic broken", "Oggx" + ogg.substr(4)},
  };
  for (const auto& [label, bytes] : cases) {
    EXPECT_FALSE(rt::ReadAudioFileInfo(bytes)) << label;
  }
}

// Clips of packages: the file's own values for a real file; the meta's description for other
// bytes, as content that ships one has it.
TEST(AudioFileInfoTest, PackagedClipsTakeTheFileValuesOrTheDescription) {
  rt::Player player;
  // The four entries cover each pairing: readable without meta, readable with contradicting meta,
  // unreadable with meta, and unreadable without.
  const std::string bytes = package_test::Build(
      "sound.x",
      {{"Assets/WendMoor/sound/theme.ogg",
        rt::AssetType::AudioClip,
        test::OggVorbisFile(33075, 22050, 2),
        {}},
       {"Assets/WendMoor/sound/click.wav", rt::AssetType::AudioClip, test::WavFile(2205, 44100, 1),
        R"({"samples": 1, "frequency": 1, "channels": 1})"},
       {"Assets/WendMoor/sound/legacy.mp3", rt::AssetType::AudioClip, "mp3 bytes",
        R"({"samples": 88200, "frequency": 44100, "channels": 2})"},
       {"Assets/WendMoor/sound/bare.mp3", rt::AssetType::AudioClip, "mp3 bytes", {}}});
  rt::Ref<rt::AssetBundle> bundle = rt::AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(bundle);

  auto theme = bundle->LoadAsset<rt::AudioClip>("Assets/WendMoor/sound/theme.ogg");
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->name(), "theme");
  EXPECT_EQ(theme->samples(), 33075);
  EXPECT_EQ(theme->channels(), 2);
  // 33075 frames at 22050 per second make 1.5 seconds; the two channels do not double it.
  EXPECT_FLOAT_EQ(theme->length(), 1.5f);

  auto click = bundle->LoadAsset<rt::AudioClip>("Assets/WendMoor/sound/click.wav");
  ASSERT_TRUE(click);
  // 2205 / 44100 is 0.05, while the meta's 1 / 1 would give a full second.
  EXPECT_FLOAT_EQ(click->length(), 0.05f) << "the file's header, not a stale description";

  auto legacy = bundle->LoadAsset<rt::AudioClip>("Assets/WendMoor/sound/legacy.mp3");
  ASSERT_TRUE(legacy);
  // Only the meta can supply this: 88200 / 44100 is 2 seconds.
  EXPECT_FLOAT_EQ(legacy->length(), 2.0f);

  rt::LogCapture log;
  EXPECT_FALSE(bundle->LoadAsset("Assets/WendMoor/sound/bare.mp3"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "neither an Ogg Vorbis nor a WAV file"));
  bundle->Unload(true);
  rt::Resources::UnloadUnusedAssets();
}

}  // namespace
