#include "platform/mail_command.h"

#include <cctype>
#include <string_view>

#include "platform/text_encoding.h"

namespace brx {

namespace {

// What a mail link escapes grows threefold; letters, digits and -._~ stay.
size_t escapedLength(std::string_view utf8) {
  size_t n = 0;
  for (const char c : utf8) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Counts UTF-8 bytes, not characters: in the C locale "é" is two bytes and adds 6, a space
    // adds 3.
    n += std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~' ? 1 : 3;
  }
  return n;
}

// The handler writes each line feed as CR LF itself: a CR before it would be doubled.
std::string bodyLines(const std::string& body) {
  std::string out;
  out.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i)
    if (!(body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n')) out += body[i];
  return out;
}

}  // namespace

size_t mailLinkLength(const MailMessage& m) {
  return std::string_view("mailto:?subject=&body=").size() + escapedLength(cp1252ToUtf8(m.subject)) +
         escapedLength(cp1252ToUtf8(bodyLines(m.body)));
}

std::vector<std::string> mailCommandLine(const MailMessage& m) {
  std::vector<std::string> args = {"xdg-email", "--utf8", "--subject", cp1252ToUtf8(m.subject)};
  if (!m.body.empty()) {
    args.push_back("--body");
    args.push_back(cp1252ToUtf8(bodyLines(m.body)));
  }
  if (!m.attachment.empty()) {
    args.push_back("--attach");
    args.push_back(m.attachment);
  }
  return args;
}

}  // namespace brx
