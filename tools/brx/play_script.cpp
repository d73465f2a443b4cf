/*
 * Turns the text of a play script into the steps and answers that drive the player on a headless
 * host. Parsing splits each line into tokens, checks them against what the command takes and
 * stores the result as items, with a dialog block gathered into one item. Queuing then walks the
 * items in order, making steps for the main window and handing answers to the host, either at once
 * or from a step of their own. The first bad line ends parsing, whereas a failed snapshot is
 * counted and the run goes on. Queued steps keep references to the caller's objects, which must
 * outlive the run.
 */
#include "tools/brx/play_script.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/dialog_template.h"
#include "platform/keys.h"
#include "platform/text_encoding.h"
#include "tools/brx/command.h"

namespace brx::tool {

namespace {

// The quoted flag outlives tokenizing because it changes meaning: a quoted "3" is a text and not a
// number, a quoted "cancel" is a path, and a quoted first token is refused as a command.
struct Token {
  std::string text;
  bool quoted = false;
};

// Words split at blanks; "double quotes" hold blanks, \" and \\ inside them. A # outside
// quotes starts a comment.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& why) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // Skipping \r lets scripts with CRLF line ends parse the same as those with LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Reached only where a token would start, so a # in the middle of a bare word belongs to it:
      // a#b is one word, while a #b is the word a and a comment.
      break;
    } else if (c == '"') {
      Token t{{}, true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // \n, \r and \t become control characters and any other escaped character stands for
        // itself, so a Windows path in quotes needs its backslashes doubled: "C:\new" would hold a
        // line break. A backslash that ends the line is taken literally, and the text then fails
        // as not closed.
        if (line[i] == '\\' && i + 1 < line.size()) {
          const char e = line[i + 1];
          t.text += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          t.text += line[i++];
        }
      }
      if (!closed) {
        why = "a quoted text is not closed";
        return false;
      }
      tokens.push_back(std::move(t));
    } else {
      Token t;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
      tokens.push_back(std::move(t));
    }
  }
  return true;
}

std::optional<int> number(const Token& t) {
  int v = 0;
  std::string_view s = t.text;
  // from_chars accepts a minus sign but no plus, so "+5" has its sign removed first.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole token must be a number that fits an int: "12px" stops short of the end, and an
  // overflowing value sets an error code. Both give nullopt, as does a quoted number.
  if (t.quoted || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values other than EOF, hence the casts: script text is UTF-8
  // and its bytes may be negative as plain char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// What each kind of number may be: beyond these a line would ask the player for more than
// a window, a screen or a day holds (a spin of two billion steps, a window of gigabytes).
struct Range {
  // Both ends are allowed. The text in what finishes the error message after "is out of range
  // for".
  int min;
  int max;
  const char* what;
};
constexpr Range ID{0, 65535, "an id"};
constexpr Range COORDINATE{-32768, 32767, "a coordinate"};
constexpr Range WINDOW_SIDE{1, 4096, "a window side"};
// Each unit becomes a step of its own in dialogStep, so this also caps one spin line at 1000
// steps.
constexpr Range SPIN_STEPS{-1000, 1000, "a spin"};
// Besides ordinary indexes, -1 is let through to the step.
constexpr Range LIST_INDEX{-1, 65535, "a list index"};
// The upper end is one day, 24 * 60 * 60 * 1000. As the lower end is 0, the later cast to uint64_t
// cannot wrap.
constexpr Range MILLISECONDS{0, 86'400'000, "a time in milliseconds"};
constexpr Range ERROR_CODE{0, 65535, "an error code"};

// Holds the tokens of one line, with the command word at index 0 and its arguments from 1. It must
// be built with at least one token. Failed checks write their message to the caller's string,
// which is held by reference and must outlive the parser.
class LineParser {
 public:
  LineParser(std::vector<Token> tokens, std::string& why) : t_(std::move(tokens)), why_(why) {}

  // The reference points into the parser's own tokens and is good only while the parser lives.
  const std::string& word() const { return t_[0].text; }
  size_t count() const { return t_.size(); }

  // The limits count arguments without the command word. With no tokens at all the subtraction
  // would wrap; parsePlayScript skips empty lines before it builds a parser.
  bool wantCount(size_t min, size_t max) {
    if (t_.size() - 1 < min || t_.size() - 1 > max) {
      why_ = "'" + word() + "' takes " +
             (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
             " arguments";
      return false;
    }
    return true;
  }
  // Leaves out untouched on failure. An index past the last token is an ordinary failure, so
  // callers may ask for an argument that was not given; the message then leaves out the "not ..."
  // part.
  bool integer(size_t i, int& out, const Range& range) {
    const auto v = i < t_.size() ? number(t_[i]) : std::nullopt;
    if (!v) {
      why_ = "'" + word() + "' wants a number" + (i < t_.size() ? ", not '" + t_[i].text + "'" : "");
      return false;
    }
    // For example, "spin 5 2000" gives "'spin': 2000 is out of range for a spin (-1000 to 1000)".
    if (*v < range.min || *v > range.max) {
      why_ = "'" + word() + "': " + t_[i].text + " is out of range for " + range.what + " (" +
             std::to_string(range.min) + " to " + std::to_string(range.max) + ")";
      return false;
    }
    out = *v;
    return true;
  }
  // Does not check the index: callers compare it with count() or call wantCount first.
  const Token& at(size_t i) const { return t_[i]; }

 private:
  std::vector<Token> t_;
  std::string& why_;
};

struct Modifiers {
  MouseButton button = MouseButton::Left;
  // Since button starts as Left, this flag is what tells an explicit "left" from none, so that key
  // lines can refuse both button names.
  bool buttonGiven = false;
  bool shift = false;
  bool ctrl = false;
};

// Reads every token from index from onward, in any order. If both buttons are named the last one
// wins, and an unknown word fails the line.
bool modifiers(LineParser& p, size_t from, Modifiers& m, std::string& why) {
  for (size_t i = from; i < p.count(); ++i) {
    const std::string& w = p.at(i).text;
    if (sameWord(w, "left")) {
      m.button = MouseButton::Left;
      m.buttonGiven = true;
    } else if (sameWord(w, "right")) {
      m.button = MouseButton::Right;
      m.buttonGiven = true;
    } else if (sameWord(w, "shift")) {
      m.shift = true;
    } else if (sameWord(w, "ctrl")) {
      m.ctrl = true;
    } else {
      why = "unknown word '" + w + "' (left, right, shift or ctrl)";
      return false;
    }
  }
  return true;
}

// Mouse lines keep track of the held buttons, as the window would see them.
struct MouseState {
  bool left = false;
  bool right = false;
};

// The held state is copied as it stands at the call, so callers update it first: a press reports
// its own button as held, a release reports it as already up.
MouseEvent mouseEvent(MouseEvent::Kind kind, MouseButton button, int x, int y, const Modifiers& m,
                      const MouseState& held) {
  MouseEvent e;
  e.kind = kind;
  e.button = button;
  e.x = x;
  e.y = y;
  e.shift = m.shift;
  e.ctrl = m.ctrl;
  e.leftHeld = held.left;
  e.rightHeld = held.right;
  return e;
}

void setHeld(MouseState& held, MouseButton b, bool down) {
  (b == MouseButton::Right ? held.right : held.left) = down;
}

// Steps allowed inside a "dialog ID ... end" block.
template <typename Step>
bool dialogStep(LineParser& p, std::vector<Step>& steps, std::string& why) {
  // Shared by dialog blocks, where Step is play::BlockStep, and by the main window, where it is
  // DialogStep. A false return with why still empty means the word is no dialog step, so callers
  // clear why first and supply their own message for that case.
  const std::string& w = p.word();
  int id = 0, v = 0;
  if (sameWord(w, "text")) {
    if (!p.wantCount(2, 2) || !p.integer(1, id, ID)) return false;
    // Scripts are UTF-8 while the step is given Windows-1252 text, so the conversion happens here.
    steps.push_back(step::SetText{id, utf8ToCp1252(p.at(2).text)});
  } else if (sameWord(w, "check")) {
    if (!p.wantCount(1, 2) || !p.integer(1, id, ID)) return false;
    // The state may be left out: "check 12" means the same as "check 12 on".
    const bool on = p.count() < 3 || sameWord(p.at(2).text, "on");
    if (p.count() == 3 && !on && !sameWord(p.at(2).text, "off")) {
      why = "'check' wants on or off";
      return false;
    }
    steps.push_back(step::SetChecked{id, on});
  } else if (sameWord(w, "radio")) {
    if (!p.wantCount(1, 1) || !p.integer(1, id, ID)) return false;
    steps.push_back(step::CheckRadio{id});
  } else if (sameWord(w, "select")) {
    if (!p.wantCount(2, 2) || !p.integer(1, id, ID)) return false;
    // Quotes choose the kind of selection: select 12 "3" picks the item with the text 3, select 12
    // 3 the one at index 3. A bare word that is not a number is an error.
    if (p.at(2).quoted) {
      steps.push_back(step::SelectItem{id, utf8ToCp1252(p.at(2).text)});
    } else {
      if (!p.integer(2, v, LIST_INDEX)) return false;
      steps.push_back(step::SelectIndex{id, v});
    }
  } else if (sameWord(w, "spin")) {
    if (!p.wantCount(2, 2) || !p.integer(1, id, ID) || !p.integer(2, v, SPIN_STEPS)) return false;
    // A spin is replayed one notch at a time: "spin 7 -3" adds three steps of -1, and "spin 7 0"
    // adds none. The range check keeps -v from overflowing.
    for (int i = 0; i < (v < 0 ? -v : v); ++i) steps.push_back(step::Spin{id, v < 0 ? -1 : 1});
  } else if (sameWord(w, "press")) {
    if (!p.wantCount(1, 1) || !p.integer(1, id, ID)) return false;
    steps.push_back(step::Press{id});
  } else if (sameWord(w, "dblpress")) {
    if (!p.wantCount(1, 1) || !p.integer(1, id, ID)) return false;
    steps.push_back(step::DoubleClick{id});
  } else if (sameWord(w, "focus")) {
    if (!p.wantCount(1, 1) || !p.integer(1, id, ID)) return false;
    steps.push_back(step::Focus{id});
  } else if (sameWord(w, "esc")) {
    if (!p.wantCount(0, 0)) return false;
    steps.push_back(step::Escape{});
  } else if (sameWord(w, "close")) {
    if (!p.wantCount(0, 0)) return false;
    steps.push_back(step::Close{});
  } else if (sameWord(w, "advance")) {
    // The replay's pause window closes by its timer.
    if (!p.wantCount(1, 1) || !p.integer(1, v, MILLISECONDS)) return false;
    steps.push_back(step::Advance{static_cast<uint64_t>(v)});
  } else {
    return false;
  }
  return true;
}

// A png or json line, in the main window or inside a dialog block.
template <typename Step>
bool snapshotLine(LineParser& p, std::vector<Step>& steps) {
  // Callers have already matched the word, so whatever is not png is taken as json here.
  if (!p.wantCount(1, 1)) return false;
  if (sameWord(p.word(), "png"))
    steps.push_back(play::WritePng{p.at(1).text});
  else
    steps.push_back(play::WriteJson{p.at(1).text});
  return true;
}

}  // namespace

int keyCodeForName(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    // The virtual key codes of letters and digits equal their ASCII codes, with letters in upper
    // case, so "a" and "A" give the same key. Shift comes only from a modifier word.
    if (std::isalpha(static_cast<unsigned char>(c))) return std::toupper(static_cast<unsigned char>(c));
    if (std::isdigit(static_cast<unsigned char>(c))) return c;
    switch (c) {
      case ',': return vk::OEM_COMMA;
      case '.': return vk::OEM_PERIOD;
      case '=':
      // = and + name the same physical key; the one on the number pad is NumPlus.
      case '+': return vk::OEM_PLUS;
      case '-': return vk::OEM_MINUS;
      case '/': return vk::OEM_2;
      default: return 0;
    }
  }
  static const struct {
    std::string_view name;
    int code;
  } NAMES[] = {
      {"Esc", vk::ESCAPE},    {"Escape", vk::ESCAPE}, {"Space", vk::SPACE},     {"Enter", vk::RETURN},
      {"Return", vk::RETURN}, {"Tab", vk::TAB},       {"Left", vk::LEFT},       {"Right", vk::RIGHT},
      {"Up", vk::UP},         {"Down", vk::DOWN},     {"NumPlus", vk::ADD},     {"NumMinus", vk::SUBTRACT},
      {"Backspace", vk::BACK}, {"Delete", vk::DELETE_KEY}, {"Home", vk::HOME}, {"End", vk::END},
      {"PageUp", vk::PRIOR},  {"PageDown", vk::NEXT},
  };
  for (const auto& n : NAMES)
    if (sameWord(name, n.name)) return n.code;
  // The size limit leaves room for two digits, and the digits must use up the rest of the name.
  // "F5" gives vk::F1 + 4, while "F0" and "F13" fall through to 0.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int f = 0;
    const auto r = std::from_chars(name.data() + 1, name.data() + name.size(), f);
    if (r.ec == std::errc() && r.ptr == name.data() + name.size() && f >= 1 && f <= 12) return vk::F1 + f - 1;
  }
  return 0;
}

namespace {

// The input code in parsePlayScript treats every word not listed here as a key line, so a new
// mouse word has to be added in both places.
bool isMouseWord(const std::string& w) {
  return sameWord(w, "move") || sameWord(w, "down") || sameWord(w, "up") || sameWord(w, "click") ||
         sameWord(w, "dblclick");
}

}  // namespace

// Items are appended as lines are parsed, so after a failure the script still holds those from the
// lines before it.
bool parsePlayScript(std::string_view text, PlayScript& script, PlayScriptError& error) {
  // Lives across lines and dialog blocks, so a "move" after a "down" reports the button as held
  // until an "up" or a click releases it.
  MouseState held;
  std::optional<play::AnswerDialog> block;  // inside "dialog ID ... end"
  int blockLine = 0;
  int lineNumber = 0;
  std::string why;
  auto fail = [&](std::string message) {
    error = {lineNumber, std::move(message)};
    return false;
  };
  while (!text.empty()) {
    ++lineNumber;
    const size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    // A last line without a line break is taken whole, and the emptied text then ends the loop.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);

    std::vector<Token> tokens;
    if (!tokenize(line, tokens, why)) return fail(why);
    if (tokens.empty()) continue;
    if (tokens[0].quoted) return fail("a line starts with a command word, not a quoted text");
    LineParser p(std::move(tokens), why);
    const std::string& w = p.word();
    auto window = [&](DialogStep s) { script.items.push_back(play::WindowStep{std::move(s)}); };

    int x = 0, y = 0, id = 0, v = 0;
    Modifiers m;
    // Mouse and key lines act on the main window, or inside a block on that dialog.
    auto input = [&](auto& steps) {
      // Taking a DialogStep lets the same code fill the main window's list and a block's list,
      // whose element types differ.
      auto add = [&](DialogStep s) { steps.push_back(std::move(s)); };
      if (isMouseWord(w)) {
        if (p.count() < 3 || !p.integer(1, x, COORDINATE) || !p.integer(2, y, COORDINATE))
          return fail(why.empty() ? "'" + w + "' wants X Y" : why);
        if (!modifiers(p, 3, m, why)) return fail(why);
        using K = MouseEvent::Kind;
        if (sameWord(w, "move")) {
          add(step::Mouse{mouseEvent(K::Move, MouseButton::None, x, y, m, held)});
        } else {
          const bool down = sameWord(w, "down"), up = sameWord(w, "up");
          // For click and dblclick both flags are false, so both branches run and give a press and
          // a release; "down" and "up" run one branch each.
          if (down || !up) {
            setHeld(held, m.button, true);
            add(step::Mouse{mouseEvent(K::Down, m.button, x, y, m, held)});
          }
          if (up || !down) {
            setHeld(held, m.button, false);
            add(step::Mouse{mouseEvent(K::Up, m.button, x, y, m, held)});
          }
          if (sameWord(w, "dblclick")) {
            // The platform sends down, up, double-click, up.
            setHeld(held, m.button, true);
            add(step::Mouse{mouseEvent(K::DoubleClick, m.button, x, y, m, held)});
            setHeld(held, m.button, false);
            add(step::Mouse{mouseEvent(K::Up, m.button, x, y, m, held)});
          }
        }
      } else {
        if (p.count() < 2) return fail("'key' wants a key name");
        const int code = keyCodeForName(p.at(1).text);
        if (code == 0) return fail("unknown key '" + p.at(1).text + "'");
        // modifiers accepts button names and leaves why empty for them, so this line supplies the
        // message itself.
        if (!modifiers(p, 2, m, why) || m.buttonGiven) return fail(why.empty() ? "keys take shift or ctrl" : why);
        add(step::Key{KeyEvent{code, m.shift, m.ctrl}});
      }
      return true;
    };
    if (block) {
      if (sameWord(w, "end")) {
        // The block becomes one item, and the reset sends the following lines back to the main
        // window: a moved-from optional still counts as set.
        script.items.push_back(std::move(*block));
        block.reset();
        continue;
      }
      // An empty why after dialogStep has to mean an unknown word, so nothing may be left in it.
      why.clear();
      if (isMouseWord(w) || sameWord(w, "key")) {
        if (!input(block->steps)) return false;
        continue;
      }
      if (sameWord(w, "png") || sameWord(w, "json")) {
        if (!snapshotLine(p, block->steps)) return fail(why);
        continue;
      }
      if (!dialogStep(p, block->steps, why))
        return fail(why.empty() ? "'" + w + "' cannot be used inside a dialog block" : why);
      continue;
    }

    if (sameWord(w, "size")) {
      if (!p.wantCount(2, 2) || !p.integer(1, x, WINDOW_SIDE) || !p.integer(2, y, WINDOW_SIDE)) return fail(why);
      window(step::Resize{{x, y}});
    } else if (isMouseWord(w) || sameWord(w, "key")) {
      std::vector<DialogStep> steps;
      // input has already filled in the error, so a plain false is enough.
      if (!input(steps)) return false;
      for (auto& st : steps) window(std::move(st));
    } else if (sameWord(w, "menu")) {
      if (!p.wantCount(1, 1) || !p.integer(1, id, ID)) return fail(why);
      window(step::Menu{id});
    } else if (sameWord(w, "advance")) {
      if (!p.wantCount(1, 1) || !p.integer(1, v, MILLISECONDS)) return fail(why);
      window(step::Advance{static_cast<uint64_t>(v)});
    } else if (sameWord(w, "paint")) {
      if (!p.wantCount(0, 0)) return fail(why);
      window(step::Paint{});
    } else if (sameWord(w, "png") || sameWord(w, "json")) {
      if (!snapshotLine(p, script.items)) return fail(why);
    } else if (sameWord(w, "dialog")) {
      if (!p.wantCount(1, 1) || !p.integer(1, id, ID)) return fail(why);
      // Lines up to "end" now go into this block. Blocks do not nest: another "dialog" inside is
      // refused as a word that cannot be used there.
      block = play::AnswerDialog{id, {}};
      blockLine = lineNumber;
    } else if (sameWord(w, "answer")) {
      if (!p.wantCount(1, 1)) return fail(why);
      const std::string& a = p.at(1).text;
      MessageAnswer answer;
      if (sameWord(a, "ok")) answer = MessageAnswer::Ok;
      else if (sameWord(a, "yes")) answer = MessageAnswer::Yes;
      else if (sameWord(a, "no")) answer = MessageAnswer::No;
      else if (sameWord(a, "cancel")) answer = MessageAnswer::Cancel;
      else return fail("'answer' wants ok, yes, no or cancel");
      script.items.push_back(play::AnswerMessage{answer});
    } else if (sameWord(w, "file")) {
      if (!p.wantCount(1, 2)) return fail(why);
      const Token& a = p.at(1);
      // Only a bare "cancel" standing alone cancels. A file with the name cancel or error has to
      // be quoted to be taken as a path.
      if (!a.quoted && sameWord(a.text, "cancel") && p.count() == 2) {
        script.items.push_back(play::AnswerFile{{false, {}, 0}});
      } else if (!a.quoted && sameWord(a.text, "error")) {
        if (p.count() != 3) return fail("'file error' wants a code");
        if (!p.integer(2, v, ERROR_CODE)) return fail(why);
        script.items.push_back(play::AnswerFile{{false, {}, static_cast<unsigned>(v)}});
      } else {
        if (p.count() != 2) return fail("'file' wants a path, cancel, or error CODE");
        script.items.push_back(play::AnswerFile{{true, a.text, 0}});
      }
    } else {
      // A dialog step outside a block acts on the main window's own controls.
      std::vector<DialogStep> steps;
      why.clear();
      if (!dialogStep(p, steps, why)) return fail(why.empty() ? "unknown command '" + w + "'" : why);
      for (auto& s : steps) window(std::move(s));
    }
  }
  if (block) {
    // fail reports lineNumber, so it is set back to the line that opened the block instead of the
    // last line of the script.
    lineNumber = blockLine;
    return fail("'dialog' has no 'end'");
  }
  return true;
}

namespace {

// A png or json line as the step that writes its file in the dialog open at that point.
DialogStep snapshotStep(const play::WritePng* png, const play::WriteJson* json, const Snapshots& snapshots,
                        int& failures) {
  // Exactly one of the two pointers is set; json is read whenever png is null.
  const auto& write = png ? snapshots.png : snapshots.json;
  // The path is copied because the item may be gone when the step runs, but the writer and the
  // counter are captured by reference. A writer that was not set counts as a failure too.
  return step::Call{[&write, &failures, path = png ? png->path : json->path](Dialog& open) {
    if (!write || !write(open, path)) ++failures;
  }};
}

// Runs either while the script is being queued or later from a step. Items that are not answers
// are ignored.
void queueAnswer(HeadlessHost& host, const play::Item& item, const Snapshots& snapshots, int& failures) {
  if (const auto* d = std::get_if<play::AnswerDialog>(&item)) {
    std::vector<DialogStep> steps;
    for (const play::BlockStep& b : d->steps) {
      if (const auto* s = std::get_if<DialogStep>(&b))
        steps.push_back(*s);
      else
        steps.push_back(snapshotStep(std::get_if<play::WritePng>(&b), std::get_if<play::WriteJson>(&b), snapshots,
                                     failures));
    }
    host.queueDialog(d->templateId, std::move(steps));
  }
  if (const auto* m = std::get_if<play::AnswerMessage>(&item)) host.queueMessageAnswer(m->answer);
  if (const auto* f = std::get_if<play::AnswerFile>(&item)) host.queueFileAnswer(f->result);
}

}  // namespace

// The host, the snapshots and the counter must outlive the returned steps, which refer to them;
// the script need not, as its items are copied.
std::vector<DialogStep> queueScript(HeadlessHost& host, const PlayScript& script, const Snapshots& snapshots,
                                    int& failures) {
  std::vector<DialogStep> window;
  // Once the window has a step, an answer becomes a step as well and reaches the host only when
  // the run gets there. In "answer yes", "menu 5", "answer no", yes is queued at once and no after
  // the menu step, so an answer belongs above the line that needs it.
  for (const play::Item& item : script.items) {
    const auto* png = std::get_if<play::WritePng>(&item);
    const auto* json = std::get_if<play::WriteJson>(&item);
    if (const auto* s = std::get_if<play::WindowStep>(&item))
      window.push_back(s->step);
    else if (png || json)
      window.push_back(snapshotStep(png, json, snapshots, failures));
    else if (window.empty())
      queueAnswer(host, item, snapshots, failures);
    else
      window.push_back(step::Call{[&host, &snapshots, &failures, item](Dialog&) {
        queueAnswer(host, item, snapshots, failures);
      }});
  }
  return window;
}

int readPlayScript(const std::string& path, PlayScript& script, std::ostream& err) {
  const auto bytes = readInput(path, "cannot read the script", err);
  // readInput was given the message and the error stream, so nothing more is printed here.
  if (!bytes) return EXIT_FAILED;
  PlayScriptError error;
  if (!parsePlayScript({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, script, error)) {
    err << ERROR_PREFIX << path << ":" << error.line << ": " << error.message << '\n';
    return EXIT_USAGE;
  }
  return EXIT_OK;
}

std::string scriptRunFolder(const std::string& named, std::string_view prefix, std::optional<ScratchFolder>& made,
                            std::ostream& err) {
  // The scratch folder is owned by the caller's optional and must be kept until the run is over.
  // With a named folder the optional is left as it was.
  const std::string folder = named.empty() ? made.emplace(prefix).path() : named;
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  // The outcome is judged by whether a folder is there and not by ec, so a folder that already
  // exists is fine and a path that names a file is refused.
  if (folder.empty() || !std::filesystem::is_directory(folder)) {
    err << ERROR_PREFIX << "cannot make the program folder " << folder << '\n';
    return {};
  }
  return folder;
}

void reportUnusedAnswers(const HeadlessHost& host, std::ostream& out) {
  // Silent when all three counts are zero. One leftover message answer prints "script: unused
  // answers: 0 dialogs, 1 message boxes, 0 file dialogs".
  if (host.pendingDialogScripts() + host.pendingMessageAnswers() + host.pendingFileAnswers() > 0)
    out << "script: unused answers: " << host.pendingDialogScripts() << " dialogs, " << host.pendingMessageAnswers()
        << " message boxes, " << host.pendingFileAnswers() << " file dialogs\n";
}

}  // namespace brx::tool
