#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/file_io.h"

namespace brx {

// The graphics file beside a module: the path with its last three characters replaced
// by "KZG".
std::string graphicsPathFor(const std::string& modulePath);

// A module and its graphics file change together. A save writes both complete under staged
// names, makes them durable, then writes a small commit record beside the module; only then
// are the two renamed into place and the record removed. The record is written last and read
// first: whoever opens the module next finishes a save whose record is whole (the renames
// that had not happened yet) and undoes one without it (the staged files are removed), so
// the pair on disk is always the old pair or the new one.

// The files a pair save of `modulePath` uses beside its targets (links followed).
struct PairFiles {
  std::string module, sheet;              // the targets
  std::string stagedModule, stagedSheet;  // written first
  std::string record;                     // the commit record, beside the module
};
PairFiles pairFilesFor(const std::string& modulePath);

// Saves the module's bytes and, when `sheetBytes` is given, the graphics file's; without
// them the module alone is replaced. OpenFailed when a target is not a regular file or a
// file cannot be created, WriteFailed when one cannot be written whole or put in place; the
// pair is then as it was.
WriteResult savePair(const std::string& modulePath, std::span<const uint8_t> moduleBytes,
                     std::optional<std::span<const uint8_t>> sheetBytes);

// Finishes or undoes a save of this module that was cut off, and removes what it left
// behind. Returns what was done, in words, once; empty when there was nothing to do or a
// save of the pair is running now.
std::string recoverPair(const std::string& modulePath);

namespace pair_faults {
// The steps of a pair save, in order, as the fault hook sees them.
enum class Step {
  WriteStagedModule, SyncStagedModule, WriteStagedSheet, SyncStagedSheet, SyncFolderBeforeRecord,
  WriteRecord, SyncRecord, SyncFolderAfterRecord, RenameModule, RenameSheet, SyncFolderAfterRenames,
  RemoveRecord,
};
inline constexpr int STEP_COUNT = 12;
// For tests: called before each step; returning true makes that step fail. The hook may
// also end the process, as a kill would. Empty: no faults.
void setHook(std::function<bool(Step)> hook);
}  // namespace pair_faults

}  // namespace brx
