/*
 * Shows one Dialog as a Qt window and carries changes both ways between them. build() makes a
 * widget for each control of the template; what the user does there reaches the dialog through the
 * user... methods and the event filter. The dialog, which holds the state, answers through the
 * observer methods, and apply() copies that state back into the widgets. The counter updating_ is
 * above zero while code rather than the user changes widgets, which keeps the edit, selection and
 * focus signals raised by that from going back as commands. run() places and shows the window,
 * then blocks in its own event loop until ended() quits it.
 */
#include "platform/qt/qt_dialog_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/qt/qt_client_area.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_menu_bar.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_up_down.h"

namespace brx {

namespace {

// Draws a list line with its tab stops (pixels from the line's left edge).
class TabStopDelegate final : public QStyledItemDelegate {
 public:
  TabStopDelegate(QList<qreal> stops, QObject* parent) : QStyledItemDelegate(parent), stops_(std::move(stops)) {}

  // Lets the style draw the row without its text, for the background and the selection, and then
  // draws the text itself, because the style would not honour the tab stops.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QStyle* style = item.widget ? item.widget->style() : nullptr;
    if (style) style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    QTextOption layout;
    layout.setWrapMode(QTextOption::NoWrap);
    QList<QTextOption::Tab> tabs;
    // Stops count from the left of the text rectangle, which starts 2 pixels inside the row: a
    // stop of 40 puts the next column 42 pixels from the row's edge.
    for (qreal stop : stops_) tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
    layout.setTabs(tabs);
    painter->save();
    painter->setPen((item.state & QStyle::State_Selected) ? item.palette.color(QPalette::HighlightedText)
                                                           : item.palette.color(QPalette::Text));
    painter->drawText(QRectF(item.rect).adjusted(2, 0, 0, 0), text, layout);
    painter->restore();
  }

 private:
  QList<qreal> stops_;
};

}  // namespace

namespace {

// Raises the counter for the length of a scope and lowers it on every way out. It is a count and
// not a flag because scopes nest: setting the focus from the event filter can lead to
// focusChanged(), and the inner scope must not end the outer one.
struct Updating {
  explicit Updating(int& depth) : depth_(depth) { ++depth_; }
  ~Updating() { --depth_; }
  Updating(const Updating&) = delete;
  Updating& operator=(const Updating&) = delete;

 private:
  int& depth_;
};

// Passes a width and a height rather than a second corner, since QRect counts its right and bottom
// edges as the last pixel inside.
QRect toQRect(const Rect& r) { return {r.left, r.top, r.width(), r.height()}; }

bool isButton(ControlKind kind) {
  return kind == ControlKind::PushButton || kind == ControlKind::DefaultButton || kind == ControlKind::CheckBox ||
         kind == ControlKind::RadioButton;
}

// Static texts treat '&' as the platform did: "&&" is an ampersand, a single one marks the
// mnemonic and is not shown.
QString staticText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the marker and copies what follows it: "&Name" gives "Name" and "R&&D" gives "R&D". A
    // '&' at the very end has nothing to mark and stays.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// Multi-line fields hold their lines with CR LF, as on the platform the programs were
// written for; the widget wants bare line feeds.
QString toWidgetText(const ControlSpec& controlSpec, const std::string& text) {
  QString q = toQt(text);
  if (controlSpec.kind == ControlKind::MultiLineEdit) q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return q;
}

// The way back from toWidgetText(): "a\nb" in the widget becomes "a\r\nb" in the dialog. Other
// kinds of control pass unchanged.
std::string fromWidgetText(const ControlSpec& controlSpec, QString text) {
  if (controlSpec.kind == ControlKind::MultiLineEdit) text.replace(u'\n', QStringLiteral("\r\n"));
  return fromQt(text);
}

}  // namespace

// With a parent the window is a dialog that blocks its owner while open; without one it is a
// top-level window of its own. The Dialog is held by reference and must outlive this object, whose
// destructor still calls it.
DialogWindow::DialogWindow(Dialog& dialog, QWidget* parent)
    : QDialog(parent, parent ? Qt::Dialog : Qt::Window), dialog_(dialog), parentWindow_(parent) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if (dialog.dialogTemplate().resizable) setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  if (parent) setWindowModality(Qt::WindowModal);
  setSizeGripEnabled(false);
  build();
  // Comes last, so that changes are reported only to a window whose client area and controls
  // exist.
  dialog_.setObserver(this);
}

// The order matters. First the dialog stops reporting here and the event filters come off, so
// nothing arrives about widgets that are being torn down; then the widgets go, and after them the
// tables that point at them.
DialogWindow::~DialogWindow() {
  dialog_.setObserver(nullptr);
  if (QWindow* handle = windowHandle()) handle->removeEventFilter(this);
  for (auto& [object, id] : idOf_) object->removeEventFilter(this);
  idOf_.clear();
  // The controls go while this object is whole: a dying list may still signal a change.
  client_->setLive(false);
  delete client_;
  client_ = nullptr;
  bindings_.clear();
  byId_.clear();
  if (menu_) delete menu_->bar();
}

void DialogWindow::build() {
  const DialogTemplate& t = dialog_.dialogTemplate();
  setWindowTitle(toQt(dialog_.caption()));
  setFont(dialogFont());

  // Without margins or spacing the client area gets exactly the pixels the template asks for,
  // below the menu bar if there is one.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (const MenuTemplate* menu = dialog_.menuTemplate()) {
    menu_ = std::make_unique<MenuBinding>(dialog_, *menu, this);
    layout->setMenuBar(menu_->bar());
  }
  const Size size = t.pixelSize();
  client_ = new ClientArea(dialog_, QSize(size.width, size.height), this);
  layout->addWidget(client_);
  if (t.resizable) {
    const Size least = dialog_.minimumSize();
    // Qt does not accept negative minimum sizes, so those count as 0, which means no minimum.
    client_->setMinimumSize(std::max(least.width, 0), std::max(least.height, 0));
    client_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  } else {
    client_->setFixedSize(size.width, size.height);
    // Holds the window at its size hint, so a dialog that is not resizable cannot be dragged
    // larger than its fixed client.
    layout->setSizeConstraint(QLayout::SetFixedSize);
  }

  // Counts the ids before any widget is made, because a binding must know from the start whether
  // its id is shared: an id used by two entries marks both of them, not just the second.
  std::map<int, int> uses;
  for (const ControlSpec& controlSpec : t.controls) ++uses[controlSpec.id];
  // If no entry at all carries the tab stop style, buildControl() leaves Qt's own focus policies
  // alone, and the Tab key still works in such a dialog.
  const bool tabStops = std::any_of(t.controls.begin(), t.controls.end(),
                                    [](const ControlSpec& c) { return (c.style & STYLE_TAB_STOP) != 0; });
  bindings_.reserve(t.controls.size());
  for (const ControlSpec& controlSpec : t.controls) {
    QWidget* widget = buildControl(controlSpec, tabStops);
    // The binding keeps a pointer into the template's control list, so that list must not change
    // or move while the window lives. The empty last member is the list of items shown so far,
    // which apply() compares against.
    bindings_.push_back({&controlSpec, widget, uses[controlSpec.id] > 1, {}});
    // The table holds an index rather than a pointer, so it does not depend on where the vector
    // keeps its elements.
    byId_.emplace(controlSpec.id, bindings_.size() - 1);
    idOf_[widget] = controlSpec.id;
    widget->installEventFilter(this);
  }
  for (Binding& b : bindings_) {
    if (b.shared) {
      // Shared ids are static texts; each keeps the text of its own template entry.
      Updating guard(updating_);
      if (auto* label = qobject_cast<QLabel*>(b.widget)) label->setText(staticText(toQt(b.controlSpec->text)));
      if (auto* group = qobject_cast<QGroupBox*>(b.widget)) group->setTitle(toQt(b.controlSpec->text));
      b.widget->setEnabled(dialog_.enabled(b.controlSpec->id));
      b.widget->setHidden(!dialog_.control(b.controlSpec->id).visible);
    } else {
      apply(b);
    }
    // Group boxes are frames behind the controls they surround.
    if (b.controlSpec->kind == ControlKind::GroupBox) b.widget->lower();
  }
  resize(sizeHint().expandedTo(minimumSizeHint()));
}

// Makes the widget for one template entry, places it and connects its signals. Text, check marks,
// items and selection are not set here; build() fills them in afterwards from the dialog's state.
QWidget* DialogWindow::buildControl(const ControlSpec& controlSpec, bool tabStops) {
  const int id = controlSpec.id;
  const DialogTemplate& t = dialog_.dialogTemplate();
  // Over a surface the texts paint their own background, as the platform's controls did.
  const bool opaque = t.hasClientSurface;
  QRect geometry = toQRect(t.pixelRect(controlSpec));
  QWidget* widget = nullptr;
  switch (controlSpec.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
      auto* button = new QPushButton(client_);
      // Inside a QDialog Qt would otherwise let each focused push button become the default one.
      // Which button Enter presses is decided in keyPressEvent().
      button->setAutoDefault(false);
      button->setDefault(controlSpec.kind == ControlKind::DefaultButton);
      connect(button, &QPushButton::clicked, this, [this, id] { userPressed(id); });
      widget = button;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(client_);
      box->setAutoFillBackground(opaque);
      // clicked comes from the user's action and not from setChecked(), so apply() can set the
      // mark without causing another press.
      connect(box, &QCheckBox::clicked, this, [this, id] { userPressed(id); });
      widget = box;
      break;
    }
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(client_);
      // The dialog's own group rule decides which buttons go off.
      radio->setAutoExclusive(false);
      radio->setAutoFillBackground(opaque);
      connect(radio, &QRadioButton::clicked, this, [this, id] { userPressed(id); });
      widget = radio;
      break;
    }
    case ControlKind::GroupBox:
      widget = new QGroupBox(client_);
      // The title sits on the frame's top line, so the first control inside has room.
      widget->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
                                           "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
      widget->setAttribute(Qt::WA_TransparentForMouseEvents);
      widget->setFocusPolicy(Qt::NoFocus);
      break;
    case ControlKind::Label: {
      auto* label = new QLabel(client_);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      // Labels stand close together (the value rows are 13 to 15 pixels apart, a label 16
      // high): a filled label would cover the descenders of the one above, so labels show
      // the window's own face under their text.
      label->setAutoFillBackground(false);
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      widget = label;
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(client_);
      // A limit of 0 means none was given and leaves the line edit's own maximum in force.
      if (controlSpec.textLimit > 0) edit->setMaxLength(controlSpec.textLimit);
      if (controlSpec.style & STYLE_PASSWORD) edit->setEchoMode(QLineEdit::Password);
      edit->setReadOnly((controlSpec.style & STYLE_READ_ONLY) != 0);
      // The pattern also matches the empty text, so a number field can be cleared.
      if (controlSpec.style & STYLE_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
      edit->setFrame(true);
      // textEdited reports typing but not setText(), unlike the textChanged signal used for the
      // multi-line field below.
      connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        if (updating_ == 0) userEdited(id, fromQt(text));
      });
      widget = edit;
      break;
    }
    case ControlKind::MultiLineEdit: {
      auto* edit = new QPlainTextEdit(client_);
      edit->setReadOnly((controlSpec.style & STYLE_READ_ONLY) != 0);
      // Tab moves on to the next control instead of being typed into the text.
      edit->setTabChangesFocus(true);
      edit->setVerticalScrollBarPolicy((controlSpec.style & STYLE_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
      edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      const ControlSpec* s = &controlSpec;
      // This signal also fires when apply() sets the text, so the test of updating_ is what stops
      // a change by the program from coming back as an edit by the user. The captured entry
      // belongs to the template and must live as long as the widget.
      connect(edit, &QPlainTextEdit::textChanged, this, [this, id, edit, s] {
        if (updating_ == 0) userEdited(id, fromWidgetText(*s, edit->toPlainText()));
      });
      widget = edit;
      break;
    }
    case ControlKind::ListBox: {
      // A view on a string model: a list of 32,767 lines is one model reset, not as many
      // widget items.
      auto* list = new QListView(client_);
      // The list is the parent of its model, and of the delegate below, because a view does not
      // take ownership of either.
      list->setModel(new QStringListModel(list));
      if (!controlSpec.tabStops.empty()) {
        QList<qreal> stops;
        for (int du : controlSpec.tabStops) stops.append(dialog_.dialogTemplate().units.toPixelsX(du));
        list->setItemDelegate(new TabStopDelegate(stops, list));
      }
      list->setEditTriggers(QAbstractItemView::NoEditTriggers);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      // Lines of one height: a list of thousands is laid out without measuring each.
      list->setUniformItemSizes(true);
      list->setVerticalScrollBarPolicy((controlSpec.style & STYLE_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      // Must follow setModel(), which gives the view a new selection model; a connection made
      // earlier would stay with the old one. No current row is reported as -1.
      connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
              [this, id](const QModelIndex& current) {
                if (updating_ == 0) userSelected(id, current.isValid() ? current.row() : -1);
              });
      if (controlSpec.style & STYLE_NOTIFY)
        connect(list, &QListView::doubleClicked, this, [this, id] {
          if (live() && dialog_.enabled(id)) dialog_.onCommand(id, ControlEvent::DoubleClick, 0);
        });
      widget = list;
      break;
    }
    case ControlKind::DropDownList: {
      auto* combo = new QComboBox(client_);
      combo->setEditable(false);
      // The template's height is that of the dropped list; the closed box is one line.
      const int lineHeight = std::max(combo->sizeHint().height(), 1);
      // The box's own line is taken off the template's height: 120 pixels with a font 16 high give
      // 120 / 16 = 7, less one is 6 visible lines. The outer max keeps at least one line for very
      // low heights.
      combo->setMaxVisibleItems(std::max(1, geometry.height() / std::max(combo->fontMetrics().height(), 1) - 1));
      geometry.setHeight(lineHeight);
      // Fires for changes made by code as well, such as the clearing and refilling in apply(),
      // hence the test of updating_.
      connect(combo, &QComboBox::currentIndexChanged, this, [this, id](int index) {
        if (updating_ == 0) userSelected(id, index);
      });
      widget = combo;
      break;
    }
    case ControlKind::UpDown:
      // Holds no value of its own as far as the dialog is concerned: each step goes out as a
      // command with its delta, and apply() has nothing to copy back.
      widget = new UpDownWidget(
          (controlSpec.style & STYLE_HORIZONTAL) != 0, (controlSpec.style & STYLE_ARROW_KEYS) != 0,
          [this, id](int delta) {
            if (live() && dialog_.enabled(id)) dialog_.onCommand(id, ControlEvent::SpinDelta, delta);
          },
          client_);
      widget->setFocusPolicy((controlSpec.style & STYLE_TAB_STOP) ? Qt::TabFocus : Qt::NoFocus);
      break;
    case ControlKind::Picture:
      // What a picture area shows is drawn by the program into the window's surface.
      widget = new QWidget(client_);
      widget->setAttribute(Qt::WA_TransparentForMouseEvents);
      widget->setFocusPolicy(Qt::NoFocus);
      break;
  }
  widget->setGeometry(geometry);
  // Once some control is marked as a tab stop, those that are not leave the Tab order but can
  // still be focused with the mouse. Widgets that take no focus stay that way.
  if (tabStops && !(controlSpec.style & STYLE_TAB_STOP) && widget->focusPolicy() != Qt::NoFocus)
    widget->setFocusPolicy(Qt::ClickFocus);
  return widget;
}

// Copies the dialog's state for one control into its widget. It may run at any time, even from
// within a signal of the same widget, so it holds the guard throughout and avoids writing texts
// and selections that already match.
void DialogWindow::apply(Binding& b) {
  Updating guard(updating_);
  const ControlSpec& controlSpec = *b.controlSpec;
  const ControlState& state = dialog_.control(controlSpec.id);
  QWidget* w = b.widget;
  w->setEnabled(state.enabled);
  w->setHidden(!state.visible);
  if (b.shared) {
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(staticText(toQt(state.text)));
    return;
  }
  switch (controlSpec.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
      static_cast<QAbstractButton*>(w)->setText(toQt(state.text));
      break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
      auto* button = static_cast<QAbstractButton*>(w);
      button->setText(toQt(state.text));
      button->setChecked(state.checked);
      break;
    }
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(w)->setTitle(toQt(state.text));
      break;
    case ControlKind::Label:
      static_cast<QLabel*>(w)->setText(staticText(toQt(state.text)));
      break;
    case ControlKind::Edit: {
      auto* edit = static_cast<QLineEdit*>(w);
      const QString text = toQt(state.text);
      // Setting even an equal text would move the caret to the end, and this runs after each
      // keystroke that the dialog reports back.
      if (edit->text() != text) edit->setText(text);
      break;
    }
    case ControlKind::MultiLineEdit: {
      auto* edit = static_cast<QPlainTextEdit*>(w);
      const QString text = toWidgetText(controlSpec, state.text);
      // Replacing the whole text would also lose the caret and the undo history, so an equal text
      // is left alone.
      if (edit->toPlainText() == text) break;
      // While the user types, a text cut to its limit keeps the caret where it was.
      const int caret = edit->textCursor().position();
      edit->setPlainText(text);
      // editing_ holds this id only while userEdited() stores the user's text. With the caret at
      // 12 and a text cut to 10 characters it ends up at 10; the min keeps it inside the text.
      if (editing_ == controlSpec.id) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(std::min(caret, static_cast<int>(text.size())));
        edit->setTextCursor(cursor);
      }
      break;
    }
    case ControlKind::ListBox: {
      auto* list = static_cast<QListView*>(w);
      auto* model = static_cast<QStringListModel*>(list->model());
      // With equal counts the model is not reset, so the current row survives. Two empty lists
      // also end up here, and there is nothing to do.
      if (b.shownItems.size() == state.items.size()) {
        // A line rewritten in place: only the lines that differ are touched.
        for (size_t i = 0; i < state.items.size(); ++i)
          if (b.shownItems[i] != state.items[i]) {
            model->setData(model->index(static_cast<int>(i)), toQt(state.items[i]));
            b.shownItems[i] = state.items[i];
          }
      } else {
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(state.items.size()));
        for (const std::string& item : state.items) lines.append(toQt(item));
        // Resets the model, which drops the current row and the selection; they are set again
        // below from the dialog's state.
        model->setStringList(lines);
        b.shownItems = state.items;
      }
      const QModelIndex current = list->currentIndex();
      // Qt keeps the current row and the selected rows apart, so both must agree with the dialog.
      // A row can be current without being selected, and comparing the row alone would miss that.
      if ((current.isValid() ? current.row() : -1) != state.selection || list->selectionModel()->hasSelection() != (state.selection >= 0)) {
        if (state.selection >= 0)
          list->selectionModel()->setCurrentIndex(model->index(state.selection), QItemSelectionModel::ClearAndSelect);
        else {
          list->selectionModel()->clearSelection();
          list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
      }
      break;
    }
    case ControlKind::DropDownList: {
      auto* combo = static_cast<QComboBox*>(w);
      if (b.shownItems != state.items) {
        combo->clear();
        for (const std::string& item : state.items) combo->addItem(toQt(item));
        b.shownItems = state.items;
      }
      // Must come after the refill, since a combo box makes the first item added to an empty list
      // current by itself. A selection of -1 shows an empty box.
      if (combo->currentIndex() != state.selection) combo->setCurrentIndex(state.selection);
      break;
    }
    case ControlKind::UpDown:
    case ControlKind::Picture:
      break;
  }
}

// Gives null for an id that no control has. For a shared id it gives just one of the widgets.
QWidget* DialogWindow::control(int id) const {
  const auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : bindings_[it->second].widget;
}

QMenuBar* DialogWindow::menuBar() const { return menu_ ? menu_->bar() : nullptr; }

QAction* DialogWindow::menuAction(int id) const { return menu_ ? menu_->action(id) : nullptr; }

void DialogWindow::place() {
  const DialogTemplate& t = dialog_.dialogTemplate();
  // The template's position is in dialog units and is turned into pixels before use.
  const QPoint offset(t.units.toPixelsX(t.rect.left), t.units.toPixelsY(t.rect.top));
  // A dialog at (0, 0) is centred over its owner or the screen, as QDialog does by itself.
  if (offset.isNull()) return;
  if (!parentWindow_) {
    move(offset);
    return;
  }
  // Positions of owned dialogs count from their owner's client area.
  const auto* owner = dynamic_cast<const DialogWindow*>(parentWindow_);
  // If the owner is a DialogWindow the offset starts at its client area, below the menu bar; for
  // another kind of parent it starts at that widget's own top-left corner.
  const QWidget* origin = owner ? static_cast<const QWidget*>(owner->clientArea()) : parentWindow_;
  move(origin->mapToGlobal(QPoint(0, 0)) + offset);
}

// Returns false when there is no usable position, and run() then tries the next way of placing the
// window.
bool DialogWindow::placeAtScreenPosition() {
  const std::optional<Point>& at = dialog_.screenPosition();
  if (!dialog_.keepsScreenPosition() || !at) return false;
  // A screen unplugged since would leave the window out of reach.
  const QPoint corner(at->x, at->y);
  if (QGuiApplication::screenAt(corner) == nullptr) return false;
  move(corner);
  return true;
}

bool DialogWindow::placeBesideOwner() {
  if (!dialog_.opensBesideOwner() || !parentWindow_) return false;
  QScreen* screen = parentWindow_->screen();
  if (!screen) return false;
  const QRect owner = parentWindow_->frameGeometry();
  const QRect room = screen->availableGeometry();
  // The window's own size is the least that is assumed for the frame.
  const QSize frame = frameGeometry().size().expandedTo(size());
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. A frame wider than the screen is thus put at the screen's left edge. The line below
  // does the same for the height.
  const int left = std::clamp(owner.left(), room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
  const int top = std::clamp(owner.top(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
  // Right of the owner, left of it, below it, above it: the first the screen has room for.
  if (owner.right() + 1 + frame.width() <= room.right() + 1)
    move(owner.right() + 1, top);
  else if (owner.left() - frame.width() >= room.left())
    move(owner.left() - frame.width(), top);
  else if (owner.bottom() + 1 + frame.height() <= room.bottom() + 1)
    move(left, owner.bottom() + 1);
  else if (owner.top() - frame.height() >= room.top())
    move(left, owner.top() - frame.height());
  else  // over the owner's bottom-right corner, away from the middle of its client
    move(std::min(owner.right(), room.right()) + 1 - frame.width(), std::min(owner.bottom(), room.bottom()) + 1 - frame.height());
  return true;
}

// Shows the window and returns only when the dialog has ended. A remembered geometry comes first,
// then the large opening size, then the dialog's screen position, a place beside the owner and
// last the template's position.
void DialogWindow::run() {
  if (remembered_.isEmpty() || !restoreGeometry(remembered_)) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (openLarge_ && screen) {
      const QRect room = screen->availableGeometry();
      const QSize large(room.width() * 4 / 5, room.height() * 4 / 5);
      // On a free area of 1920 by 1080 this asks for 1536 by 864. The size is never below the one
      // build() arrived at unless the screen is smaller, and the minimum size has the last word.
      resize(large.expandedTo(size()).boundedTo(room.size()).expandedTo(minimumSize()));
      move(room.center() - QPoint(width() / 2, height() / 2));
    } else if (!placeAtScreenPosition() && !placeBesideOwner()) {
      place();
    }
  }
  show();
  shown_ = true;
  raise();
  // The native window handle is sure to exist only after show(), so the filter cannot be installed
  // before.
  activateWindow();
  // Keys are offered to the handler before any widget sees them.
  if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
  // The dialog may end while the window is being shown. ended() then found no loop to quit, and
  // entering one now would wait for an end that has already happened.
  if (dialog_.isEnded()) return;
  // After the first paint, which the loop delivers before a timer posted behind it.
  QTimer::singleShot(0, this, [this] {
    if (live()) dialog_.onShown();
  });
  QEventLoop loop;
  loop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  loop_ = nullptr;
}

// Takes clicks on buttons and also the Enter key. The handler may end the dialog, so live() is
// asked again before the widget is touched.
void DialogWindow::userPressed(int id) {
  if (!live()) return;
  dialog_.press(id);
  // A check box or radio button the handler did not change must show the state again.
  if (live()) controlChanged(id);
}

void DialogWindow::userEdited(int id, std::string text) {
  if (!live()) return;
  // Marks the field for the length of setText(), so that an apply() caused by it keeps the caret.
  // 0 means that no field is being edited.
  editing_ = id;
  dialog_.setText(id, std::move(text));
  editing_ = 0;
  // Sent after the text is stored, so the handler already finds the new text in the dialog.
  if (live()) dialog_.onCommand(id, ControlEvent::Change, 0);
}

void DialogWindow::userSelected(int id, int index) {
  if (!live()) return;
  dialog_.setSelection(id, index);
  // As with edits, the dialog holds the new selection before its handler hears of it; an index of
  // -1 means nothing is selected.
  if (live()) dialog_.onCommand(id, ControlEvent::SelectionChange, index);
}

void DialogWindow::controlChanged(int id) {
  const auto [first, last] = byId_.equal_range(id);
  for (auto it = first; it != last; ++it) apply(bindings_[it->second]);
}

void DialogWindow::menuChanged(int id) {
  if (menu_) menu_->refresh(id);
}

void DialogWindow::focusChanged(int id) {
  QWidget* w = control(id);
  if (!w || w->hasFocus()) return;
  // The focus events raised by setFocus() reach eventFilter() while the counter is up, and so are
  // not sent on as commands.
  Updating guard(updating_);
  w->setFocus(Qt::OtherFocusReason);
}

// The area comes in surface pixels and is converted to the pixels shown under the current zoom.
// update() only marks it; the painting follows from the event loop.
void DialogWindow::surfaceChanged(const Rect& area) { client_->update(toQRect(dialog_.zoom().toShown(area))); }

void DialogWindow::captionChanged() { setWindowTitle(toQt(dialog_.caption())); }

void DialogWindow::ended() {
  // The position is read before hide(), and only if the window was ever shown, so that a dialog
  // which ended earlier does not store a place it never had.
  if (shown_ && dialog_.keepsScreenPosition()) dialog_.setScreenPosition(Point{pos().x(), pos().y()});
  client_->setLive(false);
  if (menu_) menu_->setLive(false);
  hide();
  // Lets run() return. The window and its controls remain until the destructor.
  if (loop_) loop_->quit();
}

// Watches two kinds of object: the native window, for keys before any widget gets them, and the
// controls, for focus changes and double-clicks. Returning true swallows the event; the rest goes
// its normal way.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!live()) return QDialog::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress && watched == windowHandle()) {
    const KeyEvent key = keyEventFromQt(*static_cast<QKeyEvent*>(event));
    if (key.key != 0 && dialog_.onKeyDown(key)) return true;
    return QDialog::eventFilter(watched, event);
  }
  const auto found = idOf_.find(watched);
  if (found == idOf_.end()) return QDialog::eventFilter(watched, event);
  const int id = found->second;
  if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    // A drop-down opening its list keeps the focus as far as the programs are concerned.
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && updating_ == 0) {
      if (type == QEvent::FocusIn) {
        {
          // The guard covers only the recording of the focus, during which the dialog may call
          // back here. It is released before the handler runs, so focus changes made there are
          // judged on their own.
          Updating guard(updating_);
          dialog_.setFocus(id);
        }
        if (live()) dialog_.onCommand(id, ControlEvent::FocusIn, 0);
      } else {
        if (live()) dialog_.onCommand(id, ControlEvent::FocusOut, 0);
      }
    }
  } else if (type == QEvent::MouseButtonDblClick) {
    const ControlSpec* controlSpec = dialog_.dialogTemplate().control(id);
    if (controlSpec && isButton(controlSpec->kind) &&
        ((controlSpec->style & STYLE_NOTIFY) || controlSpec->kind == ControlKind::RadioButton) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      // The second click of a double-click is only the double-click for these buttons.
      dialog_.onCommand(id, ControlEvent::DoubleClick, 0);
      // The widget never sees this second press, so it does not click a second time.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Gets the keys that neither the dialog's key handler nor the focused widget has taken. After the
// dialog has ended they are dropped.
void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (!live()) return;
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    dialog_.press(ID_CANCEL);
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // The focused push button, else the default button, else OK.
    int target = ID_OK;
    // focusWidget() may be null; that is not in the table, so the search goes on to the default
    // button.
    const auto focused = idOf_.find(focusWidget());
    const ControlSpec* controlSpec = focused == idOf_.end() ? nullptr : dialog_.dialogTemplate().control(focused->second);
    if (controlSpec && (controlSpec->kind == ControlKind::PushButton || controlSpec->kind == ControlKind::DefaultButton)) {
      target = controlSpec->id;
    } else {
      const auto& cs = dialog_.dialogTemplate().controls;
      const auto def =
          std::find_if(cs.begin(), cs.end(), [](const ControlSpec& c) { return c.kind == ControlKind::DefaultButton; });
      // The first default button in template order wins; with none, the target stays ID_OK.
      if (def != cs.end()) target = def->id;
    }
    userPressed(target);
    return;
  }
  QDialog::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // Keeps Qt from hiding the window by itself. Closing is a request to the dialog, and the window
  // goes only when ended() is called.
  event->ignore();
  if (live()) dialog_.onClose();
}

// Replaces QDialog's own way of closing with a press of OK, so the dialog's handler decides what
// happens; reject() does the same with Cancel.
void DialogWindow::accept() {
  if (live()) dialog_.press(ID_OK);
}

void DialogWindow::reject() {
  if (live()) dialog_.press(ID_CANCEL);
}

}  // namespace brx
