/*
 * Assembles a complete demonstration module in memory and writes it to disk. The rules text, decks
 * and both orders of battle are constant tables, and buildDemoModule sizes the sheet from them,
 * fills the module's records and paints the sheet alongside. addSide joins the two halves, since
 * it gives each unit its image numbers and draws the counters at those same places.
 * writeDemoModule encodes the result as a module file, a graphics file and, if asked for, a PNG.
 */
#include "tools/demo_module/demo_module.h"

#include "common/byte_codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "common/dib.h"
#include "platform/file_io.h"
#include "platform/png_writer.h"
#include "tools/demo_module/counter_art.h"
#include "tools/demo_module/demo_map.h"

namespace brx::demo {

namespace {

constexpr uint8_t MODULE_ID[3] = {'D', 'M', 1};

// Adjacent literals join with nothing between them, so the space at the end of a piece separates
// two words.
constexpr std::string_view MODULE_INFO =
    "THE VARNE CROSSING - the demonstration module.\r\n"
    "Autumn, in a war that never was. The Nordmark army (blue-grey counters) marches in from "
    "the west to seize Halvern and its bridge over the Varne; the Sudland army (khaki "
    "counters) holds the river line and waits for its reserves.\r\n"
    "Every counter has two steps: full strength on the front, reduced on the striped back. "
    "Figures are attack-defence-movement. Decks: Events and Weather.";
// Stops the build when the text outgrows its field.
static_assert(MODULE_INFO.size() <= MODULE_INFO_LENGTH);

// This order is shared by VALUE_MODES and by the full and reduced figures of each Troop. The first
// three also go onto the counter's face, so they have to stay attack, defence and movement.
constexpr const char* VALUE_NAMES[VALUE_COUNT] = {"Att", "Def", "Mov", "Rng", "Mor", "Sup"};
// Attack and defence add up in a stack, it moves at its slowest, fires at its longest range,
// holds with its weakest morale and adds up its supply.
constexpr int MODE_LOWEST = 1, MODE_HIGHEST = 2, MODE_TOTAL = 3;
constexpr int VALUE_MODES[VALUE_COUNT] = {MODE_TOTAL, MODE_TOTAL, MODE_LOWEST, MODE_HIGHEST, MODE_LOWEST, MODE_TOTAL};

// The event cards mention Reinforcements and Reserves by name, so a renamed pool needs its card
// texts changed as well.
constexpr const char* FORCEPOOLS[] = {"Reinforcements", "Eliminated", "Reserves"};

// A card's number is its place in the list, counted from 1, so inserting a card renumbers those
// after it.
constexpr const char* EVENT_CARDS[] = {
    "Bridge Blown: the defender may declare one bridge destroyed. The road no longer crosses the river there.",
    "Forced March: one unit may add 2 to its movement this turn.",
    "Convoy Lost: one enemy HQ counts as out of supply until your next turn.",
    "Early Reinforcements: take one unit from Reinforcements and set it up on a road hex at your map edge.",
    "Barrage: one attack this turn is made one column better for the attacker.",
    "Sniper: choose one enemy HQ. It may not move this turn.",
    "Local Guide: one unit moves through woods as if through clear terrain this turn.",
    "Ammunition Short: your artillery may not fire this turn.",
    "Desertion: flip one of your full-strength infantry units to its reduced side.",
    "Engineers at Work: an engineer unit beside the river may bridge one adjacent river hexside.",
    "Night March: move one unit from Reserves onto the map, hidden from your opponent.",
    "Rally: flip one reduced unit next to a friendly HQ back to full strength.",
};

// The same text may appear twice: the two clear days are separate cards, numbers 1 and 2.
constexpr const char* WEATHER_CARDS[] = {
    "Clear: no effect.",
    "Clear: no effect.",
    "Fair: no effect.",
    "Overcast: artillery range is 1 less this turn.",
    "Light Rain: every hex entered off a road costs 1 more movement.",
    "Heavy Rain: every hex entered off a road costs 2 more movement. The river can be crossed at bridges only.",
    "Fog: units attack adjacent hexes only; artillery may not fire.",
    "Morning Mist: the first attack of the turn gets no artillery support.",
    "Storm: no unit moves more than 3 hexes; every attack is halved.",
    "Cold Snap: every unit outside a town has 1 less morale this turn.",
    "Heat: a unit that moves more than 4 hexes is flipped to its reduced side at the end of the turn.",
    "Clear Skies: artillery range is 1 more this turn.",
};

using Values = std::array<uint8_t, VALUE_COUNT>;

// One line of an order of battle, standing for `count` units with the same figures. The third Gren
// Rgt of the N side is named "3 Gren Rgt" and, alternately, "N Gren 3"; a troop with a count of 1
// carries no number. The main name does not tell the side, so `kind` must differ between all
// troops of both sides for names to stay unique, while a shortKind such as "Corps HQ" may serve
// both.
struct Troop {
  const char* kind;  // the name reads "<number> <kind>"
  const char* shortKind;  // the alternate name reads "<side> <shortKind> <number>"
  UnitType type;
  int count;
  Values full;
  Values reduced;
};

struct Side {
  const char* prefix;
  Colour colour;
  std::vector<Troop> troops;
};

// Thirty counters, as many as the other side, which makes the 60 units the module test expects. In
// each troop the second set of figures has a lower attack and defence together than the first.
const Side NORDMARK{"N",
                    {153, 153, 204},
                    {
                        {"Army HQ", "Army HQ", UnitType::Headquarters, 1, {1, 2, 6, 0, 7, 5}, {0, 1, 6, 0, 6, 3}},
                        {"I Corps HQ", "Corps HQ", UnitType::Headquarters, 1, {1, 2, 6, 0, 7, 4}, {0, 1, 6, 0, 6, 2}},
                        {"Gds Rgt", "Gds", UnitType::Infantry, 2, {5, 5, 4, 1, 8, 1}, {3, 3, 4, 1, 7, 1}},
                        {"Gren Rgt", "Gren", UnitType::Infantry, 12, {4, 4, 4, 1, 6, 1}, {2, 2, 4, 1, 5, 1}},
                        {"Tank Bn", "Tank", UnitType::Armour, 4, {7, 5, 8, 1, 6, 1}, {4, 3, 8, 1, 5, 1}},
                        {"Mech Bn", "Mech", UnitType::Mechanised, 2, {5, 4, 6, 1, 6, 1}, {3, 2, 6, 1, 5, 1}},
                        {"Art Bn", "Art", UnitType::Artillery, 4, {6, 2, 3, 3, 5, 1}, {3, 1, 3, 3, 4, 1}},
                        {"Hussars", "Hus", UnitType::Recon, 2, {2, 2, 9, 1, 6, 1}, {1, 1, 9, 1, 5, 1}},
                        {"Eng Bn", "Eng", UnitType::Engineer, 2, {3, 3, 4, 1, 6, 1}, {2, 2, 4, 1, 5, 1}},
                    }};

const Side SUDLAND{"S",
                   {255, 204, 102},
                   {
                       {"Field HQ", "Field HQ", UnitType::Headquarters, 1, {1, 2, 5, 0, 7, 5}, {0, 1, 5, 0, 6, 3}},
                       {"II Corps HQ", "Corps HQ", UnitType::Headquarters, 1, {1, 2, 5, 0, 7, 4}, {0, 1, 5, 0, 6, 2}},
                       {"Mtn Bde", "Mtn", UnitType::Infantry, 2, {5, 6, 3, 1, 8, 1}, {3, 4, 3, 1, 7, 1}},
                       {"Rifle Bn", "Rif", UnitType::Infantry, 14, {4, 5, 3, 1, 6, 1}, {2, 3, 3, 1, 5, 1}},
                       {"Armd Bn", "Armd", UnitType::Armour, 3, {6, 4, 7, 1, 5, 1}, {3, 2, 7, 1, 4, 1}},
                       {"Mot Bn", "Mot", UnitType::Mechanised, 1, {4, 4, 6, 1, 6, 1}, {2, 2, 6, 1, 5, 1}},
                       {"Fld Art", "Art", UnitType::Artillery, 4, {7, 2, 3, 4, 5, 1}, {4, 1, 3, 4, 4, 1}},
                       {"Lancers", "Lan", UnitType::Recon, 2, {2, 1, 8, 1, 6, 1}, {1, 1, 8, 1, 5, 1}},
                       {"Sapper Bn", "Sap", UnitType::Engineer, 2, {3, 4, 3, 1, 6, 1}, {2, 2, 3, 1, 5, 1}},
                   }};

// Counts counters rather than table lines, as every one of them needs its own unit record and
// images.
int sideSize(const Side& side) {
  int n = 0;
  for (const Troop& t : side.troops) n += t.count;
  return n;
}

// Copies text into a fixed field of `size` bytes, cut to leave room for the NUL.
void setHexes(ModuleContent& m, const DemoMap& map) {
  // Every hex gets its terrain number and default name; the towns then add an alternate name,
  // leaving the default one in place. The content must already be allocated for this map's size.
  for (int r = 1; r <= map.rows; ++r)
    for (int c = 1; c <= map.columns; ++c) {
      HexDefinition& hex = m.hex(c, r);
      hex.terrain = static_cast<uint32_t>(map.at({c, r}));
      setFixedText(hex.hexName, defaultHexName(c, r));
    }
  for (const Town& t : map.towns) setFixedText(m.hex(t.hex.col, t.hex.row).altHexName, t.name);
}

// Each side's fronts fill one row of the image grid and its backs the row below, so that
// a counter's two faces sit one above the other in the sheet.
void addSide(DemoModule& demo, const Side& side, int firstUnit, int frontRow) {
  // Only image numbers and positions come from this table; the pixels go into demo.sheet, which
  // must exist before the first call.
  const ImageTable images(demo.layout.imageRows, demo.layout.imageCols);
  int unit = firstUnit;
  int slot = 0;
  for (const Troop& troop : side.troops) {
    // unit and slot run on across the troops while k starts again at 1, so numbering is per kind
    // but images follow each other without gaps.
    for (int k = 1; k <= troop.count; ++k, ++unit, ++slot) {
      UnitDefinition& u = demo.content.units[static_cast<size_t>(unit)];
      const std::string number = std::to_string(k);
      setFixedText(u.name, paddedUnitName(troop.count == 1 ? std::string(troop.kind) : number + " " + troop.kind));
      setFixedText(u.altName, paddedUnitName(std::string(side.prefix) + " " + troop.shortKind + (troop.count == 1 ? "" : " " + number)));
      // Image numbers count from 1, row by row. The first Sudland counter, with frontRow 2 and
      // slot 0, has its front at 2 * imageCols + 1 and its back at 3 * imageCols + 1. A side must
      // not have more counters than imageCols, or its fronts would run into the row of its backs.
      const int front = frontRow * demo.layout.imageCols + slot + 1;
      const int back = front + demo.layout.imageCols;
      u.stepImage[0] = static_cast<uint16_t>(front);
      u.stepImage[1] = static_cast<uint16_t>(back);
      // The first index is the value and the second the step: 0 for full strength, 1 for reduced.
      for (int v = 0; v < VALUE_COUNT; ++v) {
        u.stepValue[v][0] = troop.full[static_cast<size_t>(v)];
        u.stepValue[v][1] = troop.reduced[static_cast<size_t>(v)];
      }
      for (int step = 0; step < 2; ++step) {
        const Values& values = step == 0 ? troop.full : troop.reduced;
        const CounterFace face{side.colour, troop.type, values[0], values[1], values[2], step == 1};
        drawCounter(demo.sheet, images.position(step == 0 ? front : back), face);
      }
    }
  }
}

void addCards(ModuleContent& m) {
  struct Deck {
    const char* name;
    const char* const* texts;
    size_t count;
  };
  const Deck decks[] = {{"Events", EVENT_CARDS, std::size(EVENT_CARDS)},
                        {"Weather", WEATHER_CARDS, std::size(WEATHER_CARDS)}};
  // Names and sizes are stored by deck from 0, but the card records count decks and cards from 1.
  // "Fog", the seventh weather card, becomes card 7 of deck 2. Both numbers are bytes, which
  // limits a deck to 255 cards.
  for (size_t d = 0; d < std::size(decks); ++d) {
    setFixedText(m.DeckNames[d], decks[d].name);
    m.DeckSizes[d] = static_cast<uint8_t>(decks[d].count);
    for (size_t c = 0; c < decks[d].count; ++c)
      m.cards.push_back({static_cast<uint8_t>(c + 1), static_cast<uint8_t>(d + 1), decks[d].texts[c]});
  }
}

}  // namespace

DemoModule buildDemoModule() {
  const DemoMap map = makeDemoMap();
  // The larger side decides, so that either one fits into its rows; at present both have 30
  // counters, and the layout is asked for 120 images.
  const int perSide = std::max(sideSize(NORDMARK), sideSize(SUDLAND));
  DemoModule demo;
  // Four rows of counters: the fronts and backs of each side.
  demo.layout = newSheetLayout(map.columns, map.rows, 4 * perSide);
  const SheetLayout& l = demo.layout;

  ModuleContent& m = demo.content;
  std::memcpy(m.ModuleId, MODULE_ID, sizeof MODULE_ID);
  m.version = MODULE_VERSION_CURRENT;
  m.columns = l.columns;
  m.rows = l.rows;
  // The count does not go below MIN_UNITS, even if the tables held fewer counters.
  m.unitCount = std::max(sideSize(NORDMARK) + sideSize(SUDLAND), MIN_UNITS);
  setFixedText(m.ModuleInfo, MODULE_INFO);
  for (int v = 0; v < VALUE_COUNT; ++v) {
    setFixedText(m.ValueNames[v], VALUE_NAMES[v]);
    // Packs two bits per value, the first value lowest. The modes 3, 3, 1, 2, 1, 3 make 3 + 12 +
    // 16 + 128 + 256 + 3072 = 3487.
    m.ValueTotalModes = static_cast<uint16_t>(m.ValueTotalModes | (VALUE_MODES[v] << (2 * v)));
  }
  m.mapTop = l.mapTop;
  m.imageRows = l.imageRows;
  m.imageCols = l.imageCols;
  m.overviewWidth = l.overviewWidth;
  m.overviewHeight = l.overviewHeight;
  m.forcepoolCount = static_cast<int>(std::size(FORCEPOOLS));
  for (int k = 0; k < m.forcepoolCount; ++k) setFixedText(m.ForcepoolNames[k], FORCEPOOLS[k]);
  // The map size and unit count have to be set before this call, and the hexes and units are
  // filled only after it.
  m.allocate();
  setHexes(m, map);
  addCards(m);

  // The sheet is built in layers: the blank ground, the map, the overview made once the map is
  // there to be shown, and then the counters.
  demo.sheet = blankSheet(l);
  paintMap(demo.sheet, l, map);
  makeOverview(demo.sheet, l);
  // One row of fronts and one of backs per side; perSide fits a row of the image grid.
  addSide(demo, NORDMARK, 1, 0);
  // Numbered straight on from the first side, so the Sudland units begin at 31.
  addSide(demo, SUDLAND, 1 + sideSize(NORDMARK), 2);
  return demo;
}

// Nothing is lost only as long as every painter keeps to cube colours. Any other colour would be
// changed here, and the graphics test would count its pixels as differing.
std::vector<uint8_t> encodeDemoGraphics(const Surface& sheet) {
  return encodeBmp8(quantizeToPalette(sheet, webPalette216()));
}

bool writeDemoModule(const std::string& folder, const std::string& pngPath, std::string& error) {
  // Everything is built before the disk is touched.
  const DemoModule demo = buildDemoModule();
  std::error_code ec;
  // A folder that already exists is no error, and a failure comes back in ec instead of as an
  // exception.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  const std::string modulePath = (std::filesystem::path(folder) / "Demo.kzf").string();
  // The files are written one by one and a failure stops at once, leaving those already written in
  // place. The PNG comes last, so when it fails the module and its graphics file are already
  // there.
  if (!replaceFile(modulePath, encodeModule(demo.content))) {
    error = "cannot write " + modulePath;
    return false;
  }
  // Derived from the module's path, so that the two files always lie side by side.
  const std::string graphicsPath = graphicsPathFor(modulePath);
  if (!replaceFile(graphicsPath, encodeDemoGraphics(demo.sheet))) {
    error = "cannot write " + graphicsPath;
    return false;
  }
  if (!pngPath.empty() && !writePng(pngPath, demo.sheet)) {
    error = "cannot write " + pngPath;
    return false;
  }
  return true;
}

}  // namespace brx::demo
