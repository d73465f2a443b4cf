/*
 * Looks up fixed user texts by number, in two ways. Warning messages have gaps in their numbering,
 * so they are stored as pairs of number and text and searched from the front; a number without a
 * pair is passed on to sharedMessageText. Help prompts are numbered from 1 without gaps, so the
 * number leads straight to the array entry. Texts found in these two tables are views of string
 * literals, which last as long as the program, so callers need neither copy nor free them.
 */
#include "resources/player_messages.h"

#include <array>
#include <utility>

namespace brx {

namespace {

// The texts are the user's, word for word: keep every blank where it is.
const std::array<std::pair<int, std::string_view>, 19> MESSAGES = {{
    {3, "You must enter a password!"},
    {6, "Nothing to Replay"},
    {9, "Press the \"Release\" button to put units down in combat mode."},
    {12, "This file does not match your module. The number of units is different.  Load terminated."},
    {13, "This file is from an earlier version of BRX.  Tell your opponent to upgrade!  This is for "
         "reference only and not an error."},
    {14, "This file is from a later version of BRX.  You should upgrade! This is for reference only and "
         "not an error."},
    {15, "This file does not match your module ID and may not be compatible.  Make sure your opponent and "
         "you are working from identical modules."},
    {16, "You cannot perform this function while you are carrying a unit"},
    {18, "End of Replay"},
    {20, "Password Incorrect"},
    {21, "You cannot change this if there are units being held or in the combat boxes"},
    {22, "This function is not available in combat mode or if there are units being held"},
    {24, "You cannot have more than 40 units total in the combat boxes"},
    {25, "You cannot have more than 120 combat pre-declarations"},
    {29, "Could not open decode file!"},
    {30, "Could not parse file!"},
    {31, "ASCII decode unsuccessful!"},
    {33, "This file does not match your module. The number of cards is different.  Load terminated."},
    {34, "Load error: Unable to obtain card data from module."},
}};

// Prompt n is entry n - 1.
const std::array<std::string_view, 11> PROMPTS = {
    "During the Replay, press the space bar or the \"Next\" button to advance.  To end the replay, "
    "press \"Esc\" followed by the spacebar.  You may use function keys to toggle between "
    "auto-replay (F3) and step-by step (F2) mode.",
    "In Combat mode you may only move units to the combat boxes.  If you make a mistake in picking a "
    "unit up and need to place it back on the map, press the \"release\" button",
    "The first thing you have to do is load a Game module (.kzf) file.  This defines the game for "
    "which you are using the program.  Check the BRX homepage for available modules.",
    "Now you can load a saved game or setup file (.kzs) for this module.  Note: If the screen looks "
    "funny, you should be sure you have your windows default font set to \"small\"",
    "Now you need to define the players.  This is not necessary if this game does not use cards or "
    "hidden units.  A defined gamemaster has access to all hidden units.  There must be at least two "
    "players.  You may also designate Card Deck locations at this time, which are places where cards "
    "may be dealt to or dealt from without either player seeing what they are.  A position may not "
    "be designated as a player unless all previous positions are players.  A position may not be "
    "used if any previous positions are not used.",
    "To identify additional players, you need to save the file and send it to your opponent(s).  "
    "Each time the file is reloaded, any remaining unidentified players will need to initialize "
    "their User names and passwords for this game.  Card deck and hidden units functions will be "
    "disabled until all players are identified.",
    "If you and your opponent are able to attach binary files to your e-mails, you should not use "
    "this type of save.  Internet Encoded Save is a special save mode which allows you to embed your "
    "file in the text area of an email message.  This is to allow users who do not have a binary "
    "file capability in their e-mail to transfer games back and forth.  You should copy the text "
    "from the file you save to and paste it into your e-mail body text.  Do not attach it as a "
    "binary file to your e-mail.  If you are able to do this, just use the \"save as normal\" mode.",
    "The undo function will place the carried units back to their starting place at the beginning of "
    "the replay.  It will NOT retrace movement.  Stacking order may be affected.",
    "You have just disabled a help prompt.  You may turn all help prompts back on by selecting the "
    "menu item \"Help->Turn All Prompts On\".  ",
    "The default combat mode is 1 by 1.  If you wish to pre-declare or resolve declared combats, put "
    "all units down and clear all combat boxes, and select combat mode manually by pressing the "
    "\"Movement\" button at the top of the screen until it reads \"Combat,\" then press the Mode "
    "button beside it until it reads the desired combat mode. ",
    "You have declared a combat action for later resolution.  To resolve this combat, select "
    "\"Resolve\" mode in the upper right button on the window, and then use the \"Next\" button to "
    "resolve each declared combat in sequence.  It's not a good idea to declare combats and then not "
    "resolve them.",
};

}  // namespace

// A number in the table hides a shared text of the same number, since the shared lookup is asked
// only after the search fails. Message 6 is found at the second pair; message 4 has no pair and
// goes on to the shared texts.
std::string_view playerMessageText(int number) {
  // The array's size, 19, has to match the number of pairs. If it were larger, the spare entries
  // would hold number 0 and an empty text, and message 0 would be answered here and not by the
  // shared lookup; if it were smaller, the table would not compile.
  for (const auto& [n, text] : MESSAGES)
    if (n == number) return text;
  // What comes back for a number that neither table knows is decided in this call.
  return sharedMessageText(number);
}

// A number that is valid as a prompt flag can still have no text: the flags go up to 255 but the
// array has eleven entries, so 12 gives an empty view.
std::string_view playerPromptText(int n) {
  // The test has to come before the cast below: for n = 0, n - 1 is -1, which as size_t is a huge
  // index. The view returned here has a null data(), so check empty() before handing it to code
  // that wants a C string.
  if (n < 1 || n > static_cast<int>(PROMPTS.size())) return {};
  // operator[] promises no range check, so this relies on the test above: n = 11 reads entry 10,
  // the last.
  return PROMPTS[static_cast<size_t>(n - 1)];
}

}  // namespace brx
