/*
 * Holds the message texts in two constant tables, one keyed by module message number and one by
 * file dialog error code, and looks them up by linear search. The two number ranges are
 * independent: 10 is a read error in the first and a memory lock failure in the second. Results
 * are views of string literals, so they stay valid for the whole run and a caller need not copy
 * them.
 */
#include "resources/shared_texts.h"

#include <array>
#include <utility>

namespace brx {

namespace {

// The texts are the user's, word for word: keep every blank where it is.
const std::array<std::pair<int, std::string_view>, 6> SHARED_MESSAGES = {{
    {4, "Could not open file!"},
    {5, "Cannot find Module Graphics file!  Be sure that you have selected a .kzf module file and that "
        "the .kzg file is in the same directory."},
    {8, "Data File Write Error!"},
    {10, "Data File Read Error. Your module file may be damaged"},
    {11, "WARNING: This file is an Amiga BRX module.  Compatibility is not guaranteed."},
    {32, "Sorry, this module is from a newer version of BRX.  You need to download the latest version."},
}};

// The extended error codes of the platform's common dialogs. 0x92 is the Windows-1252
// right single quote.
const std::array<std::pair<unsigned, std::string_view>, 16> FILE_DIALOG_ERRORS = {{
    {1, "The lStructSize member of the initialization structure for the corresponding common dialog box "
        "is invalid."},
    {2, "The common dialog box function failed during initialization. This error often occurs when "
        "sufficient memory is not available. "},
    {3, "The ENABLETEMPLATE flag was set in the Flags member of the initialization structure for the "
        "corresponding common dialog box, but failed to provide a corresponding template. "},
    {4, "The ENABLETEMPLATE flag was set in the Flags member of the initialization structure for the "
        "corresponding common dialog box, but failed to provide a corresponding instance handle.  "},
    {5, "The common dialog box function failed to load a specified string.  "},
    {6, "The common dialog box function failed to find a specified resource. "},
    {7, "The common dialog box function failed to load a specified resource.  "},
    {8, "The common dialog box function failed to lock a specified resource.  "},
    {9, "The common dialog box function was unable to allocate memory for internal structures.  "},
    {10, "The common dialog box function was unable to lock the memory associated with a handle.  "},
    {11, "The ENABLEHOOK flag was set in the Flags member of the initialization structure for the "
         "corresponding common dialog box, but  failed to provide a pointer to a corresponding hook "
         "procedure.  "},
    {12, "The RegisterWindowMessage function returned an error code when it was called by the common "
         "dialog box function."},
    {0x3001, "Insufficient memory to subclass the directory file list"},
    {0x3002, "The filename is invalid."},
    {0x3003, "Filename too long."},
    {0xFFFF, "The dialog box could not be created. The common dialog box function\x92" "s call to the "
             "DialogBox function failed. This error may occur if the common dialog box call specifies an "
             "invalid window handle. "},
}};

}  // namespace

// The returned view points at the table's own literal, so repeated calls give the same data
// pointer, which the tests compare. The array size is written out: a new row needs the count
// raised as well, or the table does not compile.
std::string_view sharedMessageText(int number) {
  for (const auto& [n, text] : SHARED_MESSAGES)
    if (n == number) return text;
  // A default view has a null data pointer, so test empty() before using data().
  return {};
}

// Codes are sparse, running from 1 to 12, then 0x3001 to 0x3003 and 0xFFFF, hence a search and not
// an index.
std::string_view fileDialogErrorText(unsigned code) {
  for (const auto& [c, text] : FILE_DIALOG_ERRORS)
    if (c == code) return text;
  return {};
}

}  // namespace brx
