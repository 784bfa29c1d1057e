/*
 * Turns an inspection's Facts into one verdict line about the file, or an empty string when
 * nothing failed. The checks run from the most basic case: a file that cannot be opened, then what
 * the key shows (empty, not RAF, shorter than its data), then the failure message.
 */
#include "info/summary.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "info/failure.h"
#include "io/units.h"
#include "raflib/inspect.h"
#include "raflib/messages.h"

namespace info {

namespace {

// Messages that mean the file's key is not that of a RAF file.
constexpr std::array<int64_t, 2> kNotRaf = {raflib::kMsgNotRaflib, raflib::kMsgDecode};

}  // namespace

std::string summary(const Facts& facts) {
  const std::string& file = facts.file;
  const Failure* failure = facts.failure ? &*facts.failure : nullptr;
  if (failure != nullptr && failure->message == raflib::kMsgCannotOpen) {
    return "cannot open " + file + ": " +
           raflib::plain_text(failure->message, failure->value, failure->text);
  }
  if (facts.key) {
    const Key& k = *facts.key;
    if (k.file_size == 0) return file + " is empty, not a RAF file";
    if (!k.read || !k.raflib) return file + " is not a RAF file";
    // A data_end of 0 gives no size to compare, so no truncation is claimed; a file_size of 4096
    // under a data_end of 8192 gives "is truncated: 4096 of 8192 bytes".
    if (k.data_end > 0 && k.file_size < k.data_end) {
      return file + " is truncated: " + std::to_string(k.file_size) + " of " +
             std::to_string(k.data_end) + " bytes";
    }
  }
  if (failure == nullptr) return {};
  const bool beyond_end =
      failure->message == raflib::kMsgCannotRead && failure->value == io::kIostatNoRecord;
  // A file too short for the key is no RAF file at all.
  if (beyond_end && !(facts.key && facts.key->read)) {
    std::error_code ec;
    // A size that cannot be read sets ec, so the file counts as not empty.
    const bool empty = std::filesystem::file_size(file, ec) == 0 && !ec;
    return file + (empty ? " is empty, not a RAF file" : " is not a RAF file");
  }
  if (std::ranges::count(kNotRaf, failure->message) > 0) return file + " is not a RAF file";
  // A read beyond the end after the key was read means the file is cut short, not that it is no
  // RAF file.
  if (beyond_end) return file + " is truncated: " + failure->what + " lies beyond its end";
  return file + " is damaged: " + describe(*failure);
}

}  // namespace info
