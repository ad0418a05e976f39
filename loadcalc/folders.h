#pragma once
// The product's folders, read from its registry key: the program folder (KtaSys) and the user
// data folder (KtaUse). Every file path of the program is one of them followed by a fixed
// relative path. Nothing is cached: each operation reads the folder afresh.
#include <QString>

namespace loadcalc {

// Callers hold the folder in buffers of this many bytes, the terminating zero included.
inline constexpr int kFolderBufferSize = 260;

// Reads HKEY_LOCAL_MACHINE\SOFTWARE\Brevant\Kantra4.0\<subKey>, value <valueName>, into
// `buffer`. Returns the text's length in bytes plus one; -1 when the key cannot be opened, -2
// when the value cannot be read; in both cases `buffer` holds `defaultText`. A value whose
// bytes and terminating zero do not fit `bufferSize` cannot be read.
int ReadRegString(const QString &subKey, const QString &valueName, const QString &defaultText, QString &buffer,
                  int bufferSize = kFolderBufferSize);

// Stores a string value under HKEY_LOCAL_MACHINE\SOFTWARE\Brevant\Kantra\<subKey>, creating
// the key if needed. Returns the stored length with the terminating zero, or 0 on failure.
int WriteRegString(const QString &subKey, const QString &valueName, const QString &text);

QString ProgramFolder();  // KtaSys, default "C:\Kta40"
QString UserFolder();     // KtaUse, default "C:\User"

}  // namespace loadcalc
