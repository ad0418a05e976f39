#pragma once
// Builds a QTextDocument from the tokens of a rich-text stream (see reader.h for the subset).
#include "platform/rtf/reader.h"

#include <QString>
#include <string_view>

namespace platform::rtf {

// `bytes` starts with the document's opening brace. Content after the document's closing brace
// is ignored; groups still open at the end of the input are closed there.
RtfStatus buildDocument(std::string_view bytes, QTextDocument &document);

// The text without the control characters and the characters the text document reserves for
// its own structure; a paragraph separator becomes a line separator. Tabs stay, and line feeds
// when asked.
QString displayableText(const QString &text, bool keepLineFeeds);

}  // namespace platform::rtf
