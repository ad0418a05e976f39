#pragma once
// OLE initialisation and the three-dimensional drawing of dialog controls: nothing needs
// setting up on this platform, so both succeed. Tests can make the OLE initialisation fail
// to reach a program's failure path.
namespace platform {

bool oleInitialize();
void enable3dControls();

void setOleInitializeFails(bool fails);

}  // namespace platform
