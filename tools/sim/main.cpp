// ferrumo-sim: plays a stage headless and prints what happened as JSON (see --help).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "Sim.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return sim::RunSim(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "ferrumo-sim: " << e.what() << '\n';
        return 1;
    }
}
