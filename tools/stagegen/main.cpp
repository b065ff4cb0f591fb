// ferrumo-stagegen: lays out the stage catalogue from tools/stagegen/stages.csv (see --help).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "StageGen.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return stagegen::RunStageGen(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "ferrumo-stagegen: " << e.what() << '\n';
        return 1;
    }
}
