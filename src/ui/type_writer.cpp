#include "ui/type_writer.h"

#include <algorithm>
#include <cstddef>

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "ui/localization.h"
#include "ui/utf16_text.h"

namespace Quillory {

void TypeWriter::Awake() {
  text = gameObject()->GetComponent<rt::Text>();
  if (AwakeCallback) AwakeCallback();
}

void TypeWriter::SetParagraphs(std::string_view content) {
  ResetParams();
  rt::Result<ParagraphList> list = ParagraphList::Deserialize(content);
  if (!list) {
    rt::Debug::LogError("TypeWriter: no paragraph list: " + list.error());
    return;
  }
  paragraphs = std::move(list).value();
  paragraphs->TranslateAll({{"n", Localization::LineBreak()}, {"s", " "}});
  PlayParagraph(0);
}

void TypeWriter::ResetParams() {
  StopAllCoroutines();
  paragraphIndex = 0;
  paragraphs.reset();
  currentShowText.clear();
  currentRunnigText.clear();
  Show({});
  isInAnimation = false;
  isInWaiting = false;
}

bool TypeWriter::HasNext() const { return paragraphs && paragraphIndex < paragraphs->Count() - 1; }

bool TypeWriter::IsFinished() const {
  if (HasNext()) return false;
  return !isInAnimation && !isInWaiting;
}

void TypeWriter::HandleClick() {
  if (IsFinished()) return;
  StopAllCoroutines();
  if (isInAnimation) {
    Show(currentShowText + currentRunnigText);
    isInAnimation = false;
    TryAutoNext();
  } else if (isInWaiting) {
    isInWaiting = false;
    PlayParagraph(++paragraphIndex);
  } else {
    rt::Debug::LogError("TypeWriter: Extra click may cause errors!!!!");
  }
}

void TypeWriter::Destroy() { StopAllCoroutines(); }

void TypeWriter::PlayParagraph(int index) {
  const Paragraph* paragraph = paragraphs ? paragraphs->Get(index) : nullptr;
  if (paragraph == nullptr) return;
  StopAllCoroutines();
  currentShowText.clear();
  for (int i = 0; i < index; ++i) currentShowText += paragraphs->Get(i)->TranslatedText;
  currentRunnigText = paragraph->TranslatedText;
  isInAnimation = true;
  gameObject()->SetActive(true);
  StartCoroutine(Typing());
}

void TypeWriter::TryAutoNext() {
  if (!HasNext()) return;
  const float delay = paragraphs->Get(paragraphIndex)->AutoNextDelay;
  if (!(delay > 0.0f)) return;
  gameObject()->SetActive(true);
  StartCoroutine(WaitForNext(delay));
}

void TypeWriter::Show(const std::string& shown) {
  if (text) text->SetText(shown);
}

rt::Routine TypeWriter::Typing() {
  const std::size_t length = Utf16Text::Length(currentRunnigText);
  std::size_t typed = 0;
  std::size_t typedBytes = 0;
  int increment = 1;
  while (typed < length) {
    increment = std::min(increment + 1, maxCharPerFrame);
    typed = std::min(typed + static_cast<std::size_t>(std::max(increment, 0)), length);
    typedBytes = Utf16Text::PrefixBytes(currentRunnigText, typed);
    typed = Utf16Text::Length(std::string_view(currentRunnigText).substr(0, typedBytes));
    Show(currentShowText + currentRunnigText.substr(0, typedBytes));
    co_yield nullptr;
  }
  isInAnimation = false;
  TryAutoNext();
}

rt::Routine TypeWriter::WaitForNext(float delay) {
  isInWaiting = true;
  co_yield rt::WaitForSeconds{delay};
  isInWaiting = false;
  PlayParagraph(++paragraphIndex);
}

}  // namespace Quillory
