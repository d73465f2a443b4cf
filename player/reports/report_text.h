#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brx {

struct Player;

// Stored nowhere: the four entries of the ASCII Output menu.
enum class ReportKind { Move, Comments, Positions, SortedPositions };

// The check boxes of ASCII Save Preferences (165).
struct ReportOptions {
  bool alternateUnitNames = false;  // "Include Alternate Unit Names"
  bool alternateHexNames = false;   // "Include Alternate Hex Names"
  bool hiddenMovement = false;      // "Report Hidden Movement"
  bool stepInformation = false;     // "Include Step Information"
  bool facingInformation = false;   // "Include Facing Information"
  bool mapOrder = false;            // "Sort Units by Position on Map"
  bool showHiddenUnits = false;     // "Show Hidden Units in Report"
};

struct Report {
  std::string bytes;         // Windows-1252, every line ended by CR LF and a blank
  std::vector<int> messages; // numbered messages for the caller to show, each once
};

// The report as the player writes it for its viewer, built whole in memory. Move and
// Comments read `record` (the bytes of pb.tmp) through the typed reader in one pass;
// Positions and Sorted Positions (always in map order) read the units as they stand.
// Card texts come from the module's card index; an unreadable module file gives message 34
// and leaves the card blocks out.
Report buildReport(Player& player, ReportKind kind, const ReportOptions& options, std::span<const uint8_t> record);

// The report the player writes now: Move and Comments from pb.tmp as it stands, nothing
// (message 6, "Nothing to Replay") when there is no pb.tmp to read. The window's command
// and `brx report` both write these bytes.
std::optional<Report> reportOfGame(Player& player, ReportKind kind, const ReportOptions& options);

}  // namespace brx
