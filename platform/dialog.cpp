/*
 * Holds the state behind a dialog: the constructor turns the template's controls and the menu tree
 * into maps keyed by id, and the setters change an entry first and notify the observer, if one is
 * set, afterwards. Input runs the other way: press, deliverMouse and resizeClient bring state or
 * coordinates up to date and then call the virtual handlers. Closing goes through endDialog, where
 * the first result stands until beginRun clears it. Writes to unknown ids add nothing to the maps.
 */
#include "platform/dialog.h"

#include <algorithm>

namespace brx {

namespace {

// Flattens the menu tree into one map. Entries with id 0 (popups, separators) get no state of
// their own, but their children are still visited; if an id occurs twice, the later entry wins.
void collectMenu(const std::vector<MenuItemSpec>& items, std::map<int, MenuItemState>& out) {
  for (const auto& item : items) {
    if (item.id != 0) out[item.id] = MenuItemState{item.text, item.grayed, item.checked};
    collectMenu(item.children, out);
  }
}

// Searches depth first, an item before its children. The pointer leads into the caller's vector,
// so it lasts only while that vector is unchanged.
const MenuItemSpec* findItem(const std::vector<MenuItemSpec>& items, int id) {
  for (const auto& item : items) {
    if (item.id == id) return &item;
    if (const MenuItemSpec* inner = findItem(item.children, id)) return inner;
  }
  return nullptr;
}

}  // namespace

const MenuItemSpec* MenuTemplate::find(int itemId) const { return findItem(items, itemId); }

// The caption is read from template_, not from tmpl, which has been moved from by then; this
// relies on template_ being declared before caption_. The menu's item states are copied, but the
// template itself is kept by pointer and must outlive the dialog.
Dialog::Dialog(DialogTemplate tmpl, const MenuTemplate* menu)
    : template_(std::move(tmpl)), menuTemplate_(menu), caption_(template_.caption) {
  for (const auto& controlSpec : template_.controls) {
    ControlState& state = controls_[controlSpec.id];
    state.text = controlSpec.text;
    state.enabled = (controlSpec.style & STYLE_DISABLED) == 0;
    state.visible = (controlSpec.style & STYLE_HIDDEN) == 0;
    state.minValue = controlSpec.minValue;
    state.maxValue = controlSpec.maxValue;
  }
  if (menu) collectMenu(menu->items, menu_);
  if (template_.hasClientSurface) {
    const Size s = template_.pixelSize();
    surface_.resize(s.width, s.height, DIALOG_FACE);
  }
}

void Dialog::setCaption(std::string caption) {
  caption_ = std::move(caption);
  if (observer_) observer_->captionChanged();
}

const ControlState& Dialog::control(int id) const {
  static const ControlState none;
  auto it = controls_.find(id);
  return it == controls_.end() ? none : it->second;
}

ControlState& Dialog::mutableControl(int id) {
  static ControlState scratch;
  auto it = controls_.find(id);
  if (it == controls_.end()) {
    // The scratch entry is shared by all dialogs, so it is reset on each use; otherwise an unknown
    // id would see what an earlier write left there.
    scratch = ControlState{};
    return scratch;
  }
  return it->second;
}

std::string numberRangeText(int minValue, int maxValue) {
  return "Please enter an integer between " + std::to_string(minValue) + " and " + std::to_string(maxValue) + ".";
}

void Dialog::notifyControl(int id) {
  if (observer_ && hasControl(id)) observer_->controlChanged(id);
}

void Dialog::setText(int id, std::string text) {
  ControlState& c = mutableControl(id);
  if (const ControlSpec* controlSpec = template_.control(id); controlSpec && controlSpec->textLimit > 0 &&
                                                      text.size() > static_cast<size_t>(controlSpec->textLimit))
    text.resize(static_cast<size_t>(controlSpec->textLimit));
  c.text = std::move(text);
  notifyControl(id);
}

void Dialog::setChecked(int id, bool on) {
  mutableControl(id).checked = on;
  notifyControl(id);
}

void Dialog::setEnabled(int id, bool on) {
  mutableControl(id).enabled = on;
  notifyControl(id);
}

void Dialog::setVisible(int id, bool on) {
  mutableControl(id).visible = on;
  notifyControl(id);
}

void Dialog::clearItems(int id) {
  ControlState& c = mutableControl(id);
  c.items.clear();
  c.selection = -1;
  notifyControl(id);
}

void Dialog::addItem(int id, std::string text) {
  mutableControl(id).items.push_back(std::move(text));
  notifyControl(id);
}

void Dialog::setItems(int id, std::vector<std::string> items) {
  ControlState& c = mutableControl(id);
  c.items = std::move(items);
  if (c.selection >= static_cast<int>(c.items.size())) c.selection = -1;
  notifyControl(id);
}

std::vector<std::string> Dialog::takeItems(int id) {
  ControlState& c = mutableControl(id);
  std::vector<std::string> items = std::move(c.items);
  c.items.clear();
  c.selection = -1;
  notifyControl(id);
  return items;
}

void Dialog::setItem(int id, int index, std::string text) {
  ControlState& c = mutableControl(id);
  if (index < 0 || index >= static_cast<int>(c.items.size())) return;
  c.items[static_cast<size_t>(index)] = std::move(text);
  notifyControl(id);
}

void Dialog::setSelection(int id, int index) {
  ControlState& c = mutableControl(id);
  c.selection = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1;
  notifyControl(id);
}

void Dialog::setValue(int id, int value) {
  ControlState& c = mutableControl(id);
  // Without a real range (maximum not above minimum, as with the default 0 and 0) the value is
  // stored unclamped.
  c.value = c.maxValue > c.minValue ? std::clamp(value, c.minValue, c.maxValue) : value;
  notifyControl(id);
}

// Leaves the current value alone, so set the range before the value if the value must be clamped
// to it.
void Dialog::setRange(int id, int minValue, int maxValue) {
  ControlState& c = mutableControl(id);
  c.minValue = minValue;
  c.maxValue = maxValue;
  notifyControl(id);
}

void Dialog::setFocus(int id) {
  focus_ = id;
  if (observer_) observer_->focusChanged(id);
}

int Dialog::checkedRadio(int anyId) const {
  // A group runs from a control with STYLE_GROUP (or the first radio) to the next group start.
  const auto& cs = template_.controls;
  auto it = std::find_if(cs.begin(), cs.end(), [&](const ControlSpec& c) { return c.id == anyId; });
  if (it == cs.end()) return 0;
  auto first = it;
  // Walks back to the group's first button: with A (STYLE_GROUP), B, C, a start at C passes B and
  // stops at A.
  while (first != cs.begin() && !(first->style & STYLE_GROUP) && std::prev(first)->kind == ControlKind::RadioButton)
    --first;
  for (auto r = first; r != cs.end() && r->kind == ControlKind::RadioButton; ++r) {
    if (r != first && (r->style & STYLE_GROUP)) break;
    if (checked(r->id)) return r->id;
  }
  return 0;
}

void Dialog::checkRadio(int id) {
  const auto& cs = template_.controls;
  auto it = std::find_if(cs.begin(), cs.end(), [&](const ControlSpec& c) { return c.id == id; });
  // Without the kind check, a list placed right after a radio group would walk back into that
  // group, and the loop below would clear all its buttons.
  if (it == cs.end() || it->kind != ControlKind::RadioButton) return;
  auto first = it;
  while (first != cs.begin() && !(first->style & STYLE_GROUP) && std::prev(first)->kind == ControlKind::RadioButton)
    --first;
  for (auto r = first; r != cs.end() && r->kind == ControlKind::RadioButton; ++r) {
    if (r != first && (r->style & STYLE_GROUP)) break;
    setChecked(r->id, r->id == id);
  }
}

const MenuItemState& Dialog::menuItem(int id) const {
  static const MenuItemState none;
  auto it = menu_.find(id);
  return it == menu_.end() ? none : it->second;
}

void Dialog::setMenuText(int id, std::string text) {
  auto it = menu_.find(id);
  if (it == menu_.end()) return;
  it->second.text = std::move(text);
  if (observer_) observer_->menuChanged(id);
}

void Dialog::setMenuGrayed(int id, bool grayed) {
  auto it = menu_.find(id);
  if (it == menu_.end()) return;
  it->second.grayed = grayed;
  if (observer_) observer_->menuChanged(id);
}

void Dialog::setMenuChecked(int id, bool on) {
  auto it = menu_.find(id);
  if (it == menu_.end()) return;
  it->second.checked = on;
  if (observer_) observer_->menuChanged(id);
}

void Dialog::present(const Rect& area) {
  if (observer_) observer_->surfaceChanged(area.intersected(surface_.bounds()));
}

void Dialog::setZoom(const ClientZoom& zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  zoom_.factor = std::clamp(zoom_.factor, 1, ClientZoom::MAX_FACTOR);
  presentAll();
}

void Dialog::deliverMouse(MouseEvent mouse) {
  const Point at = zoom_.toSurface({mouse.x, mouse.y});
  mouse.x = at.x;
  mouse.y = at.y;
  onMouse(mouse);
}

void Dialog::endDialog(int result) {
  // The first result wins, so a handler that has already ended the dialog is not overruled by the
  // endDialog call that follows it in press or onClose.
  if (ended_) return;
  ended_ = true;
  result_ = result;
  if (observer_) observer_->ended();
}

void Dialog::onClose() {
  onCancel();
  endDialog(ID_CANCEL);
}

// OK works even if the template has no such control, but a disabled OK button falls through to the
// check that returns. Cancel is not subject to that check. Boxes and radio buttons change before
// onCommand, so the handler reads the new state.
void Dialog::press(int id) {
  const ControlSpec* controlSpec = template_.control(id);
  if (id == ID_OK && (!controlSpec || enabled(id))) {
    if (onOk()) endDialog(ID_OK);
    return;
  }
  if (id == ID_CANCEL) {
    onCancel();
    endDialog(ID_CANCEL);
    return;
  }
  if (controlSpec && !enabled(id)) return;
  if (controlSpec && controlSpec->kind == ControlKind::CheckBox) setChecked(id, !checked(id));
  if (controlSpec && controlSpec->kind == ControlKind::RadioButton) checkRadio(id);
  onCommand(id, ControlEvent::Click, 0);
}

void Dialog::resizeClient(Size client) {
  if (client == surface_.size()) return;
  // The surface gets its new size before onSize runs, so the handler can draw into it at once.
  surface_.resize(client.width, client.height, DIALOG_FACE);
  onSize(client);
}

}  // namespace brx
