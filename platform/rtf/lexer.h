#pragma once
// Splits rich-text bytes into groups, control words, control symbols, \'xx bytes and runs of
// literal text. Every call moves forward through the input, so a pass ends after at most one
// token per input byte whatever the bytes are.
#include <cstdint>
#include <string_view>

namespace platform::rtf {

// Control-word parameters are saturated to this magnitude; callers clamp them further.
inline constexpr int32_t kMaxParam = 2147483647;

struct Token {
    enum Kind : uint8_t { End, GroupOpen, GroupClose, Word, Symbol, Hex, Text };
    Kind kind = End;
    bool hasParam = false;   // Word: a numeric parameter followed the letters
    char symbol = 0;         // Symbol: the character after the backslash ('\'' for a bad \'xx)
    unsigned char byte = 0;  // Hex: the byte of \'xx
    int32_t param = 0;       // Word: the parameter, saturated to +-kMaxParam
    std::string_view word;   // Word: its letters
    std::string_view text;   // Text: literal bytes, none of them a backslash, brace or control byte
};

// A longer stretch of literal bytes comes as several Text tokens, so that each token is taken
// in bounded time.
inline constexpr size_t kMaxTextToken = 64 * 1024;

class Lexer {
public:
    explicit Lexer(std::string_view input) : in_(input) {}

    Token next();
    // The raw bytes that follow a \binN word: up to n of them, fewer at the end of the input.
    std::string_view takeBinary(int64_t n);

private:
    Token controlWord();
    std::string_view in_;
    size_t pos_ = 0;
};

}  // namespace platform::rtf
