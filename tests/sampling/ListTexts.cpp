// Writes the text that `Project1 --count COUNT --seed SEED` writes in the C locale for every case
// of a file of lines "SEED COUNT DIGEST" (tests/sampling/data/list-digests.txt), each into
// FOLDER/SEED-COUNT.txt, and nothing where the command line refuses the count. It needs no Qt, so
// that a build without the command line compares its lists with those of the build machine too
// (compare-list-texts.cmake).
//   list_texts DIGESTS FOLDER
#include "sampling/ListSearch.h"
#include "sampling/NumberText.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: list_texts DIGESTS FOLDER\n");
        return 2;
    }
    std::ifstream cases(argv[1]);
    if (!cases) {
        std::fprintf(stderr, "list_texts: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string folder = argv[2];
    std::string line;
    int written = 0;
    while (std::getline(cases, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::uint32_t seed = 0;
        std::int32_t count = 0;
        if (!(fields >> seed >> count)) {
            std::fprintf(stderr, "list_texts: cannot read the case \"%s\"\n", line.c_str());
            return 1;
        }
        const std::string path =
            folder + "/" + std::to_string(seed) + "-" + std::to_string(count) + ".txt";
        std::ofstream out(path, std::ios::binary);
        const sampling::ListOutcome outcome = sampling::FindList(seed, count);
        if (outcome.listed)
            out << sampling::ListText(outcome.values, ".");
        if (!out.flush()) {
            std::fprintf(stderr, "list_texts: cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "list_texts: no case in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
