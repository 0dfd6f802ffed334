// Writes the demo game's music: a short looping tune, as a WAV file of 16-bit samples.
// Usage: wendmoor-demo-music <output.wav>

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kFrequency = 11025;
constexpr double kNoteSeconds = 0.5;
// C, E, G and the C above, in hertz.
constexpr double kNotes[] = {261.63, 329.63, 392.00, 523.25};

// Each note takes 5,512 samples (0.5 x 11,025 = 5,512.5, cut down), so the four make 22,048, just
// under two seconds.
std::vector<float> Tune() {
  const int noteFrames = static_cast<int>(kNoteSeconds * kFrequency);
  std::vector<float> samples;
  for (double pitch : kNotes) {
    for (int i = 0; i < noteFrames; ++i) {
      // The volume falls from 1 to 1/5,512 over a note, and the next starts at phase zero, so
      // neither the joins nor the loop point click.
      const double fade = 1.0 - static_cast<double>(i) / noteFrames;
      const double phase = 2.0 * std::numbers::pi * pitch * i / kFrequency;
      samples.push_back(static_cast<float>(0.3 * fade * std::sin(phase)));
    }
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wendmoor-demo-music <output.wav>\n");
    return 2;
  }
  SF_INFO info{};
  info.samplerate = kFrequency;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
  if (!file) {
    // A failed open leaves no handle to ask, so the library's error is read with a null one.
    std::fprintf(stderr, "wendmoor-demo-music: %s\n", sf_strerror(nullptr));
    return 1;
  }
  const std::vector<float> samples = Tune();
  // Counts frames, which equal samples here because there is one channel.
  const sf_count_t written =
      sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  const bool ok = written == static_cast<sf_count_t>(samples.size()) && sf_close(file) == 0;
  if (!ok) std::fprintf(stderr, "wendmoor-demo-music: can't write %s\n", argv[1]);
  return ok ? 0 : 1;
}
