// The command line: placeholder until the subcommands land.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("pcmac %s\n", PCMAC_VERSION);
    return 0;
  }
  std::fprintf(stderr, "usage: pcmac --version\n");
  return 2;
}
