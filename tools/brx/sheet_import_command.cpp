#include "tools/brx/sheet_import_command.h"

#include <array>

#include "common/dib.h"
#include "common/module_file.h"
#include "common/sheet_import.h"
#include "platform/file_io.h"
#include "platform/small_file.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

constexpr std::array<OptionSpec, 3> OPTIONS = {{{"--module", true}, {"--out", true}, {"--new-palette", false}}};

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
  if (const std::string sheetPath = graphicsPathFor(*modulePath); fileExists(sheetPath) && current.load(sheetPath).ok) {
    width = current.width();
    height = current.height();
    if (!current.palette().empty()) palette = current.palette();
  }

  const std::string& picturePath = parsed.positionals[0];
  if (refusedAsNotAFile(picturePath, err)) return EXIT_FAILED;
  const SmallFileRead file = readSmallFile(picturePath, largestPictureFile(Size{width, height}));
  if (!file.bytes) {
    err << ERROR_PREFIX << picturePath << ": "
        << (file.tooLarge ? "the file is larger than any picture of the sheet's size" : "the picture could not be read")
        << '\n';
    return EXIT_FAILED;
  }
  const std::optional<std::vector<uint8_t>>& bytes = file.bytes;
  const PictureReadResult picture = readPicture(*bytes, Size{width, height});
  if (!picture.ok) {
    err << ERROR_PREFIX << picturePath << ": " << picture.error << '\n';
    return EXIT_FAILED;
  }
  if (picture.picture.width() != width || picture.picture.height() != height) {
    err << ERROR_PREFIX << picturePath << ": the picture is " << picture.picture.width() << " x "
        << picture.picture.height() << " pixels; the module's sheet is " << width << " x " << height << '\n';
    return EXIT_FAILED;
  }

  SheetImportResult result;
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
