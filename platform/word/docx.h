#pragma once
// A document model as an Office Open XML word-processing document (.docx): A4 pages, the
// built-in styles by their standard ids and names, tables with single borders, UTF-8 text.
#include "platform/word/model.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::word {

// The parts of the package, by name; document.xml and styles.xml are the ones that carry
// the document.
QByteArray documentXml(const DocumentModel &document);
QByteArray stylesXml();

// The whole package as zip bytes; none if the archive could not be built.
std::optional<QByteArray> docxBytes(const DocumentModel &document);

// Writes bytes as "文档N.docx" into folder (made if missing), N the smallest number whose
// file does not exist; an existing file is never replaced. Gives the path, or an empty
// string with *error set.
QString saveNewDocument(const QString &folder, const QByteArray &bytes, QString *error);

}  // namespace platform::word
