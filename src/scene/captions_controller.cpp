/*
 * Turns a caption text into timed lines and plays them from a coroutine. SetCaptions stores the
 * raw lines, and Display parses each one only when its turn comes, waits until its start time,
 * then hands the localized text to the text component and the duration to its fader. Lines play in
 * list order, not sorted by start.
 */
#include "scene/captions_controller.h"

#include <charconv>
#include <string_view>

#include "engine/log.h"
#include "engine/string_extensions.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "ui/component_extensions.h"
#include "ui/fading_msg.h"
#include "ui/localization.h"

namespace Quillory {
namespace {

float ParseSeconds(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a leading minus but no plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "1.5" gives 1.5, while "1.5s" and an empty text give 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0.0f;
}

}  // namespace

void CaptionsController::SetCaptions(const std::optional<std::string>& text) {
  if (text) lines = StringExtensions::Split(*text, "\r\n");
}

std::optional<CaptionsController::Line> CaptionsController::ParseLine(const std::string& line) {
  const std::vector<std::string> parts = StringExtensions::Split(line, "@");
  if (parts.size() < 2) return std::nullopt;
  const std::vector<std::string> times = StringExtensions::Split(parts[0], ":");
  if (times.size() < 2) return std::nullopt;
  return Line{ParseSeconds(times[0]), ParseSeconds(times[1]), parts[1]};
}

rt::Routine CaptionsController::Display() {
  ComponentExtensions::SetActive(Titles, true);
  StartTS = rt::Time::time();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TimeAcc = rt::Time::time() - StartTS;
    const std::optional<Line> line = ParseLine(lines[i]);
    if (!line) {
      Log::LogWarning("CaptionsController: skipped the caption line \"" + lines[i] +
                      "\", which is not \"start:dur@key\"");
      continue;
    }
    // Elapsed time is measured afresh for each line, so delays don't add up: a start of 5 with 3.2
    // seconds gone waits 1.8.
    co_yield rt::WaitForSeconds{line->start - TimeAcc};
    // The text object may have been destroyed during the wait, so it is checked after every
    // resume.
    if (!Titles) continue;
    Titles->SetText(Localization::Instance()->GetText(line->key));
    if (auto fading = Titles->gameObject()->GetComponent<FadingMsg>()) fading->Reset(line->dur);
  }
}

}  // namespace Quillory
