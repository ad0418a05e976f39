#pragma once
// The coefficient library: per kind of equipment group a name, a demand-factor text (a
// number, or a range of two numbers joined by "-") and a power-factor text, one row a line
// of a GBK text file in the program folder, the three texts joined by four spaces, each
// line ended by CR LF (LF alone also ends a line when read).
#include <QString>
#include <vector>

namespace loadcalc {

struct CoefficientRow {
    QString name;
    QString demandFactor;
    QString powerFactor;

    bool operator==(const CoefficientRow &) const = default;
};

inline const QString kFieldSeparator = QStringLiteral("    ");

// ProgramFolder() + "\Datcom\Xyglsj.dat", in Windows form.
QString libraryPath();

// One line, its line end removed. White space at the line's ends is dropped. A line with two
// four-space separators is split at them, so a name or a range with a space in it reads
// back as written; any other line is split at single spaces: the name is the text before
// the first space, the demand factor the text before the next one (a field with no space
// after it is empty), the power factor the rest.
CoefficientRow parseLibraryLine(const QString &line);
QString formatLibraryLine(const CoefficientRow &row);

// The rows of a whole file's text, one a line; a last line without a line end counts, a
// line end at the end of the text starts no row.
std::vector<CoefficientRow> parseLibrary(const QString &text);
// The file's text of the rows, with CR LF after every line.
QString formatLibrary(const std::vector<CoefficientRow> &rows);

// The demand factor a text stands for: the mean of the two numbers of a range, else the
// number; each read from its start, no number giving 0. A number beyond the double range
// also gives 0, so no infinity reaches the main dialog.
double demandFactorValue(const QString &text);
// A row's power-factor text read from its start, no number or one beyond the double range
// giving 0.
double powerFactorValue(const QString &text);
// A power factor as rows made in the dialog hold it ("%.2f").
QString powerFactorText(double cos);

struct LibraryReading {
    std::vector<CoefficientRow> rows;
    QString error;  // the message naming the file when it cannot be read; empty otherwise
};

// Reads the file at `nativePath`. A file that is not GBK text is refused whole, so that
// rewriting it can never lose what the program could not read.
LibraryReading readLibraryFile(const QString &nativePath);
// Rewrites the file whole, through a temporary file beside it renamed over it, so a failed
// write leaves the file as it was. The message naming the file on failure, else empty.
QString writeLibraryFile(const QString &nativePath, const std::vector<CoefficientRow> &rows);

}  // namespace loadcalc
