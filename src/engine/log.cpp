#include "engine/log.h"

#include <iostream>

#include "engine/printable_text.h"

namespace tb {

Log::Log() : sink_(StandardError()) {}

Log::Sink Log::StandardError() {
  return [](LogLevel level, std::string_view line) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::cerr << tag << line << '\n';
  };
}

void Log::write(LogLevel level, std::string_view line) {
  if (lines_.size() == kKeptLines) lines_.pop_front();
  // Lines often quote outside text; whatever it holds, a line stays one line of valid UTF-8 of
  // bounded length. Callers cut the text they quote sooner; this is the backstop.
  lines_.push_back(PrintableText(line, kLineLimit));
  if (sink_) sink_(level, lines_.back());
}

bool Log::contains(std::string_view text) const {
  for (const auto& l : lines_) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace tb
