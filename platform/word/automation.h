#pragma once
// What the Word object model stand-in meets outside itself: the failure it reports, the
// desktop it runs on (default word processor, Documents folder) and the hooks tests use to
// watch every member call, fail one, and read the documents handed over on release.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <exception>
#include <optional>
#include <string>

namespace platform::word {

// A failed member call: the status code and, when the word processor described the failure,
// its description. A call that fails with a status code only has no description.
class AutomationError : public std::exception {
public:
    explicit AutomationError(quint32 scode, std::optional<QString> description = std::nullopt);

    quint32 scode() const { return scode_; }
    const std::optional<QString> &description() const { return description_; }
    const char *what() const noexcept override { return what_.c_str(); }

private:
    quint32 scode_;
    std::optional<QString> description_;
    std::string what_;
};

// Status codes the stand-in reports. Word's own errors come as 0x800A0000 + its error number,
// with the description a Chinese-language Word gives.
namespace scode {
inline constexpr quint32 NotImplemented = 0x80004001;  // a use of a member this stand-in lacks
inline constexpr quint32 InvalidArgument = 0x80070057;
inline constexpr quint32 Disconnected = 0x80010108;    // the application was released
inline constexpr quint32 ValueOutOfRange = 0x800A1200;  // Word error 4608
inline constexpr quint32 NoDocumentOpen = 0x800A1098;   // Word error 4248
inline constexpr quint32 NoSuchItem = 0x800A16CA;       // Word error 5834, e.g. an unknown style
inline constexpr quint32 NoSuchMember = 0x800A1745;     // Word error 5941, e.g. Cell(9, 99)
}  // namespace scode

// One member call as it reaches the word processor: "Selection.Style" with its arguments
// as text (a range as "Range(start,end)").
struct Call {
    QString member;
    QStringList arguments;
};

class DocumentModel;

class Environment {
public:
    virtual ~Environment() = default;
    // The desktop file id of the default application for the MIME type; empty when none.
    virtual QString defaultApplication(const QString &mimeType) = 0;
    // Where released documents are written.
    virtual QString documentsFolder() = 0;
    // Runs before every member call; throwing fails the call with what is thrown.
    virtual void call(const Call &) {}
    // Each document on release, with the path it was written to (empty: not written).
    virtual void released(const DocumentModel &, const QString &) {}
};

// Replaces the environment (nullptr restores the desktop's); returns the previous one.
Environment *setEnvironment(Environment *environment);
Environment &environment();

inline constexpr char DocxMimeType[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";

}  // namespace platform::word
