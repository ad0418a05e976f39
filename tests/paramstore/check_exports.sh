#!/usr/bin/env bash
# Checks the dynamic symbol table of the executable given: it must define the parameter store's
# constructor, destructor and thirteen public operations, and no other function of our code.
# Besides those, only linker symbols, data and the weak instantiations of library templates
# (std::, __gnu_cxx::, Qt) that shared libraries bind to may appear.
set -euo pipefail
binary=${1:?usage: check_exports.sh EXECUTABLE}

expected=(
  "COrvelDpData::COrvelDpData()"
  "COrvelDpData::~COrvelDpData()"
  "COrvelDpData::ClearDataFromMemory()"
  "COrvelDpData::SetMainValue(short, unsigned char const*)"
  "COrvelDpData::SetSubValue(char const*, short, unsigned char const*)"
  "COrvelDpData::GetSubKeyIndex(short&, char const*) const"
  "COrvelDpData::GetSubValueFromKey(short, char const*)"
  "COrvelDpData::GetSubValueFromPath(short, char const*)"
  "COrvelDpData::SetValueToSubKey(char const*, COrvelDpData const*)"
  "COrvelDpData::RenameSubKey(char const*, char const*)"
  "COrvelDpData::DeleteSubKey(char const*)"
  "COrvelDpData::ReadDataFromBuffer(unsigned char const*)"
  "COrvelDpData::WriteDataToBuffer(unsigned char*&) const"
  "COrvelDpData::ReadDataFromOvpFile(char const*)"
  "COrvelDpData::WriteDataToOvpFile(char const*) const"
)

declare -A wanted=() found=()
for name in "${expected[@]}"; do wanted[$name]=1; done

# Library templates and the C runtime's data, by mangled name: std::, __gnu_cxx::, Qt
# classes (Q...) and Qt function templates (q...<...>), their type information and tables.
library='^(_Z(Z|GVZ|TI|TS|TV|TT|GV)?N?K?(St|Sa|Sb|Ss|9__gnu_cxx|[0-9]+Q)|_Z[0-9]+q|data_start$|__data_start$|__dso_handle$|_IO_stdin_used$)'

listing=$(nm -D --defined-only "$binary")
mapfile -t types < <(awk '{ print $2 }' <<< "$listing")
mapfile -t mangled < <(awk '{ print $3 }' <<< "$listing")
mapfile -t names < <(printf '%s\n' "${mangled[@]}" | c++filt)

faults=()
for i in "${!mangled[@]}"; do
  type=${types[$i]} raw=${mangled[$i]} name=${names[$i]}
  [ -n "$raw" ] || continue
  if [ -n "${wanted[$name]:-}" ]; then
    [ "$type" = T ] || faults+=("exported as '$type', not a defined function: $name")
    found[$name]=1
    continue
  fi
  case "$name" in
    *COrvelDpData*) faults+=("not an entry of the class's list: $name"); continue ;;
  esac
  case "$type" in
    T | t | i) faults+=("function exported: $name") ;;
    W | w | V | v | u) [[ "$raw" =~ $library ]] || faults+=("weak symbol of our code exported: $name") ;;
  esac
done

for name in "${expected[@]}"; do
  [ -n "${found[$name]:-}" ] || faults+=("missing: $name")
done

if [ ${#faults[@]} -gt 0 ]; then
  echo "$binary: dynamic symbol table is not the store's export list:" >&2
  printf '  %s\n' "${faults[@]}" >&2
  exit 1
fi
echo "$binary: exports the ${#expected[@]} entries of COrvelDpData and nothing else of ours"
