#pragma once

#include <string>

#include "player/reports/report_text.h"

namespace brx {

struct Player;

inline constexpr const char* REPORT_FILTER = "Text file(*.txt)";

// ASCII Output -> "Move", "Comments only", "Positions", "Sorted Positions" (the command
// table refuses them while carrying); ASCII Save Preferences (165), the save dialog, the name rule (".txt"), the
// overwrite question; then the report is built whole and replaces the file in one safe
// write. A Move or Comments report without a playback record shows message 6 and leaves
// any existing file as it was.
void writeAsciiReport(Player& player, ReportKind kind);

// A Move or Comments report of a record that holds nothing (none, empty, or only GameSaved
// markers): message 6, no report.
bool nothingToReport(const Player& player, ReportKind kind);

// ASCII Save Preferences (165): every box cleared when it opens, each click taking effect
// at once; the options as they stand when it closes.
ReportOptions askReportOptions(Player& player);

}  // namespace brx
