// How a formatted file written by a unit comes into being (the life cycle
// that io/units.h states): a regular file is written under a temporary name
// beside it and put in place by a rename at its close, so that a run that
// fails or is killed never leaves a partial file under the final name.
// Internal to io.
#ifndef RAF2SIF_IO_OUTPUT_FILE_H_
#define RAF2SIF_IO_OUTPUT_FILE_H_

#include <string>
#include <string_view>

#include "io/units.h"

namespace io::detail {

// What an output file's descriptor writes: for a file put in place at its
// close the temporary file and the file it replaces (both empty when the
// file is written directly).
struct OutputFile {
  std::string partial;
  std::string target;
  int slot = -1;  // its place among the files a signal handler removes
};

// Opens name for formatted output with status kUnknown or kOld. A regular
// file, or one not yet there, is written under TARGET.partial, locked
// against a second run writing the same file, with the mode and owner of
// the file it replaces; anything else (a device, a FIFO, a name under /dev
// or /proc, a dangling link) is written directly. Refuses a file that a unit
// has open (kIostatSameFile) and a file that may not be written. Returns 0
// or the I/O status; fd is the descriptor to write.
int open_output(std::string_view name, OpenStatus status, int& fd, OutputFile& out);

// Closes fd, whose first failure is rc, and puts its partial file in place
// when rc is 0, or removes it. Returns rc or the failure of the rename.
int finish_output(int fd, OutputFile& file, int rc);

// Closes fd and removes the partial file of a file left unfinished.
void abandon_output(int fd, OutputFile& file);

// Closes fd and forgets the file without touching it: a child made by
// fork() leaves its parent's files alone.
void forget_output(int fd, OutputFile& file);

}  // namespace io::detail

#endif  // RAF2SIF_IO_OUTPUT_FILE_H_
