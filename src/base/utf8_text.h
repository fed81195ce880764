#pragma once
// Cutting stored names without splitting a UTF-8 character, and making text
// from elsewhere safe to hand to the font renderer.
#include <string>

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
