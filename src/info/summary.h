// A RAF file's trouble in one line, as the programs and the Python package
// say it to a user: in words, naming the file.
#ifndef RAF2SIF_INFO_SUMMARY_H_
#define RAF2SIF_INFO_SUMMARY_H_

#include <string>

#include "info/facts.h"

namespace info {

// What keeps the file of facts from being read whole, or an empty text when
// nothing does:
//   "cannot open F: No such file or directory"
//   "F is empty, not a RAF file", "F is not a RAF file"
//   "F is truncated: 40000 of 67584 bytes"
//   "F is damaged: <what>: RAFLIB message <n>: <text>"
std::string summary(const Facts& facts);

}  // namespace info

#endif  // RAF2SIF_INFO_SUMMARY_H_
