/*
 * Answers the start-up calls from one flag, which setOleInitializeFails sets and oleInitialize
 * reads.
 */
#include "platform/ole.h"

namespace platform {
namespace {

bool oleFails = false;

}  // namespace

bool oleInitialize() { return !oleFails; }

void enable3dControls() {}

void setOleInitializeFails(bool fails) { oleFails = fails; }

}  // namespace platform
