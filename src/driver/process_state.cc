/*
 * Puts every subsystem back to a fresh process's state; both entry points reset the io layer their
 * own way, then share the same library resets.
 */
#include "driver/process_state.h"

#include "arrays/state.h"
#include "dms/names.h"
#include "io/clock.h"
#include "io/units.h"
#include "raflib/state.h"
#include "sif/state.h"

namespace driver {

namespace {

// Everything but the units.
void reset_libraries() {
  io::fix_clock(-1);
  raflib::reset();
  dms::reset();
  arrays::reset();
  sif::reset();
}

}  // namespace

void reset_process_state() {
  io::reset();
  reset_libraries();
}

void reset_process_state_after_fork() {
  io::reset_after_fork();
  reset_libraries();
}

}  // namespace driver
