#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/client_zoom.h"
#include "platform/dialog_template.h"
#include "platform/keys.h"
#include "platform/surface.h"

namespace brx {

class Host;

// The colour of a dialog's face; a main window's client surface starts with it, since the
// backend shows the surface as it is.
inline constexpr Colour DIALOG_FACE{240, 240, 240};

enum class ControlEvent {
  Click,
  DoubleClick,
  Change,           // edit text changed
  SelectionChange,  // list selection changed
  FocusIn,
  FocusOut,
  SpinDelta,        // up-down pressed; the value is the delta (-1 or +1)
};

// State of one control, owned by the dialog and mirrored by the backend.
struct ControlState {
  std::string text;
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  std::vector<std::string> items;  // list boxes and drop-down lists
  int selection = -1;
  int value = 0;  // up-down position
  int minValue = 0;
  int maxValue = 0;
};

struct MenuItemState {
  std::string text;
  bool grayed = false;
  bool checked = false;
};

// The text of the standard check of a number field that holds a value outside its range.
std::string numberRangeText(int minValue, int maxValue);

// What a backend wants to hear about changes made by the handler.
class DialogObserver {
 public:
  virtual ~DialogObserver() = default;
  virtual void controlChanged(int id) = 0;
  virtual void menuChanged(int id) = 0;
  virtual void focusChanged(int id) = 0;
  // The client surface changed inside this rectangle and should be shown.
  virtual void surfaceChanged(const Rect& area) = 0;
  virtual void captionChanged() = 0;
  virtual void ended() = 0;
};

// A dialog: the handler side of a template. Code reads and writes controls by id; the
// backend builds widgets and calls the on* handlers. Main windows are dialogs with a client
// surface and mouse, key, size and paint handlers.
class Dialog {
 public:
  explicit Dialog(DialogTemplate tmpl, const MenuTemplate* menu = nullptr);
  virtual ~Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  const DialogTemplate& dialogTemplate() const { return template_; }
  int templateId() const { return template_.id; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);

  // Controls by id. Unknown ids are ignored on write and read as empty.
  const ControlState& control(int id) const;
  bool hasControl(int id) const { return controls_.count(id) != 0; }
  std::string text(int id) const { return control(id).text; }
  void setText(int id, std::string text);
  bool checked(int id) const { return control(id).checked; }
  void setChecked(int id, bool on);
  bool enabled(int id) const { return control(id).enabled; }
  void setEnabled(int id, bool on);
  void setVisible(int id, bool on);
  void clearItems(int id);
  void addItem(int id, std::string text);
  // The whole list in one change (one notice to the backend, however long the list), and
  // one line replaced in place; the selection stays where it is while it is in the list.
  void setItems(int id, std::vector<std::string> items);
  void setItem(int id, int index, std::string text);
  // The lines moved out, the list left empty: a long list shown again and again is lent to
  // the window instead of copied.
  std::vector<std::string> takeItems(int id);
  const std::vector<std::string>& items(int id) const { return control(id).items; }
  int selection(int id) const { return control(id).selection; }
  void setSelection(int id, int index);
  int value(int id) const { return control(id).value; }
  void setValue(int id, int value);
  void setRange(int id, int minValue, int maxValue);
  int focus() const { return focus_; }
  void setFocus(int id);
  // The radio button checked among the group that holds `anyId`, or 0.
  int checkedRadio(int anyId) const;
  void checkRadio(int id);  // checks id and clears the other buttons of its group

  // Menu items by id.
  bool hasMenuItem(int id) const { return menu_.count(id) != 0; }
  const MenuItemState& menuItem(int id) const;
  void setMenuText(int id, std::string text);
  void setMenuGrayed(int id, bool grayed);
  void setMenuChecked(int id, bool checked);
  const MenuTemplate* menuTemplate() const { return menuTemplate_; }

  // Client area of a main window; empty for ordinary dialogs.
  Surface& surface() { return surface_; }
  const Surface& surface() const { return surface_; }
  // Tell the backend that part of the surface changed.
  void present(const Rect& area);
  void presentAll() { present(surface_.bounds()); }
  // How the backend shows the surface (main windows only); see client_zoom.h. A change
  // shows the whole client again.
  const ClientZoom& zoom() const { return zoom_; }
  void setZoom(const ClientZoom& zoom);
  // The part of the surface the client shows.
  Size shownExtent() const { return zoom_.surfaceExtent(surface_.size()); }
  // Backends report the mouse in shown client pixels; the handler gets surface pixels.
  void deliverMouse(MouseEvent shown);

  // A window that keeps its place: it opens with its top-left corner at screenPosition
  // (screen pixels) when that is set and a screen shows that point, and when it closes the
  // backend sets screenPosition to where the user left it. Other windows open at their
  // template's place (a dialog object run again, as the one Information dialog is, too).
  void setKeepsScreenPosition(bool keeps) { keepsScreenPosition_ = keeps; }
  bool keepsScreenPosition() const { return keepsScreenPosition_; }
  const std::optional<Point>& screenPosition() const { return screenPosition_; }
  void setScreenPosition(std::optional<Point> position) { screenPosition_ = position; }
  // Until it has a screen position of its own, the window opens beside its owner: right of
  // the owner's frame where the screen has room for it, else left of it, below, above, and
  // on a screen too small for any of these over the owner's bottom-right corner.
  void setOpensBesideOwner(bool beside) { opensBesideOwner_ = beside; }
  bool opensBesideOwner() const { return opensBesideOwner_; }

  // Ending.
  void endDialog(int result);
  bool isEnded() const { return ended_; }
  int result() const { return result_; }

  // Handlers. The backend calls these; tests call them through a host.
  virtual void onInit() {}
  // The window is on screen and painted: what opens now opens over it, centred on it.
  virtual void onShown() {}
  virtual void onCommand(int /*id*/, ControlEvent /*event*/, int /*value*/) {}
  // Menu commands, and keys turned into menu commands.
  virtual void onMenu(int /*id*/) {}
  // OK pressed (or Enter): return false to keep the dialog open.
  virtual bool onOk() { return true; }
  virtual void onCancel() {}
  // The close box; by default the same as Cancel.
  virtual void onClose();
  // Main windows: true when the key was consumed before the dialog's own handling.
  virtual bool onKeyDown(const KeyEvent& /*key*/) { return false; }
  virtual void onMouse(const MouseEvent& /*mouse*/) {}
  // The client area got this size; the surface is already resized.
  virtual void onSize(Size /*client*/) {}
  virtual void onPaint() {}
  // Smallest size the user may drag the window to (client pixels); 0 = no limit.
  virtual Size minimumSize() const { return {}; }

  // Convenience for backends: press a button as the user would (OK, Cancel, others).
  void press(int id);
  // The client area was resized by the backend.
  void resizeClient(Size client);

  void setObserver(DialogObserver* observer) { observer_ = observer; }
  // The host running this dialog, set while it runs.
  Host* host() const { return host_; }
  void setHost(Host* host) { host_ = host; }
  // Called by a host when a modal run starts: the same dialog object may be run again
  // (one Information dialog serves the whole run), so its end state is cleared.
  void beginRun(Host* host) {
    host_ = host;
    ended_ = false;
    result_ = 0;
  }

 private:
  ControlState& mutableControl(int id);
  void notifyControl(int id);

  DialogTemplate template_;
  const MenuTemplate* menuTemplate_;
  std::string caption_;
  std::map<int, ControlState> controls_;
  std::map<int, MenuItemState> menu_;
  int focus_ = 0;
  Surface surface_;
  ClientZoom zoom_;
  bool keepsScreenPosition_ = false;
  bool opensBesideOwner_ = false;
  std::optional<Point> screenPosition_;
  bool ended_ = false;
  int result_ = 0;
  DialogObserver* observer_ = nullptr;
  Host* host_ = nullptr;
};

}  // namespace brx
