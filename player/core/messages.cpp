/*
 * Shows the player's message boxes, help prompts and small dialogs. While one is open the
 * single-key commands are off, and the earlier setting returns afterwards; dialogs also set the
 * help context that F1 reads. Texts come from the resource tables, and a number without a text
 * opens nothing. A prompt the user switches off is saved with the preferences.
 */
#include "player/core/messages.h"

#include <string>
#include <string_view>

#include "common/byte_codec.h"
#include "platform/host.h"
#include "player/core/player.h"
#include "player/core/preferences.h"
#include "resources/player_dialogs.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

// A player built without a main window (start-up, tests of this file) has no map to mark.
void markMapNotRepainted(Player& player) {
  if (player.window) player.window->mapNoLongerPainted();
}

// Line breaks of a module's text as the multi-line pane wants them: CR LF.
std::string withCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // Swallows the LF of a CR LF pair, so "a\r\nb" keeps one break, while "a\n\rb" ends up with
      // two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

// The range is tested first, so showPrompt can use n as an index into the flags once this holds.
bool hasPrompt(int n) { return n >= 0 && n < PROMPT_COUNT && !playerPromptText(n).empty(); }

// One prompt at a time; OK with the box ticked may turn it into prompt 9.
class InformationDialog final : public PlayerDialog {
 public:
  InformationDialog(Player& player, int prompt) : PlayerDialog(player, informationTemplate()), prompt_(prompt) {}

  void onInit() override { show(prompt_); }

  bool onOk() override {
    if (!checked(ID_INFO_DONT_SHOW)) return true;
    Preferences& prefs = player().prefs;
    // prompt_ is the prompt now on show, so a tick under prompt 9 switches off prompt 9 and not
    // the one the dialog opened with.
    prefs.promptFlags[static_cast<size_t>(prompt_)] = 0;
    savePromptFlags(player());
    if (prompt_ == PROMPT_DISABLED || !prefs.promptFlags[PROMPT_DISABLED]) return true;
    show(PROMPT_DISABLED);
    // False keeps the dialog open, now with the text of prompt 9.
    return false;
  }

 private:
  void show(int prompt) {
    prompt_ = prompt;
    // Clears the tick left from the first prompt; otherwise a plain OK on prompt 9 would switch
    // that off too.
    setChecked(ID_INFO_DONT_SHOW, false);
    setText(ID_INFO_TEXT, std::string(playerPromptText(prompt)));
  }

  int prompt_;
};

class ModuleInformationDialog final : public PlayerDialog {
 public:
  explicit ModuleInformationDialog(Player& player) : PlayerDialog(player, moduleInformationTemplate()) {}

  void onInit() override {
    const Module& m = player().module;
    setText(ID_MODULE_INFO_TEXT, withCrLf(fixedText(m.ModuleInfo, MODULE_INFO_LENGTH)));
    setFocus(ID_OK);
  }
};

class AboutDialog final : public PlayerDialog {
 public:
  explicit AboutDialog(Player& player) : PlayerDialog(player, aboutTemplate()) {}

  void onInit() override { setFocus(ID_OK); }

  void onPaint() override {
    const DialogTemplate& t = dialogTemplate();
    if (const ControlSpec* picture = t.control(ID_ABOUT_PICTURE)) {
      const Rect area = t.pixelRect(*picture);
      drawAboutPicture(surface(), area);
      present(area);
    }
  }
};

// Puts a GameState value back when it goes.
template <typename T>
class Restore {
 public:
  // The old value is taken in the initialiser list, before the body overwrites the field.
  Restore(T& field, T value) : field_(field), was_(field) { field_ = value; }
  ~Restore() { field_ = was_; }
  // A copy would write the old value back a second time, so copying is ruled out.
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& field_;
  T was_;
};

}  // namespace

int runPlayerDialog(Player& player, Dialog& dialog, int helpContext) {
  // Both values return when this function is left, so a dialog opened from inside another hands
  // back the outer one's help context.
  const Restore<int> context(player.state.helpContext, helpContext);
  const Restore<bool> keys(player.state.keyboardShortcutsOn, false);
  return player.host.runModal(dialog);
}

bool PlayerDialog::onKeyDown(const KeyEvent& key) {
  // F1 with Shift or Ctrl is left unhandled.
  if (key.key != vk::F1 || key.shift || key.ctrl) return false;
  player_.host.showHelp(player_.state.helpContext);
  return true;
}

void showMessage(Player& player, int number) {
  const std::string_view text = playerMessageText(number);
  if (text.empty()) return;
  {
    // The inner block ends this guard, so the keys are back before the window is told about its
    // map.
    const Restore<bool> keys(player.state.keyboardShortcutsOn, false);
    player.host.messageBox(text, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
  }
  markMapNotRepainted(player);
}

void showPrompt(Player& player, int n) {
  if (!hasPrompt(n) || !player.prefs.promptFlags[static_cast<size_t>(n)]) return;
  InformationDialog dialog(player, n);
  runPlayerDialog(player, dialog);
}

void turnAllPromptsOn(Player& player) {
  player.prefs.promptFlags.fill(1);
  savePromptFlags(player);
}

void showModuleInformation(Player& player) {
  ModuleInformationDialog dialog(player);
  runPlayerDialog(player, dialog);
}

void showAbout(Player& player) {
  AboutDialog dialog(player);
  runPlayerDialog(player, dialog);
}

void showFileDialogError(Player& player, unsigned code) {
  const std::string_view text = fileDialogErrorText(code);
  if (text.empty()) return;
  const Restore<bool> keys(player.state.keyboardShortcutsOn, false);
  player.host.messageBox(text, FILE_ERROR_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace brx
