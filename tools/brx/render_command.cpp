/*
 * Draws the map of a saved game into a PNG, as the game stands or at a chosen record of its
 * playback. runRender checks what it can of the command line before it loads anything, then loads
 * the module, its graphics sheet and the game, in that order, into a ScratchGame. With --at it
 * replays the record up to that point, and renderMapView then paints an off-screen main window
 * from the player's state. The exit status at the end is that of writing the picture.
 */
#include "tools/brx/render_command.h"

#include <charconv>

#include "common/hex_geometry.h"
#include "common/module_file.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/png_writer.h"
#include "platform/text_encoding.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "player/map/map_view.h"
#include "player/replay/replay_engine.h"
#include "player/replay/replay_position.h"
#include "player/savegame/save_commands.h"
#include "player/shell/main_window.h"
#include "resources/player_main_window.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/scratch_game.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

// Large enough for the whole of the largest map; a bound on what one picture may cost.
constexpr int LARGEST_SIDE = 16384;

// The whole text must be the number: "12x" gives none, and so does a value too large for long.
// "-3" is accepted, so callers check the range themselves.
std::optional<long> wholeNumber(std::string_view text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "AxB" (or "A,B") as two numbers.
std::optional<std::pair<long, long>> numberPair(std::string_view text, char separator) {
  // Splits at the first separator: "800x600" gives 800 and 600, while "1x2x3" fails because "2x3"
  // is not a number.
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const auto a = wholeNumber(text.substr(0, at)), b = wholeNumber(text.substr(at + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

}  // namespace

// Changes the player: the scroll position in its state is overwritten and not put back.
Surface renderMapView(Player& player, const RenderView& view) {
  const Module& m = player.module;
  // Every hex: the map picture's width and an even number of rows, since the view shows rows in pairs.
  const Size whole{MAP_VIEW_LEFT + COLUMN_PITCH * m.columns + 13, MAP_VIEW_TOP + ROW_PITCH * (m.rows + m.rows % 2) + 7};
  // When no size is asked for, the window holds the whole map, with an odd number of rows rounded
  // up: 5 rows take the height of 6.
  const Size client = view.client.value_or(whole);
  GameState& s = player.state;
  // The origin counts from 1 and the scroll position from 0. The inner max keeps the upper bound
  // from falling below 0 on an empty map, which std::clamp does not allow.
  s.scrollCol = std::clamp(view.originCol - 1, 0, std::max(m.columns - 1, 0));
  // Clearing the lowest bit makes the scroll row even: origin row 4 becomes 3, then 2, so the
  // picture starts at row 3.
  s.scrollRow = std::clamp(view.originRow - 1, 0, std::max(m.rows - 1, 0)) & ~1;

  Dialog window(mainWindowTemplate());
  window.resizeClient(client);
  // The panel colour has to go down before the map is painted, or it would cover the map.
  window.surface().fillRect(window.surface().bounds(), MAIN_WINDOW_PANEL_COLOUR);
  MapView map(player, window);
  map.repaint();
  // Drawn after the repaint so that the lifted stack lies on top of the map.
  if (view.lifted) drawLiftedStack(map, m, view.lifted->unit, view.lifted->col, view.lifted->row);
  // A picture of a given size is the whole client area, margins included.
  if (view.client) return std::move(window.surface());

  // Cuts off the left and top margins and the row added for an odd count: with 5 rows the window
  // is 6 pitches high, but the picture takes only 5 and the 7 pixels below.
  const Rect area = Rect::fromSize(MAP_VIEW_LEFT, MAP_VIEW_TOP, whole.width - MAP_VIEW_LEFT, ROW_PITCH * m.rows + 7);
  Surface picture(area.width(), area.height());
  picture.copyFrom(window.surface(), picture.bounds(), area);
  return picture;
}

int runRender(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--module", true}, {"--viewer", true}, {"--at", true},
                                         {"--png", true},    {"--size", true},   {"--origin", true}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1) return usageError(self, err, "give one saved game");
  const std::string& gamePath = parsed.positionals[0];
  const std::optional<std::string> modulePath = parsed.value("--module");
  if (!modulePath || modulePath->empty()) return usageError(self, err, "the saved game's module is needed (--module)");
  const std::optional<std::string> pngPath = parsed.value("--png");
  if (!pngPath || pngPath->empty()) return usageError(self, err, "name the picture to write (--png)");
  int viewer = OBSERVER;
  if (const std::optional<std::string> slot = parsed.value("--viewer")) {
    // One character exactly, so "07" is refused just as "8" is.
    if (slot->size() != 1 || (*slot)[0] < '0' || (*slot)[0] >= '0' + PLAYER_SLOT_COUNT)
      return usageError(self, err, "the viewer is a player slot 0..7");
    viewer = (*slot)[0] - '0';
  }
  // Without --at the position as the game stands; "start" is record 0, "end" the last.
  std::optional<long> at;
  // Kept apart from the number because the last record is not known until the record has been
  // read.
  bool atEnd = false;
  if (const std::optional<std::string> text = parsed.value("--at")) {
    if (*text == "start") {
      at = 0;
    } else if (*text == "end") {
      atEnd = true;
    } else {
      // "-1" parses as a number, so the sign needs its own test.
      at = wholeNumber(*text);
      if (!at || *at < 0) return usageError(self, err, "--at is start, end or a record number, 0 or more");
    }
  }
  RenderView view;
  if (const std::optional<std::string> text = parsed.value("--size")) {
    const auto size = numberPair(*text, 'x');
    // The limits are tested while the values are still long, so the casts to int below cannot lose
    // anything.
    if (!size || size->first < 1 || size->second < 1 || size->first > LARGEST_SIDE || size->second > LARGEST_SIDE)
      return usageError(self, err, "--size is WIDTHxHEIGHT, 1 to " + std::to_string(LARGEST_SIDE) + " pixels each");
    view.client = Size{static_cast<int>(size->first), static_cast<int>(size->second)};
  }
  std::optional<std::pair<long, long>> origin;
  if (const std::optional<std::string> text = parsed.value("--origin")) {
    // Only the lower limit can be tested here; the upper one waits until the module has given the
    // size of the map.
    origin = numberPair(*text, ',');
    if (!origin || origin->first < 1 || origin->second < 1) return usageError(self, err, "--origin is COLUMN,ROW from 1,1");
  }
  for (const std::string* input : {&gamePath, &*modulePath})
    if (refusedAsNotAFile(*input, err)) return EXIT_FAILED;
  if (!fileExists(gamePath)) {
    err << ERROR_PREFIX << gamePath << ": " << playerMessageText(MSG_PARSE_FAILED) << '\n';
    return EXIT_FAILED;
  }

  ScratchGame game;
  if (!game.ready(err)) return EXIT_FAILED;
  Player& p = game.player();
  if (!game.openModule(*modulePath, err)) return EXIT_FAILED;
  // The sheet is looked for beside the path kept in the loaded module, so openModule must have
  // succeeded first.
  const std::string sheetPath = graphicsPathFor(p.module.modulePath);
  const DibLoadResult sheet = p.sheet.load(sheetPath);
  if (!sheet.ok) {
    err << ERROR_PREFIX << sheetPath << ": " << playerMessageText(MSG_GRAPHICS_MISSING) << '\n';
    return EXIT_FAILED;
  }
  if (origin && (origin->first > p.module.columns || origin->second > p.module.rows))
    return usageError(self, err, "--origin is outside the map's " + std::to_string(p.module.columns) + " x " +
                                     std::to_string(p.module.rows) + " hexes");

  if (!game.loadGame(gamePath, err)) return EXIT_FAILED;
  if (game.loadStopped(gamePath, err)) return EXIT_FAILED;
  // Set after the load, so that the option decides and not the loaded game, and before the replay
  // engine is given p.viewer().
  p.state.viewer = viewer;

  if (at || atEnd) {
    // Records 1..N applied without animation to the position the record starts from.
    const FileBytes record = readFile(playbackPath(p)).value_or(FileBytes{});
    // A record file that could not be read was turned into empty bytes above and is reported like
    // an empty record.
    if (recordHoldsNothing(record)) {
      err << ERROR_PREFIX << gamePath << ": " << playerMessageText(MSG_NOTHING_TO_REPLAY)
          << " (the playback record is empty; without --at the position is drawn)\n";
      return EXIT_FAILED;
    }
    // The loaded game already stands after its moves. Without the reset the records would be
    // applied on top of their own result.
    resetToStartOfRecord(p.module);
    ReplayEngine engine(p.module, p.viewer(), ReplayEngine::readRecords(record));
    // The number of records is itself allowed: with 12 records, 0 to 12 pass and 13 is refused.
    // The cast is sound because negative numbers were turned away earlier.
    if (at && static_cast<unsigned long>(*at) > engine.recordCount()) {
      err << ERROR_PREFIX << gamePath << ": the playback record has " << engine.recordCount()
          << " records: --at is start (0), 1 to " << engine.recordCount() << " or end, not " << *at << '\n';
      return EXIT_FAILED;
    }
    engine.jumpTo(atEnd ? engine.recordCount() : static_cast<size_t>(*at));
    // The picture is drawn from the player's state, so what the engine's cursor holds is carried
    // over to it.
    p.state.showResolvingOnly = engine.cursor().showResolvingOnly;
    // If the replay stops in the middle of a move, the moving unit is drawn lifted at the hex the
    // cursor gives.
    if (const ReplayCursor& c = engine.cursor(); c.inMove) view.lifted = RenderView::Lifted{c.displayedUnit, c.col, c.row};
  }

  if (origin) {
    view.originCol = static_cast<int>(origin->first);
    view.originRow = static_cast<int>(origin->second);
  }
  return writeOutput(*pngPath, encodePng(renderMapView(p, view)), out, err);
}

}  // namespace brx::tool
