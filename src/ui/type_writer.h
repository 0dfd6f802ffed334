#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/ui/ui_components.h"
#include "ui/paragraph_list.h"

namespace Quillory {

// Types a dialogue into the text of its object, paragraph by paragraph: each frame a few more
// characters (UTF-16 units, a surrogate pair kept whole), 2 then one more each frame up to
// maxCharPerFrame. Earlier paragraphs stay shown before the one being typed. A paragraph with
// a positive AutoNextDelay hands on to the next that long after it is fully shown; a click
// completes the typing or skips the wait.
class TypeWriter : public rt::Behaviour {
 public:
  // Resets, reads the paragraph list (JSON), localizes each paragraph with {n} a line break and
  // {s} a space, then plays the first. A text that is no paragraph list is logged and leaves the
  // writer reset.
  void SetParagraphs(std::string_view content);
  // Stops typing and waiting where they stand: no list, index 0, nothing shown.
  void ResetParams();
  // A list is set and a paragraph follows the current one.
  bool HasNext() const;
  // No paragraph follows and the current one is neither typing nor waiting.
  bool IsFinished() const;
  // Completes the typing (then tries the automatic advance), or ends the wait and plays the
  // next paragraph; a click with neither logs "TypeWriter: Extra click may cause errors!!!!".
  // Nothing once finished.
  void HandleClick();
  // Stops the routines.
  void Destroy();

  rt::Ref<rt::Text> text;
  std::optional<ParagraphList> paragraphs;
  int paragraphIndex = 0;
  std::string currentShowText;
  std::string currentRunnigText;
  bool isInAnimation = false;
  bool isInWaiting = false;
  int maxCharPerFrame = 6;
  ACTION AwakeCallback;

 protected:
  void Awake() override;

 private:
  void PlayParagraph(int index);
  void TryAutoNext();
  void Show(const std::string& shown);
  rt::Routine Typing();
  rt::Routine WaitForNext(float delay);
};

}  // namespace Quillory
