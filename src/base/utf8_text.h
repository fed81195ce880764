#pragma once
// Cutting stored names without splitting a UTF-8 character, and making text
// from elsewhere safe to hand to the font renderer.
#include <string>
#include <string_view>

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
std::string cutUtf8(const std::string& text, size_t maxBytes);
// The first maxCharacters characters: the prefix that ends before the next
// byte that is not a continuation byte (10xxxxxx).
std::string cutUtf8Characters(const std::string& text, size_t maxCharacters);
// The text with every byte that is no part of a well-formed UTF-8 character
// (a stray continuation byte, a cut or overlong sequence, a surrogate, a code
// point past U+10FFFF) replaced by '?', so the length stays; well-formed text
// comes back unchanged. NUL bytes are well-formed and stay.
std::string withValidUtf8(const std::string& text);

// Text from a file made safe for the log and the terminal: tab and every
// well-formed UTF-8 character stay as they are; any other control byte
// (line ends included), DEL, and each byte that is not part of a well-formed
// character become "\xNN". At most maxBytes come out: a character or escape
// that would not fit is left out whole, and *cut says whether anything was.
// Backslashes are kept, so escaping twice gives the same text.
std::string escapeUnprintable(std::string_view text, size_t maxBytes = std::string::npos, bool* cut = nullptr);

// The most bytes of a file's line (or of a name or token from one) that an
// error text quotes: a line from elsewhere may be megabytes long, and an
// error is logged, printed or shown (a community puzzle's victory text).
constexpr size_t maxQuotedLineBytes = 200;
// Text from a file as an error quotes it: escaped as escapeUnprintable does,
// at most maxBytes of that, then "..." when anything was left out.
std::string quotedStart(std::string_view text, size_t maxBytes = maxQuotedLineBytes);
