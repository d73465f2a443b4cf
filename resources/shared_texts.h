#pragma once

#include <string_view>

// Texts both programs show: the box captions, the module file's load and write messages
// and the messages of a failing file dialog. Windows-1252 bytes, exactly as shown (double
// and trailing blanks included). Each program's own table falls back to these.

namespace brx {

// Captions of the boxes these texts appear in; every "WARNING" box uses MESSAGE_CAPTION.
inline constexpr std::string_view MESSAGE_CAPTION = "WARNING";
inline constexpr std::string_view FILE_ERROR_CAPTION = "Error!";

// The text of a message both programs show about a module file (4, 5, 8, 10, 11, 32; the
// numbers are declared beside the module reader in common/module_file.h); empty for
// every other number.
std::string_view sharedMessageText(int number);

// The message for a file dialog's extended error code; empty for 0 (cancelled) and for
// every code the table does not have.
std::string_view fileDialogErrorText(unsigned code);

}  // namespace brx
