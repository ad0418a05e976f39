// A program that exports the parameter store as the main program does; the export check
// reads its dynamic symbol table.
#include "paramstore/orveldpdata.h"

int main() {
    COrvelDpData root;
    return root.ClearDataFromMemory();
}
