#pragma once
// The registry, read from a text file in the Windows registry export format ("REGEDIT4" or
// "Windows Registry Editor Version 5.00"): [HKEY_LOCAL_MACHINE\...] sections and
// "Name"="text", "Name"=dword:0000000a, "Name"=hex(n):.. values, @ for a key's default value.
// The file is the one named by the environment variable ELECSUITE_REGISTRY, by default
// <user config dir>/elecsuite/registry.reg; a missing or unreadable file is an empty registry.
// Key paths and value names compare case-insensitively. The file is read at each opening of a
// key, so an opened key holds the values as they were then.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace platform {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

// Value types as the registry numbers them.
enum RegistryType : quint32 { RegString = 1, RegExpandString = 2, RegBinary = 3, RegDword = 4 };

struct RegistryValue {
    quint32 type = RegString;
    QString text;        // RegString, also one given as bytes (hex(1))
    quint32 number = 0;  // RegDword
    QByteArray bytes;    // every hex form
};

QString registryFilePath();

class RegistryKey {
public:
    // "" names the key's default value (@ in the file).
    std::optional<RegistryValue> value(const QString &name) const;
    std::optional<QString> readString(const QString &name) const;  // a RegString value only
    std::optional<quint32> readDword(const QString &name) const;    // a RegDword value only

private:
    friend std::optional<RegistryKey> openRegistryKey(RegistryRoot, const QString &);
    QHash<QString, RegistryValue> values_;  // by case-folded name
};

// Sets a string value, creating the key if needed: the file gets a section for the key with the
// value appended at its end (later lines of a registry file override earlier ones), in the
// file's own encoding; a missing file is created. False when the file cannot be written or the
// text has no form in the file's encoding.
bool writeRegistryString(RegistryRoot root, const QString &path, const QString &name, const QString &text);

// Opens the key at a backslash path under a root ("SOFTWARE\Vendor\Product"); an empty path is
// the root itself. A key exists when the file has its section or a section below it.
std::optional<RegistryKey> openRegistryKey(RegistryRoot root, const QString &path);

}  // namespace platform
