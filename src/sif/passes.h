// The long passes of the SIF writers: a record or a few for every node or
// element, written through io::write_pass, which shares a long pass among
// the output's formatters (the threading contract: io/units.h). The bytes
// are those of one pass: a part that stops at a bad index has its block
// right after the records before it, and the pass ends there.
#ifndef RAF2SIF_SIF_PASSES_H_
#define RAF2SIF_SIF_PASSES_H_

#include <cstdint>

#include "io/units.h"

namespace sif {

// Writes the records of items 1 .. count by put(first, last, unit, istat),
// which returns false when it stops at a bad item, with its block on the unit
// and istat decreased by 1. Returns false when the pass stopped, with istat
// as one pass would leave it.
template <class Put>
bool put_pass(int32_t unit, int32_t count, int32_t& istat, const Put& put) {
  int32_t stopped = 0;
  const bool whole = io::write_pass(unit, count, put, stopped);
  istat += stopped;
  return whole;
}

}  // namespace sif

#endif  // RAF2SIF_SIF_PASSES_H_
