#include "player/replay/replay_command.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/byte_codec.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/keys.h"
#include "player/comments/comment_dialogs.h"
#include "player/core/card_texts.h"
#include "player/core/card_words.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/map/map_view.h"
#include "player/map/movement.h"
#include "player/playback/playback_record.h"
#include "player/replay/replay_engine.h"
#include "player/replay/replay_controls.h"
#include "player/replay/replay_position.h"
#include "resources/combat_dialogs.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"
#include "resources/replay_dialogs.h"

namespace brx {

namespace {

constexpr int FRAME_MS = 20;

struct CardCaptions {
  std::string_view box;
  std::string_view window;  // of the card window that follows, when one does
};
// An empty `window` is harmless for the codes that have none, since card() uses it only when the
// words say that a card is shown.
CardCaptions cardCaptions(uint8_t code) {
  switch (code) {
    case record::CARD_SHOWN_RETURNED: return {"Card Play", "Show & Return Card"};
    case record::CARD_PLACED: return {"Card Placement", {}};
    case record::CARD_GIVEN: return {"Give a Card", "Give Card"};
    case record::CARD_SHOWN: return {"Show Card", "Show Card"};
    case record::CARD_DEALT: return {"Card Deal", {}};
    default: return {"Card Play", {}};
  }
}

// The replay as the window shows it: animation, pauses and message windows. Once the
// viewer asks to stop or to go elsewhere, the rest of the record is applied silently.
class ReplayShow : public ReplayNarration {
 public:
  ReplayShow(Player& p, Dialog& window, MapView& map, Movement& movement, ReplayCommand& command, bool& autoReplay)
      : p_(p), window_(window), map_(map), movement_(movement), command_(command), auto_(autoReplay) {}

  std::optional<PauseChoice> choice;  // set when the record's narration must end
  std::optional<PauseListing> listing;  // the record list the pauses show, if any

  void lifted(const ReplayCursor& c) override {
    if (ended()) return;
    sync(c);
    scrollTo(c.col, c.row);
    map_.repaint();
    showCursor(c.col, c.row);
    movement_.showStack(c.carriedHead);
    drawCarried(c);
    pause();
  }
  // A pause after a step back or a jump: the position as it stands, the lifted stack still
  // at its cell when the position is inside a move.
  void still(const ReplayCursor& c) {
    standStill(c);
    pause();
  }
  // The position as it stands, after a step back, a jump or at the end.
  void standStill(const ReplayCursor& c) {
    sync(c);
    movement_.restoreCarriedBackground();
    if (c.inMove && c.displayedUnit != 0) scrollTo(c.col, c.row);
    if (c.showResolvingOnly) scrollTo(c.col, c.row, true);  // a combat's stop shows its hex
    map_.repaint();
    movement_.showStack(c.carriedHead);
    if (c.inMove && c.displayedUnit != 0) {
      showCursor(c.col, c.row);
      drawCarried(c);
    }
  }
  void slid(int fromCol, int fromRow, const ReplayCursor& c) override {
    if (ended()) return;
    sync(c);
    scrollTo(c.col, c.row);
    showForcepoolName(fromCol, fromRow);
    showForcepoolName(c.col, c.row);
    slide(cellPoint(fromCol, fromRow, HOLDING_SLIDE_START), cellPoint(c.col, c.row, HOLDING_SLIDE_END));
    pause();
  }
  void carriedChanged(const ReplayCursor& c) override {
    if (ended()) return;
    sync(c);
    movement_.showStack(c.carriedHead);
    movement_.redrawCarriedCounter();
  }
  void putDown(const ReplayCursor& c) override {
    if (ended()) return;
    sync(c);
    movement_.restoreCarriedBackground();
    map_.repaint();
    if (p_.module.hexes.isMapCell(c.col, c.row)) showCursor(c.col, c.row);
    pause();
  }
  void message(std::string_view text, std::string_view caption) override {
    if (ended()) return;
    // Cancel stops: an observer may face one box per hidden move.
    if (p_.host.messageBox(text, caption, MessageIcon::Information, MessageButtons::OkCancel) == MessageAnswer::Cancel)
      choice = PauseChoice::Stop;
  }
  void comment(std::string_view text, std::string_view caption) override {
    if (ended()) return;
    if (!showCommentWindow(p_, caption, text)) choice = PauseChoice::Stop;
  }
  void encryptedComment(const PlaybackItem& item, std::string_view caption) override {
    if (ended()) return;
    // A wrong password gets message 20 there, and the replay goes on.
    if (const std::optional<std::string> text = openEncryptedCommentAsked(p_, item)) comment(*text, caption);
  }
  void card(const PlaybackItem& item) override {
    if (ended()) return;
    const CardWords words = sayCardRecord(item, p_.module, p_.players, p_.state.viewer);
    if (words.sentence.empty()) return;
    const CardCaptions captions = cardCaptions(item.code);
    message(words.sentence, captions.box);
    if (choice || !words.showsCard) return;
    // A card that cannot be found shows an empty window, never the text shown last.
    const CardTextLookup found = p_.cardTexts.find(p_.host, p_.module, words.card.deck, words.card.card);
    if (found.status == CardTextStatus::Unreadable) showMessage(p_, MSG_CARD_DATA_MISSING);
    comment(found.text, captions.window);
  }
  void combatUnits(const ReplayCursor& c) override {
    if (ended()) return;
    sync(c);
    if (p_.module.hexes.isMapCell(c.col, c.row)) scrollTo(c.col, c.row, true);
    map_.repaint();
    pause();
  }
  void allChanged() override {
    if (ended()) return;
    map_.repaint();
  }

  void pause() {
    if (ended()) return;
    const PauseChoice c = ReplayCommand::pause(p_, auto_, listing ? &*listing : nullptr);
    if (c != PauseChoice::Forward) choice = c;
  }
  // Whether the narration of this record is over: the viewer chose at a pause or a box, or
  // pressed Esc in the main window.
  bool ended() {
    if (!choice && command_.stopRequested()) choice = PauseChoice::Stop;
    return choice.has_value();
  }
  void sync(const ReplayCursor& c) {
    p_.state.carriedHead = c.carriedHead;
    p_.state.showResolvingOnly = c.showResolvingOnly;
  }

 private:
  // Scrolls when the cell lies in the view's two outer columns or rows or beyond.
  void scrollTo(int col, int row, bool always = false) {
    if (!p_.module.hexes.isMapCell(col, row)) return;
    const GameState& s = p_.state;
    const bool nearEdge = col <= s.scrollCol + 2 || col > s.scrollCol + s.visibleCols - 2 || row <= s.scrollRow + 2 ||
                          row > s.scrollRow + s.visibleRows - 2;
    if (always || nearEdge) {
      movement_.restoreCarriedBackground();
      map_.centreOn(col, row);
    }
  }
  void showForcepoolName(int col, int row) {
    const Module& m = p_.module;
    const int k = col - 2;
    if (row != m.hexes.holdingRow() || k < 0 || k >= m.forcepoolCount) return;
    window_.setText(ID_FORCEPOOL, std::string(fixedText(m.ForcepoolNames[k], FORCEPOOL_NAME_LENGTH)));
  }
  void showCursor(int col, int row) {
    p_.state.mouseCol = static_cast<uint8_t>(col);
    p_.state.mouseRow = static_cast<uint8_t>(row);
    map_.drawCursor();
  }
  Point cellPoint(int col, int row, Point holding) const { return replayCellPoint(map_, p_.module, col, row, holding); }
  void drawCarried(const ReplayCursor& c) {
    const Point at = cellPoint(c.col, c.row, HOLDING_SLIDE_START);
    movement_.drawCarriedCounter(at.x, at.y);
  }
  void slide(Point from, Point to) {
    const int dx = to.x - from.x, dy = to.y - from.y;
    const int speed = std::clamp(p_.prefs.replaySpeed, 1, 255);
    int f = speed;
    if (std::abs(dx) > 425 || std::abs(dy) > 270)
      f = speed / 3;
    else if (std::abs(dx) > 210 || std::abs(dy) > 135)
      f = speed * 2 / 3;
    if (dx == 0 && dy == 0) f = 255;
    f = std::max(f, 1);  // a step of 0 would never arrive
    for (int g = 1; g < 256; g += f) {
      movement_.restoreCarriedBackground();
      const float t = static_cast<float>(g) / 255.0f;
      movement_.drawCarriedCounter(from.x + static_cast<int>(t * static_cast<float>(dx)),
                                   from.y + static_cast<int>(t * static_cast<float>(dy)));
      p_.host.sleep(FRAME_MS);
      if (ended()) return;
    }
  }

  Player& p_;
  Dialog& window_;
  MapView& map_;
  Movement& movement_;
  ReplayCommand& command_;
  bool& auto_;
};

}  // namespace

ReplayCommand::ReplayCommand(Player& player, Dialog& window, MapView& map, Movement& movement)
    : player_(player), window_(window), map_(map), movement_(movement) {}

bool ReplayCommand::running() const { return player_.state.replayRunning; }

void ReplayCommand::requestStop() {
  if (running()) stopRequested_ = true;
}

void ReplayCommand::setAutoReplay(bool on) {
  // The pointer is null between replays, and the call then does nothing.
  if (autoReplay_ != nullptr) *autoReplay_ = on;
}

PauseChoice ReplayCommand::pause(Player& player, bool& autoReplay, PauseListing* listing) {
  ReplayControls controls(player, autoReplay, listing);
  // It opens where it was left, so that a viewer who moved it off the map need not again;
  // the first time beside the map, which it would hide.
  controls.setScreenPosition(player.replayControlsPosition);
  controls.setOpensBesideOwner(true);
  player.host.runModal(controls);
  player.replayControlsPosition = controls.screenPosition();
  return controls.choice;
}

void ReplayCommand::run() {
  GameState& s = player_.state;
  if (s.replayRunning) return;
  showPrompt(player_, PROMPT_REPLAY);

  const GameState view = s;
  const std::string forcepoolText = window_.text(ID_FORCEPOOL);
  bool autoReplay = player_.prefs.autoReplay;
  autoReplay_ = &autoReplay;
  stopRequested_ = false;
  s.replayRunning = true;
  s.helpContext = HELP_CONTEXT_REPLAY;
  const auto cleanup = [&] {
    autoReplay_ = nullptr;
    movement_.restoreCarriedBackground();
    s = view;  // the view, the carried head (none), the flags and the help context
    window_.setText(ID_FORCEPOOL, forcepoolText);
  };

  const auto bytes = readFile(player_.recorder.path());
  if (!bytes || recordHoldsNothing(*bytes)) {
    showMessage(player_, MSG_NOTHING_TO_REPLAY);
    cleanup();
    return;
  }
  const ReplayBackup backup = takeBackup(player_.module, 0);
  // Said from the units as they stand, as the reports say them.
  const std::unique_ptr<PauseRecordList> list = makeList_ ? makeList_(*bytes) : nullptr;
  resetToStartOfRecord(player_.module);
  ReplayEngine engine(player_.module, player_.viewer(), ReplayEngine::readRecords(*bytes));
  s.showResolvingOnly = false;
  map_.repaint();

  ReplayShow show(player_, window_, map_, movement_, *this, autoReplay);
  if (list) show.listing.emplace(PauseListing{*list});
  // The list marks the record being shown: the one a step applies, or the last applied.
  const auto mark = [&](size_t applied) {
    if (show.listing) show.listing->applied = applied;
  };
  // After a step back or a jump the position is shown still, with the pause window.
  const auto showStill = [&] {
    show.choice.reset();
    mark(engine.at());
    show.still(engine.cursor());
  };
  for (;;) {
    const std::optional<PauseChoice> choice = stopRequested_ ? PauseChoice::Stop : show.choice;
    if (choice == PauseChoice::Stop) break;
    if (choice == PauseChoice::Back) {
      engine.stepBack();
      showStill();
      continue;
    }
    if (choice == PauseChoice::ToStart || choice == PauseChoice::Jump) {
      engine.jumpTo(choice == PauseChoice::Jump ? show.listing->jumpTo : 0);
      showStill();
      continue;
    }
    if (choice == PauseChoice::ToEnd) {
      engine.jumpTo(engine.recordCount());
      show.choice.reset();
      // "End of Replay" stands over the final position, not the pause it was asked from.
      show.standStill(engine.cursor());
      break;
    }
    show.choice.reset();
    mark(engine.at() + 1);
    if (!engine.stepForward(&show)) break;
    show.sync(engine.cursor());
  }

  player_.host.messageBox(playerMessageText(MSG_END_OF_REPLAY), REPLAY_CAPTION_UPPER, MessageIcon::Information,
                          MessageButtons::Ok);
  movement_.restoreCarriedBackground();
  uint16_t carried = 0;
  restoreBackup(player_.module, backup, carried);
  cleanup();
  map_.repaint();
  movement_.showStack(s.shownStackHead);
  if (s.mouseCol != 0) map_.drawCursor();
}

}  // namespace brx
