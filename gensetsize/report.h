#pragma once
// The sizing report: its fixed path, its 47 lines, their bytes in the file, and the notice
// that names the file when the program ends. No widgets.
#include "gensetsize/sizing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace gensetsize {

// The report's path in Windows form; the file lies at platform::nativePath() of it.
extern const QString kReportPath;

// R2: the whole part of v × 100 + 0.5, divided by 100.
double r2(double v);

// The 47 lines of the report of one successful press; methodText is the method box's text.
QStringList reportLines(const Inputs &in, const QString &methodText, const Sizing &s);
// The lines in GBK, each ended by CR LF; nothing when a character has no GBK code.
std::optional<QByteArray> reportBytes(const QStringList &lines);

// The closing notice; it names the file by the native path of reportPath (empty before the
// first press).
QString reportNoticeText(const QString &reportPath);
// The message shown when the report file cannot be created, emptied or written.
QString reportFileErrorText(const QString &reportPath);

}  // namespace gensetsize
