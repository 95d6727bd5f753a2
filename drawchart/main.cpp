// drawchart: bar charts of matches and draws per result line (not built yet).
#include <cstdio>

int main() {
  std::puts("drawchart is not built yet.");
  return 0;
}
