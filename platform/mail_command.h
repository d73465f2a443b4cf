#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/host.h"

namespace brx {

// The desktop's mail handler opens a mail link; mail programs take links up to about this
// many characters, so a longer body travels as an attachment instead.
inline constexpr size_t MAIL_LINK_LIMIT = 8000;

// The length of the mailto link that carries the message's subject and body.
size_t mailLinkLength(const MailMessage& message);
inline bool fitsMailLink(const MailMessage& message) { return mailLinkLength(message) <= MAIL_LINK_LIMIT; }

// The program and its arguments (UTF-8) that open the message in the user's mail program:
// xdg-email, each text one argument of its own, so that nothing in them is read as an
// option or by a shell. The body's line ends go as line feeds, which the mail link turns
// into CR LF.
std::vector<std::string> mailCommandLine(const MailMessage& message);

}  // namespace brx
