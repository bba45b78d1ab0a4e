// Prints the manual page's list of the --columns check box numbers and their
// columns' titles, from the table's layout, so the list is never typed twice.
#include <cstdio>
#include <string>

#include "model/ColumnTitles.h"

int main() {
  for (const std::string& line : ColumnTitleLines()) {
    std::string escaped;
    // roff: a hyphen is "\-", and a line must not start with a dot.
    for (char c : line) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    std::printf(".br\n\\&%s\n", escaped.c_str());
  }
  return 0;
}
