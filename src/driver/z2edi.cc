#include "driver/z2edi.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "arrays/access.h"
#include "arrays/armess.h"
#include "arrays/booking.h"
#include "arrays/inidms.h"
#include "arrays/iniraf.h"
#include "arrays/name_table.h"
#include "arrays/recall.h"
#include "arrays/stru.h"
#include "arrays/views.h"
#include "arrays/work_space.h"
#include "driver/raf2sif.h"
#include "driver/strings.h"
#include "io/text.h"
#include "io/units.h"
#include "raflib/open.h"

namespace driver {

namespace {

// The dialogue's fields hold a file name of any length the system allows:
// an answer is never cut.
using Field = io::Text<io::kPathChars>;
constexpr std::string_view kRafExtension = ".raf";

// The file unit 17 wrote to in the last failed run.
std::string& failed_run_messages() {
  static std::string file;
  return file;
}

// The RAF file of the last run.
std::string& raf_file() {
  static std::string file;
  return file;
}

// Asks one question and reads the answer line into field. The end of the
// input (or a console that cannot be read) ends the dialogue.
bool ask(std::string_view prompt, Field& field) {
  PROMPT(io::kConsoleOut, prompt);
  const int rc = io::read_line(io::kConsoleIn, field.span());
  if (rc == 0) return true;
  if (rc == io::kIostatEnd) {
    std::fputs("raf2sif: unexpected end of input\n", stderr);
  } else if (rc == io::kIostatLongLine) {
    std::fprintf(stderr, "raf2sif: an answer longer than %d characters\n", io::kPathChars);
  } else {
    std::fprintf(stderr, "raf2sif: cannot read the console: %s\n", io::reason(rc).data());
  }
  return false;
}

// Asks for a step number: a blank answer is 0.
bool ask_step(std::string_view prompt, Field& answer, int32_t& step) {
  if (!ask(prompt, answer)) return false;
  int value = 0;
  if (!read_integer(answer.view(), value)) {
    const std::string_view typed = answer.view();
    const int first = io::IFSTNB(typed);
    std::fprintf(stderr, "raf2sif: invalid step number: %.*s\n", io::LENNB(typed) - first + 1,
                 typed.data() + first - 1);
    return false;
  }
  step = value;
  return true;
}

// Closes unit 17. A write that failed on it (a full disk) is said on standard
// error: the file is not complete.
bool close_sif_unit() {
  const std::string file(io::file_name(kSifUnit));
  const int rc = io::close(kSifUnit);
  if (rc == 0) return true;
  std::fprintf(stderr, "raf2sif: cannot write %s: %s\n", file.c_str(), io::reason(rc).data());
  return false;
}

}  // namespace

int32_t z2edi(io::WorkArray& ia, int32_t nwiwa) {
  Field name;
  Field prefix;
  Field answer;
  int32_t ifwst1 = 0;
  int32_t ifwst2 = 0;
  int32_t istat = 0;
  failed_run_messages().clear();
  raf_file().clear();

  // The messages file: none when it could not be written.
  const auto failure = [] {
    arrays::write_group(kSifUnit, "*** ERROR IN Z2EDI   ***");
    const std::string messages(io::file_name(kSifUnit));
    if (close_sif_unit()) failed_run_messages() = messages;
    return -1;
  };

  if (!ask("Give RAF File Name Prefix         :  ", name)) return kInputStop;
  prefix = name.view();
  if (io::trimmed(prefix.view()).size() + kRafExtension.size() > Field::size()) {
    std::fprintf(stderr, "raf2sif: the RAF file name would be longer than %d characters\n",
                 io::kPathChars);
    return kInputStop;
  }
  ADDEXT(name.span(), kRafExtension);
  raf_file() = io::trimmed(name.view());
  // The converter only reads the RAF file: it is opened for reading only,
  // and a file of format version 0 is upgraded in memory, never on the file.
  raflib::open_for_reading_only(true);
  arrays::INIRAF("OLD", name.view(), 1, kRafUnit, io::kConsoleOut, kSifUnit, istat);
  if (istat != 0) return failure();

  if (!ask("Give Output File Name             :  ", name)) return kInputStop;
  if (!ask_step("First TORVE step to be written    :  ", answer, ifwst1)) return kInputStop;
  if (!ask_step("Last  TORVE step                  :  ", answer, ifwst2)) return kInputStop;

  arrays::INIDMS(ia, nwiwa, arrays::kNameTable, arrays::kNameSlots, arrays::kNameChars, kRafUnit,
                 kSifUnit, istat);
  if (istat != 0) return failure();

  // ICRPRE has room for the whole prefix as typed.
  int32_t icrpre = 0;
  const int32_t larr = arrays::prefix_words(static_cast<std::size_t>(io::LENNB(prefix.view())));
  arrays::ARBOOK(ia, "ICRPRE", icrpre, larr, "SKIP", "IN", kSifUnit, istat);
  if (istat != 0) return failure();
  CH2INT(io::trimmed(prefix.view()), arrays::int_view(ia, "ICRPRE", icrpre), larr, 1, kSifUnit,
         istat);
  if (istat != 0) return failure();

  arrays::ARRECL(ia, "**Recall structure data**", 1, kRafUnit, kSifUnit, istat);
  arrays::ARRECL(ia, "**Recall control data  **", 1, kRafUnit, kSifUnit, istat);
  arrays::ARRECL(ia, "**Recall global data   **", 1, kRafUnit, kSifUnit, istat);
  if (istat != 0) return failure();

  const int32_t mstru = arrays::ARGTIP(ia, "MSTRU", kSifUnit, istat);
  if (istat != 0) return failure();
  const io::IntView parameters = arrays::int_view(ia, "MSTRU", mstru);
  arrays::PTSTRU(parameters, "iFWST1", ifwst1, kSifUnit, istat);
  arrays::PTSTRU(parameters, "iFWST2", ifwst2, kSifUnit, istat);
  if (istat != 0) return failure();

  raf2sif(ia, name.view(), kRafUnit, kSifUnit, istat);
  if (istat != 0) return failure();

  return close_sif_unit() ? 0 : -1;
}

std::string_view messages_file() {
  return failed_run_messages();
}

std::string_view raf_file_asked() {
  return raf_file();
}

}  // namespace driver
