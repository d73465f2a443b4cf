/*
 * Fills a player with the largest module, puts a patterned playback record on disk, takes the
 * saved game from that player and encodes the text form from those same bytes, so both files hold
 * one game.
 */
#include "bench/max_game.h"

#include <filesystem>

#include "bench/max_module.h"
#include "platform/file_io.h"
#include "platform/test_support/temp_folder.h"
#include "player/core/program_files.h"
#include "player/savegame/save_commands.h"
#include "player/savegame/text_save.h"

namespace brx::bench {

namespace {

constexpr size_t PLAYBACK_BYTES = 1 << 20;

// A view, not a copy: `s` must outlive the span and stay unchanged.
std::span<const uint8_t> bytesOf(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

}  // namespace

MaxGame& maxGame(const std::string& name) {
  // Only the first call's `name` counts; later calls get the same game whatever they pass.
  static MaxGame game = [&name] {
    MaxGame g;
    // Static, and constructed before `game` is, so it is destroyed after it.
    static const brx::testing::TempFolder dir(name);
    g.folder = dir.str();
    g.host = std::make_unique<HeadlessHost>(g.folder);
    g.player = std::make_unique<Player>(*g.host);
    buildModel(maxModule(), g.player->module);
    g.player->state.programFolder = g.folder;
    g.playback.resize(PLAYBACK_BYTES);
    // Never the marker byte 255: the record reads as one long run of data.
    for (size_t i = 0; i < g.playback.size(); ++i) g.playback[i] = static_cast<uint8_t>((i * 131 + 7) % 255);
    replaceFile(playbackPath(*g.player), g.playback);
    g.saved = savedGameBytes(*g.player);
    g.text = encodeTextSave(g.saved);
    g.gamePath = g.folder + "max.kzs";
    g.textPath = g.folder + "max.txt";
    replaceFile(g.gamePath, g.saved);
    replaceFile(g.textPath, bytesOf(g.text));
    return g;
  }();
  return game;
}

}  // namespace brx::bench
