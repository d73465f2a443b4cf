#include "player/shell/main_window.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "common/byte_codec.h"
#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/host.h"
#include "player/cards/card_dialogs.h"
#include "player/combat/combat_mode.h"
#include "player/combat/define_dice_dialog.h"
#include "player/comments/comment_dialogs.h"
#include "player/core/playback_recorder.h"
#include "player/history_view/game_history_window.h"
#include "player/history_view/record_list.h"
#include "player/history_view/record_list_window.h"
#include "player/players/players_dialogs.h"
#include "player/savegame/move_handoff.h"
#include "player/reports/report_commands.h"
#include "player/savegame/save_commands.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/shell/preferences_dialog.h"
#include "resources/history_dialogs.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"
#include "resources/player_main_window.h"

namespace brx {

namespace {

// The zoom items get the keys that work for them.
constexpr const char* ZOOM_MAP_TEXT = "Zoom Map\tCtrl++";
constexpr const char* UNZOOM_MAP_TEXT = "Unzoom Map\tCtrl+-";
constexpr const char* LOAD_TEXT = "Load\tCtrl+O";
constexpr const char* SAVE_NORMAL_TEXT = "Normal\tCtrl+S";

constexpr const char* QUIT_QUESTION = "Do you want to quit without saving your move?";

constexpr Colour PANEL_COLOUR = MAIN_WINDOW_PANEL_COLOUR;

const char* totalModeText(int mode) {
  switch (mode) {
    case 1: return "\tLowest";
    case 2: return "\tHighest";
    default: return "\tTotal";
  }
}

std::optional<Trigger> triggerOf(ControlEvent event) {
  switch (event) {
    case ControlEvent::Click: return Trigger::Click;
    case ControlEvent::DoubleClick: return Trigger::DoubleClick;
    case ControlEvent::SpinDelta: return Trigger::Spin;
    case ControlEvent::SelectionChange: return Trigger::ListSelection;
    default: return std::nullopt;
  }
}

}  // namespace

MainWindow::MainWindow(Player& player)
    : Dialog(mainWindowTemplate(), &mainMenuTemplate()),
      player_(player),
      map_(player, *this),
      movement_(player, *this, map_),
      unitCommands_(player, *this, map_, movement_),
      combat_(player, *this, map_, movement_, unitCommands_),
      replay_(player, *this, map_, movement_),
      router_(player, *this),
      turn_(player, *this) {
  router_.beforeFirstAction = [this] {
    const bool asked = turn_.questionPending();
    turn_.firstAction();
    if (asked) turnChanged();
  };
  replay_.setRecordListMaker([this](std::span<const uint8_t> record) {
    return pauseRecordList(record, player_.module, player_.players, player_.viewer());
  });
  player_.window = this;
  // The map view is what zooms; the panel and the overview stay as they are. A host that
  // remembers the window sets the factor before it opens.
  setZoom({{MAP_VIEW_LEFT, MAP_VIEW_TOP}, 1});
  movement_.setUnitCommands(&unitCommands_);
  MapHooks& hooks = map_.hooks();
  hooks.restoreCarriedBackground = [this] { movement_.restoreCarriedBackground(); };
  hooks.carriedCounterMoved = [this](int x, int y) { movement_.carriedMouseMove(x, y); };
  hooks.updatePendingCombatLabel = [this] { combat_.updatePendingLabel(); };
}

MainWindow::~MainWindow() { player_.window = nullptr; }

void MainWindow::redrawMap() {
  map_.requestErase();
  map_.repaint();
}

bool MainWindow::singleKeysOn() const { return player_.state.keyboardShortcutsOn; }

void MainWindow::onInit() {
  Player& p = player_;
  Module& m = p.module;
  GameState& s = p.state;

  // The window's icons are the backend's; the carried counter's background store is the
  // stack list's.
  p.random.seed(static_cast<uint32_t>(p.host.clock().wallSeconds()));
  surface().fillRect(surface().bounds(), PANEL_COLOUR);

  for (int v = 0; v < VALUE_COUNT; ++v) {
    setText(ID_VALUE_NAME_1 + v, std::string(fixedText(m.ValueNames[v], VALUE_NAME_LENGTH)));
    setText(ID_VALUE_TOTAL_1 + v, {});
  }
  for (int i = 0; i < 6; ++i) setText(stackSlotId(i), {});
  setText(ID_UNIT_COUNT, {});

  s.selectedForcepool = 0;
  p.players = Players{};
  s.flippedUp = false;
  s.flippedDown = false;
  s.showResolvingOnly = false;
  s.replayRunning = false;
  s.phase = Phase::Movement;
  s.nameLabelFrozen = false;
  s.combatStyle = CombatStyle::OneByOne;
  s.keyboardShortcutsOn = true;
  s.showTerrain = false;
  s.scrollCol = 0;
  s.scrollRow = 0;
  s.viewer = OBSERVER;
  movement_.allowCarriedCounter(true);
  s.helpContext = 0;

  // The text-save code is a constant table; the replay controls find their position when
  // they open.
  p.cards.reset(m);
  setText(ID_FORCEPOOL, m.forcepoolCount > 0 ? std::string(fixedText(m.ForcepoolNames[0], FORCEPOOL_NAME_LENGTH))
                                             : std::string());
  setText(ID_HEX_NAME, {});
  setText(ID_NUM_COMBATS, {});
  setText(ID_COMBAT_STYLE, {});

  setValueMenuTexts();
  setZoomMenuStates();
  turn_.open();
  setMenuText(CMD_LOAD, LOAD_TEXT);
  setMenuText(CMD_SAVE_NORMAL, SAVE_NORMAL_TEXT);
  setRecentGameItems();

  clearItems(ID_FORCEPOOL_LIST);
  for (int k = 0; k < m.forcepoolCount; ++k)
    addItem(ID_FORCEPOOL_LIST, std::string(fixedText(m.ForcepoolNames[k], FORCEPOOL_NAME_LENGTH)));
  setSelection(ID_FORCEPOOL_LIST, 0);

  map_.clearPainted();
  map_.requestErase();
  setCardCommandsEnabled(*this, false);
  showCaption(m.moduleTitle);
  // With a saved game on the command line the game is being loaded already.
  if (p.prefs.promptFlags[PROMPT_LOAD_GAME] && savedGamePath_.empty()) showPrompt(p, PROMPT_LOAD_GAME);
}

void MainWindow::onShown() {
  // A saved game named on the command line opens as if loaded with Load, once the window
  // is there for its identification dialogs to open on.
  if (savedGamePath_.empty()) return;
  const std::string path = std::exchange(savedGamePath_, {});
  loading([&] { loadSavedGame(player_, *this, path); });
}

void MainWindow::setRecentGameItems() {
  const std::vector<std::string>& games = turn_.settings().recentGames;
  for (int i = 0; i < RECENT_GAME_ITEMS; ++i) {
    const size_t k = static_cast<size_t>(i);
    setMenuText(CMD_RECENT_GAME_1 + i,
                k < games.size() ? std::to_string(i + 1) + "  " + std::filesystem::path(games[k]).filename().string()
                                 : std::string());
  }
}

void MainWindow::loading(const std::function<void()>& load) {
  turn_.beforeLoad();
  load();
  turn_.afterLoad();
  turnChanged();
}

void MainWindow::saving(const std::function<void()>& save) {
  turn_.beforeSave();
  save();
  turn_.afterSave();
  turnChanged();
}

void MainWindow::turnChanged() {
  setRecentGameItems();
  showCaption(caption());
}

void MainWindow::openRecentGame(int index) {
  std::vector<std::string>& games = turn_.settings().recentGames;
  if (index < 0 || static_cast<size_t>(index) >= games.size()) return;
  const std::string path = games[static_cast<size_t>(index)];
  if (!fileExists(path)) {
    // Moved or deleted since: the list forgets it.
    showMessage(player_, MSG_COULD_NOT_OPEN);
    games.erase(games.begin() + index);
    turn_.keepSettings();
    setRecentGameItems();
    return;
  }
  loading([&] { loadSavedGame(player_, *this, path); });
}

void MainWindow::setValueMenuTexts() {
  const Module& m = player_.module;
  for (int v = 0; v < VALUE_COUNT; ++v)
    setMenuText(CMD_VALUE_1 + v,
                std::string(fixedText(m.ValueNames[v], VALUE_NAME_LENGTH)) + totalModeText(m.valueTotalMode(v)));
}

void MainWindow::setZoomMenuStates() {
  setMenuText(CMD_ZOOM_MAP, ZOOM_MAP_TEXT);
  setMenuText(CMD_UNZOOM_MAP, UNZOOM_MAP_TEXT);
  setMenuGrayed(CMD_ZOOM_MAP, zoom().factor >= ClientZoom::MAX_FACTOR);
  setMenuGrayed(CMD_UNZOOM_MAP, zoom().factor <= 1);
}

void MainWindow::setMapZoom(int factor) {
  factor = std::clamp(factor, 1, ClientZoom::MAX_FACTOR);
  if (factor == zoom().factor) return;
  setZoom({zoom().origin, factor});
  setZoomMenuStates();
  // The part of the map area that is no longer shown keeps old pixels nobody sees; the
  // view erases and paints the part that is.
  map_.zoomChanged();
}

void MainWindow::onCommand(int id, ControlEvent event, int value) {
  // The replay's own windows are modal, so only a nested event loop brings these here.
  if (player_.state.replayRunning) return;
  if (id == ID_FORCEPOOL_LIST && (event == ControlEvent::FocusIn || event == ControlEvent::FocusOut)) {
    player_.state.keyboardShortcutsOn = event == ControlEvent::FocusOut;
    return;
  }
  map_.clearPainted();
  const std::optional<Trigger> trigger = triggerOf(event);
  if (!trigger || !router_.admit(*trigger, id)) return;
  switch (id) {
    case ID_FORCEPOOL_LIST: movement_.selectForcepool(value); break;
    case ID_REPLAY: onMenu(CMD_REPLAY_MOVE); break;
    case ID_STACK_SLOT_1: movement_.pickFromSlot(1); break;
    case ID_STACK_SLOT_2:
    case ID_STACK_SLOT_2 + 1:
    case ID_STACK_SLOT_2 + 2:
    case ID_STACK_SLOT_2 + 3:
    case ID_STACK_SLOT_6: movement_.pickFromSlot(id - ID_STACK_SLOT_2 + 2); break;
    case ID_STACK_SCROLL: movement_.scrollStack(value); break;
    case ID_FORCEPOOL:
      if (event == ControlEvent::Click)
        movement_.forcepoolClick();
      else
        movement_.forcepoolDoubleClick();
      break;
    // In combat the button reads "RELEASE"; combat mode decides what it takes back.
    case ID_UNDO: combat_.undoButton(); break;
    case ID_COMMENT: enterComment(player_); break;
    case ID_DIE_ROLL: combat_.dieRollButton(); break;
    case ID_PHASE: combat_.phaseButton(); break;
    case ID_COMBAT_STYLE: combat_.styleButton(); break;
    case ID_RESOLVE: combat_.resolveButton(); break;
    case ID_ATTACK:
    case ID_DEFEND:
      if (event == ControlEvent::Click)
        combat_.boxClick(id == ID_DEFEND);
      else
        combat_.boxDoubleClick(id == ID_DEFEND);
      break;
    default: break;
  }
}

void MainWindow::onMenu(int id) {
  if (!player_.state.replayRunning) map_.clearPainted();
  if (!router_.admit(Trigger::Menu, id)) return;
  if (unitCommands_.handleMenu(id)) return;
  Player& p = player_;
  switch (id) {
    // The shell's own commands.
    case CMD_PREFERENCES:
      runPreferencesDialog(p);
      break;
    case CMD_QUIT:
      requestClose();
      break;
    case CMD_SHOW_TERRAIN:
      map_.toggleShowTerrain();
      break;
    case CMD_HELP:
      showHelp();
      break;
    case CMD_PROMPTS_ON:
      turnAllPromptsOn(p);
      break;
    case CMD_ABOUT:
      showAbout(p);
      break;
    case CMD_MODULE_INFO:
      showModuleInformation(p);
      break;
    case CMD_ZOOM_MAP:
      setMapZoom(zoom().factor + 1);
      break;
    case CMD_UNZOOM_MAP:
      setMapZoom(zoom().factor - 1);
      break;
    case CMD_SHOW_ONLY_UNHIDDEN:
      // Never enabled, and no key leads here.
      break;

    // The saved game, the players and the recorder.
    case CMD_LOAD:
      loading([&] { loadSavedGame(p, *this); });
      break;
    case CMD_SAVE_NORMAL:
      saving([&] { saveNormal(p, *this); });
      break;
    case CMD_SAVE_INTERNET:
      saving([&] { saveInternetEncoded(p, *this); });
      break;
    case CMD_COPY_MOVE_AS_TEXT:
      saving([&] { copyMoveAsText(p, *this); });
      break;
    case CMD_LOAD_FROM_CLIPBOARD:
      loading([&] { loadFromClipboard(p, *this); });
      break;
    case CMD_SEND_BY_EMAIL:
      saving([&] { sendByEmail(p, *this); });
      break;
    case CMD_CHANGE_PASSWORD:
      changePassword(p, p.players);
      break;
    case CMD_RESET_RECORDER:
      if (resetPlaybackRecorder(p)) {
        turn_.recordReset();
        turnChanged();
        movement_.showStack(p.state.listedStackHead);
      }
      break;
    case CMD_ASCII_MOVE:  // reports
      writeAsciiReport(p, ReportKind::Move);
      break;
    case CMD_ASCII_POSITIONS:
      writeAsciiReport(p, ReportKind::Positions);
      break;
    case CMD_ASCII_SORTED_POSITIONS:
      writeAsciiReport(p, ReportKind::SortedPositions);
      break;
    case CMD_ASCII_COMMENTS:
      writeAsciiReport(p, ReportKind::Comments);
      break;
    case CMD_DEFINE_DICE:
      defineDice(p);
      break;
    case CMD_REPLAY_MOVE:
      replay_.run();
      break;
    case CMD_GAME_HISTORY:  // a load, as Load is refused in combat
      if (combat_.inCombat()) showMessage(p, MSG_NOT_IN_COMBAT_OR_HELD);
      else loading([&] { runGameHistory(p, *this, [this] { replay_.run(); }); });
      break;
    case CMD_RECORD_LIST:
      runRecordList(p, *this);
      break;
    // The unit state commands and Hide/Unhide Units never get here: UnitCommands takes them.
    case CMD_DEAL_CARD:
      dealACard(p);
      break;
    case CMD_VIEW_HAND:
      viewYourHand(p);
      break;
    default:
      if (id >= CMD_RECENT_GAME_1 && id < CMD_RECENT_GAME_1 + RECENT_GAME_ITEMS) openRecentGame(id - CMD_RECENT_GAME_1);
      break;
  }
}

void MainWindow::deliverCommand(int id) { onMenu(id); }

bool MainWindow::onKeyDown(const KeyEvent& key) {
  if (key.key == vk::F1) {
    if (router_.admit(Trigger::Key, ACTION_HELP_KEY)) showHelp();
    return true;
  }
  if (player_.state.replayRunning) {
    // Only the replay's own keys work while it runs.
    if (!singleKeysOn() || !router_.admit(Trigger::Key, ACTION_REPLAY_KEY)) return true;
    if (key.key == vk::ESCAPE) replay_.requestStop();
    if (key.key == vk::F1 + 1 || key.key == vk::F1 + 2) replay_.setAutoReplay(key.key == vk::F1 + 2);
    return true;
  }
  // The zoom keys are the menu's, so they work whatever has the focus.
  if (key.ctrl && (key.key == vk::OEM_PLUS || key.key == vk::ADD)) {
    deliverCommand(CMD_ZOOM_MAP);
    return true;
  }
  if (key.ctrl && (key.key == vk::OEM_MINUS || key.key == vk::SUBTRACT)) {
    deliverCommand(CMD_UNZOOM_MAP);
    return true;
  }
  // Save and Load as the menu gives them, whatever has the focus.
  if (key.ctrl && (key.key == 'S' || key.key == 'O')) {
    deliverCommand(key.key == 'S' ? CMD_SAVE_NORMAL : CMD_LOAD);
    return true;
  }
  if (!singleKeysOn()) {
    // Esc would end the window as a dialog's cancel, without the save question.
    return key.key == vk::ESCAPE;
  }
  switch (key.key) {
    case vk::ESCAPE:
      // Would end the window as a dialog's cancel, without the save question.
      return true;
    case vk::SPACE:
      // Clears a paused replay's wait; the key still goes on to the dialog.
      return false;
    case vk::LEFT:
    case vk::RIGHT:
    case vk::UP:
    case vk::DOWN:
      return router_.admit(Trigger::Key, ACTION_SCROLL_KEY) && map_.scrollKey(key.key);
    case 'B': deliverCommand(CMD_FLIP_CARRIED_DOWN); return true;
    case 'C': deliverCommand(CMD_HIDE_UNITS); return true;
    case 'D': deliverCommand(CMD_UNHIDE_UNITS); return true;
    case 'F': deliverCommand(CMD_FLIP_CARRIED_UP); return true;
    case 'H': deliverCommand(CMD_SHOW_HELD_UNITS); return true;
    case 'T': deliverCommand(CMD_SHOW_TERRAIN); return true;
    case vk::ADD:
    case vk::OEM_PLUS: deliverCommand(CMD_CHANGE_FACING_COLOUR); return true;
    case vk::OEM_COMMA: deliverCommand(CMD_FACE_LEFT); return true;
    case vk::OEM_PERIOD: deliverCommand(CMD_FACE_RIGHT); return true;
    default:
      break;
  }
  if (key.key >= '1' && key.key <= '6') {
    deliverCommand(CMD_STEP_1 + (key.key - '1'));
    return true;
  }
  return false;
}

void MainWindow::onMouse(const MouseEvent& mouse) {
  // Nothing of the mouse works while a replay runs, not even the hex name under it.
  if (player_.state.replayRunning) return;
  movement_.mouseAt(mouse.x, mouse.y);
  if (mouse.kind == MouseEvent::Kind::Move) {
    map_.mouseMove(mouse.x, mouse.y);
    dragMove(mouse);
    return;
  }
  if (mouse.button != MouseButton::Left) return;
  if (mouse.kind == MouseEvent::Kind::Down) {
    if (focus() == ID_FORCEPOOL_LIST) {
      // Moved by the program, so no focus event reports it.
      setFocus(ID_FORCEPOOL);
      player_.state.keyboardShortcutsOn = true;
    }
    if (mouse.x < OVERVIEW_AREA_WIDTH && mouse.y < OVERVIEW_AREA_HEIGHT) {
      if (router_.admit(Trigger::Mouse, ACTION_OVERVIEW_CLICK)) map_.overviewClick(mouse.x, mouse.y);
    } else if (mouse.x > MAP_VIEW_LEFT && mouse.y > MAP_VIEW_TOP) {
      if (!router_.admit(Trigger::Mouse, ACTION_MAP_CLICK)) return;
      movement_.mapClick(mouse.x, mouse.y, mouse.shift);
      watchDrag(mouse);
    }
  } else if (mouse.kind == MouseEvent::Kind::DoubleClick) {
    dragFrom_.reset();
    // Its first click has run the map click already.
    if (mouse.x > MAP_VIEW_LEFT && mouse.y > MAP_VIEW_TOP && router_.admit(Trigger::Mouse, ACTION_MAP_DOUBLE_CLICK))
      movement_.mapDoubleClick();
  } else if (mouse.kind == MouseEvent::Kind::Up) {
    dragRelease(mouse);
  }
}

void MainWindow::watchDrag(const MouseEvent& press) {
  dragFrom_.reset();
  dragging_ = false;
  // Watching asks nothing yet: only a press that moves onto another hex is a drag.
  const CommandRow* drag = findCommand(Trigger::Mouse, ACTION_MAP_DRAG);
  if (drag == nullptr || failingCheck(player_, *drag) != nullptr) return;
  const std::optional<Cell> cell = map_.cellAt(press.x, press.y);
  if (!cell || player_.module.cell(cell->col, cell->row).stackHead == 0) return;
  dragFrom_ = Point{press.x, press.y};
  dragCell_ = *cell;
}

void MainWindow::dragMove(const MouseEvent& move) {
  if (!dragFrom_ || dragging_) return;
  if (!move.leftHeld) {
    dragFrom_.reset();
    return;
  }
  const std::optional<Cell> cell = map_.cellAt(move.x, move.y);
  if (!cell || *cell == dragCell_) return;
  if (!router_.admit(Trigger::Mouse, ACTION_MAP_DRAG)) {
    dragFrom_.reset();
    return;
  }
  // The lift takes the hex the button went down on, as the double-click there would.
  map_.trackMouse(dragFrom_->x, dragFrom_->y);
  movement_.mapDoubleClick();
  map_.trackMouse(move.x, move.y);
  dragging_ = movement_.carrying();
  if (!dragging_) {
    dragFrom_.reset();
    return;
  }
  map_.mouseMove(move.x, move.y);
}

void MainWindow::dragRelease(const MouseEvent& release) {
  const bool put = dragging_ && movement_.carrying() && release.x > MAP_VIEW_LEFT && release.y > MAP_VIEW_TOP;
  dragFrom_.reset();
  dragging_ = false;
  // Released elsewhere, the units stay carried, as after a double-click lift.
  if (!put) return;
  movement_.mapClick(release.x, release.y, release.shift);
  movement_.mapDoubleClick();
}

void MainWindow::onSize(Size) {
  map_.clearPainted();
  // Both backends paint right after a size change: the panel gets its background here,
  // and that paint erases the map area from it before drawing the map.
  surface().fillRect(surface().bounds(), PANEL_COLOUR);
  map_.requestErase();
}

void MainWindow::onPaint() { map_.repaint(); }

void MainWindow::onClose() { requestClose(); }

bool MainWindow::requestClose() {
  if (!player_.state.savedFlag) {
    const MessageAnswer answer =
        player_.host.messageBox(QUIT_QUESTION, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return false;
  }
  endDialog(ID_CANCEL);
  return true;
}

void MainWindow::showHelp() { player_.host.showHelp(player_.state.helpContext); }

}  // namespace brx
