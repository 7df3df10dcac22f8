// frame/program_exit.h: ending and restarting the program unwind to main.
#pragma once

namespace frame {

// Thrown by end_program; main closes what is open and exits with the status.
struct EndProgram {
  int status = 0;
};

// Thrown by the disk-error handling: main builds a fresh editor and starts again.
struct RestartProgram {};

}  // namespace frame
