#pragma once
// The print template's document: it holds nothing, and reads and writes nothing.
namespace loadcalc {

class CLoadcalcDoc {};

}  // namespace loadcalc
