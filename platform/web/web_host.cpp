#include "platform/web/web_host.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>

#include "platform/client_zoom.h"
#include "platform/dialog.h"
#include "platform/mail_command.h"
#include "platform/text_encoding.h"
#include "platform/window_settings.h"

// The page's side of every call is in web_page.js (the BRX object); texts cross as UTF-8.
// clang-format off
EM_JS(int, brx_js_open, (int handle, const char* layout), { return BRX.open(handle, JSON.parse(UTF8ToString(layout))); });
EM_JS(void, brx_js_close, (int handle), { BRX.close(handle); });
// Where the window's top-left corner is (page pixels, x << 16 | y).
EM_JS(int, brx_js_position, (int handle), { return BRX.position(handle); });
EM_JS(void, brx_js_control, (int handle, int id, const char* state), { BRX.control(handle, id, JSON.parse(UTF8ToString(state))); });
EM_JS(void, brx_js_menu, (int handle, int id, const char* text, int grayed, int checked), { BRX.menu(handle, id, UTF8ToString(text), grayed, checked); });
EM_JS(void, brx_js_focus, (int handle, int id), { BRX.focus(handle, id); });
EM_JS(void, brx_js_caption, (int handle, const char* text), { BRX.caption(handle, UTF8ToString(text)); });
EM_JS(void, brx_js_zoom, (int handle, int x, int y, int factor), { BRX.zoom(handle, x, y, factor); });
// The picture (width x height words, R, G, B, A bytes) whose rectangle x, y, w, h changed.
EM_JS(void, brx_js_blit, (int handle, int width, int height, int x, int y, int w, int h, const void* rgba), {
  BRX.blit(handle, width, height, x, y, w, h, new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4));
});
EM_JS(void, brx_js_message, (int handle, const char* text, const char* caption, int icon, int buttons), {
  BRX.message(handle, UTF8ToString(text), UTF8ToString(caption), icon, buttons);
});
EM_JS(void, brx_js_file_dialog, (int handle, const char* request), { BRX.fileDialog(handle, JSON.parse(UTF8ToString(request))); });
EM_JS(void, brx_js_download, (const char* path), { BRX.download(UTF8ToString(path)); });
EM_JS(void, brx_js_sync, (), { BRX.sync(); });
EM_JS(void, brx_js_wait_cursor, (int on), { BRX.waitCursor(on); });
EM_JS(void, brx_js_cursor, (int handle, int shape), { BRX.cursor(handle, shape); });
EM_JS(void, brx_js_beep, (), { BRX.beep(); });
EM_JS(void, brx_js_help, (int context), { BRX.help(context); });
EM_JS(void, brx_js_set_clipboard, (const char* text), { BRX.setClipboard(UTF8ToString(text)); });
EM_JS(void, brx_js_mail, (const char* subject, const char* body, int fits, const char* attachment), {
  BRX.mail(UTF8ToString(subject), UTF8ToString(body), fits, UTF8ToString(attachment));
});
EM_JS(int, brx_js_screen_width, (), { return window.innerWidth; });
EM_JS(int, brx_js_screen_height, (), { return window.innerHeight; });
// A page under test fixes the wall clock that seeds the program's random numbers, as the
// desktop's scripted runs do; -1 otherwise.
EM_JS(double, brx_js_fixed_wall_seconds, (), {
  return typeof BRX_FIXED_WALL_SECONDS === 'number' ? BRX_FIXED_WALL_SECONDS : -1;
});
EM_JS(void, brx_js_key_consumed, (int consumed), { BRX.keyConsumed = consumed; });
// The next event into fields[8] and its text; the text's length, or -1 when there is none.
EM_JS(int, brx_js_next_event, (int* fields, char* text, int capacity, int userInput), {
  return BRX.nextEvent(fields, text, capacity, userInput);
});
// Hands the browser its turn until an event comes (with userInput) or `ms` pass; a wait
// shorter than a frame lasts to the next animation frame. -1: no time limit. The page wakes
// the program inside its event handler, so a key's default action and a file picker
// (which needs the user's click) are decided there.
EM_JS(void, brx_js_wait, (int ms, int userInput), {
  return Asyncify.handleSleep(function(wakeUp) { BRX.wait(ms, userInput, wakeUp); });
});
EM_JS(char*, brx_js_clipboard, (), {
  return Asyncify.handleSleep(function(wakeUp) {
    BRX.clipboard(function(text) {
      const size = lengthBytesUTF8(text) + 1;
      const out = _malloc(size);
      stringToUTF8(text, out, size);
      wakeUp(out);
    });
  });
});
// clang-format on

namespace brx {

namespace {

enum EventType {
  EV_PRESS = 1,
  EV_DOUBLE_CLICK,
  EV_EDIT,
  EV_SELECT,
  EV_SPIN,
  EV_FOCUS_IN,
  EV_FOCUS_OUT,
  EV_MENU,
  EV_MOUSE,
  EV_KEY,
  EV_RESIZE,
  EV_CLOSE,
  EV_ANSWER,
};

enum : int { MOD_SHIFT = 1, MOD_CTRL = 2, HELD_LEFT = 4, HELD_RIGHT = 8 };

struct Event {
  int type = 0, handle = 0, id = 0, a = 0, b = 0, c = 0, d = 0, flags = 0;
  std::string text;
};

// A JSON string of Windows-1252 bytes.
std::string quoted(std::string_view cp1252) {
  const std::string utf8 = cp1252ToUtf8(cp1252);
  std::string out = "\"";
  for (const char ch : utf8) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (u < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", u);
      out += esc;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string rectJson(const Rect& r) {
  return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width()) + "," +
         std::to_string(r.height()) + "]";
}

const char* kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton: return "button";
    case ControlKind::DefaultButton: return "default";
    case ControlKind::CheckBox: return "check";
    case ControlKind::RadioButton: return "radio";
    case ControlKind::GroupBox: return "group";
    case ControlKind::Label: return "label";
    case ControlKind::Edit: return "edit";
    case ControlKind::MultiLineEdit: return "multiline";
    case ControlKind::ListBox: return "list";
    case ControlKind::DropDownList: return "dropdown";
    case ControlKind::UpDown: return "updown";
    case ControlKind::Picture: return "picture";
  }
  return "label";
}

void menuJson(std::string& out, const std::vector<MenuItemSpec>& items, const Dialog& dialog) {
  out += "[";
  bool first = true;
  for (const MenuItemSpec& item : items) {
    if (!first) out += ",";
    first = false;
    if (item.separator) {
      out += "{\"separator\":true}";
      continue;
    }
    const bool known = item.id != 0 && dialog.hasMenuItem(item.id);
    const std::string& text = known ? dialog.menuItem(item.id).text : item.text;
    out += "{\"id\":" + std::to_string(item.id) + ",\"text\":" + quoted(text);
    out += ",\"grayed\":" + std::string((known ? dialog.menuItem(item.id).grayed : item.grayed) ? "true" : "false");
    out += ",\"checked\":" + std::string((known && dialog.menuItem(item.id).checked) ? "true" : "false");
    if (item.newColumn) out += ",\"newColumn\":true";
    if (!item.children.empty()) {
      out += ",\"children\":";
      menuJson(out, item.children, dialog);
    }
    out += "}";
  }
  out += "]";
}

std::string stateJson(const ControlState& s, bool multiLine) {
  std::string text = s.text;
  if (multiLine) {
    // The page's text areas hold bare line feeds; the programs' fields CR LF.
    std::string bare;
    for (size_t i = 0; i < text.size(); ++i)
      if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) bare += text[i];
    text = bare;
  }
  std::string out = "{\"text\":" + quoted(text);
  out += ",\"checked\":" + std::string(s.checked ? "true" : "false");
  out += ",\"enabled\":" + std::string(s.enabled ? "true" : "false");
  out += ",\"visible\":" + std::string(s.visible ? "true" : "false");
  out += ",\"selection\":" + std::to_string(s.selection) + ",\"items\":[";
  for (size_t i = 0; i < s.items.size(); ++i) out += (i ? "," : "") + quoted(s.items[i]);
  return out + "]}";
}

// Screens at least this large (CSS pixels) open a new player at 2 x, as the desktop does.
constexpr int FIRST_ZOOM_2_WIDTH = 1400;
constexpr int FIRST_ZOOM_2_HEIGHT = 850;
// The program folder goes to the browser's storage at most this often while the user plays.
constexpr uint64_t SYNC_PACE_MS = 2000;

}  // namespace

// One running dialog as the page shows it.
struct WebWindow final : DialogObserver {
  WebHost::Impl& impl;
  Dialog& dialog;
  int handle;
  std::optional<Rect> dirty;         // shown client pixels not yet on the canvas
  std::optional<Rect> dirtySurface;  // the surface pixels behind them
  Surface converted;                 // the surface as R, G, B, A bytes
  Surface shown;                     // the zoomed picture of `converted`
  ClientZoom shownZoom;
  bool open = false;

  WebWindow(WebHost::Impl& i, Dialog& d, int h) : impl(i), dialog(d), handle(h) { dialog.setObserver(this); }
  ~WebWindow() override {
    dialog.setObserver(nullptr);
    if (open) brx_js_close(handle);
  }
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  void controlChanged(int id) override {
    if (!open) return;
    const ControlSpec* declared = dialog.dialogTemplate().control(id);
    if (!declared) return;
    brx_js_control(handle, id, stateJson(dialog.control(id), declared->kind == ControlKind::MultiLineEdit).c_str());
  }
  void menuChanged(int id) override {
    if (!open) return;
    const MenuItemState& s = dialog.menuItem(id);
    brx_js_menu(handle, id, cp1252ToUtf8(s.text).c_str(), s.grayed, s.checked);
  }
  void focusChanged(int id) override {
    if (open) brx_js_focus(handle, id);
  }
  static std::optional<Rect> joined(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    return Rect{std::min(a->left, b.left), std::min(a->top, b.top), std::max(a->right, b.right),
                std::max(a->bottom, b.bottom)};
  }
  void surfaceChanged(const Rect& area) override {
    const Rect at = dialog.zoom().toShown(area);
    if (at.width() <= 0 || at.height() <= 0) return;
    dirty = joined(dirty, at);
    dirtySurface = joined(dirtySurface, area);
  }
  void captionChanged() override {
    if (open) brx_js_caption(handle, cp1252ToUtf8(dialog.caption()).c_str());
  }
  void ended() override {
    // A window that keeps its place opens next time where the user left it.
    if (open && dialog.keepsScreenPosition()) {
      const int at = brx_js_position(handle);
      dialog.setScreenPosition(Point{at >> 16, at & 0xFFFF});
    }
  }

  // The changed rectangle onto the canvas. The surface's 0xFFRRGGBB words are turned into
  // R, G, B, A bytes first, at 1 x, so that a zoomed picture is converted a quarter of it.
  void flush() {
    if (!open || !dialog.dialogTemplate().hasClientSurface) return;
    const Surface& surface = dialog.surface();
    if (surface.empty()) return;
    if (!(dialog.zoom() == shownZoom)) {
      shownZoom = dialog.zoom();
      brx_js_zoom(handle, shownZoom.origin.x, shownZoom.origin.y, shownZoom.factor);
      dirty = surface.bounds();
    }
    if (converted.size() != surface.size()) {
      converted = Surface(surface.width(), surface.height());
      dirtySurface = surface.bounds();
      dirty = surface.bounds();
    }
    if (dirtySurface) {
      const Rect a = dirtySurface->intersected(surface.bounds());
      dirtySurface.reset();
      const size_t w = static_cast<size_t>(std::max(a.width(), 0));
      for (int y = a.top; y < a.bottom; ++y) {
        const uint32_t* from = surface.row(y) + a.left;
        uint32_t* to = converted.row(y) + a.left;
        // 0xFFRRGGBB to a little-endian 0xAABBGGRR: the bytes R, G, B, A.
        for (size_t x = 0; x < w; ++x) {
          const uint32_t p = from[x];
          to[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        }
      }
    }
    if (!dirty) return;
    const Rect area = dirty->intersected(surface.bounds());
    dirty.reset();
    if (area.empty()) return;
    const Surface* picture = &converted;
    if (shownZoom.zoomed()) {
      if (shown.size() != surface.size()) shown = Surface(surface.width(), surface.height());
      renderShown(converted, shownZoom, shown, area);
      picture = &shown;
    }
    brx_js_blit(handle, surface.width(), surface.height(), area.left, area.top, area.width(), area.height(),
                picture->row(0));
  }
};

// The system's clock, or a fixed start of the wall clock that runs on with it.
class WebClock final : public Clock {
 public:
  uint64_t nowMs() override { return system_.nowMs(); }
  int64_t wallSeconds() override {
    if (fixedWall_ < 0) return system_.wallSeconds();
    return fixedWall_ + static_cast<int64_t>((system_.nowMs() - start_) / 1000);
  }

 private:
  SystemClock system_;
  int64_t fixedWall_ = static_cast<int64_t>(brx_js_fixed_wall_seconds());
  uint64_t start_ = system_.nowMs();
};

struct WebHost::Impl {
  struct Timer {
    int id = 0;
    uint64_t due = 0;
    const Dialog* owner = nullptr;
    std::function<void()> callback;
  };

  WebHostOptions options;
  mutable WebClock clock;
  std::vector<WebWindow*> running;  // innermost last
  std::vector<Timer> timers;
  int nextTimerId = 1;
  int nextHandle = 1;
  // A box or file dialog being answered: its handle, and the answer once it came.
  int awaited = 0;
  std::optional<Event> answer;
  struct Download {
    std::string path;
    time_t before = 0;
    int depth = 0;  // of the loop whose command asked for it
  };
  int depth = 0;  // loops running
  std::vector<Download> downloads;
  uint64_t lastSync = 0;
  bool syncDue = false;
  bool activity = false;  // events or timers since the last sync: pb.tmp may have grown

  WebWindow* window(int handle) const {
    for (WebWindow* w : running)
      if (w->handle == handle) return w;
    return nullptr;
  }

  void fireDueTimers() {
    const uint64_t now = clock.nowMs();
    // The timers due now, in the order they are due; a callback may set or cancel others.
    for (;;) {
      auto due = timers.end();
      for (auto it = timers.begin(); it != timers.end(); ++it)
        if (it->due <= now && (due == timers.end() || it->due < due->due)) due = it;
      if (due == timers.end()) return;
      std::function<void()> callback = std::move(due->callback);
      timers.erase(due);
      activity = true;
      if (callback) callback();
    }
  }

  int msToNextTimer() const {
    if (timers.empty()) return -1;
    uint64_t next = UINT64_MAX;
    for (const Timer& t : timers) next = std::min(next, t.due);
    const uint64_t now = clock.nowMs();
    return next <= now ? 0 : static_cast<int>(std::min<uint64_t>(next - now, 1u << 30));
  }

  // What changed goes to the page: pictures, files written since their save dialog, and
  // the program folder to the browser's storage.
  void flush() {
    for (WebWindow* w : running) w->flush();
    // Once the command that asked for the file is done (its loop runs again).
    for (auto it = downloads.begin(); it != downloads.end();) {
      if (depth > it->depth && it->depth > 0) {
        ++it;
        continue;
      }
      struct stat st {};
      if (::stat(it->path.c_str(), &st) == 0 && st.st_mtime >= it->before) {
        brx_js_download(it->path.c_str());
        syncDue = true;
      }
      it = downloads.erase(it);
    }
    const uint64_t now = clock.nowMs();
    if (syncDue || (activity && now - lastSync >= SYNC_PACE_MS)) {
      brx_js_sync();
      lastSync = now;
      syncDue = false;
      activity = false;
    }
  }

  bool nextEvent(Event& e, bool userInput) {
    int f[8] = {};
    char text[4096];
    const int n = brx_js_next_event(f, text, sizeof text, userInput);
    if (n < 0) return false;
    e = {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], std::string(text, static_cast<size_t>(n))};
    return true;
  }

  void dispatch(const Event& e) {
    if (e.type == EV_ANSWER) {
      if (e.handle == awaited) answer = e;
      return;
    }
    WebWindow* w = window(e.handle);
    if (!w || w->dialog.isEnded()) return;
    Dialog& d = w->dialog;
    if (e.type == EV_RESIZE) {
      d.resizeClient({std::max(e.a, 0), std::max(e.b, 0)});
      if (!d.isEnded()) d.onPaint();
      d.presentAll();
      return;
    }
    // Only the innermost window takes what the user does, and none while a box is open.
    if (w != running.back() || awaited != 0) return;
    switch (e.type) {
      case EV_PRESS:
        d.press(e.id);
        // A check box or radio button the handler did not change shows its state again.
        if (!d.isEnded()) w->controlChanged(e.id);
        break;
      case EV_DOUBLE_CLICK:
        if (d.enabled(e.id)) d.onCommand(e.id, ControlEvent::DoubleClick, 0);
        break;
      case EV_EDIT: {
        std::string text = utf8ToCp1252(e.text);
        const ControlSpec* declared = d.dialogTemplate().control(e.id);
        if (declared && declared->kind == ControlKind::MultiLineEdit) {
          std::string crlf;
          for (const char ch : text) {
            if (ch == '\n') crlf += '\r';
            crlf += ch;
          }
          text = std::move(crlf);
        }
        d.setText(e.id, std::move(text));
        if (!d.isEnded()) d.onCommand(e.id, ControlEvent::Change, 0);
        break;
      }
      case EV_SELECT:
        d.setSelection(e.id, e.a);
        if (!d.isEnded()) d.onCommand(e.id, ControlEvent::SelectionChange, e.a);
        break;
      case EV_SPIN:
        if (d.enabled(e.id)) d.onCommand(e.id, ControlEvent::SpinDelta, e.a);
        break;
      case EV_FOCUS_IN:
        d.setFocus(e.id);
        if (!d.isEnded()) d.onCommand(e.id, ControlEvent::FocusIn, 0);
        break;
      case EV_FOCUS_OUT:
        d.onCommand(e.id, ControlEvent::FocusOut, 0);
        break;
      case EV_MENU:
        if (d.hasMenuItem(e.id) && !d.menuItem(e.id).grayed) d.onMenu(e.id);
        break;
      case EV_MOUSE: {
        MouseEvent m;
        m.kind = static_cast<MouseEvent::Kind>(e.a);
        m.button = static_cast<MouseButton>(e.d);
        m.x = e.b;
        m.y = e.c;
        m.shift = (e.flags & MOD_SHIFT) != 0;
        m.ctrl = (e.flags & MOD_CTRL) != 0;
        m.leftHeld = (e.flags & HELD_LEFT) != 0;
        m.rightHeld = (e.flags & HELD_RIGHT) != 0;
        d.deliverMouse(m);
        break;
      }
      case EV_KEY: {
        const KeyEvent key{e.a, (e.flags & MOD_SHIFT) != 0, (e.flags & MOD_CTRL) != 0};
        bool consumed = d.onKeyDown(key);
        if (!consumed && !d.isEnded() && key.key == vk::ESCAPE) {
          d.press(ID_CANCEL);
          consumed = true;
        } else if (!consumed && !d.isEnded() && key.key == vk::RETURN && e.b == 0) {
          // The focused push button (the page names it in id), else the default button, else OK.
          int target = ID_OK;
          const ControlSpec* focused = d.dialogTemplate().control(e.id);
          if (focused && (focused->kind == ControlKind::PushButton || focused->kind == ControlKind::DefaultButton)) {
            target = focused->id;
          } else {
            for (const ControlSpec& c : d.dialogTemplate().controls)
              if (c.kind == ControlKind::DefaultButton) {
                target = c.id;
                break;
              }
          }
          d.press(target);
          if (!d.isEnded()) w->controlChanged(target);
          consumed = true;
        }
        brx_js_key_consumed(consumed);
        break;
      }
      case EV_CLOSE:
        d.onClose();
        break;
      default:
        break;
    }
  }

  // The loop of every modal run, box and sleep: timers, then what the page sent, then the
  // pictures, then the browser's turn.
  template <typename Done>
  void runUntil(Done done, bool userInput, std::optional<uint64_t> until = std::nullopt) {
    ++depth;
    struct Leave {
      int& d;
      ~Leave() { --d; }
    } leave{depth};
    while (!done()) {
      fireDueTimers();
      if (done()) break;
      Event e;
      bool any = false;
      while (!done() && nextEvent(e, userInput)) {
        dispatch(e);
        any = true;
        activity = true;
      }
      if (done()) break;
      flush();
      if (any) continue;
      int ms = msToNextTimer();
      if (activity) {
        // Back in time to put what was played into the browser's storage.
        const uint64_t since = clock.nowMs() - lastSync;
        const int left = since >= SYNC_PACE_MS ? 0 : static_cast<int>(SYNC_PACE_MS - since);
        ms = ms < 0 ? left : std::min(ms, left);
      }
      if (until) {
        const uint64_t now = clock.nowMs();
        if (now >= *until) break;
        const int left = static_cast<int>(*until - now);
        ms = ms < 0 ? left : std::min(ms, left);
      }
      brx_js_wait(ms, userInput);
    }
    flush();
  }
};

WebHost::WebHost(WebHostOptions options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

WebHost::~WebHost() = default;

int WebHost::runModal(Dialog& dialog) {
  dialog.beginRun(this);
  WebWindow window(*impl_, dialog, impl_->nextHandle++);
  impl_->running.push_back(&window);
  struct Leave {
    Impl& impl;
    const Dialog& dialog;
    ~Leave() {
      impl.running.pop_back();
      std::erase_if(impl.timers, [this](const Impl::Timer& t) { return t.owner == &dialog; });
    }
  } leave{*impl_, dialog};

  const DialogTemplate& t = dialog.dialogTemplate();
  const bool mainWindow = t.hasClientSurface && t.resizable;
  const std::string settingsPath =
      mainWindow && !impl_->options.applicationName.empty()
          ? windowSettingsPath(impl_->options.programFolder, impl_->options.applicationName)
          : std::string();
  if (!settingsPath.empty()) {
    const std::optional<WindowSettings> settings = readWindowSettings(settingsPath);
    if (settings)
      dialog.setZoom({dialog.zoom().origin, settings->zoom});
    else if (brx_js_screen_width() >= FIRST_ZOOM_2_WIDTH && brx_js_screen_height() >= FIRST_ZOOM_2_HEIGHT)
      dialog.setZoom({dialog.zoom().origin, 2});
  }

  dialog.onInit();
  if (!dialog.isEnded()) {
    std::string layout = "{\"id\":" + std::to_string(t.id) + ",\"caption\":" + quoted(dialog.caption());
    const Size size = t.pixelSize();
    layout += ",\"width\":" + std::to_string(size.width) + ",\"height\":" + std::to_string(size.height);
    layout += ",\"left\":" + std::to_string(t.units.toPixelsX(t.rect.left)) +
            ",\"top\":" + std::to_string(t.units.toPixelsY(t.rect.top));
    layout += ",\"surface\":" + std::string(t.hasClientSurface ? "true" : "false");
    layout += ",\"resizable\":" + std::string(t.resizable ? "true" : "false");
    const Size least = dialog.minimumSize();
    layout += ",\"minWidth\":" + std::to_string(least.width) + ",\"minHeight\":" + std::to_string(least.height);
    layout += ",\"controls\":[";
    bool first = true;
    for (const ControlSpec& c : t.controls) {
      if (!first) layout += ",";
      first = false;
      layout += "{\"id\":" + std::to_string(c.id) + ",\"kind\":\"" + kindName(c.kind) + "\",\"rect\":" +
              rectJson(t.pixelRect(c)) + ",\"style\":" + std::to_string(c.style) +
              ",\"limit\":" + std::to_string(c.textLimit) + ",\"template\":" + quoted(c.text) + ",\"tabs\":[";
      for (size_t i = 0; i < c.tabStops.size(); ++i)
        layout += (i ? "," : "") + std::to_string(t.units.toPixelsX(c.tabStops[i]));
      layout += "],\"state\":" + stateJson(dialog.control(c.id), c.kind == ControlKind::MultiLineEdit) + "}";
    }
    layout += "]";
    if (const MenuTemplate* menu = dialog.menuTemplate()) {
      layout += ",\"menu\":";
      menuJson(layout, menu->items, dialog);
    }
    if (dialog.keepsScreenPosition() && dialog.screenPosition())
      layout += ",\"at\":[" + std::to_string(dialog.screenPosition()->x) + "," +
              std::to_string(dialog.screenPosition()->y) + "]";
    layout += ",\"focus\":" + std::to_string(dialog.focus()) + "}";
    // The page answers with the client's size (width << 16 | height).
    const int client = brx_js_open(window.handle, layout.c_str());
    window.open = true;
    if (t.hasClientSurface) {
      dialog.resizeClient({client >> 16, client & 0xFFFF});
      if (!dialog.isEnded()) dialog.onPaint();
      dialog.presentAll();
    }
    impl_->flush();
    if (!dialog.isEnded()) dialog.onShown();
    impl_->runUntil([&] { return dialog.isEnded(); }, true);
  }
  if (!settingsPath.empty() && window.open) {
    WindowSettings settings;
    settings.zoom = dialog.zoom().factor;
    writeWindowSettings(settingsPath, settings);
  }
  if (!dialog.isEnded()) dialog.endDialog(ID_CANCEL);
  return dialog.result();
}

MessageAnswer WebHost::messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                                  MessageButtons buttons) {
  const int handle = impl_->nextHandle++;
  const std::string shownCaption(caption.empty() ? std::string_view(impl_->options.applicationName) : caption);
  brx_js_message(handle, cp1252ToUtf8(text).c_str(), cp1252ToUtf8(shownCaption).c_str(), static_cast<int>(icon),
                 static_cast<int>(buttons));
  const int outer = impl_->awaited;
  const std::optional<Event> outerAnswer = impl_->answer;
  impl_->awaited = handle;
  impl_->answer.reset();
  impl_->runUntil([&] { return impl_->answer.has_value(); }, true);
  const int code = impl_->answer->a;
  impl_->awaited = outer;
  impl_->answer = outerAnswer;
  switch (code) {
    case 0: return MessageAnswer::Ok;
    case 1: return MessageAnswer::Cancel;
    case 2: return MessageAnswer::Yes;
    default: return MessageAnswer::No;
  }
}

FileDialogResult WebHost::fileDialog(const FileDialogRequest& request) {
  const int handle = impl_->nextHandle++;
  std::string layout = "{\"save\":" + std::string(request.save ? "true" : "false") + ",\"title\":" + quoted(request.title);
  layout += ",\"folder\":" + quoted(request.initialFolder) + ",\"name\":" + quoted(request.initialName);
  layout += ",\"filterIndex\":" + std::to_string(request.filterIndex) + ",\"filters\":[";
  for (size_t i = 0; i < request.filters.size(); ++i)
    layout += std::string(i ? "," : "") + "{\"label\":" + quoted(request.filters[i].label) +
            ",\"pattern\":" + quoted(request.filters[i].pattern) + "}";
  layout += "],\"programFolder\":" + quoted(impl_->options.programFolder) + "}";
  brx_js_file_dialog(handle, layout.c_str());
  const int outer = impl_->awaited;
  impl_->awaited = handle;
  impl_->answer.reset();
  impl_->runUntil([&] { return impl_->answer.has_value(); }, true);
  const Event e = *impl_->answer;
  impl_->awaited = outer;
  impl_->answer.reset();
  FileDialogResult result;
  result.accepted = e.a == 1;
  if (!result.accepted) return result;
  result.path = utf8ToCp1252(e.text);
  // What a save writes there is offered as a download once the command is done.
  if (request.save) impl_->downloads.push_back({result.path, std::time(nullptr) - 1, impl_->depth});
  impl_->syncDue = true;
  return result;
}

int WebHost::startTimer(int ms, std::function<void()> callback) {
  const int id = impl_->nextTimerId++;
  impl_->timers.push_back({id, impl_->clock.nowMs() + static_cast<uint64_t>(std::max(ms, 0)),
                           impl_->running.empty() ? nullptr : &impl_->running.back()->dialog, std::move(callback)});
  return id;
}

void WebHost::cancelTimer(int id) {
  std::erase_if(impl_->timers, [id](const Impl::Timer& t) { return t.id == id; });
}

void WebHost::sleep(int ms) {
  // Pictures and timers go on; what the user does waits until the sleep is over.
  const uint64_t until = impl_->clock.nowMs() + static_cast<uint64_t>(std::max(ms, 0));
  impl_->runUntil([] { return false; }, false, until);
}

void WebHost::setWaitCursor(bool on) { brx_js_wait_cursor(on); }

void WebHost::setCursorShape(const Dialog& dialog, CursorShape shape) {
  for (WebWindow* w : impl_->running)
    if (&w->dialog == &dialog) brx_js_cursor(w->handle, static_cast<int>(shape));
}

void WebHost::beep() { brx_js_beep(); }

void WebHost::showHelp(int context) { brx_js_help(context); }

std::string WebHost::programFolder() const { return impl_->options.programFolder; }

Clock& WebHost::clock() { return impl_->clock; }

std::string WebHost::clipboardText() {
  char* text = brx_js_clipboard();
  std::string out = utf8ToCp1252(text ? text : "");
  std::free(text);
  return out;
}

void WebHost::setClipboardText(std::string_view text) { brx_js_set_clipboard(cp1252ToUtf8(text).c_str()); }

bool WebHost::composeMail(const MailMessage& message) {
  // The mail link carries what fits; a longer body goes to the clipboard for pasting.
  const bool fits = fitsMailLink(message);
  brx_js_mail(cp1252ToUtf8(message.subject).c_str(), cp1252ToUtf8(message.body).c_str(), fits,
              message.attachment.c_str());
  return true;
}

}  // namespace brx
