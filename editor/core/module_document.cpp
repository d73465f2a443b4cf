#include "editor/core/module_document.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/dib.h"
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

namespace {

// A link is followed, as the one safe replacement does: its target is what gets replaced.
std::string resolvedTarget(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (!ec) return target.string();
  }
  return path;
}

// Writes the bytes complete beside the target, under a name of their own.
WriteResult stage(const std::string& target, const std::string& staged, std::span<const uint8_t> bytes) {
  if (!notAFileReason(target).empty()) return WriteResult::OpenFailed;
  const WriteResult r = writeFileReplacing(staged, bytes);
  if (r != WriteResult::Ok) return r;
  std::error_code ec;
  const auto perms = std::filesystem::status(target, ec).permissions();
  if (!ec && std::filesystem::exists(target, ec)) std::filesystem::permissions(staged, perms, ec);
  return WriteResult::Ok;
}

}  // namespace

int saveModuleFiles(const std::string& path, const ModuleContent& content, const EditableSheet& sheet,
                    const std::array<uint8_t, 3>& moduleId) {
  ModuleContent out = content;
  std::copy(moduleId.begin(), moduleId.end(), out.ModuleId);
  out.version = MODULE_VERSION_CURRENT;
  const std::vector<uint8_t> moduleBytes = encodeModule(out);
  const std::vector<uint8_t> sheetBytes = encodeBmp8(sheet.image());

  // Both files are written whole under other names first; only then do the two renames,
  // which need no room on the disk, put them in place. A failure before leaves the pair.
  const std::string modulePath = resolvedTarget(path);
  const std::string sheetPath = resolvedTarget(graphicsPathFor(path));
  const std::string stagedModule = modulePath + ".saving";
  const std::string stagedSheet = sheetPath + ".saving";
  WriteResult r = stage(modulePath, stagedModule, moduleBytes);
  if (r == WriteResult::Ok) r = stage(sheetPath, stagedSheet, sheetBytes);
  std::error_code ec;
  if (r == WriteResult::Ok) {
    std::filesystem::rename(stagedModule, modulePath, ec);
    if (!ec) std::filesystem::rename(stagedSheet, sheetPath, ec);
    if (ec) r = WriteResult::WriteFailed;
  }
  if (r != WriteResult::Ok) {
    removeFile(stagedModule);
    removeFile(stagedSheet);
    return messageFor(r);
  }
  return 0;
}

}  // namespace brx
