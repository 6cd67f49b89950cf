#include <cstdio>

int main() {
  std::puts("Tindlebox: the window is not built yet.");
  return 0;
}
