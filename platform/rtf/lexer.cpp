/*
 * Cuts rich-text bytes into tokens on demand: next() acts on the byte at the current position and
 * leaves whatever follows a backslash to controlWord(). Tokens hold views, not copies, so the
 * input must outlive them. takeBinary() shares the same position and has to be called straight
 * after the word that announces raw data, or next() would read those bytes as markup.
 */
#include "platform/rtf/lexer.h"

#include "platform/charclass.h"

#include <algorithm>

namespace platform::rtf {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes below a space are not text: CR and LF are ignored, a tab stands for \tab, the rest
// (NUL and other control bytes) carry nothing.
bool isTextByte(char c) {
    return c != '\\' && c != '{' && c != '}' && static_cast<unsigned char>(c) >= 0x20;
}

Token kindToken(Token::Kind kind) {
    Token t;
    t.kind = kind;
    return t;
}

Token wordToken(std::string_view word) {
    Token t = kindToken(Token::Word);
    t.word = word;
    return t;
}

}  // namespace

Token Lexer::next() {
    while (pos_ < in_.size()) {
        const char c = in_[pos_];
        if (c == '{') {
            ++pos_;
            return kindToken(Token::GroupOpen);
        }
        if (c == '}') {
            ++pos_;
            return kindToken(Token::GroupClose);
        }
        if (c == '\\') return controlWord();
        if (c == '\t') {
            ++pos_;
            return wordToken("tab");
        }
        if (!isTextByte(c)) {
            ++pos_;
            continue;
        }
        const size_t start = pos_;
        // The rest of a longer stretch stays for later calls: 150000 literal bytes come as 65536,
        // 65536 and 18928.
        const size_t end = std::min(in_.size(), start + kMaxTextToken);
        while (pos_ < end && isTextByte(in_[pos_])) ++pos_;
        Token t;
        t.kind = Token::Text;
        t.text = in_.substr(start, pos_ - start);
        return t;
    }
    return kindToken(Token::End);
}

Token Lexer::controlWord() {
    ++pos_;  // the backslash
    // A lone backslash at the end of the input yields no symbol; the input just ends.
    if (pos_ >= in_.size()) return kindToken(Token::End);
    const char c = in_[pos_];
    if (isLetter(c)) {
        const size_t start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
        Token t = wordToken(in_.substr(start, pos_ - start));
        bool negative = false;
        // A minus sign counts only with a digit after it; otherwise it stays in the input as
        // literal text.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        if (pos_ < in_.size() && isDigit(in_[pos_])) {
            int64_t value = 0;
            while (pos_ < in_.size() && isDigit(in_[pos_])) {
                // Capping at each digit keeps the 64-bit value from overflowing, while the loop
                // still consumes every digit, so none leaks into the text.
                value = std::min<int64_t>(value * 10 + (in_[pos_] - '0'), kMaxParam);
                ++pos_;
            }
            t.hasParam = true;
            t.param = static_cast<int32_t>(negative ? -value : value);
        }
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
        return t;
    }
    ++pos_;
    // For CR LF only the CR is taken here; next() then skips the LF, so one paragraph results.
    if (c == '\r' || c == '\n') return wordToken("par");
    Token t;
    if (c == '\'') {
        int high = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
        if (high >= 0) {
            ++pos_;
            const int low = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
            if (low >= 0) {
                ++pos_;
                t.kind = Token::Hex;
                t.byte = static_cast<unsigned char>(high * 16 + low);
                return t;
            }
        }
    }
    t.kind = Token::Symbol;
    t.symbol = c;
    return t;
}

std::string_view Lexer::takeBinary(int64_t n) {
    // A negative count takes nothing.
    const size_t count = static_cast<size_t>(std::clamp<int64_t>(n, 0, static_cast<int64_t>(in_.size() - pos_)));
    const std::string_view bytes = in_.substr(pos_, count);
    pos_ += count;
    return bytes;
}

}  // namespace platform::rtf
