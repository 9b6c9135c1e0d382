// The end of the program on its way out: thrown by the ends once the report, "*Break*"
// and the key wait are done, and caught by the entry point, which gives the console back
// and returns the exit status. Nothing below the entry point ends the process itself.
#pragma once

namespace voradial {

// Deliberately not a std::exception: no handler of ordinary failures may take it.
class ProgramEnded {
 public:
  explicit ProgramEnded(int exit_status) : exit_status_(exit_status) {}
  int ExitStatus() const { return exit_status_; }

 private:
  int exit_status_;
};

}  // namespace voradial
