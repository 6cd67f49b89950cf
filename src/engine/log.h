// The engine's log. Lines go to a sink (standard error by default), and a window of the most
// recent ones is kept in memory so tests can check the diagnostics a behaviour writes; the window
// is bounded, so a long soak does not grow memory. Every line is made printable first (see
// printable_text.h): invalid bytes replaced, control characters escaped, at most kLineLimit
// characters.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static constexpr std::size_t kKeptLines = 2000;
  static constexpr std::size_t kLineLimit = 4000;

  Log();
  explicit Log(Sink sink) : sink_(std::move(sink)) {}
  // The default sink: every line on standard error, errors and warnings marked as such.
  static Sink StandardError();

  void info(std::string_view line) { write(LogLevel::Info, line); }
  void warning(std::string_view line) { write(LogLevel::Warning, line); }
  void error(std::string_view line) { write(LogLevel::Error, line); }
  void write(LogLevel level, std::string_view line);

  void setSink(Sink sink) { sink_ = std::move(sink); }
  // The most recent lines, oldest first (at most kKeptLines).
  const std::deque<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;

 private:
  Sink sink_;
  std::deque<std::string> lines_;
};

}  // namespace tb
