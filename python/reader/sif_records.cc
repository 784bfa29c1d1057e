#include "reader/sif_records.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "io/memory.h"

namespace reader {

namespace {

constexpr std::size_t kNameColumns = 8;
constexpr std::size_t kFieldColumns = 16;

bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// A record name: letters and digits from column 1 on, blanks after them.
bool record_name(std::string_view head) {
  const std::size_t end = std::min(head.find(' '), head.size());
  if (end == 0 || !blank(head.substr(end))) return false;
  return std::all_of(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(end),
                     [](char c) { return digit(c) || (c >= 'A' && c <= 'Z') || c == '_'; });
}

// Calls f with every field of the line after the name columns.
template <typename F>
bool each_field(std::string_view line, F f) {
  for (std::size_t at = kNameColumns; at < line.size(); at += kFieldColumns) {
    const std::optional<double> v = sif_number(line.substr(at, kFieldColumns));
    if (!v) return false;
    f(*v);
  }
  return true;
}

}  // namespace

std::optional<double> sif_number(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  field = field.substr(first, field.find_last_not_of(' ') + 1 - first);
  // The exponent: after an E, or a sign that follows a digit (the form of
  // exponents of three digits).
  std::size_t e = field.find_first_of("Ee");
  std::size_t exponent = e == std::string_view::npos ? e : e + 1;
  if (e == std::string_view::npos) {
    for (std::size_t k = 1; k < field.size(); ++k) {
      if ((field[k] == '+' || field[k] == '-') && digit(field[k - 1])) {
        e = exponent = k;
        break;
      }
    }
  }
  const std::string_view mantissa = field.substr(0, e);
  if (mantissa.empty() || mantissa.front() == '+') return std::nullopt;
  std::string text(mantissa);
  if (e != std::string_view::npos) {
    std::string_view power = field.substr(exponent);
    if (!power.empty() && power.front() == '+') power.remove_prefix(1);
    if (power.empty() || !std::all_of(power.begin() + (power.front() == '-'), power.end(), digit)) {
      return std::nullopt;
    }
    text += 'e';
    text += power;
  }
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

bool is_sif_line(std::string_view line) {
  if (line.size() < kNameColumns) return false;
  const std::string_view head = line.substr(0, kNameColumns);
  if (blank(head) ? line.size() == kNameColumns : !record_name(head)) return false;
  return each_field(line, [](double) {});
}

namespace {

constexpr std::size_t kBlockBytes = std::size_t{8} << 20;  // read at a time
// A SIF line is at most 72 characters and its line end: a longer one, or an
// endless input without line ends, is no SIF line and is refused as soon as
// it is seen, in bounded memory.
constexpr std::size_t kLongestLine = 1024;
constexpr std::size_t kShownChars = 40;  // of a line that is not a SIF line, in its error

// The start of a line as an error shows it: printable ASCII as it is, other
// bytes as \xNN, cut with "..." after kShownChars characters.
std::string shown(std::string_view line) {
  std::string text;
  for (const char c : line.substr(0, kShownChars)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      text += c;
    } else {
      constexpr std::string_view kHex = "0123456789abcdef";
      text += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return line.size() > kShownChars ? text + "..." : text;
}
constexpr int kMaxKinds = INT16_MAX;

// Powers of ten that are exact doubles.
constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// When the eight characters at p are digits: mantissa * 10^8 plus their
// value, in mantissa (the writers give eight digits after the point).
bool eight_digits(const char* p, uint64_t& mantissa) {
  if constexpr (std::endian::native != std::endian::little) return false;
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  constexpr uint64_t kZeros = 0x3030303030303030, kHigh = 0xF0F0F0F0F0F0F0F0;
  if ((v & kHigh) != kZeros || ((v + 0x0606060606060606) & kHigh) != kZeros) return false;
  v -= kZeros;  // little-endian: the first digit in the lowest byte
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FF;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFF;
  v = (v * 10000 + (v >> 32)) & 0xFFFFFFFF;
  mantissa = mantissa * 100000000 + v;
  return true;
}

// The value of a field in the form the writers give it (blanks, an optional
// minus, digits with an optional point, an exponent after E or as a sign
// after the digits; digits on both sides of a point) when it is a mantissa below 2^53 times an
// exact power of ten: one correctly rounded operation, the value sif_number gives. nullopt for any
// other field, which sif_number then reads.
std::optional<double> quick_number(std::string_view field) {
  const char* p = field.data();
  const char* end = p + field.size();
  while (p < end && *p == ' ') ++p;
  while (end > p && end[-1] == ' ') --end;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  uint64_t mantissa = 0;
  int digits = 0, scale = 0;
  for (; p < end && digit(*p); ++p, ++digits) mantissa = mantissa * 10 + uint64_t(*p - '0');
  if (digits == 0) return std::nullopt;
  if (p < end && *p == '.') {
    const int before = digits;
    if (end - p > 8 && eight_digits(p + 1, mantissa)) p += 8, digits += 8, scale -= 8;
    for (++p; p < end && digit(*p); ++p, ++digits, --scale) {
      mantissa = mantissa * 10 + uint64_t(*p - '0');
    }
    if (digits == before) return std::nullopt;
  }
  if (digits > 17) return std::nullopt;
  if (p < end) {
    if (*p == 'E' || *p == 'e') ++p;
    const bool minus = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    if (p == end || end - p > 4) return std::nullopt;
    int power = 0;
    for (; p < end; ++p) {
      if (!digit(*p)) return std::nullopt;
      power = power * 10 + (*p - '0');
    }
    scale += minus ? -power : power;
  }
  if (mantissa >= (uint64_t{1} << 53) || scale < -22 || scale > 22) return std::nullopt;
  const auto m = static_cast<double>(mantissa);
  const double v =
      scale >= 0 ? m * kExactPowers[std::size_t(scale)] : m / kExactPowers[std::size_t(-scale)];
  return negative ? -v : v;
}

// Appends the values of the fields after the name columns; false at the
// first field that holds no number.
bool append_fields(std::string_view line, std::vector<double>& values) {
  for (std::size_t at = kNameColumns; at < line.size(); at += kFieldColumns) {
    const std::string_view field = line.substr(at, kFieldColumns);
    std::optional<double> v = quick_number(field);
    if (!v) v = sif_number(field);
    if (!v) return false;
    values.push_back(*v);
  }
  return true;
}

// The records of a file read line by line, with what a line needs to know
// of those before it.
class Reader {
 public:
  // Room for the records of a file of `bytes` as the writers lay it out (a
  // value for every 16 bytes or more, a record for every 64 or more), on
  // huge pages: a new page costs a fault the first time it is filled.
  Reader(SifRecords& out, std::size_t bytes) : out_(out) {
    out_.values.reserve(bytes / 16);
    out_.offsets.reserve(bytes / 64);
    out_.codes.reserve(bytes / 64);
    io::advise_huge_pages(out_.values.data(), out_.values.capacity() * sizeof(double));
    io::advise_huge_pages(out_.offsets.data(), out_.offsets.capacity() * sizeof(int64_t));
  }

  // Takes one line (without its line end); false when it is not a SIF line.
  bool line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < kNameColumns) return false;
    const std::string_view head = line.substr(0, kNameColumns);
    const std::size_t before = out_.values.size();
    if (blank(head)) {
      if (line.size() == kNameColumns || out_.codes.empty()) return false;
    } else {
      if (!record_name(head)) return false;
      const int16_t code = code_of(head.substr(0, std::min(head.find(' '), head.size())));
      if (code < 0) return false;
      out_.codes.push_back(code);
      out_.offsets.push_back(static_cast<int64_t>(before));
    }
    if (!append_fields(line, out_.values)) {
      out_.values.resize(before);
      return false;
    }
    out_.offsets.back() = static_cast<int64_t>(out_.values.size());
    return true;
  }

 private:
  // The number of a record name, the last one's first; -1 past the table.
  int16_t code_of(std::string_view name) {
    if (last_ >= 0 && out_.kinds[std::size_t(last_)] == name) return last_;
    for (std::size_t k = 0; k < out_.kinds.size(); ++k) {
      if (out_.kinds[k] == name) return last_ = static_cast<int16_t>(k);
    }
    if (out_.kinds.size() >= kMaxKinds) return -1;
    out_.kinds.emplace_back(name);
    return last_ = static_cast<int16_t>(out_.kinds.size() - 1);
  }

  SifRecords& out_;
  int16_t last_ = -1;
};

// A SIF file is complete when its last line is whole and its last two
// records are the closing IEND pair, numbered 1 and 2.
bool ends_complete(bool whole_line, const SifRecords& r) {
  const std::size_t n = r.codes.size();
  const auto closing = [&r](std::size_t k, double number) {
    return r.kinds[std::size_t(r.codes[k])] == "IEND" && r.offsets[k + 1] > r.offsets[k] &&
           r.values[static_cast<std::size_t>(r.offsets[k])] == number;
  };
  return whole_line && n >= 2 && closing(n - 2, 1.0) && closing(n - 1, 2.0);
}

}  // namespace

std::string read_sif(const std::string& path, SifRecords& out) {
  out = SifRecords{};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return "cannot open " + path + ": " + std::strerror(errno);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
  struct stat st {};
  const std::size_t bytes =
      ::fstat(::fileno(file), &st) == 0 && st.st_size > 0 ? std::size_t(st.st_size) : 0;
  Reader reader(out, bytes);
  std::string block(kBlockBytes, '\0');
  std::size_t held = 0;  // bytes of an unfinished line at the start of block
  int64_t number = 0;
  bool whole_line = true;
  const auto bad = [&number, &path](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return path + ": line " + std::to_string(number) + " is not a SIF line: " + shown(line);
  };
  for (;;) {
    if (held > kLongestLine) {
      ++number;
      return bad(std::string_view(block.data(), held));
    }
    const std::size_t got = std::fread(block.data() + held, 1, block.size() - held, file);
    if (got == 0) {
      if (std::ferror(file)) return "cannot read " + path + ": " + std::strerror(errno);
      break;
    }
    const std::string_view text(block.data(), held + got);
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string_view::npos; at = end + 1) {
      ++number;
      const std::string_view line = text.substr(at, end - at);
      if (line.size() > kLongestLine || !reader.line(line)) return bad(line);
    }
    held = text.size() - at;
    std::memmove(block.data(), block.data() + at, held);
  }
  if (held > 0) {  // a last line without its line end
    ++number;
    whole_line = false;
    if (!reader.line(std::string_view(block.data(), held))) {
      return bad(std::string_view(block.data(), held));
    }
  }
  if (!ends_complete(whole_line, out)) {
    return path + " is incomplete: it does not end with the closing IEND records";
  }
  return {};
}

}  // namespace reader
