/*
 * Sets up a headless player in its own program folder and takes a module and a saved game through
 * it. A caller checks ready() first, then opens the module, then loads the game, and can ask
 * loadStopped() whether that load broke off. What the player shows in message boxes collects in
 * the host and is passed on as error lines.
 */
#include "tools/brx/scratch_game.h"

#include <filesystem>
#include <system_error>

#include "common/module_file.h"
#include "platform/text_encoding.h"
#include "player/savegame/save_commands.h"
#include "resources/player_messages.h"
#include "tools/brx/command.h"

namespace brx::tool {

ScratchGame::ScratchGame() : folder_("brx-game-") {
  host_ = std::make_unique<HeadlessHost>(folder_.path());
  player_ = std::make_unique<Player>(*host_);
  player_->state.programFolder = folder_.path();
}

bool ScratchGame::ready(std::ostream& err) const {
  if (!folder_.path().empty()) return true;
  err << ERROR_PREFIX << "cannot make a program folder for the run\n";
  return false;
}

bool ScratchGame::openModule(const std::string& modulePath, std::ostream& err) {
  Player& p = *player_;
  const ModuleReadResult moduleRead = readModuleFile(modulePath);
  for (const int number : moduleRead.messages)
    err << ERROR_PREFIX << modulePath << ": message " << number << ": " << playerMessageText(number) << '\n';
  for (const std::string& note : moduleRead.notes) err << ERROR_PREFIX << modulePath << ": " << note << '\n';
  if (!moduleRead.ok) return false;
  buildModel(moduleRead.content, p.module);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(modulePath, ec);
  // An absolute path keeps its meaning if the working directory changes; when none can be formed,
  // the path stays as given.
  p.module.modulePath = ec ? modulePath : absolute.lexically_normal().string();
  // Takes the module as its argument, so it has to follow buildModel.
  p.cards.reset(p.module);
  return true;
}

bool ScratchGame::loadGame(const std::string& gamePath, std::ostream& err) {
  // The host keeps earlier boxes too. With 2 there before the load, relaying starts at index 2 and
  // repeats neither.
  const size_t shown = host_->messageBoxes().size();
  const LoadResult loaded = runLoader(*player_, gamePath);
  stopped_ = loaded == LoadResult::Stopped;
  relayBoxes(shown, gamePath, err);
  // A stopped load also returns true; loadStopped() tells it from a complete one.
  return loaded != LoadResult::Refused;
}

bool ScratchGame::loadStopped(const std::string& gamePath, std::ostream& err) const {
  if (!stopped_) return false;
  err << ERROR_PREFIX << gamePath << ": this saved game is damaged or cut short (its load stopped); nothing is written\n";
  return true;
}

void ScratchGame::relayBoxes(size_t from, const std::string& path, std::ostream& err) const {
  const auto& boxes = host_->messageBoxes();
  for (size_t i = from; i < boxes.size(); ++i) err << ERROR_PREFIX << path << ": " << cp1252ToUtf8(boxes[i].text) << '\n';
}

}  // namespace brx::tool
