#include "editor/core/module_document.h"

#include <algorithm>
#include <utility>

#include "common/dib.h"
#include "common/module_pair.h"
#include "platform/file_io.h"

namespace brx {

namespace {

int messageFor(WriteResult r) { return r == WriteResult::OpenFailed ? MSG_COULD_NOT_OPEN : MSG_WRITE_ERROR; }

}  // namespace

ModuleLoad loadModuleFiles(const std::string& path, ModuleContent& content, EditableSheet& sheet) {
  ModuleLoad load;
  ModuleReadResult read = readModuleFile(path);
  load.messages = read.messages;
  load.notes = read.notes;
  if (!read.ok) return load;
  // The editor would write the cards back without the rest: say so.
  if (read.cardsDamaged) load.messages.push_back(MSG_CARD_DATA);
  // A header that says no image grid would leave every unit image without a place.
  read.content.imageCols = std::clamp(read.content.imageCols, 0, 255);
  read.content.imageRows = std::clamp(read.content.imageRows, 0, 255);

  CDib dib;
  if (!dib.load(graphicsPathFor(path)).ok) {
    load.messages.push_back(MSG_GRAPHICS_MISSING);
    return load;
  }
  EditableSheet loaded = EditableSheet::fromDib(dib, webPalette216());
  if (loaded.empty()) {
    load.messages.push_back(MSG_GRAPHICS_MISSING);
    return load;
  }
  // Unit 0 is the blank dummy whatever the file holds there.
  if (!read.content.units.empty()) read.content.units[0] = UnitDefinition{};
  content = std::move(read.content);
  sheet = std::move(loaded);
  load.ok = true;
  return load;
}

int saveModuleFiles(const std::string& path, const ModuleContent& content, const EditableSheet& sheet,
                    const std::array<uint8_t, 3>& moduleId) {
  ModuleContent out = content;
  std::copy(moduleId.begin(), moduleId.end(), out.ModuleId);
  out.version = MODULE_VERSION_CURRENT;
  const std::vector<uint8_t> moduleBytes = encodeModule(out);
  const std::vector<uint8_t> sheetBytes = encodeBmp8(sheet.image());

  // The module and its sheet change together, or neither does (see common/module_pair.h).
  const WriteResult r = savePair(path, moduleBytes, std::span<const uint8_t>(sheetBytes));
  return r == WriteResult::Ok ? 0 : messageFor(r);
}

}  // namespace brx
