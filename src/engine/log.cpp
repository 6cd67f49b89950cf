#include "engine/log.h"

#include <iostream>

namespace tb {

Log::Log()
    : sink_([](LogLevel level, std::string_view line) {
        const char* tag = level == LogLevel::Error     ? "error: "
                          : level == LogLevel::Warning ? "warning: "
                                                       : "";
        std::cerr << tag << line << '\n';
      }) {}

void Log::write(LogLevel level, std::string_view line) {
  if (lines_.size() == kKeptLines) lines_.pop_front();
  lines_.emplace_back(line);
  if (sink_) sink_(level, line);
}

bool Log::contains(std::string_view text) const {
  for (const auto& l : lines_) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace tb
