/*
 * Turns a picture into an 8-bit sheet for a module, either as the whole sheet or, with --map,
 * placed into the sheet's map area. The arguments are checked before a file is opened; then the
 * module is read, its present sheet is looked up for size and palette, and the picture is read
 * under limits that follow from these. After that the two ways part: a map picture goes to
 * importMap with its hexes and grid, while a sheet picture must match the sheet's size and is
 * converted in place. Both print a description and write the result as a BMP.
 */
#include "tools/brx/sheet_import_command.h"

#include <array>
#include <charconv>

#include "common/dib.h"
#include "common/module_file.h"
#include "common/sheet_import.h"
#include "common/sheet_import_map.h"
#include "editor/core/new_module.h"
#include "platform/file_io.h"
#include "platform/small_file.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

// The flag tells whether the option takes a value. --hex may come twice, so it is gathered from
// parsed.options and not asked for with value().
constexpr std::array<OptionSpec, 6> OPTIONS = {{{"--module", true},
                                                 {"--out", true},
                                                 {"--new-palette", false},
                                                 {"--map", false},
                                                 {"--hex", true},
                                                 {"--grid", true}}};

// Succeeds only when the whole text is one decimal number that fits an int: "12a", "+5" and an
// empty text give nullopt, while "-3" is accepted. Leading zeros do not matter, so "01" is 1.
std::optional<int> number(std::string_view text) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// "0101=X,Y" (column and row in two digits each, or three each in six digits) or
// "C.R=X,Y": a hex and its centre on the picture.
std::optional<HexOnPicture> hexOption(const std::string& text) {
  // The comma is searched for from the '=' on, so one in front of it does not count. For
  // "2010=640,480" the '=' is at 4 and the comma at 8, which gives column 20, row 10, x 640 and y
  // 480.
  const size_t eq = text.find('='), comma = text.find(',', eq == std::string::npos ? 0 : eq);
  if (eq == std::string::npos || comma == std::string::npos) return std::nullopt;
  const std::string_view hex(text.data(), eq);
  std::optional<int> column, row;
  // A dot splits the hex wherever it stands; without one, the digits are cut in half. Any other
  // length, such as five digits, leaves column and row empty and is turned down below.
  if (const size_t dot = hex.find('.'); dot != std::string_view::npos) {
    column = number(hex.substr(0, dot));
    row = number(hex.substr(dot + 1));
  } else if (hex.size() == 4 || hex.size() == 6) {
    column = number(hex.substr(0, hex.size() / 2));
    row = number(hex.substr(hex.size() / 2));
  }
  const std::optional<int> x = number(std::string_view(text).substr(eq + 1, comma - eq - 1));
  const std::optional<int> y = number(std::string_view(text).substr(comma + 1));
  if (!column || !row || !x || !y) return std::nullopt;
  return HexOnPicture{*column, *row, static_cast<double>(*x), static_cast<double>(*y)};
}

// "none", "black" or "#RRGGBB"; false for anything else.
struct GridChoice {
  bool drawn = true;
  Colour colour = colours::black;
};
// On false `grid` keeps the values it had. "none" clears just `drawn`, so the colour then has no
// meaning.
bool gridOption(const std::string& text, GridChoice& grid) {
  unsigned value = 0;
  if (text == "none") {
    grid.drawn = false;
  } else if (text == "black") {
    grid.colour = colours::black;
  } else if (text.size() == 7 && text[0] == '#' &&
             std::from_chars(text.data() + 1, text.data() + 7, value, 16).ptr == text.data() + 7) {
    // Six hex digits fill 24 bits and each cast keeps the lowest eight: "#FF8000" gives red 255,
    // green 128 and blue 0. The test on the end pointer has made sure that all six were hex
    // digits.
    grid.colour = Colour{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  } else {
    return false;
  }
  return true;
}

}  // namespace

namespace {

// Places the picture on the map area of the present sheet, or of a fresh one when `current` is
// empty. `hexes` holds two entries or none, which the caller has checked; the size of any other
// list would be treated like none.
int importMap(const ModuleContent& module, const CDib& current, const Surface& picture, const std::vector<HexOnPicture>& hexes,
              GridChoice grid, bool newPalette, const std::string& picturePath, const std::string& target,
              std::ostream& out, std::ostream& err) {
  const SheetLayout layout = layoutOf(module);
  const EditableSheet sheet = current.width() > 0 ? EditableSheet::fromDib(current, webPalette216()) : newModuleSheet(module);
  // The placement is worked out from the layout the module needs, so a sheet of another size is
  // refused before any pixel is placed.
  if (sheet.width() != layout.sheetWidth() || sheet.height() != layout.sheetHeight()) {
    err << ERROR_PREFIX << "the module's sheet is " << sheet.width() << " x " << sheet.height() << " pixels, not the "
        << layout.sheetWidth() << " x " << layout.sheetHeight() << " its map needs\n";
    return EXIT_FAILED;
  }
  MapImportOptions options;
  options.palette = newPalette ? MapPalette::MadeForPicture : MapPalette::Sheet;
  if (grid.drawn)
    options.gridColour = grid.colour;
  else
    options.gridColour.reset();
  // Two hexes with their centres fix where the picture lies, and can fail with a reason in
  // `error`. Without them the placement is worked out from the layout and the picture's size.
  if (hexes.size() == 2) {
    std::string error;
    const std::optional<MapPlacement> placement = placementFromHexes(layout, hexes[0], hexes[1], error);
    if (!placement) {
      err << ERROR_PREFIX << picturePath << ": " << error << '\n';
      return EXIT_FAILED;
    }
    options.placement = *placement;
  } else {
    options.placement = placementToFill(layout, picture.size());
  }
  const MapImportResult result = importMapPicture(picture, sheet, layout, options);
  if (!result.ok) {
    err << ERROR_PREFIX << picturePath << ": " << result.error << '\n';
    return EXIT_FAILED;
  }
  out << describeMapImport(result) << '\n';
  return writeOutput(target, encodeBmp8(result.sheet.image()), out, err);
}

}  // namespace

int runSheetImport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = parseArguments(args, OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1)
    return usageError(self, err, parsed.positionals.empty() ? "no picture given" : "one picture at a time");
  const std::optional<std::string> modulePath = parsed.value("--module");
  const std::optional<std::string> target = parsed.value("--out");
  if (!modulePath || modulePath->empty()) return usageError(self, err, "no module given (--module F.kzf)");
  if (!target || target->empty()) return usageError(self, err, "no output sheet given (--out NEW.KZG)");

  const bool map = parsed.has("--map");
  std::vector<HexOnPicture> hexes;
  // The options are walked in full to find each --hex. The first malformed one ends the command
  // with its value in the message.
  for (const auto& [name, value] : parsed.options)
    if (name == "--hex") {
      const std::optional<HexOnPicture> hex = hexOption(value);
      if (!hex) return usageError(self, err, "--hex takes HEX=X,Y, the hex as 0101 or C.R: " + value);
      hexes.push_back(*hex);
    }
  GridChoice grid;
  if (const std::optional<std::string> g = parsed.value("--grid"); g && !gridOption(*g, grid))
    return usageError(self, err, "--grid takes none, black or #RRGGBB");
  // --hex and --grid are refused without --map, since the sheet import would not use them.
  if (!map && (!hexes.empty() || parsed.has("--grid"))) return usageError(self, err, "--hex and --grid go with --map");
  if (!hexes.empty() && hexes.size() != 2) return usageError(self, err, "--map takes two --hex or none");

  if (refusedAsNotAFile(*modulePath, err)) return EXIT_FAILED;
  const ModuleReadResult module = readModuleFile(*modulePath);
  if (!module.ok) {
    err << ERROR_PREFIX << *modulePath << ": the module could not be loaded\n";
    return EXIT_FAILED;
  }
  // The sheet the picture replaces gives its size and palette; without one, the size of a
  // new module's sheet and the 216-colour cube.
  int width = (module.content.columns + 2) * 24;
  int height = module.content.mapTop - 1 + (module.content.rows + 3) * 18;
  std::vector<Colour> palette = webPalette216();
  CDib current;
  // A loaded sheet overrides the size, and the palette too if it has one; a sheet without a
  // palette leaves the 216 colours in force.
  if (const std::string sheetPath = graphicsPathFor(*modulePath); fileExists(sheetPath) && current.load(sheetPath).ok) {
    width = current.width();
    height = current.height();
    if (!current.palette().empty()) palette = current.palette();
  }

  const std::string& picturePath = parsed.positionals[0];
  if (refusedAsNotAFile(picturePath, err)) return EXIT_FAILED;
  // A map picture may have any size up to the largest an import takes; a sheet picture has
  // the sheet's, so another is refused by its header before it is decoded.
  const std::optional<Size> exactSize = map ? std::nullopt : std::optional<Size>(Size{width, height});
  // For a map this shape, 8192 wide and as high as the pixel limit then allows, serves to work out
  // a limit in bytes. It does not bound the picture's own width or height here.
  const Size largest = exactSize.value_or(Size{1 << 13, static_cast<int>(MAX_IMPORT_PIXELS >> 13)});
  const SmallFileRead file = readSmallFile(picturePath, largestPictureFile(largest));
  if (!file.bytes) {
    err << ERROR_PREFIX << picturePath << ": "
        << (!file.tooLarge ? "the picture could not be read"
            : exactSize   ? "the file is larger than any picture of the sheet's size"
                          : "the file is larger than any picture an import takes")
        << '\n';
    return EXIT_FAILED;
  }
  const std::optional<std::vector<uint8_t>>& bytes = file.bytes;
  // With --map `exactSize` is empty, so no particular size is asked of the picture.
  const PictureReadResult picture = readPicture(*bytes, exactSize);
  if (!picture.ok) {
    err << ERROR_PREFIX << picturePath << ": " << picture.error << '\n';
    return EXIT_FAILED;
  }
  // Leaves before the size check below, which holds for whole sheets and not for map pictures.
  if (map) return importMap(module.content, current, picture.picture, hexes, grid, parsed.has("--new-palette"), picturePath, *target, out, err);
  if (picture.picture.width() != width || picture.picture.height() != height) {
    err << ERROR_PREFIX << picturePath << ": the picture is " << picture.picture.width() << " x "
        << picture.picture.height() << " pixels; the module's sheet is " << width << " x " << height << '\n';
    return EXIT_FAILED;
  }

  SheetImportResult result;
  // Making a palette can fail, which shows as a non-empty `error`; converting to the existing
  // palette reports no error here.
  if (parsed.has("--new-palette")) {
    std::string error;
    result = importWithNewPalette(picture.picture, keptSheetColours(), error);
    if (!error.empty()) {
      err << ERROR_PREFIX << picturePath << ": " << error << '\n';
      return EXIT_FAILED;
    }
  } else {
    result = importToPalette(picture.picture, palette);
  }
  out << describeImport(result);
  return writeOutput(*target, encodeBmp8(result.sheet), out, err);
}

}  // namespace brx::tool
