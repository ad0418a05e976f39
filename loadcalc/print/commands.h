#pragma once
// Command ids of the print frame's menu and accelerator, named as the framework names them.
namespace loadcalc {

inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_APP_EXIT = 57665;

}  // namespace loadcalc
