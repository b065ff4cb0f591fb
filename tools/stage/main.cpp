// ferrumo-stage: checks stage texts with the game's own parser and prints one JSON line per file.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/StageTextCheck.h"

namespace {

constexpr int kUsageStatus = 2;

int Usage() {
    std::cerr << "usage: ferrumo-stage check FILE...\n"
                 "  Parses each stage text and prints one JSON object per file; exits 0 only when every\n"
                 "  file parsed.\n";
    return kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::string_view(argv[1]) != "check") return Usage();
    const std::vector<std::string> files(argv + 2, argv + argc);
    try {
        return game::RunStageCheck(files, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "ferrumo-stage: " << e.what() << '\n';
        return 1;
    }
}
